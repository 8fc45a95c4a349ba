// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <string_view>

// What a stored body (RTF bytes) shows as text. The core reads no RTF: the
// front ends pass richtext's PlainTextOfRtf.
using PlainTextFunction = std::function<QString(std::string_view rtf)>;
