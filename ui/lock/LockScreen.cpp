// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/LockScreen.h"

#include "crypto/WipeBytes.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a panel that lies over its parent window and passes the user's wishes on as signals; it
// checks no password itself. Enter in the field and the Unlock button take the same path, which
// empties the field before the password goes out. The owner answers by calling back: a wrong
// password or a needed one leaves the panel up with a message, and dismissing hides it. The parent
// must not be null, as its size is followed through an event filter.
LockScreen::LockScreen(QWidget* parent)
    : QWidget(parent), m_fileName(new QLabel(this)), m_password(new QLineEdit(this)), m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("lockScreen"));
    setAutoFillBackground(true);
    m_fileName->setObjectName(QStringLiteral("lockedFileName"));
    m_fileName->setAccessibleName(tr("Locked notebook"));
    m_fileName->setAlignment(Qt::AlignCenter);
    auto* prompt = new QLabel(tr("Password"), this);
    prompt->setBuddy(m_password);
    m_password->setObjectName(QStringLiteral("unlockPasswordEdit"));
    m_password->setAccessibleName(tr("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaximumWidth(360);
    m_message->setObjectName(QStringLiteral("unlockMessage"));
    m_message->setAccessibleName(tr("Unlock message"));
    auto* close = new QPushButton(tr("Close notebook"), this);
    close->setObjectName(QStringLiteral("closeNotebookButton"));
    close->setAccessibleName(close->text());
    close->setAutoDefault(false);
    auto* unlock = new QPushButton(tr("Unlock"), this);
    unlock->setObjectName(QStringLiteral("unlockButton"));
    unlock->setAccessibleName(unlock->text());
    unlock->setAutoDefault(false); // Enter in the field submits once, through the field
    auto* entry = new QHBoxLayout;
    entry->addWidget(m_password);
    entry->addWidget(unlock);

    // The stretches above and below keep the column in the middle of the window's height.
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_fileName, 0, Qt::AlignHCenter);
    layout->addWidget(prompt, 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    // addLayout() takes no alignment, so the row of field and button is centred afterwards.
    layout->setAlignment(entry, Qt::AlignHCenter);
    layout->addWidget(m_message, 0, Qt::AlignHCenter);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(m_password, &QLineEdit::returnPressed, this, &LockScreen::SubmitPassword);
    connect(unlock, &QPushButton::clicked, this, &LockScreen::SubmitPassword);
    connect(close, &QPushButton::clicked, this, &LockScreen::CloseNotebookRequested);
    parent->installEventFilter(this);
    // A child not hidden explicitly would appear together with its window.
    hide();
}

void LockScreen::ShowLocked(const QString& fileName)
{
    m_fileName->setText(fileName);
    m_message->clear();
    // The window may have any size by now, and raise() puts the screen above the siblings it has
    // to cover.
    setGeometry(parentWidget()->rect());
    raise();
    show();
    m_password->setFocus();
}

// Empty right after a submit, which clears the field; it serves a caller that needs the password
// without Enter having been pressed.
QString LockScreen::TypedPassword() const { return m_password->text(); }

void LockScreen::SayWrongPassword()
{
    m_message->setText(tr("Invalid Password."));
    m_password->clear();
    m_password->setFocus();
}

// Unlike after a wrong password, what is typed stays in the field.
void LockScreen::SayPasswordNeeded()
{
    m_message->setText(tr("Type the notebook's password above to save the article."));
    m_password->setFocus();
}

void LockScreen::Dismiss()
{
    m_password->clear();
    m_message->clear();
    hide();
}

// The slots run within the emit, so the local copy has to last until it returns and is wiped just
// after. Clearing the field first means a slot finds it empty and can set message and focus for
// the next try.
void LockScreen::SubmitPassword()
{
    QString password = m_password->text();
    m_password->clear();
    emit UnlockRequested(password);
    WipeText(password);
}

// Enter and Escape would otherwise reach the window, which leaves the program on them.
void LockScreen::keyPressEvent(QKeyEvent* event) { event->accept(); }

// An ignored context-menu event would go on to the parent window.
void LockScreen::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

bool LockScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched, not consumed: the window still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
