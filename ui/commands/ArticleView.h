// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/UnsavedArticle.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

// What the commands may ask of the window's article view (the index and the
// title and body editors), so that they take this and never the window.
class ArticleView {
public:
    virtual ~ArticleView() = default;

    // The save question when the article on screen was changed. False when
    // the user wanted it saved and the save did not happen: the calling
    // command must then stop.
    virtual bool AskToSaveChangedArticle() = 0;
    // Saves the article on screen; false, and the article still marked as
    // changed, when it was not saved.
    virtual bool SaveArticle() = 0;
    virtual bool ArticleChanged() const = 0;
    // "The article was changed. Save the article?"
    virtual const QString& SaveQuestion() const = 0;
    // Lists the open notebook's index anew after a command wrote it; the
    // editors are emptied. Throws when the notebook cannot be read.
    virtual void ReloadIndex() = 0;
    // A write the session ran in the background ended: the index lists the
    // notebook as written now; the editors, and what was typed there
    // meanwhile, stay.
    virtual void FollowWrite() = 0;
    // Shows a stored article (its body as RTF bytes) as selecting its row does.
    virtual void ShowArticle(const QString& title, const std::string& body) = 0;
    // Shows recovered text as the changed, unsaved article it was, opened
    // from the stored article whose body is `storedBody` now (none for a new one).
    virtual void ShowUnsavedArticle(const UnsavedArticle& article, const std::optional<std::string>& storedBody) = 0;
    // Empties the index, the editors with their undo histories, and the
    // search state (the lock hides them so).
    virtual void EmptyArticleView() = 0;
    // Gives the keyboard focus to the body editor.
    virtual void FocusBody() = 0;
    // The editors' unsaved state as bytes (see EditorSnapshot), and back;
    // the index must be listed before a restore.
    virtual QByteArray SnapshotEditors() const = 0;
    virtual void RestoreEditors(const QByteArray& snapshot) = 0;
    // The window has no notebook open any more.
    virtual void CloseNotebook() = 0;
};
