// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Paints the index rows that matched the last search black on the search
// green; every other row, and every row while the predicate says no, in the
// list's default colours. A selected row keeps the selection's colours.
// A title cut short by the list's width shows whole in a tooltip.
class IndexRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using RowMatches = std::function<bool(int row)>;

    IndexRowDelegate(RowMatches rowMatches, QObject* parent = nullptr);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Whether the row's title is cut short in the rectangle the view gives it.
    bool IsTitleCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    RowMatches m_rowMatches;
};
