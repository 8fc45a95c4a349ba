// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/RewriteMark.h"

#include <QString>
#include <optional>

class NOTEBOOK_CORE;

// A notebook whose rewrite in place was cut off: it may be torn, and the
// whole version before it waits in a safety copy. Every open of a notebook
// asks first, tells the user, and offers to put the copy back.
class InterruptedRewrite {
public:
    static std::optional<InterruptedRewrite> Of(const NOTEBOOK_CORE& core, const QString& notebookPath);

    // Whether the mark names a safety copy that is still there.
    bool HasSafetyCopy() const;
    // What happened and what the user can do, in a sentence or two.
    QString Description() const;
    // Puts the safety copy back through the core (so the torn version becomes
    // a generation and nothing is lost), then takes away mark and copy.
    // Throws as GenerationRestore::RestoreWhole does; without a copy, FileReadError.
    void RestoreSafetyCopy(NOTEBOOK_CORE& core) const;

private:
    InterruptedRewrite(QString notebook, RewriteMark::Interrupted found)
        : m_notebook(std::move(notebook)), m_found(std::move(found))
    {
    }

    QString m_notebook;
    RewriteMark::Interrupted m_found;
};
