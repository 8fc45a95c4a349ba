// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/MessageBox.h"

#include "ui/platform/DialogScript.h"
#include "ui/platform/FocusReturn.h"
#include "ui/platform/ScriptedAnswers.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

using Handler = std::function<void(QMessageBox&)>;

// Yes/No/Cancel questions and Choose questions draw on separate queues, so an answer queued for
// one kind is never taken by the other.
ScriptedAnswers<Handler> g_answers("message box");
ScriptedAnswers<int> g_choices("choice question");
// Filled in scripted and normal mode alike, before the box opens, and emptied only by
// takeShownTexts().
QStringList g_shownTexts;
QString g_caption;

QString Caption() { return g_caption.isEmpty() ? QCoreApplication::applicationName() : g_caption; }

// A question whose answers are all deliberate: Qt would otherwise take
// Escape and the close button for "No".
class QuestionWithoutEscape : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Accepting the event without passing it on keeps QMessageBox from seeing Escape; other
        // keys, Enter among them, keep their usual effect.
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // An ignored close event leaves the box open, so a button has to be chosen.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

QMessageBox::StandardButton ButtonOf(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Answer::Yes: return QMessageBox::Yes;
    case MessageBox::Answer::No: return QMessageBox::No;
    case MessageBox::Answer::Cancel: return QMessageBox::Cancel;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::NoButton;
}

MessageBox::Answer AnswerOf(int button)
{
    if (button == QMessageBox::Yes)
        return MessageBox::Answer::Yes;
    // Whatever is neither Yes nor No counts as Cancel, so an unexpected result never passes for
    // consent.
    return button == QMessageBox::No ? MessageBox::Answer::No : MessageBox::Answer::Cancel;
}

Handler Click(QMessageBox::StandardButton answer)
{
    return [answer](QMessageBox& box) {
        // The box has no such button when the answer does not fit the question. A queued Cancel
        // for a Yes/No question clicks nothing here, and ScriptBox then closes the box with No.
        if (QAbstractButton* button = box.button(answer))
            button->click();
    };
}

// In scripted mode the queued handler works the box as soon as it runs its
// loop; a question without one is noted and cancelled (or answered No).
// Whatever the handler left open is closed the same way.
void ScriptBox(QMessageBox& box, QMessageBox::StandardButton cancelling)
{
    // A box with a single button, as Tell shows, is just clicked away: it takes nothing from the
    // queue, and a queued answer waits for the next question.
    const bool isQuestion = box.buttons().size() > 1;
    const Handler handler =
        isQuestion ? g_answers.Next("question: " + box.text(), Click(cancelling)) : Click(cancelling);
    // A zero timer fires only once exec() runs its event loop, so the handler meets a visible box.
    // The box is captured by reference, which holds because Run keeps it alive until exec()
    // returns; as the timer's context it also cancels the call if destroyed first.
    QTimer::singleShot(0, &box, [&box, handler, cancelling] {
        handler(box);
        // A handler that clicked a button has already hidden the box, and a second click must not
        // follow.
        if (box.isVisible())
            Click(cancelling)(box);
    });
}

struct BoxKind {
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton cancelling; // the script's fallback; also Escape's, unless escapable is false
    bool escapable;
};

int Run(QWidget* parent, const QString& text, const BoxKind& kind)
{
    g_shownTexts.append(text);
    // Declared before the box and therefore destroyed after it, so focus is dealt with once the
    // box is gone.
    const FocusReturn focusReturn(parent);
    std::unique_ptr<QMessageBox> box;
    if (kind.escapable)
        box = std::make_unique<QMessageBox>(kind.icon, Caption(), text, kind.buttons, parent);
    else
        box = std::make_unique<QuestionWithoutEscape>(kind.icon, Caption(), text, kind.buttons, parent);
    box->setDefaultButton(kind.defaultButton);
    if (kind.escapable)
        box->setEscapeButton(kind.cancelling);
    // Must come before exec(), which blocks until the box is closed.
    if (DialogScript::isScripted())
        ScriptBox(*box, kind.cancelling);
    return box->exec();
}

} // namespace

MessageBox::Answer MessageBox::Ask(QWidget* parent, const QString& text, Answer defaultAnswer)
{
    // No is only the script's fallback here: with escapable false it is not set as the escape
    // button. The default answer decides just which button Enter presses.
    return AnswerOf(Run(
        parent, text,
        {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, ButtonOf(defaultAnswer), QMessageBox::No, false}));
}

MessageBox::Answer MessageBox::AskOrCancel(QWidget* parent, const QString& text)
{
    return AnswerOf(Run(parent, text,
                        {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                         QMessageBox::Yes, QMessageBox::Cancel, true}));
}

void MessageBox::Tell(QWidget* parent, const QString& text)
{
    // The one button is default, escape and fallback at once, so the result tells nothing and is
    // dropped.
    Run(parent, text, {QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, true});
}

void MessageBox::SetCaption(const QString& caption) { g_caption = caption; }

// The answer is stored as a handler that clicks the matching button, so it shares one queue, and
// one order, with the handlers from setNextHandler.
void MessageBox::setNextAnswer(Answer answer) { g_answers.Queue(Click(ButtonOf(answer))); }

void MessageBox::setNextHandler(std::function<void(QMessageBox&)> handler) { g_answers.Queue(std::move(handler)); }

int MessageBox::Choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
                       int cancelIndex)
{
    g_shownTexts.append(text);
    const FocusReturn focusReturn(parent);
    QMessageBox box(QMessageBox::Question, Caption(), text, QMessageBox::NoButton, parent);
    QList<QPushButton*> added;
    for (const QString& label : buttons) {
        // Buttons with their own labels have no standard value to return, so the list keeps their
        // pointers in the caller's order for finding the chosen index later.
        added.append(box.addButton(label, QMessageBox::ActionRole));
        added.back()->setAccessibleName(label);
    }
    // value() gives null for an index outside the list, where at() would require a valid one.
    box.setDefaultButton(added.value(defaultIndex));
    box.setEscapeButton(added.value(cancelIndex));
    if (DialogScript::isScripted()) {
        // With no choice queued, the question is noted as unexpected and answered with
        // cancelIndex.
        const int answer = g_choices.Next("question: " + text, cancelIndex);
        QTimer::singleShot(0, &box, [button = added.value(answer)] { button->click(); });
    }
    box.exec();
    // The clicked button's position is the answer: the second of three gives 1. If no listed
    // button was clicked, indexOf gives -1 and cancelIndex is returned instead.
    const int chosen = static_cast<int>(added.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    return chosen < 0 ? cancelIndex : chosen;
}

void MessageBox::setNextChoice(int index) { g_choices.Queue(index); }

QStringList MessageBox::takeShownTexts()
{
    QStringList taken;
    // Swapping with an empty list hands over the texts and clears the global list in one step.
    taken.swap(g_shownTexts);
    return taken;
}
