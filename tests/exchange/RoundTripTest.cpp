// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeFixture.h"

#include "exchange/BodyFormats.h"
#include "exchange/NotebookExporter.h"
#include "exchange/NotebookImporter.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

namespace {

class RoundTrip : public ExchangeFixture, public ::testing::WithParamInterface<const char*> {};

} // namespace

// Export to a folder, import the folder into an empty notebook: the same
// titles in the same order; RTF bodies byte for byte, the other formats
// (which cannot carry every format) the same plain text.
TEST_P(RoundTrip, ExportThenImportGivesTheSameArticles)
{
    const QString format = GetParam();
    const auto original = FormattedArticles();
    NotebookExporter::Export({Path("out"), *ExportTarget::FolderFormatNamed(format), false}, "Book",
                             Articles(Notebook("a.SP", original, "one")));

    const QString copy = Notebook("b.SP", {}, QString::fromUtf8("twö"));
    NotebookImporter::Import(core, copy, {Path("out")});
    const auto imported = Articles(copy);

    ASSERT_EQ(TitlesOf(imported), TitlesOf(original));
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (format == "rtf")
            EXPECT_EQ(imported[i].body, original[i].body) << i;
        else
            EXPECT_EQ(BodyFormats::PlainText(imported[i].body), BodyFormats::PlainText(original[i].body)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::Values("rtf", "md", "html", "txt"));

namespace {

class StructureRoundTrip : public ExchangeFixture, public ::testing::WithParamInterface<const char*> {};

} // namespace

// Headings, links, nested lists, tables and pictures come back from every
// format that has them, the pictures from the files written beside the pages.
TEST_P(StructureRoundTrip, ExportThenImportKeepsTheStructure)
{
    const QString format = GetParam();
    const RichTextDocument body = StructuredBody();
    NotebookExporter::Export({Path("out"), *ExportTarget::FolderFormatNamed(format), false}, "Book",
                             Articles(Notebook("a.SP", {{"Structure", RtfWriter::Write(body)}}, "one")));

    const QString copy = Notebook("b.SP", {}, "two");
    NotebookImporter::Import(core, copy, {Path("out")});
    const auto imported = Articles(copy);
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(StructureOf(RtfReader::Read(imported.front().body)), StructureOf(body));
}

INSTANTIATE_TEST_SUITE_P(Formats, StructureRoundTrip, ::testing::Values("rtf", "md", "html"));
