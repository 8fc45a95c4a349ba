// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/ExportPictures.h"

#include <QString>
#include <string>
#include <vector>

// Lays out an HTML book (see HtmlBook) on A4 pages as PDF, its pictures
// drawn at their size from the files named. Needs a QGuiApplication (any
// platform, offscreen included) for its fonts.
class PdfBook {
public:
    static std::string Render(const QString& html, const QString& title,
                              const std::vector<ExportPictures::File>& pictures);
};
