// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/InterruptedRewrite.h"

#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationRestore.h"
#include "storage/FileAccess.h"
#include "storage/StorageError.h"

// Turns a leftover rewrite mark into something the user can be told about and can undo. Of returns
// nothing when there is no mark for the notebook; otherwise the object carries what was found, and
// Description and RestoreSafetyCopy both depend on HasSafetyCopy.
std::optional<InterruptedRewrite> InterruptedRewrite::Of(const NOTEBOOK_CORE& core, const QString& notebookPath)
{
    const auto found = RewriteMark::Find(core.m_workingFolder, notebookPath);
    if (!found)
        return std::nullopt;
    return InterruptedRewrite(notebookPath, *found);
}

bool InterruptedRewrite::HasSafetyCopy() const
{
    // The disk is asked on each call, so RestoreSafetyCopy notices a copy that vanished after
    // Description.
    return !m_found.safetyCopy.isEmpty() && FileExists(m_found.safetyCopy);
}

QString InterruptedRewrite::Description() const
{
    const QString what = m_notebook + " was being rewritten in place when that was cut off: it may be torn. ";
    if (!HasSafetyCopy())
        return what + "No whole copy of the version before was found; check it, and salvage it if it is damaged.";
    return what + "The version before is kept whole in " + m_found.safetyCopy + ".";
}

void InterruptedRewrite::RestoreSafetyCopy(NOTEBOOK_CORE& core) const
{
    if (!HasSafetyCopy())
        throw FileReadError(m_notebook, "no whole copy of the version before the interrupted rewrite was found");
    GenerationRestore(core, m_notebook).RestoreWhole(Generation{{}, m_found.safetyCopy, {}, 0});
    // Reached only when RestoreWhole did not throw, so a failed restore leaves the mark for
    // another try.
    RewriteMark::Clear(m_found);
}
