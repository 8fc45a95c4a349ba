// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// An honest estimate of how long a password holds out against guessing.
// Each guess at a notebook costs one SHA-512 and one AES block, about a
// million guesses per second on one processor core, so the estimate is given
// at that rate. The number of guesses comes from zxcvbn, which knows common
// passwords, words, names, dates, keyboard patterns and repeats.
class PasswordStrength {
public:
    static constexpr double kGuessesPerSecond = 1e6;
    // Below this many bits a password is weak: at a million guesses per
    // second one core finds it within about 36 years, a thousand in days.
    static constexpr double kWeakBelowBits = 50;

    static PasswordStrength Estimate(const QString& password);

    double Bits() const { return m_bits; }
    bool IsWeak() const { return m_bits < kWeakBelowBits; }
    // "very weak", "weak", "fair", "strong" or "very strong".
    QString Verdict() const;
    // "about 3 hours", "less than a second", "more than a million years".
    QString TimeToGuess() const;
    // One line for the dialogs and the command line, e.g. "Strength: weak,
    // about 3 hours to guess at a million guesses per second."; for the empty
    // password, what having no password means.
    QString Description() const;

    static QString TimeText(double seconds);

private:
    PasswordStrength(double bits, bool empty) : m_bits(bits), m_empty(empty) {}

    double m_bits;
    bool m_empty;
};
