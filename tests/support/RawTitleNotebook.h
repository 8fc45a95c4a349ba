// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

// Writes a notebook without a password whose titles are the raw bytes given,
// bytes that are no text and zero bytes included (the body of article N is
// "body N"): what a damaged or foreign writer may have left.
void WriteRawTitleNotebook(const QString& path, const std::vector<std::string>& titles);
