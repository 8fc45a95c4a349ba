// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

// Where the index and the two editors sit in the window's client area: the
// index a quarter of the client width wide at the top left, the editors 2
// pixels to its right, the body ending level with the index.
struct MainWindowGeometry {
    QRect index;
    QRect title;
    QRect body;

    static constexpr int Margin = 11; // pixels round the index and the editors
    static MainWindowGeometry Arrange(QSize client, int titleHeight);
};
