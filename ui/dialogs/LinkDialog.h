// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;

// The text and address of a link to insert into the body.
struct LinkChoice {
    QString text;
    QString address;
};

// FORMAT > Insert Link…: asks for the link's text (the selection's text to
// start with) and its address. OK stays off until an address is typed; a
// link without text shows its address.
class LinkDialog : public QDialog {
    Q_OBJECT

public:
    LinkDialog(const QString& selectedText, QWidget* parent);

    // The link chosen, or none when the dialog was cancelled.
    static std::optional<LinkChoice> Ask(const QString& selectedText, QWidget* parent);

private:
    QLineEdit* m_textEdit;
    QLineEdit* m_addressEdit;
};
