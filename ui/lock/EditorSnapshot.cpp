// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/EditorSnapshot.h"

#include "ui/editors/ArticleBodyCodec.h"

#include <QDataStream>
#include <QIODevice>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Packs both editors and the view's state into one byte stream and unpacks them again. The stream
// has no field names or version, so the order of writing is the format: title, body, then the
// view's values, and the reading side must change together with it. Restoring reads everything
// into local values first, then selects the index row, and fills the editors last.
struct EditorState {
    QByteArray rich;
    int anchor = 0;
    int position = 0;
    int scroll = 0;
};

void Write(QDataStream& out, const QTextEdit& editor)
{
    // This copy of the article in plain form is overwritten once it is in the stream.
    std::string rich = ArticleBodyCodec::ToStoredBody(*editor.document());
    out << QByteArray::fromStdString(rich) << editor.textCursor().anchor() << editor.textCursor().position()
        << editor.verticalScrollBar()->value();
    std::fill(rich.begin(), rich.end(), '\0');
}

EditorState Read(QDataStream& in)
{
    EditorState state;
    in >> state.rich >> state.anchor >> state.position >> state.scroll;
    return state;
}

void Apply(QTextEdit& editor, EditorState& state)
{
    std::string rich = state.rich.toStdString();
    ArticleBodyCodec::ShowStoredBody(*editor.document(), rich);
    std::fill(rich.begin(), rich.end(), '\0');
    state.rich.fill('\0');
    // The text must be in place first, since a cursor takes no position beyond it. Anchor before
    // position keeps the direction: anchor 12 and position 5 give a backward selection with the
    // caret at 5.
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(state.anchor);
    cursor.setPosition(state.position, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    // Comes last, because setting the cursor may scroll to the caret.
    editor.verticalScrollBar()->setValue(state.scroll);
}

// Index rows are longs in the view, which streams do not take as they are.
QList<qint64> Rows(const QList<long>& rows) { return {rows.cbegin(), rows.cend()}; }
QList<long> Rows(const QList<qint64>& rows) { return {rows.cbegin(), rows.cend()}; }

// With no row selected this is -1, for which topLevelItem() in Restore returns null, so no row is
// picked there.
int SelectedRow(const QTreeWidget& index)
{
    const QList<QTreeWidgetItem*> selected = index.selectedItems();
    return selected.isEmpty() ? -1 : index.indexOfTopLevelItem(selected.first());
}

} // namespace

QByteArray EditorSnapshot::Capture(const Controls& controls, const ViewState& view)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    Write(out, controls.title);
    Write(out, controls.body);
    // The rows go out as 64-bit numbers, whatever size a long has on the platform.
    out << view.articleChanged << SelectedRow(controls.index) << view.searchWord << Rows(view.matchingRows)
        << view.openedTitle;
    return state;
}

EditorSnapshot::ViewState EditorSnapshot::Restore(const Controls& controls, const QByteArray& state)
{
    QDataStream in(state);
    EditorState title = Read(in);
    EditorState body = Read(in);
    ViewState view;
    int selectedRow = -1;
    QList<qint64> matchingRows;
    in >> view.articleChanged >> selectedRow >> view.searchWord >> matchingRows >> view.openedTitle;
    view.matchingRows = Rows(matchingRows);
    if (QTreeWidgetItem* row = controls.index.topLevelItem(selectedRow)) {
        // Without the blocker, listeners of the index would take this for a row the user picked.
        const QSignalBlocker blocker(&controls.index);
        row->setSelected(true);
        controls.index.setCurrentItem(row);
    }
    Apply(controls.title, title);
    Apply(controls.body, body);
    return view;
}
