// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/RtfParser.h"

#include "richtext/RtfBinaryRewriter.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Bounds that keep hostile input cheap. Real documents nest a few dozen
// groups at most and no control word is longer than 32 letters.
constexpr std::size_t kMaxGroupDepth = 200;
constexpr std::size_t kMaxWordLength = 32;
constexpr int kMaxUnicodeFallback = 255;
constexpr int kMaxParagraphLength = 31680;         // 22 inches in twips
constexpr std::size_t kMaxRowCells = 1000;         // \cellx kept per row; tables keep fewer columns still
constexpr std::size_t kMaxFieldInstruction = 8192; // characters kept of one field's instruction

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of each byte as a hexadecimal digit, -1 for every other byte. A
// table, as a picture's data is read digit by digit.
constexpr std::array<std::int8_t, 256> kHexValues = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int c = 0; c < 10; ++c)
        table[std::size_t('0' + c)] = std::int8_t(c);
    for (int c = 0; c < 6; ++c) {
        table[std::size_t('a' + c)] = std::int8_t(10 + c);
        table[std::size_t('A' + c)] = std::int8_t(10 + c);
    }
    return table;
}();

int HexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

// CR, LF and the other control bytes except tab are layout of the RTF text
// itself. A table, as this is asked for every byte of every body.
constexpr std::array<bool, 256> kTextBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 256; ++c)
        table[std::size_t(c)] = c != '\\' && c != '{' && c != '}';
    table['\t'] = true;
    return table;
}();

bool IsTextByte(char c) { return kTextBytes[static_cast<unsigned char>(c)]; }

struct TextSpan {
    std::size_t size = 0;
    bool ascii = true;
};

// The text bytes at the start of bytes, sixteen at a time where SSE2 is there:
// the bulk of a body is plain text between control words.
TextSpan ScanText(const char* bytes, std::size_t size)
{
    std::size_t i = 0;
    unsigned char allBits = 0;
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    __m128i highBits = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i upToBlank = _mm_cmpeq_epi8(_mm_max_epu8(chunk, space), space);
        const __m128i control = _mm_andnot_si128(_mm_cmpeq_epi8(chunk, space), upToBlank);
        const __m128i braces = _mm_or_si128(_mm_cmpeq_epi8(chunk, open), _mm_cmpeq_epi8(chunk, close));
        const __m128i notText = _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(chunk, backslash), braces));
        if (_mm_movemask_epi8(notText) != 0)
            break;
        highBits = _mm_or_si128(highBits, chunk);
    }
    allBits = _mm_movemask_epi8(highBits) != 0 ? 0x80 : 0;
#endif
    for (; i < size && IsTextByte(bytes[i]); ++i)
        allBits |= static_cast<unsigned char>(bytes[i]);
    return TextSpan{i, (allBits & 0x80) == 0};
}

std::uint8_t ColorComponent(int value) { return std::uint8_t(std::clamp(value, 0, 255)); }

// One argument of a field instruction at the start of `rest`, which it
// leaves after the argument: a word up to the next blank, or quoted text
// in which a backslash takes the next character as it is.
QString NextFieldArgument(QStringView& rest)
{
    rest = rest.trimmed();
    QString argument;
    if (!rest.startsWith(u'"')) {
        const qsizetype end =
            std::find_if(rest.begin(), rest.end(), [](QChar c) { return c.isSpace(); }) - rest.begin();
        argument = rest.left(end).toString();
        rest = rest.sliced(end);
        return argument;
    }
    qsizetype i = 1;
    for (; i < rest.size() && rest[i] != u'"'; ++i) {
        if (rest[i] == u'\\' && i + 1 < rest.size())
            ++i;
        argument += rest[i];
    }
    rest = rest.sliced(std::min(i + 1, rest.size()));
    return argument;
}

// The address of a HYPERLINK field's instruction (HYPERLINK "address"),
// empty for any other field. Switches (\l, \o, \t ...) and their
// arguments are passed over: only the first plain argument is the address.
QString LinkOfFieldInstruction(QStringView instruction)
{
    QStringView rest = instruction;
    if (NextFieldArgument(rest).compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    while (!rest.trimmed().isEmpty()) {
        const QString argument = NextFieldArgument(rest);
        if (!argument.startsWith(u'\\'))
            return argument;
        NextFieldArgument(rest); // the switch's own argument
    }
    return {};
}

} // namespace

RtfParser::RtfParser(std::string_view rtf) : m_rtf(rtf) {}

RichTextDocument RtfParser::Parse()
{
    Read(Reading::Document);
    RichTextDocument& document = m_document.Document();
    document.SetDefaultFont(DefaultFontOfDocument());
    document.Normalize();
    return std::move(document);
}

QString RtfParser::ParsePlainText()
{
    Read(Reading::PlainText);
    return m_plainText.PlainText();
}

