// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/IndexSplitter.h"

#include "core/PreferenceList.h"
#include "ui/main_window/MainWindowGeometry.h"

#include <QEvent>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kWhole = 10000;
constexpr int kGap = 2; // pixels between the index and the editors, and between the editors

} // namespace

IndexSplitter::IndexSplitter(QWidget& index, QWidget& title, QWidget& body, QWidget& client)
    : QSplitter(Qt::Horizontal, &client),
      m_client(client),
      m_title(title),
      m_share(static_cast<int>(Preferences::Integer(PreferenceList::kIndexWidthShare)))
{
    setObjectName(QStringLiteral("indexSplitter"));
    setAccessibleName(tr("Index and article"));
    setHandleWidth(kGap);
    setChildrenCollapsible(false);
    addWidget(&index);
    auto* editors = new QWidget(this);
    editors->setObjectName(QStringLiteral("editors"));
    auto* column = new QVBoxLayout(editors);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(&title);
    column->addWidget(&body);
    addWidget(editors);
    handle(1)->setAccessibleName(tr("Index width"));
    handle(1)->installEventFilter(this);
    connect(this, &QSplitter::splitterMoved, this, [this] { m_moved = true; });
}

int IndexSplitter::ShareOf(int indexWidth, int width)
{
    return width > 0 ? static_cast<int>(std::lround(double(indexWidth) * kWhole / width)) : 0;
}

int IndexSplitter::WidthOf(int share, int width)
{
    return static_cast<int>(std::lround(double(share) * width / kWhole));
}

// The splitter covers the index and the editors as MainWindowGeometry
// places them; a dragged split moves only the line between them.
void IndexSplitter::Arrange()
{
    const MainWindowGeometry geometry = MainWindowGeometry::Arrange(m_client.size(), m_title.height());
    setGeometry(geometry.index.united(geometry.title));
    const int indexWidth = m_share == 0 ? geometry.index.width() : WidthOf(m_share, SplitWidth());
    setSizes({indexWidth, SplitWidth() - indexWidth});
}

bool IndexSplitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_moved = false;
    if (event->type() == QEvent::MouseButtonRelease && m_moved)
        KeepPosition();
    return QSplitter::eventFilter(watched, event);
}

// A preferences file that cannot be written only costs the position at the next start.
void IndexSplitter::KeepPosition()
{
    m_share = std::max(1, ShareOf(sizes().value(0), SplitWidth()));
    Preferences::Set(PreferenceList::kIndexWidthShare, m_share);
}
