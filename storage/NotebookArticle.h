// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace pugi {
struct xml_node_struct;
} // namespace pugi

enum class ArticleState {
    Live,      // a title with text: listed, found by its title
    Deleted,   // an empty title: skipped by every reader
    Malformed, // not one text-only title and one text-only body: skipped, kept as it is
};

// One article element of a notebook as NotebookFormat::Articles finds it. The
// cipher texts are read from the document on demand (bodies can be large).
struct NotebookArticle {
    std::size_t position = 0; // among the article elements, from 0, in document order
    ArticleState state = ArticleState::Malformed;
    std::string defect; // why a malformed article is unusable
    // The article's elements, opaque outside storage.
    pugi::xml_node_struct* title = nullptr; // also set in a malformed article whose one title is plain text
    pugi::xml_node_struct* body = nullptr;  // null in a malformed article

    std::string TitleCipher() const;
    std::string BodyCipher() const;
};
