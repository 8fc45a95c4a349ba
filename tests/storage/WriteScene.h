// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystemRecorder.h"
#include "core/NOTEBOOK_CORE.h"
#include "support/TestFolders.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A notebook's live articles, title and body, in order.
using Articles = std::vector<std::pair<QString, std::string>>;

// A version of the notebook: what it holds and the password it opens under.
struct NotebookVersion {
    QString password;
    Articles articles;
};

// A fresh home with the same old notebook in it ("notes.SP", under
// kOldPassword) and what the operations write from, for one run of one
// operation that writes a notebook.
class WriteScene {
public:
    static inline const QString kOldPassword = QStringLiteral("old password");
    static inline const QString kNewPassword = QStringLiteral("new password");

    WriteScene();

    QString Notebook() const { return m_notebook; }
    QString Root() const { return m_folders.root(); }
    NOTEBOOK_CORE& Core() { return *m_core; }
    QString HistoryFolder() const;
    // The working folder's files that are not hidden (safety copies, marks).
    QStringList WorkingFiles() const;
    // Every file under the home, hidden ones too, relative to it.
    QStringList AllFiles() const;

    // The notebook at `path` as it opens under `password`; none unless it opens whole.
    std::optional<Articles> ArticlesOf(const QString& path, const QString& password);
    // Whether the file opens whole as one of the versions.
    bool IsOneOf(const QString& path, const std::vector<NotebookVersion>& versions);

    // The notebook before any operation, and the other inputs (made once for every scene).
    static const QByteArray& OldNotebook();
    static const QByteArray& OtherNotebook();   // another notebook to merge, under the old password
    static const QByteArray& EarlierNotebook(); // a version kept in the history, to restore
    static inline const QString kEarlierGeneration = QStringLiteral("20261201-101010-000-1");

    // Puts the earlier version into the notebook's history.
    void KeepEarlierVersion();

private:
    // The scene's own writes skip the kernel's flushes too, which would only make it slow.
    FileSystemRecorder m_withoutFlushes;
    TestFolders m_folders;
    std::unique_ptr<NOTEBOOK_CORE> m_core;
    QString m_notebook;
};

// One operation that writes a notebook, as the sweeps run it in a scene.
struct WriteOperation {
    const char* name;
    std::function<void(WriteScene&)> prepare; // what it reads beside the notebook
    std::function<void(WriteScene&)> run;     // may throw when a call fails
    QString newPassword = WriteScene::kOldPassword;
    bool inPlace = false; // the notebook's folder takes no new files
};

// Save, password change, restore, merge, import, and a save rewritten in place.
const std::vector<WriteOperation>& WriteOperations();
// The operation's name as a test's name ("save_rewritten_in_place"), and as GoogleTest prints it.
std::string TestNameOf(const WriteOperation& operation);
void PrintTo(const WriteOperation& operation, std::ostream* out);
