// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/NotebookTags.h"

#include <QString>
#include <memory>
#include <string>

class NOTEBOOK_CORE;
class OuterLayerScan;

// The raw bytes of a notebook that may be damaged, read as they lie on disk
// (line ends included, so offsets are the file's own).
class DamagedFile {
public:
    // Throws FileReadError when the file cannot be read.
    DamagedFile(const NOTEBOOK_CORE& core, const QString& path);

    std::unique_ptr<OuterLayerScan> Scan() const;
    static NotebookTags NotebookTagsOf(const NOTEBOOK_CORE& core);

private:
    const NOTEBOOK_CORE& m_core;
    std::string m_bytes;
};