void RtfParser::Read(Reading reading)
{
    m_reading = reading;
    m_out = BuildsFormats() ? static_cast<ParagraphSink*>(&m_document) : &m_plainText;
    while (m_pos < m_rtf.size() && !m_finished) {
        const char c = m_rtf[m_pos];
        if (c == '{') {
            ++m_pos;
            OpenGroup();
        } else if (c == '}') {
            ++m_pos;
            CloseGroup();
        } else if (c == '\\') {
            ReadControl();
        } else if (IsTextByte(c)) {
            ReadText();
        } else {
            ++m_pos;
        }
    }
    FlushBytes();
    if (!m_finished) {
        if (m_capture.active)
            FinishCapture(m_rtf.size()); // a truncated text ends inside the object
        if (!m_groups.empty())
            FinishLastParagraph();
    }
}

void RtfParser::OpenGroup()
{
    FlushBytes();
    m_fallbackToSkip = 0;
    m_ignorableDestination = false;
    if (m_groups.size() >= kMaxGroupDepth) {
        ++m_excessDepth;
        return;
    }
    if (m_groups.empty())
        m_groups.emplace_back();
    else
        m_groups.push_back(m_groups.back());
    GroupState& state = State();
    state.start = m_pos - 1;
    if (state.destination == Destination::Picture)
        state.destination = Destination::Skip; // properties of the picture, not its data
}

void RtfParser::CloseGroup()
{
    FlushBytes();
    m_fallbackToSkip = 0;
    m_ignorableDestination = false;
    if (m_excessDepth > 0) {
        --m_excessDepth;
        return;
    }
    if (m_groups.empty())
        return;
    if (State().destination == Destination::FontTable)
        CommitFont();
    if (State().destination == Destination::FieldInstruction && m_groups.size() > 1
        && m_groups[m_groups.size() - 2].destination != Destination::FieldInstruction)
        EndFieldInstruction();
    if (m_capture.active && m_capture.depth == m_groups.size() - 1)
        FinishCapture(m_pos);
    if (m_groups.size() == 1)
        FinishLastParagraph();
    m_groups.pop_back();
    m_formatMayHaveChanged = true;
    m_finished = m_groups.empty();
}

void RtfParser::ReadControl()
{
    if (m_pos + 1 >= m_rtf.size()) {
        m_pos = m_rtf.size();
        return;
    }
    const char next = m_rtf[m_pos + 1];
    if (IsLetter(next)) {
        ReadControlWord();
    } else if (next == '\'') {
        ReadHexByte();
    } else {
        m_pos += 2;
        ReadControlSymbol(next);
    }
}

void RtfParser::ReadControlWord()
{
    const std::size_t size = m_rtf.size();
    std::size_t pos = m_pos + 1;
    const std::size_t start = pos;
    m_wordStart = m_pos;
    while (pos < size && IsLetter(m_rtf[pos]))
        ++pos;
    const std::string_view word = m_rtf.substr(start, pos - start);

    std::optional<int> parameter;
    const bool negative = pos + 1 < size && m_rtf[pos] == '-' && IsDigit(m_rtf[pos + 1]);
    if (negative)
        ++pos;
    const std::size_t digits = pos;
    while (pos < size && IsDigit(m_rtf[pos]))
        ++pos;
    if (pos > digits) {
        // Out of range saturates; leading zeros count for nothing (the
        // copy of a picture group reads \bin's count the same way).
        constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
        std::int64_t value = 0;
        for (std::size_t i = digits; i < pos; ++i)
            value = std::min(value * 10 + (m_rtf[i] - '0'), kLimit + 1);
        parameter = int(std::clamp(negative ? -value : value, -kLimit - 1, kLimit));
    }
    if (pos < size && m_rtf[pos] == ' ')
        ++pos;
    m_pos = pos;

    if (word == "u" && parameter && !m_ignorableDestination)
        ReadUnicode(*parameter);
    else if (word == "bin")
        SkipBinary(parameter.value_or(0));
    else
        HandleWord(word, parameter);
}

// \uN is the most frequent control word of text outside ASCII, so it, its
// fallback of plain bytes and the \uN that directly follow are read here at
// once: a Japanese body is little else.
void RtfParser::ReadUnicode(int value)
{
    m_ignorableDestination = false;
    if (!BeginControl())
        return;
    const int fallback = State().unicodeFallback;
    char16_t units[64];
    std::size_t count = 0;
    for (;;) {
        units[count++] = char16_t(value & 0xFFFF);
        m_fallbackToSkip = fallback;
        for (; m_fallbackToSkip > 0 && m_pos < m_rtf.size() && IsTextByte(m_rtf[m_pos]); ++m_pos)
            --m_fallbackToSkip;
        if (m_fallbackToSkip > 0 || count == std::size(units))
            break;
        const std::optional<int> next = NextUnicodeValue();
        if (!next)
            break;
        value = *next;
    }
    AddText(QStringView(units, qsizetype(count)));
}

// When \uN with a number of at most five digits comes next, its number, and
// the position after it; otherwise nothing and the position unchanged.
std::optional<int> RtfParser::NextUnicodeValue()
{
    std::size_t pos = m_pos;
    if (m_rtf.size() - pos < 3 || m_rtf[pos] != '\\' || m_rtf[pos + 1] != 'u')
        return std::nullopt;
    pos += 2;
    const bool negative = pos < m_rtf.size() && m_rtf[pos] == '-';
    if (negative)
        ++pos;
    const std::size_t digits = pos;
    int value = 0;
    for (; pos < m_rtf.size() && pos - digits < 6 && IsDigit(m_rtf[pos]); ++pos)
        value = value * 10 + (m_rtf[pos] - '0');
    if (pos == digits || pos - digits > 5 || (pos < m_rtf.size() && (IsDigit(m_rtf[pos]) || IsLetter(m_rtf[pos]))))
        return std::nullopt;
    if (pos < m_rtf.size() && m_rtf[pos] == ' ')
        ++pos;
    m_pos = pos;
    return negative ? -value : value;
}

