// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editors/SecretClipboard.h"

#include "core/PreferenceList.h"
#include "core/Preferences.h"
#include "ui/platform/ClockTimer.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMimeData>

const char* const SecretClipboard::kSecretHintFormat = "x-kde-passwordManagerHint";

namespace {

QByteArray DigestOf(const QString& text) { return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256); }

} // namespace

SecretClipboard::SecretClipboard(QObject* parent) : QObject(parent), m_clearTimer(new ClockTimer(this))
{
    connect(m_clearTimer, &ClockTimer::Timeout, this, &SecretClipboard::ClearSecretIfStillThere);
}

SecretClipboard::~SecretClipboard() { ClearIfOurs(); }

void SecretClipboard::Copy(const QString& text)
{
    if (text.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QString::fromLatin1(kSecretHintFormat), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data);
    m_digest = DigestOf(text);
    m_clearTimer->Start(std::chrono::seconds(Preferences::Integer(PreferenceList::kSecretClipboardSeconds)));
}

bool SecretClipboard::HoldsOurSecret() const
{
    return !m_digest.isEmpty() && DigestOf(QGuiApplication::clipboard()->text()) == m_digest;
}

void SecretClipboard::ClearSecretIfStillThere()
{
    if (HoldsOurSecret())
        QGuiApplication::clipboard()->clear();
    m_digest.clear();
}

void SecretClipboard::ClearIfOurs()
{
    if (HoldsOurSecret() || QGuiApplication::clipboard()->ownsClipboard())
        QGuiApplication::clipboard()->clear();
    m_digest.clear();
    m_clearTimer->Stop();
}
