// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/MarkdownWriter.h"

#include <QRegularExpression>
#include <array>
#include <map>
#include <utility>

namespace {

constexpr char16_t kLineBreak = 0x2028;
// Four spaces per level: enough under "- " and "1. " alike, never a code block.
constexpr int kListIndent = 4;

bool IsBlank(QChar c) { return c == u'\t' || c == kLineBreak || c.category() == QChar::Separator_Space; }

bool IsCode(const CharacterFormat& format)
{
    static const QRegularExpression monospace(QStringLiteral("mono|courier|consolas"),
                                              QRegularExpression::CaseInsensitiveOption);
    return !format.face.isEmpty() && monospace.match(format.face).hasMatch();
}

// Characters that would otherwise start markup anywhere in a line.
QString Escaped(QStringView text, const QString& lineBreak)
{
    static const QString special = QStringLiteral("\\`*_[]<>~|#!&");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == kLineBreak) {
            result += lineBreak;
            continue;
        }
        if (special.contains(c))
            result += u'\\';
        result += c;
    }
    return result;
}

QString CodeSpan(QStringView code, const QString& lineBreak)
{
    QString result;
    for (const QStringView line : code.split(kLineBreak)) {
        if (!result.isEmpty())
            result += lineBreak;
        if (line.isEmpty())
            continue;
        qsizetype longest = 0;
        qsizetype current = 0;
        for (const QChar c : line) {
            current = c == u'`' ? current + 1 : 0;
            longest = std::max(longest, current);
        }
        const QString fence(longest + 1, u'`');
        const bool pad = line.front() == u'`' || line.back() == u'`' || line.front() == u' ';
        const QString space = pad ? QStringLiteral(" ") : QString();
        result += fence + space;
        result += line;
        result += space + fence;
    }
    return result;
}

// The emphasis markers open at a point of a paragraph. Markers close in the
// reverse order of their opening, so "**a *b***" nests as it should.
class Emphases {
public:
    using Wanted = std::array<bool, 3>;

    static Wanted Of(const CharacterFormat& format) { return {format.bold, format.italic, format.strikeOut}; }

    // Closes every open marker that is not wanted, and those opened after it.
    QString Close(const Wanted& wanted)
    {
        QString closers;
        const auto firstUnwanted =
            std::find_if(m_open.begin(), m_open.end(), [&](std::size_t marker) { return !wanted[marker]; });
        while (m_open.end() != firstUnwanted) {
            closers += kMarkers[m_open.back()];
            m_open.pop_back();
        }
        return closers;
    }

    QString Open(const Wanted& wanted)
    {
        QString openers;
        for (std::size_t marker = 0; marker < kMarkers.size(); ++marker) {
            if (wanted[marker] && std::find(m_open.begin(), m_open.end(), marker) == m_open.end()) {
                openers += kMarkers[marker];
                m_open.push_back(marker);
            }
        }
        return openers;
    }

private:
    static constexpr std::array<const char16_t*, 3> kMarkers = {u"**", u"*", u"~~"};
    std::vector<std::size_t> m_open;
};

class Writer {
public:
    Writer(const RichTextDocument& document, const MarkdownWriter::PictureText& pictureText)
        : m_document(document), m_pictureText(pictureText)
    {
    }

    QString Write()
    {
        QStringList blocks;
        const auto& paragraphs = m_document.Paragraphs();
        for (std::size_t i = 0; i < paragraphs.size();) {
            QString block;
            if (paragraphs[i].cell.InTable())
                block = Table(i);
            else if (paragraphs[i].format.listKind != ListKind::None)
                block = List(i);
            else if (paragraphs[i].format.headingLevel > 0)
                block = Heading(paragraphs[i++]);
            else
                block = LineStartsEscaped(Inline(paragraphs[i++].runs, QStringLiteral("\\\n")));
            if (!block.isEmpty())
                blocks << block;
        }
        return blocks.isEmpty() ? QString() : blocks.join(QStringLiteral("\n\n")) + u'\n';
    }

private:
    // The text of one paragraph. Blanks at either end of an emphasised run
    // are moved outside its markers: "** bold**" would be no emphasis.
    // Emphasis nests inside a link, never across its brackets.
    QString Inline(const std::vector<TextRun>& runs, const QString& lineBreak, bool boldShown = true)
    {
        Emphases emphases;
        QString text;
        QString pendingBlanks;
        QString link;
        for (const TextRun& run : runs) {
            const QStringView all(run.text);
            qsizetype start = 0;
            qsizetype end = all.size();
            if (!run.picture) {
                while (start < end && IsBlank(all[start]))
                    ++start;
                while (end > start && IsBlank(all[end - 1]))
                    --end;
            }
            if (start == end) {
                pendingBlanks += all;
                continue;
            }
            pendingBlanks += all.left(start);
            auto wanted = Emphases::Of(run.format);
            wanted[0] = wanted[0] && boldShown;
            if (run.format.link != link) {
                text += emphases.Close({}) + LinkEnd(link);
                text += Escaped(std::exchange(pendingBlanks, QString()), lineBreak);
                link = run.format.link;
                if (!link.isEmpty())
                    text += u'[';
            }
            text += emphases.Close(wanted);
            text += Escaped(std::exchange(pendingBlanks, QString()), lineBreak);
            text += emphases.Open(wanted);
            text += Core(run, all.sliced(start, end - start), lineBreak);
            pendingBlanks = all.sliced(end).toString();
        }
        return (text + emphases.Close({}) + LinkEnd(link)).trimmed();
    }