void RtfParser::SkipBinary(std::int64_t count)
{
    FlushBytes();
    m_ignorableDestination = false;
    SkipsFallback();
    const std::size_t size = std::size_t(std::clamp<std::int64_t>(count, 0, std::int64_t(m_rtf.size() - m_pos)));
    if (!m_groups.empty() && m_excessDepth == 0 && State().destination == Destination::Picture && BuildsFormats()) {
        m_capture.picture.data.append(m_rtf.substr(m_pos, size));
        m_capture.pendingNibble = -1;
    }
    m_pos += size;
}

void RtfParser::ReadHexByte()
{
    m_pos += 2;
    int value = 0;
    int digits = 0;
    for (; digits < 2 && m_pos < m_rtf.size() && HexValue(m_rtf[m_pos]) >= 0; ++digits, ++m_pos)
        value = value * 16 + HexValue(m_rtf[m_pos]);
    m_ignorableDestination = false;
    if (digits < 2 || Ignoring() || SkipsFallback())
        return;
    const char byte = char(value);
    AddBytes(std::string_view(&byte, 1), false);
}

void RtfParser::ReadControlSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // Escaped text bytes, possibly the second byte of a double-byte character.
        m_ignorableDestination = false;
        if (!Ignoring() && !SkipsFallback())
            AddBytes(std::string_view(&symbol, 1), true);
        return;
    case '*':
        FlushBytes();
        m_ignorableDestination = true;
        return;
    case '\r':
    case '\n': HandleWord("par", std::nullopt); return;
    case '~': HandleSymbolCharacter(0x00A0); return;
    case '-': HandleSymbolCharacter(0x00AD); return;
    case '_': HandleSymbolCharacter(0x2011); return;
    default:
        m_ignorableDestination = false;
        BeginControl();
        return;
    }
}

void RtfParser::HandleSymbolCharacter(char16_t c)
{
    m_ignorableDestination = false;
    if (BeginControl())
        AddCharacter(c);
}

void RtfParser::ReadText()
{
    const std::size_t start = m_pos;
    const TextSpan span = ScanText(m_rtf.data() + start, m_rtf.size() - start);
    m_pos = start + span.size;
    std::string_view text = m_rtf.substr(start, span.size);
    m_ignorableDestination = false;
    if (!m_groups.empty() && m_excessDepth == 0 && State().destination == Destination::Picture && BuildsFormats())
        AddPictureHex(text);
    if (Ignoring())
        return;
    const std::size_t fallback = std::min(text.size(), std::size_t(m_fallbackToSkip));
    text.remove_prefix(fallback);
    m_fallbackToSkip -= int(fallback);

    if (State().destination == Destination::ColorTable) {
        for (std::size_t n = std::count(text.begin(), text.end(), ';'); n > 0; --n)
            CommitColor();
        return;
    }
    const bool ascii = span.ascii;
    if (State().destination == Destination::FontTable) {
        for (std::size_t end = text.find(';'); end != std::string_view::npos; end = text.find(';')) {
            AddBytes(text.substr(0, end), ascii);
            FlushBytes();
            CommitFont();
            m_fontEntry.open = false;
            text.remove_prefix(end + 1);
        }
    }
    AddBytes(text, ascii);
}

bool RtfParser::Ignoring() const
{
    return m_groups.empty() || m_excessDepth > 0 || State().destination >= Destination::Picture;
}

// After \uN the next \ucN characters, bytes or control words stand in for the
// character for readers without Unicode; a group boundary ends them early.
bool RtfParser::SkipsFallback()
{
    if (m_fallbackToSkip == 0)
        return false;
    --m_fallbackToSkip;
    return true;
}

// Every control word and symbol ends the bytes waiting for decoding, and
// inside the fallback of \uN it counts as one fallback character.
bool RtfParser::BeginControl()
{
    FlushBytes();
    return !m_groups.empty() && m_excessDepth == 0 && !SkipsFallback();
}

