// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/FoldedText.h"

#include <QVarLengthArray>
#include <array>
#include <atomic>
#include <cstdint>
#include <utility>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace {

using Units = QVarLengthArray<char16_t, 32>;

constexpr char32_t kCapitalIWithDotAbove = 0x0130;

bool IsKanaVoicingMark(char32_t c) { return c == 0x3099 || c == 0x309A; }

// Kana and Hangul syllables decompose canonically without any accent: they
// stay whole, so that a syllable is never found inside another (カ in ガ).
bool IsKeptWhole(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0xAC00 && c <= 0xD7A3); }

// Characters that fold to themselves under every folding: the common CJK ideographs.
bool FoldsToItself(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

void AppendCodePoint(Units& units, char32_t c)
{
    if (c > 0xFFFF) {
        units.append(char16_t(0xD7C0 + (c >> 10)));
        units.append(char16_t(0xDC00 | (c & 0x3FF)));
    } else {
        units.append(char16_t(c));
    }
}

// Calls `each` with every code point of the units; a lone surrogate stands for itself.
template <typename Each>
void ForEachCodePoint(const Units& units, Each each)
{
    for (qsizetype i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (QChar::isHighSurrogate(c) && i + 1 < units.size() && QChar::isLowSurrogate(units[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), units[++i]);
        each(c);
    }
}

enum class Decomposition { Canonical, Compatibility };

const UNormalizer2* Decomposer(Decomposition kind)
{
    UErrorCode error = U_ZERO_ERROR;
    return kind == Decomposition::Compatibility ? unorm2_getNFKDInstance(&error) : unorm2_getNFDInstance(&error);
}

// The full decomposition of c, or c itself when it has none.
void AppendDecomposed(Units& out, char32_t c, Decomposition kind)
{
    UChar buffer[32];
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = unorm2_getDecomposition(Decomposer(kind), UChar32(c), buffer, 32, &error);
    if (U_FAILURE(error) || length < 0) {
        AppendCodePoint(out, c);
        return;
    }
    out.append(reinterpret_cast<const char16_t*>(buffer), length);
}

bool IsWidthForm(char32_t c)
{
    const auto type = u_getIntPropertyValue(UChar32(c), UCHAR_DECOMPOSITION_TYPE);
    return type == U_DT_WIDE || type == U_DT_NARROW;
}

Units WidthFolded(char32_t c)
{
    Units out;
    if (IsWidthForm(c))
        AppendDecomposed(out, c, Decomposition::Compatibility);
    else
        AppendCodePoint(out, c);
    return out;
}

// Full case folding; the capital I with dot above folds to a plain i (its
// dot marks the capital, not another letter).
Units CaseFolded(const Units& units)
{
    Units out;
    ForEachCodePoint(units, [&out](char32_t c) {
        if (c == kCapitalIWithDotAbove) {
            out.append(u'i');
            return;
        }
        Units one;
        AppendCodePoint(one, c);
        UChar buffer[8];
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(buffer, 8, reinterpret_cast<const UChar*>(one.data()), int32_t(one.size()),
                                             U_FOLD_CASE_DEFAULT, &error);
        if (U_FAILURE(error))
            out.append(one.data(), one.size());
        else
            out.append(reinterpret_cast<const char16_t*>(buffer), length);
    });
    return out;
}

Units WithoutAccents(const Units& units)
{
    Units out;
    ForEachCodePoint(units, [&out](char32_t c) {
        Units decomposed;
        if (IsKeptWhole(c))
            AppendCodePoint(decomposed, c);
        else
            AppendDecomposed(decomposed, c, Decomposition::Canonical);
        ForEachCodePoint(decomposed, [&out](char32_t part) {
            if (u_charType(UChar32(part)) != U_NON_SPACING_MARK || IsKanaVoicingMark(part))
                AppendCodePoint(out, part);
        });
    });
    return out;
}

Units Folded(char32_t c, const Folding& folding)
{
    Units units;
    if (folding.caseAndWidth)
        units = CaseFolded(WidthFolded(c));
    else
        AppendCodePoint(units, c);
    return folding.accents ? WithoutAccents(units) : units;
}

enum class Known : std::uint8_t { Unknown, Itself, Other };

// Whether each character of the Basic Multilingual Plane folds to itself,
// per folding, as ICU said when it was first asked: most characters outside
// ASCII in a text (€, punctuation, letters without case or accent) do, and
// ICU's answer costs far more than the look-up. The answers never change,
// so threads that race to write one write the same value.
std::array<std::array<std::atomic<Known>, 0x10000>, 4> selfFolding;

bool FoldsToItselfUnder(char32_t c, const Folding& folding)
{
    if (c > 0xFFFF || IsKanaVoicingMark(c))
        return false;
    std::atomic<Known>& known = selfFolding[(folding.caseAndWidth ? 1 : 0) + (folding.accents ? 2 : 0)][c];
    Known value = known.load(std::memory_order_relaxed);
    if (value == Known::Unknown) {
        const Units folded = Folded(c, folding);
        value = folded.size() == 1 && folded[0] == c ? Known::Itself : Known::Other;
        known.store(value, std::memory_order_relaxed);
    }
    return value == Known::Itself;
}

} // namespace

FoldedText::FoldedText(QStringView original, Folding folding, Ascii ascii) : m_originalLength(original.size())
{
    if (!folding.Any()) {
        m_text = original.toString();
        return;
    }
    m_text.reserve(original.size());
    const bool foldAsciiCase = folding.caseAndWidth && ascii == Ascii::Folded;
    for (qsizetype i = 0; i < original.size();) {
        const char16_t unit = original[i].unicode();
        if (unit < 0x80) {
            qsizetype end = i + 1;
            while (end < original.size() && original[end].unicode() < 0x80)
                ++end;
            AppendAscii(original, {i, end}, foldAsciiCase);
            i = end;
            continue;
        }
        char32_t codePoint = unit;
        qsizetype next = i + 1;
        if (QChar::isHighSurrogate(unit) && next < original.size() && original[next].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(unit, original[next++].unicode());
        FoldCodePoint(codePoint, {i, next}, folding);
        i = next;
    }
}

FoldedText::FoldedText(QString original) : m_text(std::move(original)), m_originalLength(m_text.size()) {}

QString FoldedText::TakeText()
{
    m_explicit = false;
    m_starts = {};
    m_ends = {};
    m_originalLength = 0;
    return std::exchange(m_text, QString());
}

// Most of a text is ASCII: its stretches are copied in one go, case folded
// by arithmetic, each unit its own original unit.
void FoldedText::AppendAscii(QStringView original, TextSpan source, bool foldCase)
{
    const qsizetype at = m_text.size();
    m_text.resize(at + source.Length());
    char16_t* out = reinterpret_cast<char16_t*>(m_text.data()) + at;
    const char16_t* in = original.utf16() + source.begin;
    for (qsizetype i = 0; i < source.Length(); ++i) {
        const char16_t unit = in[i];
        out[i] = foldCase && unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    }
    if (!m_explicit)
        return; // the folded text is still the original unit for unit
    for (qsizetype i = source.begin; i < source.end; ++i) {
        m_starts.push_back(int(i));
        m_ends.push_back(int(i + 1));
    }
}

void FoldedText::FoldCodePoint(char32_t codePoint, TextSpan source, const Folding& folding)
{
    if (FoldsToItself(codePoint) || FoldsToItselfUnder(codePoint, folding)) {
        const char16_t unit = char16_t(codePoint);
        Append(QStringView(&unit, 1), source);
        return;
    }
    const Units folded = Folded(codePoint, folding);
    if (folded.isEmpty()) {
        ExtendPrevious(source); // a dropped accent
        return;
    }
    if (folding.caseAndWidth && folded.size() == 1 && IsKanaVoicingMark(folded[0])
        && JoinedToPrevious(folded[0], source))
        return;
    Append(QStringView(folded.data(), folded.size()), source);
}

void FoldedText::Append(QStringView piece, TextSpan source)
{
    if (!m_explicit && m_text.size() == source.begin && piece.size() == source.Length()) {
        m_text += piece;
        return;
    }
    MapExplicitly();
    m_text += piece;
    m_starts.insert(m_starts.end(), piece.size(), int(source.begin));
    m_ends.insert(m_ends.end(), piece.size(), int(source.end));
}

bool FoldedText::JoinedToPrevious(char32_t mark, TextSpan source)
{
    if (m_text.isEmpty())
        return false;
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* composer = unorm2_getNFCInstance(&error);
    const UChar32 joined = unorm2_composePair(composer, m_text.back().unicode(), UChar32(mark));
    if (U_FAILURE(error) || joined < 0 || !IsKeptWhole(char32_t(joined)))
        return false;
    m_text.back() = QChar(char16_t(joined));
    ExtendPrevious(source);
    return true;
}

void FoldedText::ExtendPrevious(TextSpan source)
{
    MapExplicitly();
    if (!m_ends.empty())
        m_ends.back() = int(source.end);
}

void FoldedText::MapExplicitly()
{
    if (m_explicit)
        return;
    m_explicit = true;
    m_starts.resize(m_text.size());
    m_ends.resize(m_text.size());
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        m_starts[i] = int(i);
        m_ends[i] = int(i + 1);
    }
}

TextSpan FoldedText::Original(TextSpan folded) const
{
    if (!m_explicit)
        return folded;
    if (folded.begin >= m_text.size())
        return {m_originalLength, m_originalLength};
    if (folded.Length() <= 0)
        return {m_starts[folded.begin], m_starts[folded.begin]};
    return {m_starts[folded.begin], m_ends[folded.end - 1]};
}
