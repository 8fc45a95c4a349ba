// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/MainWindowGeometry.h"

// Integer arithmetic with truncation throughout, so the proportions come out
// the same at every size. A rectangle's "right" here is left + width.
MainWindowGeometry MainWindowGeometry::Arrange(QSize client, int titleHeight)
{
    MainWindowGeometry geometry;
    geometry.index = QRect(Margin, Margin, client.width() / 4, client.height() * 100 / 104);
    const int indexRight = geometry.index.x() + geometry.index.width();
    const int editorLeft = indexRight + 2;
    const int editorWidth = (client.width() - indexRight - 2) * 1000 / 1007;
    geometry.title = QRect(editorLeft, Margin, editorWidth, titleHeight);
    geometry.body = QRect(editorLeft, Margin + titleHeight + 2, editorWidth, geometry.index.height() - titleHeight - 2);
    return geometry;
}
