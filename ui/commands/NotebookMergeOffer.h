// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ArticleView;
class NotebookSession;
class QWidget;

// The window's side of merging copies of a notebook (merge/NotebookMerge):
// it counts what a merge would do, asks before anything is written, merges
// into the session's open notebook and lists it anew. Counting and merging
// run on the session's writer, in order with its other writes. A copy that the open
// notebook's password does not open asks for its own.
class NotebookMergeOffer {
public:
    // After a notebook is opened: when sync programs left conflict copies
    // beside it, says how many and what merging them would do, and merges
    // them (then moves each into the notebook's history) when the user agrees.
    static void OfferConflictCopies(NotebookSession& session, ArticleView& view, QWidget* parent);
    // TOOLS > "Merge Another Notebook…": a copy chosen by hand.
    static void MergeAnotherNotebook(NotebookSession& session, ArticleView& view, QWidget* parent);
};
