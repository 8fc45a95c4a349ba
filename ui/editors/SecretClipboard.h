// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QObject>

class ClockTimer;

// "Copy as Secret": text put on the clipboard marked for clipboard managers
// not to keep (x-kde-passwordManagerHint: secret) and taken off again after
// a while (preference), on lock and on exit - each time only while the
// clipboard still holds text from this program, never what another program
// put there since. The same goes for the X11 primary selection, which every
// selection in the editors fills and any X client can read: it holds
// the secret marked as well, and whatever of ours it holds leaves with the
// lock and the exit. Only a digest of the copied text is kept here.
class SecretClipboard : public QObject {
    Q_OBJECT

public:
    explicit SecretClipboard(QObject* parent = nullptr);
    ~SecretClipboard() override;

    void Copy(const QString& text);
    // Empties the clipboard and the primary selection where they hold text
    // copied as secret, or anything this program put there (where the
    // platform says whose it is).
    void ClearIfOurs();

    static const char* const kSecretHintFormat; // "x-kde-passwordManagerHint"

private:
    void ClearSecretIfStillThere();
    bool HoldsOurSecret(QClipboard::Mode mode) const;

    QByteArray m_digest;
    ClockTimer* m_clearTimer;
};
