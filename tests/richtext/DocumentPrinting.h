// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "richtext/RichTextDocument.h"

#include <ostream>

// Let GoogleTest show a document or a picture in a failure message.
void PrintTo(const RichTextDocument& document, std::ostream* out);
void PrintTo(const Picture& picture, std::ostream* out);
