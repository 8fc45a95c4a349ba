// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/Picture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The pictures of exported bodies as other programs show them. PNG and JPEG
// pictures go as they are; every other kind (kept as the RTF it came as) as
// the box the editor shows for it, a PNG naming its kind. Each gets the
// address an exported page refers to it by: a file in the folder beside the
// page ("Name.files/picture-1.png"), or with Placement::Embedded a data:
// address inside the page.
class ExportPictures {
public:
    enum class Placement { Files, Embedded };
    struct File {
        QString relativePath; // "Name.files/picture-1.png"
        QString address;      // the same as a page's relative address: "Name%20.files/picture-1.png"
        QByteArray bytes;
    };

    ExportPictures(const QString& folderName, Placement placement);

    // The address of the picture's image, relative to the page.
    QString Address(const Picture& picture);
    // The files the addresses name, in order; none when embedded.
    const std::vector<File>& Files() const { return m_files; }

    // "Title: WMF picture" for every picture of the body that `carried`
    // refuses.
    static QStringList NotCarried(const QString& title, const std::string& rtf,
                                  const std::function<bool(const Picture&)>& carried);

private:
    QString m_folderName;
    Placement m_placement;
    std::vector<File> m_files;
};
