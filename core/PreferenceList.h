// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Preferences.h"

// Every preference of the program, in the order the Preferences dialog shows
// them. A feature declares its preference here and reads it through
// Preferences; the dialog needs no change.
namespace PreferenceList {

extern const PreferenceSpec kIdleLockMinutes; // 0: never
extern const PreferenceSpec kSecretClipboardSeconds;
extern const PreferenceSpec kConcealWhenInactive;

// How long the CLI waits for a --password-command before ending it.
extern const PreferenceSpec kPasswordCommandSeconds;

// Whether every save reads the new file back before it replaces the old one.
extern const PreferenceSpec kCheckEverySave;

// The code page of notebooks written on Windows, tried when a password does
// not open a notebook in UTF-8 (any name iconv knows).
extern const PreferenceSpec kLegacyCodePage;

const std::vector<const PreferenceSpec*>& All();

// How many earlier versions of each notebook are kept (history).
extern const PreferenceSpec kHistoryRecentHours;
extern const PreferenceSpec kHistoryRecentMaximum;
extern const PreferenceSpec kHistoryDailyDays;
extern const PreferenceSpec kHistoryMonthlyMonths;
extern const PreferenceSpec kHistoryMaximumMegabytes;

} // namespace PreferenceList
