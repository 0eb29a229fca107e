#pragma once

#include "services/RatingPrompt.h"

// Stand-in until the rating prompt lands: one log line per call; never shown.
class LogOnlyRatingPrompt final : public IRatingPrompt {
public:
    bool TryShow() override;
};
