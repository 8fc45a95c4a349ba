// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/IndexRowDelegate.h"

#include "ui/editors/SearchHighlighter.h"

IndexRowDelegate::IndexRowDelegate(RowMatches rowMatches, QObject* parent)
    : QStyledItemDelegate(parent), m_rowMatches(std::move(rowMatches))
{
}

void IndexRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_rowMatches(index.row()))
        return;
    option->backgroundBrush = kSearchMarkBackground;
    option->palette.setColor(QPalette::Text, Qt::black);
}
