// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QSyntaxHighlighter>
#include <optional>

class QTextEdit;

// A web address found in a paragraph's text.
struct WebAddress {
    int start = 0; // in the paragraph
    int length = 0;
    QString target; // what a click opens: the text, "www." addresses with "http://" put before
};

// The web addresses of a paragraph, as an editor's automatic detection finds
// them: http:, https:, ftp:, mailto: and file: addresses and "www." addresses,
// each up to the next blank, without trailing punctuation; a closing bracket
// that closes one opened inside the address is kept.
QList<WebAddress> FindWebAddresses(const QString& paragraph);

// Shows the web addresses and the links (anchors) of one editor as links,
// whether typed or loaded, and opens one with OpenClickedLink when it is clicked with the left button
// (never through a shell). Right clicks and clicks on other text open
// nothing; the editor goes on handling every click itself.
//
// The links are drawn as layout formats over the text, not written into the
// document: they never enter the body's rich text, the undo history or the
// document's contentsChanged signal, so they never mark an article changed.
// The detector follows the document the editor has when it is built; an
// editor whose whole document is replaced needs a new detector.
class LinkDetector : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit LinkDetector(QTextEdit& editor);

    // The address under a point of the editor's viewport, if any.
    std::optional<QString> AddressAt(const QPoint& viewportPoint) const;

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int CharacterAt(const QPoint& viewportPoint) const;

    QTextEdit* m_editor;
    // Kept apart from the editor: the document, and with it the detector,
    // outlive the editor's own destructor, during which the viewport still
    // receives events.
    QWidget* m_viewport;
};
