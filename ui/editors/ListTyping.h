// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QKeyEvent;
class QTextEdit;

// Lists made by typing in the body editor. "* " or "- " at the start of a
// paragraph makes it a bulleted list item, "1. " a numbered one: the marker
// goes and one Ctrl+Z brings it back as typed. Inside a list, Tab moves the
// item a level in and Shift+Tab a level out (out of the list from the first
// level); elsewhere both keep their usual meaning.
class ListTyping : public QObject {
    Q_OBJECT

public:
    // Watches the editor's keys; owned by the editor.
    explicit ListTyping(QTextEdit& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(const QKeyEvent& key);
    bool StartListFromMarker();

    QTextEdit* m_editor;
};
