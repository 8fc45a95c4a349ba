// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the importers of other programs' documents. The first
// byte picks what the rest is read as: 0 a CherryTree document (.ctd), 1 an
// HTML page, 2 a Markdown page. Besides not crashing: a document is either
// refused (ExchangeError) or gives articles titled on one line whose bodies
// are 7-bit RTF, as every stored body is. The fuzzer's time limit catches an
// input that takes more than linear time.
#include "exchange/CherryTreeXmlReader.h"
#include "exchange/ExchangeError.h"
#include "exchange/ImportFileReader.h"
#include "richtext/RtfReader.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

enum Kind : std::uint8_t { kCherryTree, kHtml, kMarkdown, kKinds };

std::vector<StoredArticle> Imported(Kind kind, const QByteArray& bytes)
{
    switch (kind) {
    case kCherryTree: return CherryTreeXmlReader::ReadDocument(bytes, "fuzzed.ctd", {});
    case kHtml: return {ImportFileReader::ReadStream(bytes, "html", "fuzzed")};
    default: return {ImportFileReader::ReadStream(bytes, "md", "fuzzed")};
    }
}

bool IsStorable(const StoredArticle& article)
{
    const bool titleOnOneLine = !article.title.isEmpty()
        && std::none_of(article.title.begin(), article.title.end(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    const bool sevenBitRtf = RtfReader::LooksLikeRtf(article.body)
        && std::all_of(article.body.begin(), article.body.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return titleOnOneLine && sevenBitRtf;
}

} // namespace

// Qt's page importers lay text out with fonts: they need a GUI application,
// here one with no screen.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto kind = static_cast<Kind>(data[0] % kKinds);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        for (const StoredArticle& article : Imported(kind, bytes)) {
            if (!IsStorable(article))
                std::abort();
        }
    } catch (const ExchangeError&) {
        // refused with its reason: what a hostile document should get
    }
    return 0;
}