void RtfParser::HandleWord(std::string_view word, std::optional<int> parameter)
{
    const bool ignorable = std::exchange(m_ignorableDestination, false);
    if (!BeginControl())
        return;
    const RtfKeyword* keyword = word.size() <= kMaxWordLength ? FindRtfKeyword(word) : nullptr;
    const RtfAction action = keyword ? keyword->action : RtfAction::SkipDestination;
    // A field's instruction takes text alone (characters such as \tab
    // included): its other words change no state of the body, as when the
    // plain-text reading skips the instruction whole.
    if (State().destination == Destination::FieldInstruction && action == RtfAction::Character && keyword) {
        if (std::u16string* instruction = TextTarget())
            instruction->push_back(keyword->value);
        return;
    }
    if (State().destination == Destination::Skip || State().destination == Destination::FieldInstruction) {
        if (action == RtfAction::UnicodeText && keyword)
            EnterDestination(action);
        return;
    }
    const int value = parameter.value_or(0);
    const Destination current = State().destination;
    if (current == Destination::Picture || current == Destination::Capture) {
        if (keyword)
            HandleCaptureWord(action, keyword->value, value);
        return;
    }
    if (keyword && (current == Destination::ListTable || current == Destination::ListOverrideTable)) {
        HandleListTableWord(action, value);
        return;
    }
    if (keyword && current == Destination::OldNumbering) {
        HandleOldNumberingWord(action, keyword->value, value);
        return;
    }
    const bool destination = action == RtfAction::SkipDestination || action == RtfAction::FontTable
        || action == RtfAction::ColorTable || action == RtfAction::UnicodePair || action == RtfAction::UnicodeText
        || action == RtfAction::ListTable || action == RtfAction::ListOverrideTable || action == RtfAction::OldNumbering
        || action == RtfAction::Picture || action == RtfAction::Object || action == RtfAction::Shape
        || action == RtfAction::PictureWrapper || action == RtfAction::FieldInstruction
        || action == RtfAction::DefaultCharacterFormat;
    if (!keyword || (ignorable && !destination)) {
        // An unknown word is ignored; an unknown destination marked \* is skipped whole.
        if (ignorable)
            State().destination = Destination::Skip;
        return;
    }
    if (current == Destination::Body && HandleParagraphWord(action, keyword->value, value))
        return;
    switch (action) {
    case RtfAction::SkipDestination:
    case RtfAction::FontTable:
    case RtfAction::ColorTable:
    case RtfAction::UnicodePair:
    case RtfAction::UnicodeText:
    case RtfAction::ListTable:
    case RtfAction::ListOverrideTable:
    case RtfAction::OldNumbering:
    case RtfAction::FieldInstruction:
    case RtfAction::DefaultCharacterFormat: EnterDestination(action); return;
    case RtfAction::Picture:
    case RtfAction::Object:
    case RtfAction::Shape: StartCapture(action); return;
    case RtfAction::PictureWrapper: return;
    case RtfAction::ParagraphBreak:
        if (State().destination == Destination::Body)
            BreakParagraph();
        return;
    case RtfAction::Character: AddCharacter(keyword->value); return;
    case RtfAction::UnicodeFallbackCount:
        State().unicodeFallback = std::clamp(parameter.value_or(1), 0, kMaxUnicodeFallback);
        return;
    case RtfAction::DocumentCodePage: m_documentCodePage = keyword->value; return;
    case RtfAction::AnsiCodePage:
        if (value > 0 && value <= 0xFFFF)
            m_documentCodePage = value;
        return;
    case RtfAction::DefaultFont: m_defaultFont = value; return;
    case RtfAction::FontCharset:
    case RtfAction::FontCodePage:
    case RtfAction::Red:
    case RtfAction::Green:
    case RtfAction::Blue: HandleTableWord(action, value); return;
    default: HandleFormatWord(action, keyword->value, value, parameter.has_value()); return;
    }
}

// The on/off property that a toggle word (\b, \b0, \ulnone, ...) sets.
bool* RtfParser::ToggleOf(GroupState& state, RtfAction action)
{
    switch (action) {
    case RtfAction::Bold: return &state.format.bold;
    case RtfAction::Italic: return &state.format.italic;
    case RtfAction::Underline:
    case RtfAction::UnderlineNone: return &state.format.underline;
    case RtfAction::StrikeOut: return &state.format.strikeOut;
    case RtfAction::Hidden: return &state.hidden;
    default: return nullptr;
    }
}

void RtfParser::HandleFormatWord(RtfAction action, std::uint16_t property, int value, bool hasParameter)
{
    // Of the formats, hidden text and the code page of the font shape the plain text.
    if (!BuildsFormats() && action != RtfAction::Hidden && action != RtfAction::Plain && action != RtfAction::Font)
        return;
    GroupState& state = State();
    m_formatMayHaveChanged = true;
    if (bool* toggle = ToggleOf(state, action)) {
        *toggle = action != RtfAction::UnderlineNone && (!hasParameter || value != 0);
        return;
    }
    switch (action) {
    case RtfAction::Plain:
        state.format = CharacterFormat{};
        state.hidden = false;
        state.fontCodePage = 0;
        return;
    case RtfAction::Font:
        if (state.destination == Destination::FontTable) {
            StartFont(value);
        } else {
            const auto font = m_fonts.find(value);
            if (BuildsFormats())
                state.format.face = font != m_fonts.end() ? font->second.name : QString();
            state.fontCodePage = font != m_fonts.end() ? font->second.codePage : 0;
        }
        return;
    case RtfAction::FontSize:
        if (state.destination == Destination::DefaultFormat)
            m_defaultHalfPoints = std::clamp(value, 0, kMaxHalfPoints);
        else
            state.format.halfPoints = std::clamp(value, 0, kMaxHalfPoints);
        return;
    case RtfAction::VerticalPlace: state.format.vertical = static_cast<VerticalPlace>(property); return;
    // Without a number the text moves by 3 points, as word processors have it.
    case RtfAction::BaselineUp:
        state.format.baselineShift = std::clamp(hasParameter ? value : 6, -kMaxHalfPoints, kMaxHalfPoints);
        return;
    case RtfAction::BaselineDown:
        state.format.baselineShift = -std::clamp(hasParameter ? value : 6, -kMaxHalfPoints, kMaxHalfPoints);
        return;
    case RtfAction::TextColor: state.format.textColor = ColorAt(value); return;
    case RtfAction::BackgroundColor: state.format.backgroundColor = ColorAt(value); return;
    default: return;
    }
}

