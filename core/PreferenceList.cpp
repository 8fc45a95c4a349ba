// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PreferenceList.h"

#include "core/NotebookSizeLimit.h"
#include "crypto/TextEncoding.h"
#include "crypto/UnknownCodePage.h"

namespace PreferenceList {

const PreferenceDefinition kIdleLockMinutes{
    "privacy/idleLockMinutes",
    QT_TRANSLATE_NOOP("PreferenceList", "Lock after minutes without input (0: never)"),
    PreferenceDefinition::Kind::Integer,
    10,
    0,
    24 * 60};
const PreferenceDefinition kSecretClipboardSeconds{
    "privacy/secretClipboardSeconds",
    QT_TRANSLATE_NOOP("PreferenceList", "Clear text copied as secret after seconds"),
    PreferenceDefinition::Kind::Integer,
    30,
    1,
    3600};
const PreferenceDefinition kConcealWhenInactive{
    "privacy/concealWhenInactive", QT_TRANSLATE_NOOP("PreferenceList", "Hide the text when the window loses focus"),
    PreferenceDefinition::Kind::Flag, false};

using Kind = PreferenceDefinition::Kind;

const PreferenceDefinition kPasswordCommandSeconds{
    "privacy/passwordCommandSeconds",
    QT_TRANSLATE_NOOP("PreferenceList", "Password command time limit (s)"),
    Kind::Integer,
    60,
    1,
    3600};

const PreferenceDefinition kHistoryRecentHours{
    "history/recentHours",
    QT_TRANSLATE_NOOP("PreferenceList", "Keep every earlier version of the last hours"),
    Kind::Integer,
    24,
    0,
    24 * 366};
const PreferenceDefinition kHistoryRecentMaximum{
    "history/recentMaximum",
    QT_TRANSLATE_NOOP("PreferenceList", "...but at most this many of them"),
    Kind::Integer,
    50,
    1,
    100000};
const PreferenceDefinition kHistoryDailyDays{"history/dailyDays",
                                             QT_TRANSLATE_NOOP("PreferenceList", "Then one version a day, for days"),
                                             Kind::Integer,
                                             30,
                                             0,
                                             3660};
const PreferenceDefinition kHistoryMonthlyMonths{
    "history/monthlyMonths",
    QT_TRANSLATE_NOOP("PreferenceList", "Then one version a month, for months"),
    Kind::Integer,
    12,
    0,
    1200};
const PreferenceDefinition kHistoryMaximumMegabytes{
    "history/maximumMegabytes",
    QT_TRANSLATE_NOOP("PreferenceList", "Earlier versions of one notebook take at most (MB)"),
    Kind::Integer,
    2048,
    1,
    1 << 20};

const PreferenceDefinition kCheckEverySave{"storage/checkEverySave",
                                           QT_TRANSLATE_NOOP("PreferenceList", "Check every save by reading it back"),
                                           Kind::Flag, true};

const PreferenceDefinition kKeepUnsavedSeconds{
    "recovery/keepUnsavedSeconds",
    QT_TRANSLATE_NOOP("PreferenceList", "Keep unsaved text every \u2026 seconds"),
    Kind::Integer,
    5,
    1,
    3600};
const PreferenceDefinition kSearchMatchCase{
    "search/matchCase", QT_TRANSLATE_NOOP("PreferenceList", "Search: match case"), Kind::Flag, true};
const PreferenceDefinition kSearchMatchAccents{
    "search/matchAccents", QT_TRANSLATE_NOOP("PreferenceList", "Search: match accents"), Kind::Flag, true};
const PreferenceDefinition kSearchRegularExpression{
    "search/regularExpression", QT_TRANSLATE_NOOP("PreferenceList", "Search: regular expression"), Kind::Flag, false};
const PreferenceDefinition kShowFormatBar{"view/showFormatBar",
                                          QT_TRANSLATE_NOOP("PreferenceList", "Show the format bar"), Kind::Flag, true};
const PreferenceDefinition kOpenLastNotebook{"start/openLastNotebook",
                                             QT_TRANSLATE_NOOP("PreferenceList", "Open the last notebook at start"),
                                             Kind::Flag, false};
const PreferenceDefinition kRecentNotebooks{
    "start/recentNotebooks", QT_TRANSLATE_NOOP("PreferenceList", "Recent notebooks"), Kind::Text, QString()};
const PreferenceDefinition kIndexWidthShare{
    "view/indexWidthShare", QT_TRANSLATE_NOOP("PreferenceList", "Index width"), Kind::Integer, 0, 0, 10000};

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

const PreferenceDefinition kLegacyCodePage{
    "text/legacyCodePage", QT_TRANSLATE_NOOP("PreferenceList", "legacy code page"), Kind::Text, "Windows-1252", 0, 0,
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
