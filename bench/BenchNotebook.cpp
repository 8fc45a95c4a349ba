// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchNotebook.h"

#include "core/NOTEBOOK_CORE.h"

#include <array>
#include <stdexcept>

namespace {

// Makes benchmark notebooks whose contents depend only on the article index, so repeated runs work
// on the same plain texts. The size formulas estimate what an article adds to the file, and
// ArticlesForSize sums them to turn a target size into a count. Writing starts from an empty
// notebook with its password set, then splices the enciphered articles into the document text and
// saves once.
constexpr int kTitleLength = 40;
constexpr std::size_t kTagLength = 40; // every element name of the configuration
// Upper bound for one step of the loop in BenchBody: the longest word has 15 bytes and a paragraph
// break 6.
constexpr std::size_t kLongestWordBytes = 32;

// Between 2 and 6 KB, varying from article to article.
std::size_t BodySize(int index) { return 2048 + static_cast<std::size_t>(index) * 1237 % 4096; }

// Padding always adds 1 to 16 bytes, and hexadecimal doubles the result: a 40-byte title fills 3
// blocks, 48 bytes, and takes 96 digits.
std::size_t CipherHexSize(std::size_t plainSize) { return 2 * (plainSize / 16 + 1) * 16; }

// What one article adds to the document: its elements, whitespace and cipher texts.
std::size_t ArticleXmlSize(int index)
{
    const std::size_t markup = 6 * kTagLength + 15 + 9; // start and end tags, whitespace
    return markup + CipherHexSize(kTitleLength) + CipherHexSize(BodySize(index));
}

std::string ArticleXml(NOTEBOOK_CORE& core, const QString& password, int index, const std::string& bodyText)
{
    const std::string article = core.m_articleTag.toStdString();
    const std::string title = core.m_titleTag.toStdString();
    const std::string body = core.m_bodyTag.toStdString();
    return "\n\t<" + article + ">\n\t\t<" + title + ">" + core.EncryptText(BenchTitle(index), password).toStdString()
        + "</" + title + ">\n\t\t<" + body + ">" + core.EncryptBytes(bodyText, password) + "</" + body + ">\n\t</"
        + article + ">";
}

} // namespace

QString BenchTitle(int index)
{
    // With six digits the text is 39 characters long, so one dot fills it up to 40. The last
    // argument cuts off a longer text, keeping the length fixed for large indexes too.
    return QStringLiteral("Meeting notes %1 - quarterly review")
        .arg(index, 6, 10, QChar('0'))
        .leftJustified(kTitleLength, '.', true);
}

std::string BenchBody(int index)
{
    static const std::array<const char*, 8> words = {"notebook ",  "quarterly ",   "figures ", "{\\b review} ",
                                                     "encrypted ", "{\\i draft} ", "meeting ", "\\u8364? budget "};
    const std::size_t size = BodySize(index);
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 "
                      "Calibri;}}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 ";
    rtf.reserve(size);
    // A small generator seeded from the index picks the words; its unsigned arithmetic wraps by
    // design. The loop stops while the closing bytes still fit.
    for (unsigned state = static_cast<unsigned>(index) * 2654435761u + 1; rtf.size() + kLongestWordBytes < size;) {
        state = state * 1103515245u + 12345u;
        rtf += words[(state >> 16) % words.size()];
        if ((state >> 8) % 13 == 0)
            rtf += "\\par\r\n";
    }
    // Fills up with spaces so that the two closing bytes land exactly on size: at 2030 of 2048
    // bytes it adds 16.
    rtf.append(size - 2 - rtf.size(), ' ');
    return rtf + "\r}";
}

// Counts articles until the estimate reaches the target, so the last one may overshoot it. A
// target of 0 gives 0. The text of the empty notebook is not counted.
int ArticlesForSize(std::size_t targetBytes)
{
    std::size_t fileBytes = 0;
    int articles = 0;
    while (fileBytes < targetBytes)
        fileBytes += 2 * ArticleXmlSize(articles++); // the file is hex of the document
    return articles;
}

// Writes the notebook in one go; bodyOf(i) is article i's body.
static void WriteNotebookOf(NOTEBOOK_CORE& core, const QString& path, const QString& password, int articles,
                            const std::function<std::string(int)>& bodyOf)
{
    core.CreateNotebook(path);
    if (core.SetPassword(path, password) != 1)
        throw std::runtime_error("cannot set the benchmark notebook's password");
    std::string xml = core.LoadDocumentText(path);
    const std::string endTag = "</" + core.m_applicationName.toStdString() + ">";
    // Cuts the document just before the root's end tag, so the articles become the last children
    // of the root; the tag is put back after them.
    const auto end = xml.rfind(endTag);
    if (end == std::string::npos)
        throw std::runtime_error("unexpected empty notebook layout");
    xml.resize(end);
    for (int index = 0; index < articles; ++index)
        xml += ArticleXml(core, password, index, bodyOf(index));
    xml += endTag;
    if (!core.SaveDocumentText(path, xml))
        throw std::runtime_error("cannot write the benchmark notebook");
}

void WriteBenchNotebook(NOTEBOOK_CORE& core, const QString& path, const QString& password, int articles)
{
    WriteNotebookOf(core, path, password, articles, BenchBody);
}

void WriteBenchNotebook(NOTEBOOK_CORE& core, const QString& path, const QString& password,
                        const std::vector<std::string>& bodies)
{
    WriteNotebookOf(core, path, password, static_cast<int>(bodies.size()),
                    [&](int index) { return bodies[static_cast<std::size_t>(index)]; });
}
