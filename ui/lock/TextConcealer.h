// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// With the preference "hide the text when the window loses focus" on, the
// index and both editors are blurred past reading while another window is
// active (screen sharing, someone looking over the shoulder).
class TextConcealer : public QObject {
    Q_OBJECT

public:
    TextConcealer(QWidget& window, const QList<QWidget*>& concealed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Conceal(bool concealed);

    QWidget& m_window;
    QList<QPointer<QWidget>> m_concealed;
};