void RtfParser::HandleTableWord(RtfAction action, int value)
{
    const Destination destination = State().destination;
    if (destination == Destination::FontTable && m_fontEntry.open) {
        if (action == RtfAction::FontCharset)
            m_fontEntry.codePage = CodePageOfCharset(value);
        else if (action == RtfAction::FontCodePage && value > 0 && value <= 0xFFFF)
            m_fontEntry.codePage = value;
    } else if (destination == Destination::ColorTable) {
        RgbColor& color = m_colorEntry.color;
        if (action == RtfAction::Red)
            color.red = ColorComponent(value);
        else if (action == RtfAction::Green)
            color.green = ColorComponent(value);
        else if (action == RtfAction::Blue)
            color.blue = ColorComponent(value);
        m_colorEntry.given = true;
    }
}

void RtfParser::EnterDestination(RtfAction action)
{
    GroupState& state = State();
    switch (action) {
    case RtfAction::FontTable:
        state.destination = Destination::FontTable;
        m_fontEntry = FontEntry{};
        return;
    case RtfAction::ColorTable:
        state.destination = Destination::ColorTable;
        m_colors.clear();
        m_colorEntry = ColorEntry{};
        return;
    case RtfAction::UnicodePair:
        state.afterUnicodePair = state.destination;
        state.destination = Destination::Skip;
        return;
    case RtfAction::UnicodeText: state.destination = state.afterUnicodePair; return;
    case RtfAction::ListTable: state.destination = Destination::ListTable; return;
    case RtfAction::ListOverrideTable: state.destination = Destination::ListOverrideTable; return;
    case RtfAction::OldNumbering:
        state.destination = IsFirstWordOfGroup() && m_groups.size() > 1 ? Destination::OldNumbering : Destination::Skip;
        return;
    case RtfAction::DefaultCharacterFormat: state.destination = Destination::DefaultFormat; return;
    case RtfAction::FieldInstruction:
        // Only the document's formats need the address; the plain text shows the result alone.
        state.destination = BuildsFormats() && m_groups.size() > 1 ? Destination::FieldInstruction : Destination::Skip;
        m_fieldInstruction.clear();
        return;
    default: state.destination = Destination::Skip; return;
    }
}

// Where text goes now: the name of the font being read, the document's run
// in the current format, or nowhere.
std::u16string* RtfParser::TextTarget()
{
    const GroupState& state = State();
    if (state.destination == Destination::FontTable)
        return m_fontEntry.open ? &m_fontEntry.name : nullptr;
    if (state.destination == Destination::FieldInstruction)
        return m_fieldInstruction.size() < kMaxFieldInstruction ? &m_fieldInstruction : nullptr;
    if (state.destination != Destination::Body || state.hidden)
        return nullptr;
    if (m_formatMayHaveChanged && !m_runText.empty() && !(m_runFormat == state.format))
        FlushRun();
    m_formatMayHaveChanged = false;
    if (m_runText.empty())
        m_runFormat = state.format;
    return &m_runText;
}

void RtfParser::AddLatin1Text(std::string_view text)
{
    if (text.empty())
        return;
    std::u16string* target = TextTarget();
    if (!target)
        return;
    const std::size_t start = target->size();
    target->resize(start + text.size());
    char16_t* out = target->data() + start;
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<unsigned char>(text[i]);
}

// Decoded bytes and \uN characters may hold characters that end a paragraph.
void RtfParser::AddText(QStringView text)
{
    while (!text.isEmpty()) {
        const auto end = std::find_if(text.begin(), text.end(),
                                      [](QChar c) { return RichTextDocument::IsParagraphBreak(c.unicode()); });
        const qsizetype length = end - text.begin();
        if (length > 0) {
            if (std::u16string* target = TextTarget())
                target->append(text.utf16(), std::size_t(length));
        }
        if (end == text.end())
            return;
        if (State().destination == Destination::Body && !State().hidden)
            BreakParagraph();
        text = text.sliced(length + 1);
    }
}

void RtfParser::AddBytes(std::string_view bytes, bool ascii)
{
    if (bytes.empty())
        return;
    if (ascii && m_bytes.empty())
        AddLatin1Text(bytes);
    else
        m_bytes.append(bytes);
}

void RtfParser::AddCharacter(char16_t c)
{
    if (RichTextDocument::IsParagraphBreak(c)) {
        AddText(QStringView(&c, 1));
        return;
    }
    if (std::u16string* target = TextTarget())
        target->push_back(c);
}

