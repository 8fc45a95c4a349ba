// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QSplitter>

// The index on the left and the title and body editors on the right, split
// by a handle the user can drag. Until it is dragged the controls sit where
// MainWindowGeometry puts them; once dragged, the index keeps its share of
// the width, also after a restart (the preference is written when the handle
// is let go, not at every step of the drag).
class IndexSplitter : public QSplitter {
    Q_OBJECT

public:
    IndexSplitter(QWidget& index, QWidget& title, QWidget& body, QWidget& client);

    // Places the splitter and the three controls in the window's client area.
    void Arrange();

    // The index's share of the width in ten-thousandths, and back to pixels; exact both ways below 10000 pixels.
    static int ShareOf(int indexWidth, int width);
    static int WidthOf(int share, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int SplitWidth() const { return width() - handleWidth(); }
    void KeepPosition();

    QWidget& m_client;
    QWidget& m_title;
    int m_share;          // 0: never dragged
    bool m_moved = false; // since the handle was taken
};
