// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <ostream>

// Lets GoogleTest show a document in a failure message.
void PrintTo(const RichTextDocument& document, std::ostream* out);
