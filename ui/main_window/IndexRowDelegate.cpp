// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/IndexRowDelegate.h"

#include "ui/editors/SearchHighlighter.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

// The predicate is asked whenever a row's style is prepared, so a new search shows at the next
// repaint without touching the model. It must not be empty, as calling an empty std::function
// throws.
IndexRowDelegate::IndexRowDelegate(RowMatches rowMatches, QObject* parent)
    : QStyledItemDelegate(parent), m_rowMatches(std::move(rowMatches))
{
}

void IndexRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class goes first because it sets the background from the model and would overwrite
    // the mark.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_rowMatches(index.row()))
        return;
    option->backgroundBrush = kSearchMarkBackground;
    option->palette.setColor(QPalette::Text, Qt::black);
}

bool IndexRowDelegate::IsTitleCut(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A title needing 180 pixels in a row 150 wide is cut; an exact fit is not.
    return sizeHint(option, index).width() > option.rect.width();
}

bool IndexRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid() || !IsTitleCut(option, index)) {
        // Takes down a tooltip left from another row.
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event->globalPos(), index.data().toString(), view);
    return true;
}
