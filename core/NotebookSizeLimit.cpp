// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NotebookSizeLimit.h"

namespace {

constexpr std::uint64_t kMiB = 1 << 20;

} // namespace

const PreferenceDefinition kNotebookSizeLimitPreference = {
    "storage/notebookSizeLimitMiB",
    "Largest notebook to open (MiB)",
    PreferenceDefinition::Kind::Integer,
    4096,
    1,
    1 << 20,
};

std::uint64_t NotebookSizeLimit()
{
    return static_cast<std::uint64_t>(Preferences::Integer(kNotebookSizeLimitPreference)) * kMiB;
}
