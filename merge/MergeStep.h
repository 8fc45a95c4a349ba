// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ArticleEdit.h"

#include <QString>
#include <string>
#include <vector>

// One thing a merge does to the target notebook, as shown before it is done.
struct MergeStep {
    enum class Kind { Added, Changed, Deleted, ConflictCopy };
    Kind kind = Kind::Added;
    QString title;
    std::string body;

    ArticleEdit Edit() const;
};

using MergeSteps = std::vector<MergeStep>;
