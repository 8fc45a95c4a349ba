// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/ParagraphFormatCommands.h"

#include "richtext/ParagraphFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <algorithm>
#include <vector>

namespace {

// The blocks are gathered before the callers change anything, so their edits to lists cannot
// disturb the walk. The block holding the selection's end is included even when the selection
// stops at its very start; without a selection both ends lie in one block, which is returned
// alone.
std::vector<QTextBlock> SelectedBlocks(const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    std::vector<QTextBlock> blocks;
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        blocks.push_back(block);
        if (block == last)
            break;
    }
    return blocks;
}

void LeaveList(const QTextBlock& block)
{
    if (QTextList* list = block.textList())
        list->remove(block);
    QTextCursor cursor(block);
    // The format is read after the removal: one read earlier would still name the list, and
    // setting it would put the block back in. The indent is cleared because remove() adds the
    // list's indent to the block's own.
    QTextBlockFormat format = block.blockFormat();
    format.setIndent(0);
    cursor.setBlockFormat(format);
}

// The list of this kind and level that the items just before the block
// belong to, when the block directly follows items of it (deeper items between).
QTextList* ListBefore(const QTextBlock& block, const QTextListFormat& format)
{
    // Deeper items are skipped. Looking for level 1 after items of levels 1, 2 and 2, the walk
    // passes both 2s and decides at the 1. A plain paragraph or a shallower item ends it, and so
    // does an item of the same level but another style.
    for (QTextBlock previous = block.previous(); previous.isValid(); previous = previous.previous()) {
        QTextList* list = previous.textList();
        if (!list || list->format().indent() < format.indent())
            return nullptr;
        if (list->format().indent() == format.indent())
            return list->format().style() == format.style() ? list : nullptr;
    }
    return nullptr;
}

// The block must be in a list, since its format is the starting point; the copy keeps the style
// and changes only the level.
void MoveToLevel(const QTextBlock& block, int indent)
{
    QTextListFormat format = block.textList()->format();
    if (indent < 1) {
        LeaveList(block);
        return;
    }
    format.setIndent(indent);
    // Joining keeps the numbering going: an item moved out to level 1 after items 1 and 2 becomes
    // 3, where a new list would begin at 1 again.
    if (QTextList* before = ListBefore(block, format)) {
        before->add(block);
        return;
    }
    QTextCursor(block).createList(format);
}

} // namespace

void ToggleList(QTextEdit& editor, QTextListFormat::Style style)
{
    QTextCursor cursor = editor.textCursor();
    const QTextList* current = cursor.currentList();
    cursor.beginEditBlock();
    // The caret's list alone decides between the three cases, whatever other paragraphs the
    // selection touches.
    if (current && current->format().style() == style) {
        for (const QTextBlock& block : SelectedBlocks(cursor))
            LeaveList(block);
    } else if (current) {
        for (const QTextBlock& block : SelectedBlocks(cursor)) {
            if (QTextList* list = block.textList()) {
                // Starting from the list's present format keeps its level; a fresh format would
                // lose it.
                QTextListFormat format = list->format();
                format.setStyle(style);
                list->setFormat(format);
            }
        }
    } else {
        QTextListFormat format;
        format.setStyle(style);
        format.setIndent(1);
        cursor.createList(format);
    }
    cursor.endEditBlock();
}

bool ChangeListLevel(QTextCursor& cursor, int step)
{
    if (!cursor.currentList())
        return false;
    for (const QTextBlock& block : SelectedBlocks(cursor)) {
        // Each block's list is looked up at its turn, since earlier moves may have changed the
        // lists, and paragraphs outside lists are passed over. With step -1, an item at indent 1
        // gets 0, which MoveToLevel treats as leaving the list.
        if (const QTextList* list = block.textList())
            MoveToLevel(block, std::min(list->format().indent() + step, kMaxListLevel + 1));
    }
    return true;
}

bool ChangeListLevel(QTextEdit& editor, int step)
{
    QTextCursor cursor = editor.textCursor();
    // The edit block makes the moves of several items one undo step. The result is handed on
    // because ListTyping uses it to decide whether the key was dealt with.
    cursor.beginEditBlock();
    const bool changed = ChangeListLevel(cursor, step);
    cursor.endEditBlock();
    return changed;
}

void AlignParagraphs(QTextEdit& editor, Qt::Alignment alignment)
{
    QTextCursor cursor = editor.textCursor();
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // Merging touches only the alignment; setBlockFormat would also wipe the indent and the list
    // membership.
    cursor.mergeBlockFormat(format);
}
