// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/SingleLineRichEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>

namespace {

// Shared by the document margin, the fixed height and the width of the mark, so that the three
// stay in step when it changes.
constexpr int DocumentMargin = 2;

bool IsLineBreakKey(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

} // namespace

SingleLineRichEdit::SingleLineRichEdit(QWidget* parent)
    : QTextEdit(parent), m_changedMark(new QLabel(QStringLiteral("*"), this))
{
    m_changedMark->setObjectName(QStringLiteral("changedMark"));
    m_changedMark->setAccessibleName(tr("Changed, not saved"));
    m_changedMark->setAlignment(Qt::AlignCenter);
    m_changedMark->hide();
    setLineWrapMode(QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next widget instead of putting a tab character into the line.
    setTabChangesFocus(true);
    document()->setDocumentMargin(DocumentMargin);
    FitHeightToFont();
}

void SingleLineRichEdit::ShowChangedMark(bool shown) { m_changedMark->setVisible(shown); }

// isHidden() reports what was last asked for, whereas isVisible() would be false as long as the
// window itself is not shown.
bool SingleLineRichEdit::ChangedMarkShown() const { return !m_changedMark->isHidden(); }

void SingleLineRichEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsLineBreakKey(*event)) {
        // An ignored key event goes on to the parent widget, which is how Enter reaches the
        // window.
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void SingleLineRichEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    // Both the height and the width of the mark are computed from the font metrics, so a new font
    // makes them stale.
    if (event->type() == QEvent::FontChange) {
        FitHeightToFont();
        PlaceChangedMark();
    }
}

void SingleLineRichEdit::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    PlaceChangedMark();
}

void SingleLineRichEdit::insertFromMimeData(const QMimeData* source)
{
    QString text = source->text();
    // The pair is replaced first so that it gives one blank: "a\r\nb" becomes "a b". With the
    // single characters first it would give two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QChar('\n'), QChar(' '));
    text.replace(QChar('\r'), QChar(' '));
    // Inserting as plain text leaves the formatting of the pasted source behind.
    insertPlainText(text);
}

void SingleLineRichEdit::FitHeightToFont()
{
    // With a line spacing of 17 and a frame of 1 this gives 17 + 4 + 2 + 2 = 25.
    setFixedHeight(fontMetrics().lineSpacing() + 2 * DocumentMargin + 2 * frameWidth() + 2);
}

// The mark has a margin of its own at the right, so it never covers the text.
void SingleLineRichEdit::PlaceChangedMark()
{
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('*')) + 2 * DocumentMargin;
    setViewportMargins(0, 0, width, 0);
    const QRect inside = contentsRect();
    m_changedMark->setFont(font());
    // QRect::right() is the last pixel inside, hence the + 1. With the inside from 1 to 200 and a
    // mark 10 wide, x is 191 and the mark covers 191 to 200.
    m_changedMark->setGeometry(inside.right() + 1 - width, inside.top(), width, inside.height());
}
