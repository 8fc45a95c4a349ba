// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/BodyReplace.h"

#include "richtext/DocumentReplace.h"
#include "text/Replacement.h"
#include "text/TextPattern.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <vector>

namespace {

// A match in the document's positions, with the replacement it gets.
struct EditorMatch {
    // Counted from the start of the document; end is the position just after the last matched
    // character.
    int begin = 0;
    int end = 0;
    QString replacement;
};

// Searches each text block by itself and adds the block's position to the match: characters 3 to 7
// of a block at 100 become 103 to 107. The replacement is worked out here too, while the text it
// may draw on is unchanged. The positions hold only until the next edit, and the list runs in
// document order.
std::vector<EditorMatch> MatchesIn(const QTextDocument& document, const TextPattern& pattern,
                                   const QString& replacement)
{
    std::vector<EditorMatch> matches;
    const bool expression = pattern.Options().regularExpression;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const TextMatch& match : pattern.FindAll(text)) {
            const QStringView matched = QStringView(text).sliced(match.span.begin, match.span.Length());
            if (matched.contains(QChar::ObjectReplacementCharacter))
                continue; // a picture stays
            matches.push_back({
                block.position() + int(match.span.begin),
                block.position() + int(match.span.end),
                DocumentReplace::WithLineBreaks(ExpandReplacement(replacement, text, match, expression)),
            });
        }
    }
    return matches;
}

void ReplaceMatch(QTextCursor& cursor, const EditorMatch& match)
{
    ReplaceKeepingFormat(cursor, match.begin, match.end, match.replacement);
}

} // namespace

// Expects at least one character between begin and end, since the format is taken from the first.
// For 5 to 8, the cursor goes to 6 to read the format of character 5, then selects 5 to 8, and
// insertText replaces the selection.
void ReplaceKeepingFormat(QTextCursor& cursor, int begin, int end, const QString& text)
{
    cursor.setPosition(begin + 1);
    const QTextCharFormat firstCharacter = cursor.charFormat(); // the format left of the cursor
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(text, firstCharacter);
}

// Works in two passes: the first replaces the selection if it is a match, the second finds the
// match to select next. A first call with nothing matching selected therefore only finds.
ReplaceStep ReplaceAndFindNext(QTextEdit& editor, const TextPattern& pattern, const QString& replacement)
{
    ReplaceStep step;
    QTextCursor cursor = editor.textCursor();
    for (const EditorMatch& match : MatchesIn(*editor.document(), pattern, replacement)) {
        // Both ends must agree: a selection that covers part of a match, or more than it, is not
        // replaced.
        if (match.begin == cursor.selectionStart() && match.end == cursor.selectionEnd()) {
            ReplaceMatch(cursor, match);
            step.replaced = true;
            break;
        }
    }
    // Searched again, because a replacement moves the later positions and can make or remove
    // matches.
    const std::vector<EditorMatch> rest = MatchesIn(*editor.document(), pattern, replacement);
    if (rest.empty()) {
        // The editor gets the cursor back even when nothing is left to find, as a replacement was
        // made through a copy of it.
        editor.setTextCursor(cursor);
        return step;
    }
    // After a replacement the cursor stands behind the new text, so the search goes on from there:
    // putting "aa" for "a" does not select the new letters until the search comes round again.
    const int from = cursor.selectionEnd();
    auto next =
        std::find_if(rest.begin(), rest.end(), [from](const EditorMatch& match) { return match.begin >= from; });
    // Nothing at or after the caret: starts over from the top. With matches at 2 and 9 and the
    // caret at 12, the one at 2 is selected.
    if (next == rest.end())
        next = rest.begin();
    cursor.setPosition(next->begin);
    cursor.setPosition(next->end, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.ensureCursorVisible();
    step.found = true;
    return step;
}

int ReplaceAllInEditor(QTextEdit& editor, const TextPattern& pattern, const QString& replacement)
{
    // All matches are found before the first change, so text put in by a replacement is not
    // searched itself.
    const std::vector<EditorMatch> matches = MatchesIn(*editor.document(), pattern, replacement);
    // Leaves before an edit block is opened, so a search without matches changes nothing in the
    // undo history.
    if (matches.empty())
        return 0;
    // A cursor apart from the editor's own, so the user's caret is not sent from match to match.
    QTextCursor cursor(editor.document());
    cursor.beginEditBlock();
    // With matches at 2 and 9, the one at 9 is replaced first, and a longer or shorter text there
    // does not move the one at 2.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) // the earlier positions stay
        ReplaceMatch(cursor, *match);
    cursor.endEditBlock();
    return int(matches.size());
}
