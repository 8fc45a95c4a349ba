// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class NotebookDocument;

// A notebook read, deciphered and parsed once for a command that only reads
// it: the password is checked on this very document and the command works on
// it, so the file is loaded once. Writes never use it; they load the notebook
// again under its lock.
class LoadedNotebook {
public:
    LoadedNotebook(QString path, std::unique_ptr<NotebookDocument> document);
    ~LoadedNotebook();
    LoadedNotebook(LoadedNotebook&&) noexcept;
    LoadedNotebook& operator=(LoadedNotebook&&) noexcept;

    const QString& Path() const { return m_path; }
    NotebookDocument& Document() const { return *m_document; }

private:
    QString m_path;
    std::unique_ptr<NotebookDocument> m_document;
};
