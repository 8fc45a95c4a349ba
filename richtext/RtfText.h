// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// The two conversions that need no editor: what the body editor shows for a
// stored body (exactly QTextDocument::toPlainText after loading it), and a
// plain text as a body.
QString PlainTextOfRtf(std::string_view rtf);
std::string RtfFromPlainText(QStringView text);
