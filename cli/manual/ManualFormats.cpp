// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManualFormats.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <utility>
#include <sstream>

namespace ManualFormats {

namespace {

using Kind = ManualBlock::Kind;
using Style = ManualSpan::Style;

// Each character as the format spells it, or as itself.
std::string Escaped(const std::string& text, std::initializer_list<std::pair<char, const char*>> spellings)
{
    // One pass over the source text, so what a spelling adds is not escaped again: "<" becomes
    // "&lt;", and its "&" is left alone.
    std::string out;
    for (const char c : text) {
        const auto spelled =
            std::find_if(spellings.begin(), spellings.end(), [c](const auto& s) { return s.first == c; });
        if (spelled != spellings.end())
            out += spelled->second;
        else
            out += c;
    }
    return out;
}

// Text as roff shows it: a backslash and a dash as themselves.
std::string RoffEscaped(const std::string& text) { return Escaped(text, {{'\\', "\\e"}, {'-', "\\-"}}); }

// The double quote is included because this text also goes into id="..." attributes.
std::string HtmlEscaped(const std::string& text)
{
    return Escaped(text, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}});
}

// How a format marks the styles of its spans.
struct SpanMarkup {
    // Applied to the bare text of a span before the marks are added; escaping afterwards would
    // spoil the marks themselves.
    std::string (*escaped)(const std::string&);
    const char* boldStart;
    const char* italicStart;
    const char* boldEnd;
    const char* italicEnd;
};

// Both ends return to the roman font, not to the font before, so styles cannot nest. Spans lie
// side by side, so they need not.
const SpanMarkup kRoff{RoffEscaped, "\\fB", "\\fI", "\\fR", "\\fR"};
const SpanMarkup kHtml{HtmlEscaped, "<b>", "<i>", "</b>", "</i>"};

// A bold "a-b" comes out as "\fBa\-b\fR" in roff and as "<b>a-b</b>" in HTML; plain text is only
// escaped.
std::string Marked(const ManualText& text, const SpanMarkup& markup)
{
    std::string out;
    for (const ManualSpan& span : text) {
        const std::string escaped = markup.escaped(span.text);
        if (span.style == Style::Plain)
            out += escaped;
        else if (span.style == Style::Bold)
            out += markup.boldStart + escaped + markup.boldEnd;
        else
            out += markup.italicStart + escaped + markup.italicEnd;
    }
    return out;
}

// A line of text as roff shows it, never taken for a request.
std::string RoffLine(const ManualText& text)
{
    std::string out = Marked(text, kRoff);
    // Roff takes a line that starts with a dot or an apostrophe as a request and would swallow it.
    // "\&" prints nothing but moves that character from the start: ".SP file" becomes "\&.SP
    // file". A line that starts with a bold span begins with a backslash and needs no help.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

std::string HtmlLine(const ManualText& text) { return Marked(text, kHtml); }

std::string Upper(std::string text)
{
    // The cast matters: toupper() is undefined for negative values, which a plain char can hold
    // for bytes above 0x7F.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Tagged items that follow each other form one definition list.
void PutHtmlBlocks(std::ostream& out, const ManualDocument& manual)
{
    // True while a <dl> is open.
    bool inList = false;
    for (const ManualBlock& block : manual.blocks) {
        // Closed before the next block is written, so a list never crosses the edge of an indented
        // <div>; two lists split by a paragraph become two <dl> elements.
        if (inList && block.kind != Kind::Tagged) {
            out << "</dl>\n";
            inList = false;
        }
        switch (block.kind) {
        case Kind::Section: out << "<h2>" << HtmlLine(block.lines.front()) << "</h2>\n"; break;
        case Kind::Subsection:
            // The manual's name in front keeps equal headings of two manuals apart on the shared
            // page: "search" in "quillsafe-cli" gets the id "quillsafe-cli-search". The heading
            // should be unstyled, since marks would land inside the attribute.
            out << "<h3 id=\"" << HtmlEscaped(manual.name) << "-" << HtmlLine(block.lines.front()) << "\">"
                << HtmlLine(block.lines.front()) << "</h3>\n";
            break;
        case Kind::Paragraph: out << "<p>" << HtmlLine(block.lines.front()) << "</p>\n"; break;
        case Kind::Tagged:
            if (!inList)
                out << "<dl>\n";
            inList = true;
            out << "<dt>" << HtmlLine(block.tag) << "</dt><dd>" << HtmlLine(block.lines.front()) << "</dd>\n";
            break;
        case Kind::Lines:
            out << "<pre>";
            for (const ManualText& line : block.lines)
                out << HtmlLine(line) << "\n";
            out << "</pre>\n";
            break;
        case Kind::IndentStart: out << "<div class=\"indent\">\n"; break;
        case Kind::IndentEnd: out << "</div>\n"; break;
        }
    }
    // A manual that ends with a tagged item has no later block to close its list.
    if (inList)
        out << "</dl>\n";
}

} // namespace

// The NAME section comes from the document's own fields, so callers must not add one as a block.
std::string Roff(const ManualDocument& manual)
{
    std::ostringstream out;
    // The empty quoted argument is the date: it has to be there so that the source and the
    // manual's title keep their places.
    out << ".TH " << RoffEscaped(Upper(manual.name)) << " 1 \"\" \"quillsafe " << RoffEscaped(manual.version)
        << "\" \"User Commands\"\n"
        << ".SH NAME\n"
        << RoffEscaped(manual.name) << " \\- " << RoffEscaped(manual.purpose) << "\n";
    for (const ManualBlock& block : manual.blocks) {
        switch (block.kind) {
        case Kind::Section: out << ".SH " << RoffLine(block.lines.front()) << "\n"; break;
        case Kind::Subsection: out << ".SS " << RoffLine(block.lines.front()) << "\n"; break;
        case Kind::Paragraph: out << ".PP\n" << RoffLine(block.lines.front()) << "\n"; break;
        // .TP takes the next line as the tag and what follows as its text, so a tag must not
        // contain a line break. Unlike HTML, no list has to be opened or closed.
        case Kind::Tagged:
            out << ".TP\n" << RoffLine(block.tag) << "\n" << RoffLine(block.lines.front()) << "\n";
            break;
        case Kind::Lines:
            // Without .nf, roff would fill these lines into one paragraph.
            out << ".nf\n";
            for (const ManualText& line : block.lines)
                out << RoffLine(line) << "\n";
            out << ".fi\n";
            break;
        case Kind::IndentStart: out << ".RS\n"; break;
        case Kind::IndentEnd: out << ".RE\n"; break;
        }
    }
    return out.str();
}

std::string Html(const std::string& title, const std::vector<ManualDocument>& manuals)
{
    std::ostringstream out;
    // <meta> closes itself because the page must also read as XML.
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" << HtmlEscaped(title)
        << "</title>\n<style>body{max-width:50em;margin:auto;font-family:sans-serif}"
           "dt{margin-top:.5em}.indent{margin-left:2em}pre{white-space:pre-wrap}</style>\n</head>\n<body>\n"
        << "<h1>" << HtmlEscaped(title) << "</h1>\n";
    for (const ManualDocument& manual : manuals) {
        // The dash is written as a character, since XML does not know HTML's named entity for it.
        // The id lets a link lead to one manual on the page.
        out << "<section id=\"" << HtmlEscaped(manual.name) << "\">\n<h1>" << HtmlEscaped(manual.name) << " — "
            << HtmlEscaped(manual.purpose) << "</h1>\n";
        PutHtmlBlocks(out, manual);
        out << "</section>\n";
    }
    out << "</body>\n</html>\n";
    return out.str();
}

} // namespace ManualFormats
