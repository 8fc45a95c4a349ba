// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTextEdit;
class QTreeWidget;

// The unsaved state of the window's article view as bytes: both editors'
// text and formatting (as the stored RTF form), their cursors and scroll
// positions, the selected index row, and the view's own state (the changed
// flag, the search, the title opened).
namespace EditorSnapshot {

struct Controls {
    QTextEdit& title;
    QTextEdit& body;
    QTreeWidget& index;
};

struct ViewState {
    int articleChanged = 0;
    QString searchWord;
    QList<long> matchingRows;
    QString openedTitle;
};

QByteArray Capture(const Controls& controls, const ViewState& view);
// Puts a captured state back into the controls and returns the view's; the
// index must already be listed.
ViewState Restore(const Controls& controls, const QByteArray& state);

} // namespace EditorSnapshot
