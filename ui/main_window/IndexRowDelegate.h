// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Paints the index rows that matched the last search black on the search
// green; every other row, and every row while the predicate says no, in the
// list's default colours. A selected row keeps the selection's colours.
class IndexRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using RowMatches = std::function<bool(int row)>;

    IndexRowDelegate(RowMatches rowMatches, QObject* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    RowMatches m_rowMatches;
};
