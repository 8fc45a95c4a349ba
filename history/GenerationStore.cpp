// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GenerationStore.h"

#include "history/GenerationThinning.h"
#include "storage/Folders.h"
#include "storage/HistoryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

const char* const kTimeFormat = "yyyyMMdd-HHmmss-zzz";
const char* const kExtension = ".SP";

bool CopyPrivately(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        return false;
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile copy(to);
    const QDateTime written = QFileInfo(from).lastModified();
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(written, QFileDevice::FileModificationTime);
    return true;
}

Generation GenerationOf(const QFileInfo& file)
{
    return {file.completeBaseName(), file.absoluteFilePath(), file.lastModified().toUTC(), file.size()};
}

} // namespace

GenerationStore::GenerationStore(const QString& productTitle, const QString& notebookPath)
    : m_notebookPath(FullNotebookPath(notebookPath))
{
    const QString working = WorkingFolderPath(productTitle);
    m_folder = working.isEmpty() ? QString() : HistoryFolderPath(working, m_notebookPath);
}

QString GenerationStore::FreePath(const QDateTime& time) const
{
    // Ids sort by time; the number tells apart versions written in the same millisecond.
    const QString stem = m_folder + "/" + time.toUTC().toString(kTimeFormat) + "-";
    int number = 1;
    while (QFileInfo::exists(stem + QString::number(number) + kExtension))
        ++number;
    return stem + QString::number(number) + kExtension;
}

std::optional<Generation> GenerationStore::Keep(Link link)
{
    const QFileInfo notebook(m_notebookPath);
    if (m_folder.isEmpty() || !notebook.isFile() || !QDir().mkpath(m_folder))
        return std::nullopt;
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = FreePath(notebook.lastModified());
    const bool linked = link == Link::WherePossible
        && ::link(QFile::encodeName(m_notebookPath).constData(), QFile::encodeName(path).constData()) == 0;
    if (!linked && !CopyPrivately(m_notebookPath, path))
        return std::nullopt;
    return GenerationOf(QFileInfo(path));
}

std::vector<Generation> GenerationStore::List() const
{
    std::vector<Generation> generations;
    if (m_folder.isEmpty())
        return generations;
    const auto files =
        QDir(m_folder).entryInfoList({QString("*") + kExtension}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QFileInfo& file : files)
        generations.push_back(GenerationOf(file));
    return generations;
}

std::optional<Generation> GenerationStore::Find(const QString& id) const
{
    for (const Generation& generation : List()) {
        if (generation.id == id)
            return generation;
    }
    return std::nullopt;
}

std::size_t GenerationStore::Thin(const ThinningPolicy& policy, const QDateTime& now) const
{
    const auto removed = GenerationThinning(policy).ToRemove(List(), now);
    for (const Generation& generation : removed)
        QFile::remove(generation.path);
    return removed.size();
}
