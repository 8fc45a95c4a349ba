// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/DamagedFile.h"

#include "core/NOTEBOOK_CORE.h"
#include "crypto/PasswordKey.h"
#include "recovery/ArticleVerifier.h"
#include "recovery/OuterLayerScan.h"
#include "storage/StorageError.h"

#include <QFile>

DamagedFile::DamagedFile(const NOTEBOOK_CORE& core, const QString& path) : m_core(core)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileReadError(path, "cannot be opened: " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileReadError(path, "read failed: " + file.errorString().toStdString());
    m_bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::unique_ptr<OuterLayerScan> DamagedFile::Scan() const
{
    const PasswordKey fileKey(ArticleVerifier::FixedStringsOf(m_core), m_core.m_fileKeyString);
    return std::make_unique<OuterLayerScan>(m_bytes, fileKey);
}

FragmentTags DamagedFile::TagsOf(const NOTEBOOK_CORE& core)
{
    return {core.m_passwordCheckTag.toStdString(), core.m_articleTag.toStdString(), core.m_titleTag.toStdString(),
            core.m_bodyTag.toStdString()};
}

NotebookTags DamagedFile::NotebookTagsOf(const NOTEBOOK_CORE& core)
{
    const FragmentTags tags = TagsOf(core);
    return {core.m_applicationName.toStdString(), tags.passwordCheck, tags.article, tags.title, tags.body};
}
