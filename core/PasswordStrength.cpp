// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PasswordStrength.h"

#include "crypto/WipeBytes.h"

#include <cmath>
#include <string>
#include <zxcvbn.h>

namespace {

struct VerdictStep {
    double belowBits;
    const char* verdict;
};

constexpr VerdictStep kVerdicts[]{
    {28, "very weak"}, {PasswordStrength::kWeakBelowBits, "weak"}, {64, "fair"}, {80, "strong"}};

struct TimeUnit {
    double seconds;
    const char* singular;
    const char* plural;
};

constexpr double kYear = 365.25 * 24 * 3600;
constexpr TimeUnit kUnits[]{{kYear, "year", "years"},
                            {24 * 3600, "day", "days"},
                            {3600, "hour", "hours"},
                            {60, "minute", "minutes"},
                            {1, "second", "seconds"}};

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
            return QString::fromLatin1(step.verdict);
    return QStringLiteral("very strong");
}

QString PasswordStrength::TimeText(double seconds)
{
    if (seconds < 1)
        return QStringLiteral("less than a second");
    if (seconds >= 1e6 * kYear)
        return QStringLiteral("more than a million years");
    for (const TimeUnit& unit : kUnits) {
        if (seconds < unit.seconds)
            continue;
        const long long count = std::llround(seconds / unit.seconds);
        return QStringLiteral("about %1 %2")
            .arg(count)
            .arg(QString::fromLatin1(count == 1 ? unit.singular : unit.plural));
    }
    return {};
}

QString PasswordStrength::TimeToGuess() const { return TimeText(std::exp2(m_bits) / kGuessesPerSecond); }

QString PasswordStrength::Description() const
{
    if (m_empty)
        return QStringLiteral("No password: anyone who has the program can read this notebook.");
    return QStringLiteral("Strength: %1, %2 to guess at a million guesses per second.").arg(Verdict(), TimeToGuess());
}
