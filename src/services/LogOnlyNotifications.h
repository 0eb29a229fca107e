#pragma once

#include "services/Notifications.h"

// Stand-in until notifications land: one log line per call; nothing is scheduled.
class LogOnlyNotifications final : public INotifications {
public:
    bool NeedToShowActivationDialog() override;
    void ActivateNotifications() override;
    void ScheduleDailyNotification(int seconds) override;
    void ScheduleGiftNotification(int seconds) override;
};
