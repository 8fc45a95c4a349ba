// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteScene.h"

#include "core/DamagedArticle.h"
#include "exchange/NotebookImporter.h"
#include "history/GenerationRestore.h"
#include "history/GenerationStore.h"
#include "merge/NotebookMerge.h"
#include "storage/HistoryFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>

namespace {

// Larger than one piece of a copy, so that a rewrite in place takes several writes.
const std::string kLongBody = "{\\rtf1 " + std::string(40000, 'x') + "}";

// An empty result stands both for an empty file and for one that cannot be opened.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. A failure throws, so that a scene lacking one of its inputs ends its
// test instead of running on.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A notebook made under the old password in a home of its own, as bytes.
QByteArray MadeNotebook(const std::vector<StoredArticle>& articles)
{
    // Declared before the core, so that HOME and the XDG variables already point into this home
    // when the core is constructed and are put back only after it is destroyed.
    TestFolders folders;
    NOTEBOOK_CORE core;
    const QString path = folders.path("made.SP");
    core.CreateNotebook(path);
    core.SetPassword(path, WriteScene::kOldPassword);
    // AppendArticles takes no password, so the core has to hold the new one before the call.
    core.m_currentPassword = WriteScene::kOldPassword;
    core.AppendArticles(path, articles);
    // The bytes are read before `folders` goes out of scope, which deletes the temporary folder
    // and the notebook in it.
    return Bytes(path);
}

} // namespace

// The members are built in the order the header declares them, not the order written here:
// m_folders has to come before m_core and m_notebook, which depend on its environment and its
// path.
WriteScene::WriteScene() : m_core(std::make_unique<NOTEBOOK_CORE>()), m_notebook(m_folders.path("notes.SP"))
{
    // In the first scene this call makes the notebook, with a second TestFolders inside this one.
    // The inner one saves this scene's variables and puts them back, so the scene's home is in
    // force again afterwards.
    Put(m_notebook, OldNotebook());
    m_core->m_currentPassword = kOldPassword;
}

const QByteArray& WriteScene::OldNotebook()
{
    // Made on the first call and kept for the process, so every scene starts from the same bytes.
    static const QByteArray bytes = MadeNotebook({{"Long", kLongBody}, {"Short", "{\\rtf1 old words}"}});
    return bytes;
}

const QByteArray& WriteScene::OtherNotebook()
{
    // "Short" is the same as in the old notebook and "Theirs" is not in it, so a merge meets both
    // a known article and a new one.
    static const QByteArray bytes = MadeNotebook({{"Short", "{\\rtf1 old words}"}, {"Theirs", "{\\rtf1 merged}"}});
    return bytes;
}

const QByteArray& WriteScene::EarlierNotebook()
{
    // Differs from the old notebook twice: "Short" has another body and "Long" is absent. A
    // restore that did nothing would therefore show.
    static const QByteArray bytes = MadeNotebook({{"Short", "{\\rtf1 earlier words}"}});
    return bytes;
}

QString WriteScene::HistoryFolder() const { return GenerationStore(m_core->m_productTitle, m_notebook).Folder(); }

void WriteScene::KeepEarlierVersion()
{
    if (!MakeHistoryFolder(HistoryFolder()).empty())
        throw std::runtime_error("cannot make the history folder");
    // The file is named after the generation, because the restore operation looks it up in the
    // store by kEarlierGeneration.
    Put(HistoryFolder() + "/" + kEarlierGeneration + ".SP", EarlierNotebook());
}

QStringList WriteScene::WorkingFiles() const
{
    return QDir(m_core->m_workingFolder).entryList(QDir::Files, QDir::Name);
}

QStringList WriteScene::AllFiles() const
{
    QStringList files;
    // System adds what Files alone leaves out, such as broken links. Links to folders are not
    // entered.
    QDirIterator found(Root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << QDir(Root()).relativeFilePath(found.next());
    // The iterator promises no order; sorting lets two listings be compared directly.
    files.sort();
    return files;
}

std::optional<Articles> WriteScene::ArticlesOf(const QString& path, const QString& password)
{
    // A core of its own reads the file, so that nothing the scene's core holds in memory can
    // influence the answer.
    NOTEBOOK_CORE reader;
    try {
        if (reader.VerifyPassword(path, password) != 2)
            return std::nullopt;
        Articles articles;
        DamagedArticles damaged;
        reader.ForEachLiveArticle(
            path, password, [&](const StoredArticle& article) { articles.emplace_back(article.title, article.body); },
            &damaged);
        // One damaged article is enough to give none, so a notebook that opens only in part never
        // passes for a version.
        return damaged.empty() ? std::optional(articles) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool WriteScene::IsOneOf(const QString& path, const std::vector<NotebookVersion>& versions)
{
    for (const NotebookVersion& version : versions) {
        // Each version is tried under its own password. An empty optional equals no list of
        // articles, so a file that does not open fails even against a version without articles.
        // Order counts in the comparison.
        if (ArticlesOf(path, version.password) == version.articles)
            return true;
    }
    return false;
}

const std::vector<WriteOperation>& WriteOperations()
{
    const auto nothing = [](WriteScene&) {};
    // Shared by the first and last entries, which differ only in name and in inPlace.
    const auto save = [](WriteScene& scene) { scene.Core().SaveArticleBody(scene.Notebook(), "Long", "{\\rtf1 new}"); };
    static const std::vector<WriteOperation> operations = {
        {"save", nothing, save},
        {"password change", nothing,
         [](WriteScene& scene) {
             // The new password comes before the old one. A refusal is returned as false and
             // turned into an exception here, so that it does not look like a finished run.
             if (!scene.Core().ReencryptNotebook(scene.Notebook(), WriteScene::kNewPassword, WriteScene::kOldPassword))
                 throw std::runtime_error("the password was not changed");
         },
         WriteScene::kNewPassword},
        {"restore", [](WriteScene& scene) { scene.KeepEarlierVersion(); },
         [](WriteScene& scene) {
             GenerationStore store(scene.Core().m_productTitle, scene.Notebook());
             // The result of Find is dereferenced at once, so `prepare` must have put the earlier
             // version into this scene's history.
             GenerationRestore(scene.Core(), scene.Notebook())
                 .RestoreWhole(*store.Find(WriteScene::kEarlierGeneration));
         }},
        {"merge", [](WriteScene& scene) { Put(scene.Root() + "/other.SP", WriteScene::OtherNotebook()); },
         [](WriteScene& scene) {
             NotebookMerge(scene.Core())
                 .Run(scene.Notebook(), {{scene.Root() + "/other.SP", WriteScene::kOldPassword}}, std::nullopt, true);
         }},
        {"import", [](WriteScene& scene) { Put(scene.Root() + "/imported.txt", "imported words"); },
         [](WriteScene& scene) {
             NotebookImporter::Import(scene.Core(), scene.Notebook(), {scene.Root() + "/imported.txt"});
         }},
        {"save rewritten in place", nothing, save, WriteScene::kOldPassword, true},
    };
    return operations;
}

std::string TestNameOf(const WriteOperation& operation)
{
    // GoogleTest takes only letters, digits and underscores in the names of parameterised tests,
    // so "password change" becomes "password_change".
    std::string name = operation.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

void PrintTo(const WriteOperation& operation, std::ostream* out) { *out << operation.name; }
