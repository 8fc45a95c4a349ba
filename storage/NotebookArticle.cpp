// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/NotebookArticle.h"

#include "storage/NotebookDocument.h"

std::string NotebookArticle::TitleCipher() const { return NotebookDocument::Text(title); }

std::string NotebookArticle::BodyCipher() const { return NotebookDocument::Text(body); }
