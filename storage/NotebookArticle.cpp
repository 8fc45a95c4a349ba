// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/NotebookArticle.h"

#include "storage/NotebookDocument.h"

#include <pugixml.hpp>

// Gathers an article's cipher texts from the document's tree at each call, so the document must
// still exist; a null element gives empty text.
std::string NotebookArticle::TitleCipher() const { return NotebookDocument::Text(pugi::xml_node(title)); }

std::string NotebookArticle::BodyCipher() const { return NotebookDocument::Text(pugi::xml_node(body)); }
