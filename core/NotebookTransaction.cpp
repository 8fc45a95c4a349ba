// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NotebookTransaction.h"

#include "core/NOTEBOOK_CORE.h"
#include "storage/FileAccess.h"
#include "storage/NotebookDocument.h"
#include "storage/NotebookFormat.h"

NotebookTransaction::NotebookTransaction(NOTEBOOK_CORE& core, const QString& path, Guard guard)
    : m_core(core), m_path(path), m_guard(guard)
{
}

bool NotebookTransaction::Run(const Edit& edit)
{
    FileLock lock(m_path);
    m_before = FileIdentity::Of(m_path);
    auto document = m_core.LoadNotebook(m_path);
    NotebookFormat format = m_core.Format(*document);
    if (m_guard == Guard::CurrentPassword)
        m_core.VerifyPasswordOf(m_path, format, m_core.m_currentPassword);
    if (!edit(format))
        return false;
    m_core.SaveDocument(m_path, std::move(document));
    m_after = FileIdentity::Of(m_path); // still under the lock: the file as we wrote it
    return true;
}
