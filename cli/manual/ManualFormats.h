// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ManualDocument.h"

#include <string>
#include <vector>

namespace ManualFormats {

// A manual page in roff (man(7)).
std::string Roff(const ManualDocument& manual);
// One HTML page holding every manual given, for the window's Help; it is
// also well-formed XML, so it reads back with any parser.
std::string Html(const std::string& title, const std::vector<ManualDocument>& manuals);

} // namespace ManualFormats