void RtfParser::FlushBytes()
{
    if (m_bytes.empty())
        return;
    if (!m_groups.empty()) {
        m_decoded.resize(0);
        m_decoder.Decode(CodePageForBytes(), m_bytes, m_decoded);
        AddText(QStringView(m_decoded));
    }
    m_bytes.clear();
}

int RtfParser::CodePageForBytes() const
{
    if (State().destination == Destination::FontTable)
        return m_fontEntry.codePage != 0 ? m_fontEntry.codePage : m_documentCodePage;
    if (State().fontCodePage != 0)
        return State().fontCodePage;
    const auto defaultFont = m_fonts.find(m_defaultFont);
    if (defaultFont != m_fonts.end() && defaultFont->second.codePage != 0)
        return defaultFont->second.codePage;
    return m_documentCodePage;
}

// Bodies written before the default font was kept begin with this header,
// whose \deff0 named whatever face came first, not the face of text naming none.
constexpr std::string_view kHeaderOfEarlierBodies = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";

DocumentFont RtfParser::DefaultFontOfDocument() const
{
    if (m_rtf.starts_with(kHeaderOfEarlierBodies))
        return DocumentFont{QString(), m_defaultHalfPoints};
    const auto font = m_fonts.find(m_defaultFont);
    return DocumentFont{font != m_fonts.end() ? font->second.name : QString(), m_defaultHalfPoints};
}

void RtfParser::FlushRun()
{
    if (m_runText.empty())
        return;
    m_out->AppendRun(QStringView(m_runText.data(), qsizetype(m_runText.size())), m_runFormat);
    m_runText.clear();
}

void RtfParser::BreakParagraph()
{
    FlushRun();
    EndParagraph();
    m_out->AppendParagraph();
}

void RtfParser::StartFont(int number)
{
    CommitFont();
    m_fontEntry = FontEntry{number, 0, std::u16string(), true};
}

void RtfParser::CommitFont()
{
    if (!m_fontEntry.open || m_fontEntry.name.empty())
        return;
    const QString name(reinterpret_cast<const QChar*>(m_fontEntry.name.data()), qsizetype(m_fontEntry.name.size()));
    m_fonts.insert_or_assign(m_fontEntry.number, Font{name, m_fontEntry.codePage});
    m_fontEntry.open = false;
}

void RtfParser::CommitColor()
{
    m_colors.push_back(m_colorEntry.given ? std::optional<RgbColor>(m_colorEntry.color) : std::nullopt);
    m_colorEntry = ColorEntry{};
}

std::optional<RgbColor> RtfParser::ColorAt(int index) const
{
    if (index < 0 || std::size_t(index) >= m_colors.size())
        return std::nullopt;
    return m_colors[std::size_t(index)];
}

// A document's last paragraph mark ends its last paragraph rather than
// starting an empty one.
void RtfParser::FinishLastParagraph()
{
    FlushRun();
    if (m_out->LastParagraphEmpty() && m_out->ParagraphCount() > 1)
        m_out->DropEmptyLastParagraph();
    else
        EndParagraph();
    CloseTable();
}

// Paragraphs of a row that no \row ended are not taken for a row: Word
// leaves \intbl set after a table's last \row.
// The field's result, the text that follows the instruction in the
// field's group, links to the address of a HYPERLINK instruction.
void RtfParser::EndFieldInstruction()
{
    const QString link =
        LinkOfFieldInstruction(QStringView(m_fieldInstruction.data(), qsizetype(m_fieldInstruction.size())));
    if (!link.isEmpty())
        m_groups[m_groups.size() - 2].format.link = link;
}

void RtfParser::CloseTable()
{
    if (m_rowStart != kNoRow)
        m_out->TakeOutOfTables(m_rowStart);
    m_table = -1;
    m_rowStart = kNoRow;
}

bool RtfParser::HandleParagraphWord(RtfAction action, std::uint16_t property, int value)
{
    GroupState& state = State();
    ParagraphFormat& format = state.paragraph;
    switch (action) {
    case RtfAction::ParagraphDefaults:
        format = ParagraphFormat{};
        state.listOverride = 0;
        state.oldListKind = ListKind::None;
        state.inTable = false;
        return true;
    case RtfAction::Alignment: format.alignment = ParagraphAlignment(property); return true;
    case RtfAction::ParagraphLength: {
        const int length = std::clamp(value, -kMaxParagraphLength, kMaxParagraphLength);
        int* const fields[] = {&format.leftIndent,  &format.rightIndent, &format.firstLineIndent,
                               &format.spaceBefore, &format.spaceAfter,  &format.lineSpacing};
        *fields[std::min<std::size_t>(property, std::size(fields) - 1)] = length;
        return true;
    }
    case RtfAction::LineSpacingMultiple: format.lineSpacingMultiple = value != 0; return true;
    case RtfAction::ListOverride: state.listOverride = std::max(value, 0); return true;
    case RtfAction::ListLevel: format.listLevel = std::clamp(value, 0, kMaxListLevel); return true;
    // Levels 0 to 8 are headings, deeper ones the deepest heading; 9 is body text.
    case RtfAction::OutlineLevel:
        format.headingLevel = value >= 0 && value < 9 ? std::min(value + 1, kMaxHeadingLevel) : 0;
        return true;
    case RtfAction::InTable: state.inTable = true; return true;
    case RtfAction::TableLevel: state.inTable = value > 0; return true;
    case RtfAction::RowDefaults: m_cellEdges.clear(); return true;
    case RtfAction::CellEdge:
        if (m_cellEdges.size() < kMaxRowCells)
            m_cellEdges.push_back(value);
        return true;
    case RtfAction::CellEnd: EndCell(); return true;
    case RtfAction::RowEnd: EndRow(); return true;
    default: return false;
    }
}

