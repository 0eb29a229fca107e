/*
 * Writes each notification request to the log and keeps nothing of it. The dialog question is
 * answered with false, and the two schedule calls just print their delay.
 */
#include "services/LogOnlyNotifications.h"

#include <spdlog/spdlog.h>

bool LogOnlyNotifications::NeedToShowActivationDialog() {
    spdlog::info("[NotificationSystem] NeedToShowActivationDialog: no notifications yet, false");
    return false;
}

void LogOnlyNotifications::ActivateNotifications() {
    spdlog::info("[NotificationSystem] ActivateNotifications: no notifications yet");
}

void LogOnlyNotifications::ScheduleDailyNotification(int seconds) {
    // The delay is printed as given, without a range check: zero or a negative number of seconds
    // is logged too.
    spdlog::info("[NotificationSystem] ScheduleDailyNotification in {} s: no notifications yet, not scheduled", seconds);
}

void LogOnlyNotifications::ScheduleGiftNotification(int seconds) {
    spdlog::info("[NotificationSystem] ScheduleGiftNotification in {} s: no notifications yet, not scheduled", seconds);
}
