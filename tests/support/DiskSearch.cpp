// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DiskSearch.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace {

// Base64 of the secret at each of the three offsets a stream may put it,
// without the edge characters that depend on its neighbours.
std::vector<QByteArray> Base64Forms(const QByteArray& secret)
{
    std::vector<QByteArray> forms;
    for (int lead = 0; lead < 3; ++lead) {
        const QByteArray encoded = (QByteArray(lead, 'A') + secret).toBase64();
        // The number of leading characters that carry bits of the filler bytes, rounded up: 0, 2
        // and 3 for a lead of 0, 1 and 2.
        const qsizetype skip = (lead * 4 + 2) / 3;
        // Drops one character more than needed in front and five at the end, where padding and
        // bits of the next byte fall. From six bytes on, a secret leaves something in each of the
        // three forms; an empty form would be found in every file.
        forms.push_back(encoded.mid(skip + 1, encoded.size() - skip - 6));
    }
    return forms;
}

} // namespace

QStringList FilesHolding(const QString& root, const QByteArray& secret)
{
    std::vector<std::pair<QString, QByteArray>> forms = {
        {"plain", secret},
        {"hex", secret.toHex()},
        {"HEX", secret.toHex().toUpper()},
    };
    for (const QByteArray& form : Base64Forms(secret))
        forms.emplace_back("base64", form);
    QStringList found;
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.next());
        QFile file(info.filePath());
        // Files that do not open are passed over without a word, so the result speaks only for
        // what the test's user can read.
        if (info.isSymLink() || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = file.readAll();
        // A file is listed once for each form it holds.
        for (const auto& [name, form] : forms)
            if (content.contains(form))
                found << file.fileName() + " (" + name + ")";
    }
    return found;
}
