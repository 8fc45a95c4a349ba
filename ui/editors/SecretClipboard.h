// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>

class ClockTimer;

// "Copy as Secret": text put on the clipboard marked for clipboard managers
// not to keep (x-kde-passwordManagerHint: secret) and taken off again after
// a while (preference), on lock and on exit - each time only while the
// clipboard still holds text from this program, never what another program
// put there since. Only a digest of the copied text is kept here.
class SecretClipboard : public QObject {
    Q_OBJECT

public:
    explicit SecretClipboard(QObject* parent = nullptr);
    ~SecretClipboard() override;

    void Copy(const QString& text);
    // Empties the clipboard if it holds text copied as secret, or anything
    // this program put there (where the platform says whose it is).
    void ClearIfOurs();

    static const char* const kSecretHintFormat; // "x-kde-passwordManagerHint"

private:
    void ClearSecretIfStillThere();
    bool HoldsOurSecret() const;

    QByteArray m_digest;
    ClockTimer* m_clearTimer;
};
