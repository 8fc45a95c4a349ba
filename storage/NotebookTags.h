// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The element names of a notebook; the settings file shares the document
// element's name and holds values under tags of its own.
struct NotebookTags {
    std::string document;
    std::string passwordCheck;
    std::string article;
    std::string title;
    std::string body;
};
