// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ArticleView;
class NotebookSession;
class UnsavedTextKeeper;
class QWidget;

// The window's side of the recovery journal when a notebook is opened: text
// kept from a session that ended without saving it is offered back.
class RecoveredTextOffer {
public:
    // After the notebook is opened under its password and listed: when a
    // journal of it exists, asks whether to Restore it (shown as a changed
    // article, nothing written yet; not offered when the stored article
    // changed since), Keep both (saved as "T (recovered HH:MM)") or Discard it.
    // A journal under another password asks for that password once; one
    // that cannot be read is set aside and named, never deleted.
    static void Offer(NotebookSession& session, ArticleView& view, UnsavedTextKeeper& keeper, QWidget* parent);
};
