// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/GenerationKeeping.h"

#include "core/Clock.h"
#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationStore.h"

void GenerationKeeping::Install(std::optional<ThinningPolicy> policy, Clock now)
{
    if (!now)
        now = [] { return ::Clock::Now().toUTC(); };
    NOTEBOOK_CORE::SetBeforeReplace([policy, now](const NOTEBOOK_CORE& core, const QString& path, bool inPlace) {
        GenerationStore store(core.m_productTitle, path);
        // A file rewritten in place would change under a hard link too: it gets a copy.
        if (store.Keep(inPlace ? GenerationStore::Link::Never : GenerationStore::Link::WherePossible))
            store.Thin(policy.value_or(ThinningPolicy::FromPreferences()), now());
    });
}

void GenerationKeeping::Uninstall() { NOTEBOOK_CORE::SetBeforeReplace({}); }
