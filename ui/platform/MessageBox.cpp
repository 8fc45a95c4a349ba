#include "ui/platform/MessageBox.h"

#include "ui/platform/DialogScript.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QTimer>

namespace {

QQueue<QMessageBox::StandardButton> g_answers;
QQueue<int> g_choices;
QStringList g_shownTexts;

// In scripted mode the queued answer (or, without one, the cancelling
// button) is clicked as soon as the box runs its loop.
void ClickScriptedButton(QMessageBox& box, QMessageBox::StandardButton fallback)
{
    QMessageBox::StandardButton answer = fallback;
    const bool isQuestion = box.buttons().size() > 1;
    if (isQuestion && g_answers.isEmpty())
        DialogScript::noteUnexpected("question: " + box.text());
    else if (isQuestion)
        answer = g_answers.dequeue();
    QTimer::singleShot(0, &box, [&box, answer] {
        if (QAbstractButton* button = box.button(answer))
            button->click();
        else
            box.reject();
    });
}

QMessageBox::StandardButton Run(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton cancelling)
{
    g_shownTexts.append(text);
    QMessageBox box(icon, QCoreApplication::applicationName(), text, buttons, parent);
    box.setEscapeButton(cancelling);
    if (DialogScript::isScripted())
        ClickScriptedButton(box, cancelling);
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
}

} // namespace

MessageBox::Answer MessageBox::Ask(QWidget* parent, const QString& text)
{
    const auto button = Run(parent, text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No);
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void MessageBox::Tell(QWidget* parent, const QString& text)
{
    Run(parent, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
}

int MessageBox::Choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
                       int cancelIndex)
{
    g_shownTexts.append(text);
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text, QMessageBox::NoButton, parent);
    QList<QPushButton*> added;
    for (const QString& label : buttons) {
        added.append(box.addButton(label, QMessageBox::ActionRole));
        added.back()->setAccessibleName(label);
    }
    box.setDefaultButton(added.value(defaultIndex));
    box.setEscapeButton(added.value(cancelIndex));
    if (DialogScript::isScripted()) {
        int answer = cancelIndex;
        if (g_choices.isEmpty())
            DialogScript::noteUnexpected("question: " + text);
        else
            answer = g_choices.dequeue();
        QTimer::singleShot(0, &box, [button = added.value(answer)] { button->click(); });
    }
    box.exec();
    const int chosen = static_cast<int>(added.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    return chosen < 0 ? cancelIndex : chosen;
}

void MessageBox::setNextChoice(int index) { g_choices.enqueue(index); }

void MessageBox::setNextAnswer(Answer answer)
{
    g_answers.enqueue(answer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
}

QStringList MessageBox::takeShownTexts()
{
    QStringList taken;
    taken.swap(g_shownTexts);
    return taken;
}