    // The end of a link's text and its address, in angle brackets, so that
    // blanks and parentheses in it need no escape.
    static QString LinkEnd(const QString& address)
    {
        if (address.isEmpty())
            return {};
        QString escaped;
        for (const QChar c : address) {
            if (c == u'\\' || c == u'<' || c == u'>')
                escaped += u'\\';
            escaped += c == u'\n' ? QChar(u' ') : c;
        }
        return QStringLiteral("](<%1>)").arg(escaped);
    }

    QString Core(const TextRun& run, QStringView core, const QString& lineBreak)
    {
        if (run.picture)
            return m_pictureText(*run.picture, ++m_pictures);
        return IsCode(run.format) ? CodeSpan(core, lineBreak) : Escaped(core, lineBreak);
    }

    // Text that would start a list, a heading or a code block at the start
    // of a line ("1. ", "- ", "===", an indent) is taken as text.
    static QString LineStartsEscaped(const QString& text)
    {
        static const QRegularExpression number(QStringLiteral("^\\d{1,9}(?=[.)])"));
        QStringList lines = text.split(u'\n');
        for (QString& line : lines) {
            qsizetype blanks = 0;
            while (blanks < line.size() && IsBlank(line[blanks]))
                ++blanks;
            line.remove(0, blanks);
            if (line.startsWith(u'-') || line.startsWith(u'+') || line.startsWith(u'='))
                line.prepend(u'\\');
            else if (const auto match = number.match(line); match.hasMatch())
                line.insert(match.capturedLength(), u'\\');
        }
        return lines.join(u'\n');
    }

    // A heading is bold by its nature: its runs' bold is not repeated.
    QString Heading(const Paragraph& paragraph)
    {
        const QString text = Inline(paragraph.runs, QStringLiteral(" "), false);
        if (text.isEmpty())
            return {};
        return QString(std::clamp(paragraph.format.headingLevel, 1, kMaxHeadingLevel), u'#') + u' ' + text;
    }

    QString List(std::size_t& i)
    {
        const auto& paragraphs = m_document.Paragraphs();
        QStringList lines;
        for (;
             i < paragraphs.size() && !paragraphs[i].cell.InTable() && paragraphs[i].format.listKind != ListKind::None;
             ++i) {
            const ParagraphFormat& format = paragraphs[i].format;
            auto& counters = m_listCounters[format.listNumber];
            const int level = std::clamp(format.listLevel, 0, kMaxListLevel);
            ++counters[std::size_t(level)];
            std::fill(counters.begin() + level + 1, counters.end(), 0);
            const QString marker = format.listKind == ListKind::Bullet
                ? QStringLiteral("- ")
                : QStringLiteral("%1. ").arg(counters[std::size_t(level)]);
            const QString indent(level * kListIndent, u' ');
            QString item = LineStartsEscaped(Inline(paragraphs[i].runs, QStringLiteral("\\\n")));
            item.replace(u'\n', u'\n' + indent + QString(marker.size(), u' '));
            lines << indent + marker + item;
        }
        return lines.join(u'\n');
    }

    QString Table(std::size_t& i)
    {
        const auto& paragraphs = m_document.Paragraphs();
        const int table = paragraphs[i].cell.table;
        const int columns = std::max<int>(1, int(m_document.Tables()[std::size_t(table)].columnWidths.size()));
        std::vector<std::vector<QStringList>> rows;
        for (; i < paragraphs.size() && paragraphs[i].cell.table == table; ++i) {
            const CellPlace& cell = paragraphs[i].cell;
            if (std::size_t(cell.row) >= rows.size())
                rows.resize(std::size_t(cell.row) + 1, std::vector<QStringList>(std::size_t(columns)));
            const int column = std::clamp(cell.column, 0, columns - 1);
            const QString text = Inline(paragraphs[i].runs, QStringLiteral("<br>"));
            if (!text.isEmpty())
                rows[std::size_t(cell.row)][std::size_t(column)] << text;
        }
        QStringList lines;
        for (const auto& row : rows) {
            QString line = QStringLiteral("|");
            for (const QStringList& cell : row)
                line += u' ' + cell.join(QStringLiteral("<br>")) + QStringLiteral(" |");
            lines << line;
            if (lines.size() == 1)
                lines << QStringLiteral("|") + QStringLiteral(" --- |").repeated(columns);
        }
        return lines.join(u'\n');
    }

    const RichTextDocument& m_document;
    const MarkdownWriter::PictureText& m_pictureText;
    int m_pictures = 0;
    std::map<int, std::array<int, kMaxListLevel + 1>> m_listCounters;
};

} // namespace

QString MarkdownWriter::Write(const RichTextDocument& document, const PictureText& pictureText)
{
    return Writer(document, pictureText).Write();
}
