// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// Lays out an HTML book (see HtmlBook) on A4 pages as PDF. Needs a
// QGuiApplication (any platform, offscreen included) for its fonts.
class PdfBook {
public:
    static std::string Render(const QString& html, const QString& title);
};
