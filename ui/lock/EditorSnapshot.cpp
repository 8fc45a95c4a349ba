// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/EditorSnapshot.h"

#include "ui/main_window/ArticleBodyCodec.h"
#include "ui/main_window/SingleLineRichEdit.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"

#include <QDataStream>
#include <QIODevice>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

struct EditorState {
    QByteArray rich;
    int anchor = 0;
    int position = 0;
    int scroll = 0;
};

void Write(QDataStream& out, const QTextEdit& editor)
{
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
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(state.anchor);
    cursor.setPosition(state.position, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.verticalScrollBar()->setValue(state.scroll);
}

// Index rows are longs in the window, which streams do not take as they are.
QList<qint64> Rows(const QList<long>& rows) { return {rows.cbegin(), rows.cend()}; }
QList<long> Rows(const QList<qint64>& rows) { return {rows.cbegin(), rows.cend()}; }

int SelectedRow(const QTreeWidget& index)
{
    const QList<QTreeWidgetItem*> selected = index.selectedItems();
    return selected.isEmpty() ? -1 : index.indexOfTopLevelItem(selected.first());
}

} // namespace

QByteArray EditorSnapshot::Capture(const VOLRA_NOTEBOOK_MAIN_WINDOW& window)
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    Write(out, *window.m_titleEdit);
    Write(out, *window.m_bodyEdit);
    out << window.m_articleChanged << SelectedRow(*window.m_indexList) << window.m_searchWord
        << Rows(window.m_matchingRows) << window.m_openedTitle;
    return state;
}

void EditorSnapshot::Restore(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const QByteArray& state)
{
    QDataStream in(state);
    EditorState title = Read(in);
    EditorState body = Read(in);
    int changed = 0;
    int selectedRow = -1;
    QList<qint64> matchingRows;
    in >> changed >> selectedRow >> window.m_searchWord >> matchingRows >> window.m_openedTitle;
    window.m_matchingRows = Rows(matchingRows);
    if (QTreeWidgetItem* row = window.m_indexList->topLevelItem(selectedRow)) {
        const QSignalBlocker blocker(window.m_indexList);
        row->setSelected(true);
        window.m_indexList->setCurrentItem(row);
    }
    window.m_indexList->viewport()->update();
    Apply(*window.m_titleEdit, title);
    Apply(*window.m_bodyEdit, body);
    window.m_articleChanged = changed;
}
