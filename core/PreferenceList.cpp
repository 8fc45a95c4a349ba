// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PreferenceList.h"

#include "core/NotebookSizeLimit.h"
#include "crypto/TextEncoding.h"
#include "crypto/UnknownCodePage.h"

namespace PreferenceList {

const PreferenceSpec kIdleLockMinutes{"privacy/idleLockMinutes",
                                      "Lock after minutes without input (0: never)",
                                      PreferenceSpec::Kind::Integer,
                                      10,
                                      0,
                                      24 * 60};
const PreferenceSpec kSecretClipboardSeconds{"privacy/secretClipboardSeconds",
                                             "Clear text copied as secret after seconds",
                                             PreferenceSpec::Kind::Integer,
                                             30,
                                             1,
                                             3600};
const PreferenceSpec kConcealWhenInactive{"privacy/concealWhenInactive", "Hide the text when the window loses focus",
                                          PreferenceSpec::Kind::Flag, false};

using Kind = PreferenceSpec::Kind;

const PreferenceSpec kPasswordCommandSeconds{
    "privacy/passwordCommandSeconds", "Password command time limit (s)", Kind::Integer, 60, 1, 3600};

const PreferenceSpec kHistoryRecentHours{
    "history/recentHours", "Keep every earlier version of the last hours", Kind::Integer, 24, 0, 24 * 366};
const PreferenceSpec kHistoryRecentMaximum{
    "history/recentMaximum", "...but at most this many of them", Kind::Integer, 50, 1, 100000};
const PreferenceSpec kHistoryDailyDays{
    "history/dailyDays", "Then one version a day, for days", Kind::Integer, 30, 0, 3660};
const PreferenceSpec kHistoryMonthlyMonths{
    "history/monthlyMonths", "Then one version a month, for months", Kind::Integer, 12, 0, 1200};
const PreferenceSpec kHistoryMaximumMegabytes{
    "history/maximumMegabytes", "Earlier versions of one notebook take at most (MB)", Kind::Integer, 2048, 1, 1 << 20};

const PreferenceSpec kCheckEverySave{"storage/checkEverySave", "Check every save by reading it back", Kind::Flag, true};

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

const PreferenceSpec kLegacyCodePage{"text/legacyCodePage", "legacy code page", Kind::Text, "Windows-1252", 0, 0,
                                     &CodePageRefusal};

const std::vector<const PreferenceSpec*>& All()
{
    static const std::vector<const PreferenceSpec*> all = {
        &kHistoryRecentHours,      &kHistoryRecentMaximum,        &kHistoryDailyDays,       &kHistoryMonthlyMonths,
        &kHistoryMaximumMegabytes, &kNotebookSizeLimitPreference, &kCheckEverySave,         &kIdleLockMinutes,
        &kSecretClipboardSeconds,  &kConcealWhenInactive,         &kPasswordCommandSeconds, &kLegacyCodePage,
    };
    return all;
}

} // namespace PreferenceList
