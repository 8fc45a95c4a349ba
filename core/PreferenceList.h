// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Preferences.h"

// Every preference of the program; All() lists those the Preferences dialog
// shows, in its order. A feature declares its preference here and reads it
// through Preferences; the dialog needs no change. What the window keeps of
// how the user left it is declared here too, and left out of All().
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
// Whether the window opens the notebook last opened when it starts with none named.
extern const PreferenceDefinition kOpenLastNotebook;

const std::vector<const PreferenceDefinition*>& All();

// Where the user left the split between the index and the editors, in
// ten-thousandths of their width; 0: never moved (a quarter of the window).
extern const PreferenceDefinition kIndexWidthShare;
// The paths of the notebooks last opened, newest first (core/RecentNotebooks).
extern const PreferenceDefinition kRecentNotebooks;

// How many earlier versions of each notebook are kept (history).
extern const PreferenceDefinition kHistoryRecentHours;
extern const PreferenceDefinition kHistoryRecentMaximum;
extern const PreferenceDefinition kHistoryDailyDays;
extern const PreferenceDefinition kHistoryMonthlyMonths;
extern const PreferenceDefinition kHistoryMaximumMegabytes;

} // namespace PreferenceList
