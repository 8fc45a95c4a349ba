#include "history/GenerationKeeping.h"

#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationStore.h"

void GenerationKeeping::Install(std::optional<ThinningPolicy> policy, Clock now)
{
    if (!now)
        now = [] { return QDateTime::currentDateTimeUtc(); };
    NOTEBOOK_CORE::SetBeforeReplace([policy, now](const NOTEBOOK_CORE& core, const QString& path) {
        GenerationStore store(core.m_productTitle, path);
        if (store.Keep())
            store.Thin(policy.value_or(ThinningPolicy::FromPreferences()), now());
    });
}

void GenerationKeeping::Uninstall() { NOTEBOOK_CORE::SetBeforeReplace({}); }
