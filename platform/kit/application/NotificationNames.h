/*
 * Holds the texts that posters and observers of the kit's notifications share. Using the constants
 * on both sides matters because a mistyped constant fails to compile, while a mistyped text would
 * simply never match.
 */
#pragma once

#include <QString>

namespace kit {

// Notifications the kit posts on foundation::NotificationCenter::defaultCenter().
namespace NotificationNames {
// As inline variables, these have one definition across the program, however many sources include
// the header.
inline const QString applicationDidBecomeActive = QStringLiteral("UIApplicationDidBecomeActiveNotification");
inline const QString applicationWillResignActive = QStringLiteral("UIApplicationWillResignActiveNotification");
inline const QString applicationDidEnterBackground = QStringLiteral("UIApplicationDidEnterBackgroundNotification");
inline const QString applicationWillEnterForeground = QStringLiteral("UIApplicationWillEnterForegroundNotification");
inline const QString applicationWillTerminate = QStringLiteral("UIApplicationWillTerminateNotification");
inline const QString windowDidBecomeMain = QStringLiteral("NSWindowDidBecomeMainNotification");
inline const QString windowDidResignMain = QStringLiteral("NSWindowDidResignMainNotification");
inline const QString calendarDayChanged = QStringLiteral("NSCalendarDayChangedNotification");
// On a zone change DayChangeNotifier posts this first and calendarDayChanged right after it, so
// observers of both hear two notifications.
inline const QString systemTimeZoneDidChange = QStringLiteral("NSSystemTimeZoneDidChangeNotification");
// Sent with both user-info keys below, as is keyboardWillHide.
inline const QString keyboardWillShow = QStringLiteral("UIKeyboardWillShowNotification");
inline const QString keyboardWillHide = QStringLiteral("UIKeyboardWillHideNotification");
// User-info keys of the keyboard notifications.
inline const QString keyboardFrameEndUserInfoKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
// KeyboardNotifier sends 0.0 here, so observers must cope with a zero duration.
inline const QString keyboardAnimationDurationUserInfoKey = QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
}  // namespace NotificationNames

}  // namespace kit
