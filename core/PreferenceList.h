// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Preferences.h"

// Every preference of the program, in the order the Preferences dialog shows
// them. A feature declares its preference here and reads it through
// Preferences; the dialog needs no change.
namespace PreferenceList {

extern const PreferenceDefinition kIdleLockMinutes; // 0: never
extern const PreferenceDefinition kSecretClipboardSeconds;
extern const PreferenceDefinition kConcealWhenInactive;

// How long the CLI waits for a --password-command before ending it.
extern const PreferenceDefinition kPasswordCommandSeconds;

// Whether every save reads the new file back before it replaces the old one.
extern const PreferenceDefinition kCheckEverySave;

// How long after a change the window keeps the unsaved text in the recovery journal.
extern const PreferenceDefinition kKeepUnsavedSeconds;

// The code page of notebooks written on Windows, tried when a password does
// not open a notebook in UTF-8 (any name iconv knows).
extern const PreferenceDefinition kLegacyCodePage;

// How the search dialog compares, as the user last chose (ticked: exact).
extern const PreferenceDefinition kSearchMatchCase;
extern const PreferenceDefinition kSearchMatchAccents;
extern const PreferenceDefinition kSearchRegularExpression;
// Whether the window shows the format bar under its menus.
extern const PreferenceDefinition kShowFormatBar;

const std::vector<const PreferenceDefinition*>& All();

// How many earlier versions of each notebook are kept (history).
extern const PreferenceDefinition kHistoryRecentHours;
extern const PreferenceDefinition kHistoryRecentMaximum;
extern const PreferenceDefinition kHistoryDailyDays;
extern const PreferenceDefinition kHistoryMonthlyMonths;
extern const PreferenceDefinition kHistoryMaximumMegabytes;

} // namespace PreferenceList