void RtfParser::HandleListTableWord(RtfAction action, int value)
{
    switch (action) {
    case RtfAction::ListDefinition: m_listDefinitions.emplace_back(); return;
    case RtfAction::ListLevelDefinition:
        if (!m_listDefinitions.empty() && m_listDefinitions.back().levels.size() <= std::size_t(kMaxListLevel))
            m_listDefinitions.back().levels.push_back(ListKind::Decimal);
        return;
    case RtfAction::LevelNumberFormat: {
        if (m_listDefinitions.empty() || m_listDefinitions.back().levels.empty())
            return;
        static const std::map<int, ListKind> kKinds = {
            {1, ListKind::UpperRoman}, {2, ListKind::LowerRoman}, {3, ListKind::UpperAlpha},
            {4, ListKind::LowerAlpha}, {23, ListKind::Bullet},    {255, ListKind::None},
        };
        const auto kind = kKinds.find(value);
        m_listDefinitions.back().levels.back() = kind == kKinds.end() ? ListKind::Decimal : kind->second;
        return;
    }
    case RtfAction::ListId:
        if (State().destination == Destination::ListTable && !m_listDefinitions.empty())
            m_listDefinitions.back().id = value;
        else if (State().destination == Destination::ListOverrideTable)
            m_overrideListId = value;
        return;
    case RtfAction::ListOverrideEntry: m_overrideListId = 0; return;
    case RtfAction::ListOverride:
        if (State().destination == Destination::ListOverrideTable && value > 0)
            m_listOfOverride[value] = m_overrideListId;
        return;
    default: return;
    }
}

// A \pn group describes the list of the paragraph around it.
void RtfParser::HandleOldNumberingWord(RtfAction action, std::uint16_t property, int value)
{
    GroupState& paragraphState = m_groups[m_groups.size() - 2];
    if (action == RtfAction::OldNumberingLevel) {
        paragraphState.oldListKind = property == 2 ? ListKind::Bullet : ListKind::Decimal;
        paragraphState.paragraph.listLevel = property == 0 ? std::clamp(value - 1, 0, kMaxListLevel) : 0;
    } else if (action == RtfAction::OldNumberingFormat && paragraphState.oldListKind != ListKind::Bullet) {
        paragraphState.oldListKind = ListKind(property);
    }
}

// The list kind of a \ls list at a level, as its list table entry says.
ParagraphFormat RtfParser::ResolvedParagraphFormat()
{
    const GroupState& state = State();
    ParagraphFormat format = state.paragraph;
    if (format.lineSpacing <= 0)
        format.lineSpacingMultiple = false;
    int listKey = 0;
    if (state.listOverride > 0) {
        listKey = state.listOverride;
        format.listKind = ListKind::Bullet;
        const auto id = m_listOfOverride.find(state.listOverride);
        for (const ListLevelEntry& list : m_listDefinitions) {
            if (id != m_listOfOverride.end() && list.id == id->second
                && std::size_t(format.listLevel) < list.levels.size())
                format.listKind = list.levels[std::size_t(format.listLevel)];
        }
    } else if (state.oldListKind != ListKind::None) {
        listKey = -1 - m_oldListRun;
        format.listKind = state.oldListKind;
    }
    if (format.listKind == ListKind::None) {
        ++m_oldListRun;
        format.listLevel = 0;
        return format;
    }
    const auto key = std::make_tuple(listKey, format.listLevel, int(format.listKind));
    format.listNumber = m_listNumbers.try_emplace(key, int(m_listNumbers.size()) + 1).first->second;
    return format;
}

// Gives the last paragraph its format and its cell.
void RtfParser::EndParagraph()
{
    if (BuildsFormats())
        m_out->SetLastParagraphFormat(ResolvedParagraphFormat());
    if (!State().inTable) {
        CloseTable();
        return;
    }
    if (m_table < 0) {
        m_table = m_out->AddTable();
        m_row = 0;
        m_column = 0;
    }
    if (m_rowStart == kNoRow)
        m_rowStart = m_out->ParagraphCount() - 1;
    m_out->PlaceLastParagraph(CellPlace{m_table, m_row, m_column});
}

void RtfParser::EndCell()
{
    State().inTable = true;
    BreakParagraph();
    ++m_column;
}

// The empty paragraph after a row's last \cell belongs to what follows.
void RtfParser::EndRow()
{
    FlushRun();
    if (!m_out->LastParagraphEmpty())
        EndCell();
    if (m_table < 0)
        return;
    std::vector<int>& widths = m_out->ColumnWidths(m_table);
    if (m_cellEdges.size() > widths.size()) {
        widths.resize(m_cellEdges.size());
        int left = 0;
        for (std::size_t i = 0; i < m_cellEdges.size(); ++i) {
            widths[i] = int(std::clamp<std::int64_t>(std::int64_t(m_cellEdges[i]) - left, 0, kMaxParagraphLength));
            left = m_cellEdges[i];
        }
    }
    ++m_row;
    m_column = 0;
    m_rowStart = kNoRow;
}

