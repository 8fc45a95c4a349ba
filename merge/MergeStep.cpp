// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/MergeStep.h"

// Maps a planned step to a core edit: additions and conflict copies both append, and a deletion
// carries no body.
ArticleEdit MergeStep::Edit() const
{
    switch (kind) {
    case Kind::Changed: return {ArticleEdit::Kind::ReplaceBody, title, body};
    case Kind::Deleted: return {ArticleEdit::Kind::Delete, title, {}};
    case Kind::Added:
    case Kind::ConflictCopy: break;
    }
    return {ArticleEdit::Kind::Append, title, body};
}
