// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

class NOTEBOOK_CORE;

// The article being edited in the window and not saved yet, as the recovery
// journal keeps it: enough to show it again as it was, and to tell whether
// the stored article it was opened from changed meanwhile.
struct UnsavedArticle {
    QString notebookPath;
    QString title;
    std::string body;     // RTF, as the body editor would store it
    int cursor = 0;       // the body editor's caret position
    QString openedTitle;  // the stored article it was opened from; empty for a new article
    QString storedDigest; // digest of that article's body as it was shown; empty for a new article
    QDateTime changedAt;  // the last change, local time

    bool IsNew() const { return openedTitle.isEmpty(); }
    // Whether the stored article it was opened from is now gone or holds
    // another body (`storedBody`: its body now, none when there is none).
    bool StoredArticleChanged(const std::optional<std::string>& storedBody) const;
    // The title the text is saved under beside the stored article: "T (recovered HH:MM)".
    QString RecoveredTitle() const;
    // Appends the text to the notebook under RecoveredTitle() (made unique),
    // under the core's current password; the title given. Throws as
    // NOTEBOOK_CORE::AppendArticlesUnderNewTitles.
    QString SaveAsRecoveredCopy(NOTEBOOK_CORE& core) const;

    // The digest a stored body is compared by.
    static QString DigestOf(std::string_view body);
};
