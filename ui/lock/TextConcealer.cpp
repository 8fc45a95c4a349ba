// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lock/TextConcealer.h"

#include "core/PreferenceList.h"
#include "core/Preferences.h"

#include <QEvent>
#include <QGraphicsBlurEffect>
#include <QWidget>

namespace {

// Twice the height of the editors' letters: not a word stays legible.
constexpr qreal kBlurRadius = 32;

} // namespace

TextConcealer::TextConcealer(QWidget& window, const QList<QWidget*>& concealed) : QObject(&window), m_window(window)
{
    // Held as QPointer, so a widget deleted earlier reads as null in Conceal and is skipped.
    for (QWidget* widget : concealed)
        m_concealed.append(widget);
    window.installEventFilter(this);
}

bool TextConcealer::eventFilter(QObject* watched, QEvent* event)
{
    // Comes both when the window gains and when it loses activation. The preference is read each
    // time, and an active window is shown clear whatever it says.
    if (watched == &m_window && event->type() == QEvent::ActivationChange)
        Conceal(!m_window.isActiveWindow() && Preferences::Flag(PreferenceList::kConcealWhenInactive));
    return QObject::eventFilter(watched, event);
}

void TextConcealer::Conceal(bool concealed)
{
    for (QWidget* widget : m_concealed) {
        if (!widget)
            continue;
        if (!concealed) {
            // Taking the effect off also deletes it.
            widget->setGraphicsEffect(nullptr);
            continue;
        }
        // The widget owns its effect and drops the former one, so concealing twice does not pile
        // up blurs.
        auto* blur = new QGraphicsBlurEffect(widget);
        blur->setBlurRadius(kBlurRadius);
        blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
        widget->setGraphicsEffect(blur);
    }
}
