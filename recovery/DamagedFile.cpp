// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/DamagedFile.h"

#include "core/NOTEBOOK_CORE.h"
#include "core/NotebookSizeLimit.h"
#include "crypto/PasswordKey.h"
#include "recovery/ArticleVerifier.h"
#include "recovery/OuterLayerScan.h"
#include "storage/FileAccess.h"
#include "storage/StorageError.h"

DamagedFile::DamagedFile(const NOTEBOOK_CORE& core, const QString& path) : m_core(core)
{
    // A damaged notebook is still a notebook: the same size limit, never a pipe or a device.
    m_bytes = std::string(ReadExistingFile(path, NotebookSizeLimit()).View());
}

std::unique_ptr<OuterLayerScan> DamagedFile::Scan() const
{
    const PasswordKey fileKey(ArticleVerifier::FixedStringsOf(m_core), m_core.m_fileKeyString);
    return std::make_unique<OuterLayerScan>(m_bytes, fileKey);
}

NotebookTags DamagedFile::NotebookTagsOf(const NOTEBOOK_CORE& core)
{
    return {core.m_applicationName.toStdString(), core.m_passwordCheckTag.toStdString(),
            core.m_articleTag.toStdString(), core.m_titleTag.toStdString(), core.m_bodyTag.toStdString()};
}
