// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/LinkDetector.h"

#include "ui/editors/LinkOpening.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace {

const QRegularExpression& WebAddressPattern()
{
    static const QRegularExpression pattern(R"(\b((?:https?|ftp|file|mailto):(?://)?|www\.)[^\s<>"]+)",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A closing bracket at the end belongs to the address when the address
// opens one more of its kind than it closes before it ("a(b)"), and is
// punctuation of the sentence otherwise ("(see a)").
bool ClosesBracketOfAddress(QStringView address)
{
    static const QString closing = QStringLiteral(")]}");
    static const QString opening = QStringLiteral("([{");
    // The two strings pair up by index, so the index of the closing bracket also finds its opening
    // one. The address must not be empty, because back() needs a last character.
    const qsizetype kind = closing.indexOf(address.back());
    const QStringView before = address.chopped(1);
    // For any other last character kind is -1, and the first test then keeps at(kind) from being
    // reached. For "a(b)" the part before holds one "(" and no ")", so the bracket stays; for "a)"
    // it is 0 against 0, so it goes.
    return kind >= 0 && before.count(opening.at(kind)) > before.count(closing.at(kind));
}

int LengthWithoutTrailingPunctuation(const QString& text)
{
    static const QString trailing = QStringLiteral(".,;:!?'\")]}");
    int length = int(text.size());
    while (length > 0 && trailing.contains(text.at(length - 1))
           && !ClosesBracketOfAddress(QStringView(text).left(length)))
        --length;
    return length;
}

QString TargetOf(const QString& address)
{
    return address.startsWith("www.", Qt::CaseInsensitive) ? "http://" + address : address;
}

QTextCharFormat LinkFormat(const QTextEdit& editor)
{
    QTextCharFormat link;
    link.setForeground(editor.palette().color(QPalette::Link));
    link.setFontUnderline(true);
    return link;
}

} // namespace

QList<WebAddress> FindWebAddresses(const QString& paragraph)
{
    QList<WebAddress> found;
    auto matches = WebAddressPattern().globalMatch(paragraph);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString address = match.captured().left(LengthWithoutTrailingPunctuation(match.captured()));
        const bool hasMoreThanPrefix = address.size() > match.capturedLength(1);
        if (hasMoreThanPrefix)
            found.append({int(match.capturedStart()), int(address.size()), TargetOf(address)});
    }
    return found;
}

// The base class ties the highlighter to the document, while the filter sits on the viewport,
// which is the widget that receives a scroll area's mouse events. Without mouse tracking, moves
// would arrive only while a button is held, and the pointer would not change on hovering.
LinkDetector::LinkDetector(QTextEdit& editor)
    : QSyntaxHighlighter(editor.document()), m_editor(&editor), m_viewport(editor.viewport())
{
    m_viewport->setMouseTracking(true);
    m_viewport->installEventFilter(this);
}

void LinkDetector::highlightBlock(const QString& text)
{
    const QTextCharFormat link = LinkFormat(*m_editor);
    for (const WebAddress& address : FindWebAddresses(text))
        setFormat(address.start, address.length, link);
    // Anchors come from the document's own character formats, so their visible text need not look
    // like an address. A fragment's position counts from the start of the document but setFormat
    // counts from the start of the block, hence the subtraction.
    for (QTextBlock::iterator it = currentBlock().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().isAnchor())
            setFormat(fragment.position() - currentBlock().position(), fragment.length(), link);
    }
}

int LinkDetector::CharacterAt(const QPoint& viewportPoint) const
{
    // The layout works in document coordinates, so the scrolled distance is added: with the view
    // scrolled down by 300, a point at y 20 is tested at 320.
    const QPointF contentsPoint =
        viewportPoint + QPointF(m_editor->horizontalScrollBar()->value(), m_editor->verticalScrollBar()->value());
    // ExactHit gives -1 where no text lies under the point; a fuzzy hit would make the blank space
    // beside a link count as the link.
    const int boundary = m_editor->document()->documentLayout()->hitTest(contentsPoint, Qt::ExactHit);
    if (boundary < 0)
        return -1;
    // The hit gives the nearest gap between characters; the character lies
    // on the side of the gap where the point is.
    QTextCursor gap(m_editor->document());
    gap.setPosition(boundary);
    // With the gap at 5, a point to its left is on character 4 and any other on character 5. Left
    // of gap 0 the result is -1, which AddressAt takes as no character.
    return viewportPoint.x() < m_editor->cursorRect(gap).x() ? boundary - 1 : boundary;
}

std::optional<QString> LinkDetector::AddressAt(const QPoint& viewportPoint) const
{
    const int character = CharacterAt(viewportPoint);
    if (character < 0)
        return std::nullopt;
    QTextCursor atCharacter(m_editor->document());
    // A cursor's charFormat describes the character before it, so the cursor goes one past the
    // character asked about. The cap is the last position a cursor can take in the document.
    atCharacter.setPosition(std::min(character + 1, m_editor->document()->characterCount() - 1));
    const QTextCharFormat format = atCharacter.charFormat();
    // A link's own target goes before an address detected in its visible text, so text that shows
    // one address can open another.
    if (format.isAnchor() && !format.anchorHref().isEmpty())
        return format.anchorHref();
    const QTextBlock block = m_editor->document()->findBlock(character);
    const int inBlock = character - block.position();
    for (const WebAddress& address : FindWebAddresses(block.text())) {
        // The end is exclusive: an address with start 4 and length 10 covers characters 4 to 13.
        if (inBlock >= address.start && inBlock < address.start + address.length)
            return address.target;
    }
    return std::nullopt;
}

bool LinkDetector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_viewport)
        return false;
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const bool overLink = AddressAt(move->position().toPoint()).has_value();
        // The cursor is set on each move, also off a link, because the hand would otherwise stay
        // after the pointer leaves the address.
        m_viewport->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            if (const std::optional<QString> address = AddressAt(press->position().toPoint()))
                OpenClickedLink(m_editor, *address);
        }
    }
    return false;
}
