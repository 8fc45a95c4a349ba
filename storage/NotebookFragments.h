// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/NotebookTags.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An article element found whole in the certain text of a damaged notebook,
// with its title and body cipher texts as they stand.
struct FoundArticle {
    std::string titleCipher;
    std::string bodyCipher;
};

// The password check and the article elements in the certain runs of text of
// a damaged notebook, read in document order: the notebook's layout where no
// whole document can be parsed. An article counts as found only when its
// whole element lies in one run, so no text is ever pieced together across a
// gap.
class NotebookFragments {
public:
    explicit NotebookFragments(NotebookTags tags);

    // The next run; a gap of unknown text lies before it.
    void ReadRun(std::string_view text);

    const std::optional<std::string>& PasswordCheck() const { return m_passwordCheck; }
    // Live articles found whole; deleted ones are left out.
    const std::vector<FoundArticle>& Articles() const { return m_articles; }
    // Article elements of which only a part could be read (at least; a gap
    // may have swallowed more).
    std::size_t BrokenArticles() const { return m_broken; }

private:
    void ReadArticle(std::string_view element);

    NotebookTags m_tags;
    std::optional<std::string> m_passwordCheck;
    std::vector<FoundArticle> m_articles;
    std::size_t m_broken = 0;
    bool m_lastRunEndedInside = false;
};
