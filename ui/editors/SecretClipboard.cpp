// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/SecretClipboard.h"

#include "core/PreferenceList.h"
#include "core/Preferences.h"
#include "ui/platform/ClockTimer.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMimeData>

#include <vector>

// Puts a text on the clipboard with a hint for clipboard managers and takes it off again later.
// Copy fills each mode in use, remembers the text's SHA-256 digest and starts the timer. When that
// runs out, the modes whose present text has the same digest are emptied. ClearIfOurs, which the
// destructor also calls, empties in addition the modes this program owns. Both ways forget the
// digest, so later checks find no secret.
const char* const SecretClipboard::kSecretHintFormat = "x-kde-passwordManagerHint";

namespace {

QByteArray DigestOf(const QString& text) { return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256); }

// The clipboard, and the primary selection where the platform has one.
std::vector<QClipboard::Mode> ModesInUse()
{
    std::vector<QClipboard::Mode> modes{QClipboard::Clipboard};
    if (QGuiApplication::clipboard()->supportsSelection())
        modes.push_back(QClipboard::Selection);
    return modes;
}

bool OwnsMode(QClipboard::Mode mode)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
}

QMimeData* MarkedAsSecret(const QString& text)
{
    // Each call builds a new object because setMimeData takes ownership of it; one object must not
    // be given to two modes.
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(SecretClipboard::kSecretHintFormat), QByteArrayLiteral("secret"));
    return data;
}

} // namespace

SecretClipboard::SecretClipboard(QObject* parent) : QObject(parent), m_clearTimer(new ClockTimer(this))
{
    connect(m_clearTimer, &ClockTimer::Timeout, this, &SecretClipboard::ClearSecretIfStillThere);
}

// The timer is a child object and is deleted only in the QObject destructor, so it can still be
// stopped here.
SecretClipboard::~SecretClipboard() { ClearIfOurs(); }

void SecretClipboard::Copy(const QString& text)
{
    // An empty text leaves an earlier secret's digest and timer as they are, so that secret is
    // still cleared in its time.
    if (text.isEmpty())
        return;
    // The selection that was copied sits in the primary selection too,
    // unmarked: it is replaced by the marked copy and leaves with it.
    for (QClipboard::Mode mode : ModesInUse())
        QGuiApplication::clipboard()->setMimeData(MarkedAsSecret(text), mode);
    m_digest = DigestOf(text);
    m_clearTimer->Start(std::chrono::seconds(Preferences::Integer(PreferenceList::kSecretClipboardSeconds)));
}

bool SecretClipboard::HoldsOurSecret(QClipboard::Mode mode) const
{
    return !m_digest.isEmpty() && DigestOf(QGuiApplication::clipboard()->text(mode)) == m_digest;
}

void SecretClipboard::ClearSecretIfStillThere()
{
    for (QClipboard::Mode mode : ModesInUse()) {
        // The modes are judged one by one: if the clipboard has new text but the primary selection
        // still holds the secret, only the latter is emptied.
        if (HoldsOurSecret(mode))
            QGuiApplication::clipboard()->clear(mode);
    }
    m_digest.clear();
}

void SecretClipboard::ClearIfOurs()
{
    for (QClipboard::Mode mode : ModesInUse()) {
        // Ownership also catches text that was selected or copied here without being a secret,
        // which the digest cannot recognise.
        if (HoldsOurSecret(mode) || OwnsMode(mode))
            QGuiApplication::clipboard()->clear(mode);
    }
    m_digest.clear();
    m_clearTimer->Stop();
}
