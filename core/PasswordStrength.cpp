// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PasswordStrength.h"

#include "crypto/WipeBytes.h"

#include <QCoreApplication>
#include <cmath>
#include <string>
#include <zxcvbn.h>

namespace {

struct VerdictStep {
    double belowBits;
    const char* verdict;
};

constexpr VerdictStep kVerdicts[]{{28, QT_TRANSLATE_NOOP("PasswordStrength", "very weak")},
                                  {PasswordStrength::kWeakBelowBits, QT_TRANSLATE_NOOP("PasswordStrength", "weak")},
                                  {64, QT_TRANSLATE_NOOP("PasswordStrength", "fair")},
                                  {80, QT_TRANSLATE_NOOP("PasswordStrength", "strong")}};

struct TimeUnit {
    double seconds;
    const char* singular;
    const char* plural;
};

constexpr double kYear = 365.25 * 24 * 3600;
constexpr TimeUnit kUnits[]{
    {kYear, QT_TRANSLATE_NOOP("PasswordStrength", "year"), QT_TRANSLATE_NOOP("PasswordStrength", "years")},
    {24 * 3600, QT_TRANSLATE_NOOP("PasswordStrength", "day"), QT_TRANSLATE_NOOP("PasswordStrength", "days")},
    {3600, QT_TRANSLATE_NOOP("PasswordStrength", "hour"), QT_TRANSLATE_NOOP("PasswordStrength", "hours")},
    {60, QT_TRANSLATE_NOOP("PasswordStrength", "minute"), QT_TRANSLATE_NOOP("PasswordStrength", "minutes")},
    {1, QT_TRANSLATE_NOOP("PasswordStrength", "second"), QT_TRANSLATE_NOOP("PasswordStrength", "seconds")}};

// The window shows these texts; the tables above are marked for translation.
QString Translated(const char* text) { return QCoreApplication::translate("PasswordStrength", text); }

} // namespace

PasswordStrength PasswordStrength::Estimate(const QString& password)
{
    std::string bytes = password.toStdString();
    const double bits = password.isEmpty() ? 0 : ZxcvbnMatch(bytes.c_str(), nullptr, nullptr);
    WipeBytes(bytes);
    return {bits, password.isEmpty()};
}

QString PasswordStrength::Verdict() const
{
    for (const VerdictStep& step : kVerdicts)
        if (m_bits < step.belowBits)
            return Translated(step.verdict);
    return Translated(QT_TRANSLATE_NOOP("PasswordStrength", "very strong"));
}

QString PasswordStrength::TimeText(double seconds)
{
    if (seconds < 1)
        return Translated(QT_TRANSLATE_NOOP("PasswordStrength", "less than a second"));
    if (seconds >= 1e6 * kYear)
        return Translated(QT_TRANSLATE_NOOP("PasswordStrength", "more than a million years"));
    for (const TimeUnit& unit : kUnits) {
        if (seconds < unit.seconds)
            continue;
        const long long count = std::llround(seconds / unit.seconds);
        return Translated(QT_TRANSLATE_NOOP("PasswordStrength", "about %1 %2"))
            .arg(count)
            .arg(Translated(count == 1 ? unit.singular : unit.plural));
    }
    return {};
}

QString PasswordStrength::TimeToGuess() const { return TimeText(std::exp2(m_bits) / kGuessesPerSecond); }

QString PasswordStrength::Description() const
{
    if (m_empty)
        return Translated(
            QT_TRANSLATE_NOOP("PasswordStrength", "No password: anyone who has the program can read this notebook."));
    return Translated(
               QT_TRANSLATE_NOOP("PasswordStrength", "Strength: %1, %2 to guess at a million guesses per second."))
        .arg(Verdict(), TimeToGuess());
}