// A picture or object must open its group ("{\pict", "{\*\shppict"): one
// that comes later in a group would take text of the body with it.
bool RtfParser::IsFirstWordOfGroup() const
{
    std::size_t pos = State().start + 1;
    while (pos < m_wordStart) {
        const char c = m_rtf[pos];
        if (c == '\\' && pos + 1 < m_wordStart && m_rtf[pos + 1] == '*')
            pos += 2;
        else if (c == ' ' || c == '\r' || c == '\n')
            ++pos;
        else
            return false;
    }
    return true;
}

void RtfParser::StartCapture(RtfAction action)
{
    GroupState& state = State();
    if (m_capture.active || state.hidden || m_groups.size() < 2 || !IsFirstWordOfGroup()) {
        state.destination = Destination::Skip;
        return;
    }
    m_capture = Capture{};
    m_capture.active = true;
    m_capture.depth = m_groups.size() - 1;
    m_capture.wordStart = m_wordStart;
    m_capture.ignorable = m_rtf.substr(state.start, m_wordStart - state.start).find("\\*") != std::string_view::npos;
    m_capture.picture.kind = action == RtfAction::Picture ? PictureKind::OtherPicture
        : action == RtfAction::Object                     ? PictureKind::OleObject
                                                          : PictureKind::Shape;
    state.destination = action == RtfAction::Picture ? Destination::Picture : Destination::Capture;
}

bool RtfParser::HandleCaptureWord(RtfAction action, std::uint16_t property, int value)
{
    if (m_groups.size() - 1 != m_capture.depth)
        return false;
    Picture& picture = m_capture.picture;
    if (action == RtfAction::PictureType && picture.kind == PictureKind::OtherPicture) {
        picture.kind = PictureKind(property);
        return true;
    }
    if (action != RtfAction::PictureDimension)
        return false;
    int* const fields[] = {&picture.pixelWidth, &picture.pixelHeight, &picture.goalWidth,
                           &picture.goalHeight, &picture.scaleX,      &picture.scaleY};
    *fields[std::min<std::size_t>(property, std::size(fields) - 1)] = value;
    return true;
}

// Whole pairs of hexadecimal digits are bytes; every other character between
// them is skipped, and a digit left over at the end of the data is dropped.
void RtfParser::AddPictureHex(std::string_view text)
{
    std::string& data = m_capture.picture.data;
    const std::size_t start = data.size();
    data.resize(start + (text.size() + 1) / 2);
    char* out = data.data() + start;
    int nibble = m_capture.pendingNibble;
    for (const char c : text) {
        const int digit = HexValue(c);
        if (digit < 0)
            continue;
        if (nibble < 0) {
            nibble = digit;
        } else {
            *out++ = char(nibble << 4 | digit);
            nibble = -1;
        }
    }
    data.resize(std::size_t(out - data.data()));
    m_capture.pendingNibble = nibble;
}

// The picture goes into the body where its group was; a picture we do not
// draw keeps its whole group, made 7-bit.
void RtfParser::FinishCapture(std::size_t end)
{
    Picture picture = std::move(m_capture.picture);
    const std::size_t wordStart = m_capture.wordStart;
    const bool ignorable = m_capture.ignorable;
    const CharacterFormat format = m_groups[m_capture.depth - 1].format;
    const bool shown = m_groups[m_capture.depth - 1].destination == Destination::Body;
    m_capture = Capture{};
    if (!shown)
        return;
    // Spaces between the brace and the word were read as text of the body:
    // the group is kept without them, as it is written, so that they are not
    // read a second time when the body is opened again.
    if (!picture.IsDrawn() && BuildsFormats())
        picture =
            KeptPicture(std::string(ignorable ? "{\\*" : "{") + std::string(m_rtf.substr(wordStart, end - wordStart)),
                        std::move(picture));
    FlushRun();
    m_out->AppendPicture(std::move(picture), format);
}

// The 7-bit copy of a group may differ from the group where the group was
// malformed (stray bytes, \bin data, missing braces). So what the body
// shows of the picture is read from the copy alone, as it is read when the
// body is opened again: both readings then agree on its kind and sizes.
Picture RtfParser::KeptPicture(std::string_view group, Picture picture) const
{
    if (m_readsKeptCopy) {
        picture.data.assign(group);
        return picture;
    }
    picture.data = RtfBinaryRewriter::Rewrite(group, RtfBinaryRewriter::Mode::SevenBitGroup).rtf;
    const std::string body = "{\\rtf1 " + picture.data + "}";
    RtfParser copyParser(body);
    copyParser.m_readsKeptCopy = true;
    copyParser.Read(Reading::Document);
    for (const TextRun& run : copyParser.m_document.Document().Paragraphs().front().runs) {
        if (run.picture)
            return *run.picture;
    }
    return picture; // not reached: the copy opens with the same word as the group
}
