// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GenerationKeeping.h"

#include "core/Clock.h"
#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationStore.h"

namespace {

// Hooks into the core's writes: before a notebook is replaced, its present version goes into the
// generation store, and then either the store is thinned or the notice is told why nothing was
// kept.
GenerationKeeping::Notice& NotKeptNotice()
{
    static GenerationKeeping::Notice notice;
    return notice;
}

} // namespace

void GenerationKeeping::SetNotKeptNotice(Notice notice) { NotKeptNotice() = std::move(notice); }

void GenerationKeeping::Install(std::optional<ThinningPolicy> policy, Clock now)
{
    if (!now)
        now = [] { return ::Clock::Now().toUTC(); };
    // Policy and clock are captured by value, because the hook runs after Install has returned.
    NOTEBOOK_CORE::SetBeforeReplace([policy, now](const NOTEBOOK_CORE& core, const QString& path, bool inPlace) {
        GenerationStore store(core.m_productTitle, path);
        // A file rewritten in place would change under a hard link too: it gets a copy.
        const GenerationStore::Kept kept =
            store.Keep(inPlace ? GenerationStore::Link::Never : GenerationStore::Link::WherePossible);
        // Thinning follows only a kept version; with neither a generation nor a problem, as when
        // there is no notebook yet, nothing happens.
        if (kept.generation)
            store.Thin(policy.value_or(ThinningPolicy::FromPreferences()), now());
        else if (!kept.problem.isEmpty() && NotKeptNotice())
            NotKeptNotice()(kept.problem);
    });
}

void GenerationKeeping::Uninstall() { NOTEBOOK_CORE::SetBeforeReplace({}); }
