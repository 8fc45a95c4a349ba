// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for notebooks, through the operations behind list, show,
// search and save. The first byte picks the layer the rest feeds:
//   0: the file's bytes as they are;
//   1: the deciphered XML text, enciphered here under the file key;
//   2: title and body texts (split at 0xFF bytes, in pairs), enciphered here
//      into the articles of a well-formed notebook.
// Besides not crashing: every listed title can be shown, and a save keeps
// every title that was listed before it.
#include "core/NOTEBOOK_CORE.h"
#include "crypto/CipherError.h"
#include "storage/NotebookDocument.h"
#include "storage/NotebookFormat.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum Layer : std::uint8_t { kFileBytes, kDocumentText, kArticleTexts, kLayers };

constexpr char kTextSeparator = '\xff';
const QString kAddedTitle = "\x01 added by the fuzzer";

// Every run writes and syncs the notebook; in memory that costs little.
QString HomeTemplate()
{
    const QString folder = QDir("/dev/shm").exists() ? "/dev/shm" : QDir::tempPath();
    return folder + "/quillsafe-fuzz-XXXXXX";
}

struct Harness {
    QTemporaryDir home{HomeTemplate()};
    std::unique_ptr<NOTEBOOK_CORE> core;
    QString path;
};

Harness& TheHarness()
{
    static Harness harness = [] {
        Harness made;
        // The core keeps its settings file in the XDG data folder: a private one.
        qputenv("XDG_DATA_HOME", made.home.path().toLocal8Bit());
        qputenv("HOME", made.home.path().toLocal8Bit());
        made.core = std::make_unique<NOTEBOOK_CORE>();
        made.path = made.home.filePath("fuzzed.SP");
        return made;
    }();
    return harness;
}

std::vector<std::string> SplitTexts(std::string_view bytes)
{
    std::vector<std::string> texts;
    for (std::size_t start = 0;;) {
        const std::size_t end = bytes.find(kTextSeparator, start);
        texts.emplace_back(bytes.substr(start, end - start));
        if (end == std::string_view::npos)
            return texts;
        start = end + 1;
    }
}

std::string NotebookOfTexts(NOTEBOOK_CORE& core, std::string_view bytes)
{
    NotebookDocument document;
    NotebookFormat::CreateEmpty(document, core.m_applicationName.toStdString());
    NotebookFormat format(document,
                          {core.m_applicationName.toStdString(), core.m_passwordCheckTag.toStdString(),
                           core.m_articleTag.toStdString(), core.m_titleTag.toStdString(),
                           core.m_bodyTag.toStdString()});
    const std::vector<std::string> texts = SplitTexts(bytes);
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        format.AppendArticle(core.EncryptBytes(texts[i], {}), core.EncryptBytes(texts[i + 1], {}));
    return document.Serialize();
}

void WriteFile(const QString& path, std::string_view bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

bool Damaged(const DamagedArticles& damaged, const QString& title)
{
    for (const DamagedArticle& article : damaged) {
        if (article.title == title)
            return true;
    }
    return false;
}

// Every listed title is visited by one walk over the articles; the show path,
// which looks a title up among all articles, is taken for a few of them only:
// taking it for every title made a run cost the square of its titles.
void CheckEveryTitleShows(NOTEBOOK_CORE& core, const QString& path, const QStringList& titles)
{
    constexpr qsizetype kTitlesShown = 8;
    const LoadedNotebook notebook = core.LoadForReading(path);
    DamagedArticles damaged;
    QSet<QString> visited;
    core.ForEachLiveArticle(
        notebook, {}, [&visited](const StoredArticle& article) { visited.insert(article.title); }, &damaged);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const QString& title = titles[i];
        if (!title.isEmpty() && !visited.contains(title))
            std::abort(); // listed, yet not visited (an empty title is a row the walk skips)
        if (i >= kTitlesShown && i + 1 < titles.size())
            continue;
        try {
            if (!core.ReadArticleBody(notebook, title))
                std::abort(); // listed, yet not found
        } catch (const DecipherError&) {
            if (!Damaged(damaged, title))
                std::abort(); // a body that does not decipher must have been named
        }
    }
}

void CheckSaveKeepsTitles(NOTEBOOK_CORE& core, const QString& path, const QStringList& before)
{
    if (core.HasPasswordCheck(path))
        return; // the empty password would rightly be refused
    core.SaveArticleBody(path, kAddedTitle, "{\\rtf1 fuzz}");
    const QStringList after = core.ListTitles(path);
    for (const QString& title : before) {
        if (!after.contains(title))
            std::abort();
    }
    if (!after.contains(kAddedTitle))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || data[0] >= kLayers)
        return -1;
    Harness& harness = TheHarness();
    NOTEBOOK_CORE& core = *harness.core;
    core.m_currentPassword.clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
    case kFileBytes: WriteFile(harness.path, bytes); break;
    case kDocumentText: core.SaveDocumentText(harness.path, bytes); break;
    case kArticleTexts: core.SaveDocumentText(harness.path, NotebookOfTexts(core, bytes)); break;
    }
    QStringList titles;
    try {
        titles = core.ListTitles(harness.path);
    } catch (const StorageError&) {
        return 0; // not a notebook: refused with a clear error
    } catch (const DecipherError&) {
        return 0;
    }
    CheckEveryTitleShows(core, harness.path, titles);
    CheckSaveKeepsTitles(core, harness.path, titles);
    return 0;
}
