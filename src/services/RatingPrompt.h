#pragma once

// The rating prompt shown after a won level, within its limits.
class IRatingPrompt {
public:
    virtual ~IRatingPrompt() = default;
    // Shows the prompt when its limits allow; true when it was shown.
    virtual bool TryShow() = 0;
};
