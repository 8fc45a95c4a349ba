// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QtPrinters.h"
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

// A shown, active window with a title editor, a body editor and an index,
// arranged like the main window's three controls, for tests of the editor
// tools on real widgets.
struct TwoEditorsWindow {
    QWidget window;
    QTreeWidget* indexList = new QTreeWidget(&window);
    QTextEdit* titleEdit = new QTextEdit(&window);
    QTextEdit* bodyEdit = new QTextEdit(&window);

    TwoEditorsWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(indexList);
        layout->addWidget(titleEdit);
        layout->addWidget(bodyEdit);
        titleEdit->setFixedHeight(30);
        window.resize(600, 500);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }

    void Focus(QWidget* widget)
    {
        widget->setFocus();
        QApplication::processEvents();
    }
};
