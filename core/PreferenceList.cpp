// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PreferenceList.h"

#include "core/NotebookSizeLimit.h"
#include "crypto/TextEncoding.h"
#include "crypto/UnknownCodePage.h"

namespace PreferenceList {

const PreferenceDefinition kIdleLockMinutes{"privacy/idleLockMinutes",
                                            "Lock after minutes without input (0: never)",
                                            PreferenceDefinition::Kind::Integer,
                                            10,
                                            0,
                                            24 * 60};
const PreferenceDefinition kSecretClipboardSeconds{"privacy/secretClipboardSeconds",
                                                   "Clear text copied as secret after seconds",
                                                   PreferenceDefinition::Kind::Integer,
                                                   30,
                                                   1,
                                                   3600};
const PreferenceDefinition kConcealWhenInactive{"privacy/concealWhenInactive",
                                                "Hide the text when the window loses focus",
                                                PreferenceDefinition::Kind::Flag, false};

using Kind = PreferenceDefinition::Kind;

const PreferenceDefinition kPasswordCommandSeconds{
    "privacy/passwordCommandSeconds", "Password command time limit (s)", Kind::Integer, 60, 1, 3600};

const PreferenceDefinition kHistoryRecentHours{
    "history/recentHours", "Keep every earlier version of the last hours", Kind::Integer, 24, 0, 24 * 366};
const PreferenceDefinition kHistoryRecentMaximum{
    "history/recentMaximum", "...but at most this many of them", Kind::Integer, 50, 1, 100000};
const PreferenceDefinition kHistoryDailyDays{
    "history/dailyDays", "Then one version a day, for days", Kind::Integer, 30, 0, 3660};
const PreferenceDefinition kHistoryMonthlyMonths{
    "history/monthlyMonths", "Then one version a month, for months", Kind::Integer, 12, 0, 1200};
const PreferenceDefinition kHistoryMaximumMegabytes{
    "history/maximumMegabytes", "Earlier versions of one notebook take at most (MB)", Kind::Integer, 2048, 1, 1 << 20};

const PreferenceDefinition kCheckEverySave{"storage/checkEverySave", "Check every save by reading it back", Kind::Flag,
                                           true};

const PreferenceDefinition kKeepUnsavedSeconds{
    "recovery/keepUnsavedSeconds", "Keep unsaved text every \u2026 seconds", Kind::Integer, 5, 1, 3600};
const PreferenceDefinition kSearchMatchCase{"search/matchCase", "Search: match case", Kind::Flag, true};
const PreferenceDefinition kSearchMatchAccents{"search/matchAccents", "Search: match accents", Kind::Flag, true};
const PreferenceDefinition kSearchRegularExpression{"search/regularExpression", "Search: regular expression",
                                                    Kind::Flag, false};
const PreferenceDefinition kShowFormatBar{"view/showFormatBar", "Show the format bar", Kind::Flag, true};
const PreferenceDefinition kOpenLastNotebook{"start/openLastNotebook", "Open the last notebook at start", Kind::Flag,
                                             false};
const PreferenceDefinition kRecentNotebooks{"start/recentNotebooks", "Recent notebooks", Kind::Text, QString()};
const PreferenceDefinition kIndexWidthShare{"view/indexWidthShare", "Index width", Kind::Integer, 0, 0, 10000};

namespace {

QString CodePageRefusal(const QVariant& value)
{
    try {
        TextEncoding::Named(value.toString());
        return {};
    } catch (const UnknownCodePage& error) {
        return QString::fromStdString(error.what());
    }
}

} // namespace

const PreferenceDefinition kLegacyCodePage{"text/legacyCodePage", "legacy code page", Kind::Text, "Windows-1252", 0, 0,
                                           &CodePageRefusal};

const std::vector<const PreferenceDefinition*>& All()
{
    static const std::vector<const PreferenceDefinition*> all = {
        &kHistoryRecentHours,        &kHistoryRecentMaximum,    &kHistoryDailyDays,
        &kHistoryMonthlyMonths,      &kHistoryMaximumMegabytes, &kNotebookSizeLimitPreference,
        &kImportSizeLimitPreference, &kCheckEverySave,          &kKeepUnsavedSeconds,
        &kIdleLockMinutes,           &kSecretClipboardSeconds,  &kConcealWhenInactive,
        &kPasswordCommandSeconds,    &kLegacyCodePage,          &kSearchMatchCase,
        &kSearchMatchAccents,        &kSearchRegularExpression, &kShowFormatBar,
        &kOpenLastNotebook,
    };
    return all;
}

} // namespace PreferenceList
