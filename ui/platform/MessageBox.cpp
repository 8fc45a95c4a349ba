#include "ui/platform/MessageBox.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/ScriptedAnswers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

ScriptedAnswers<QMessageBox::StandardButton> g_answers("message box");
QStringList g_shownTexts;

// In scripted mode the queued answer (or, without one, the cancelling
// button) is clicked as soon as the box runs its loop.
void ClickScriptedButton(QMessageBox& box, QMessageBox::StandardButton fallback)
{
    const bool isQuestion = box.buttons().size() > 1;
    const QMessageBox::StandardButton answer =
        isQuestion ? g_answers.Next("question: " + box.text(), fallback) : fallback;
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

void MessageBox::setNextAnswer(Answer answer)
{
    g_answers.Queue(answer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
}

QStringList MessageBox::takeShownTexts()
{
    QStringList taken;
    taken.swap(g_shownTexts);
    return taken;
}
