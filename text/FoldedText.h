// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/Folding.h"
#include "text/TextSpan.h"

#include <QString>
#include <QStringView>
#include <vector>

// A text folded for comparison (Folding), with the way back: every code
// unit of the folded text knows the stretch of the original it came from, so
// a match found in the folded text marks exactly the original characters.
// Folding changes lengths (ß becomes ss, a dropped accent becomes nothing).
class FoldedText {
public:
    // ASCII characters of a regular expression keep their meaning (\W must
    // not fold to \w): with Ascii::Kept only the other characters are folded.
    enum class Ascii { Folded, Kept };

    FoldedText() = default;
    FoldedText(QStringView original, Folding folding, Ascii ascii = Ascii::Folded);
    // The text itself, unfolded, without a copy.
    explicit FoldedText(QString original);

    const QString& Text() const { return m_text; }
    // Empties it and hands its text over, for a keeper of secrets to wipe;
    // what stays behind, the offset map, holds positions only.
    QString TakeText();
    // The stretch of the original text that a stretch of the folded text came
    // from: a match inside an expansion (one s of ß) marks the whole source
    // character, and a dropped accent goes with the letter before it.
    TextSpan Original(TextSpan folded) const;

private:
    void FoldCodePoint(char32_t codePoint, TextSpan source, const Folding& folding);
    // A stretch of ASCII characters, each folding to one.
    void AppendAscii(QStringView original, TextSpan source, bool foldCase);
    void Append(QStringView piece, TextSpan source);
    // A kana voicing mark joins the kana before it when they have one form.
    bool JoinedToPrevious(char32_t mark, TextSpan source);
    void ExtendPrevious(TextSpan source);
    // Leaves the identity map for an explicit one at the first unit that is
    // not its own original unit.
    void MapExplicitly();

    QString m_text;
    qsizetype m_originalLength = 0;
    // Per folded unit, its original stretch; unused (m_explicit false) while
    // the folded text is the original unit for unit (most ASCII text).
    bool m_explicit = false;
    std::vector<int> m_starts;
    std::vector<int> m_ends;
};
