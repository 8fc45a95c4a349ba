// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NotebookSizeLimit.h"

namespace {

constexpr std::uint64_t kMiB = 1 << 20;

std::uint64_t BytesOf(const PreferenceSpec& mebibytes)
{
    return static_cast<std::uint64_t>(Preferences::Integer(mebibytes)) * kMiB;
}

} // namespace

const PreferenceSpec kNotebookSizeLimitPreference = {
    "storage/notebookSizeLimitMiB", "Largest notebook to open (MiB)", PreferenceSpec::Kind::Integer, 4096, 1, 1 << 20,
};

const PreferenceSpec kImportSizeLimitPreference = {
    "storage/importSizeLimitMiB", "Largest file to import (MiB)", PreferenceSpec::Kind::Integer, 256, 1, 1 << 20,
};

std::uint64_t NotebookSizeLimit() { return BytesOf(kNotebookSizeLimitPreference); }

std::uint64_t ImportSizeLimit() { return BytesOf(kImportSizeLimitPreference); }
