// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NotebookSizeLimit.h"

namespace {

constexpr std::uint64_t kMiB = 1 << 20;

std::uint64_t BytesOf(const PreferenceDefinition& mebibytes)
{
    return static_cast<std::uint64_t>(Preferences::Integer(mebibytes)) * kMiB;
}

} // namespace

const PreferenceDefinition kNotebookSizeLimitPreference = {
    "storage/notebookSizeLimitMiB",
    QT_TRANSLATE_NOOP("PreferenceList", "Largest notebook to open (MiB)"),
    PreferenceDefinition::Kind::Integer,
    4096,
    1,
    1 << 20,
};

const PreferenceDefinition kImportSizeLimitPreference = {
    "storage/importSizeLimitMiB",
    QT_TRANSLATE_NOOP("PreferenceList", "Largest file to import (MiB)"),
    PreferenceDefinition::Kind::Integer,
    256,
    1,
    1 << 20,
};

std::uint64_t NotebookSizeLimit() { return BytesOf(kNotebookSizeLimitPreference); }

std::uint64_t ImportSizeLimit() { return BytesOf(kImportSizeLimitPreference); }
