// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LoadedNotebook.h"

#include "storage/NotebookDocument.h"

// Takes over the parsed document; the destructor and moves are defined here because unique_ptr
// needs the complete NotebookDocument to delete it.
LoadedNotebook::LoadedNotebook(QString path, std::unique_ptr<NotebookDocument> document)
    : m_path(std::move(path)), m_document(std::move(document))
{
}

LoadedNotebook::~LoadedNotebook() = default;
LoadedNotebook::LoadedNotebook(LoadedNotebook&&) noexcept = default;
LoadedNotebook& LoadedNotebook::operator=(LoadedNotebook&&) noexcept = default;
