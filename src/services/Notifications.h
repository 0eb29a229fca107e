#pragma once

// The game's local reminder notifications.
class INotifications {
public:
    virtual ~INotifications() = default;
    // Whether to offer the permission popup.
    virtual bool NeedToShowActivationDialog() = 0;
    virtual void ActivateNotifications() = 0;
    // The reminders, `seconds` from now.
    virtual void ScheduleDailyNotification(int seconds) = 0;
    virtual void ScheduleGiftNotification(int seconds) = 0;
};
