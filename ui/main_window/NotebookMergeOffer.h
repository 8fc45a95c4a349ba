// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class VOLRA_NOTEBOOK_MAIN_WINDOW;

// The window's side of merging copies of a notebook (merge/NotebookMerge):
// it counts what a merge would do, asks before anything is written, merges
// into the open notebook and lists it anew. A copy that the open notebook's
// password does not open asks for its own.
class NotebookMergeOffer {
public:
    // After a notebook is opened: when sync programs left conflict copies
    // beside it, says how many and what merging them would do, and merges
    // them (then moves each into the notebook's history) when the user agrees.
    static void OfferConflictCopies(VOLRA_NOTEBOOK_MAIN_WINDOW& window);
    // TOOLS > "Merge Another Notebook…": a copy chosen by hand.
    static void MergeAnotherNotebook(VOLRA_NOTEBOOK_MAIN_WINDOW& window);
};
