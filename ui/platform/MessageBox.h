// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMessageBox;
class QWidget;

// Every message box of the program goes through here, captioned with the
// product's name (SetCaption; the application's name until then). Tests queue answers in advance; the box is still a
// real QMessageBox whose button is clicked for them. When a box closes, the
// keyboard focus goes back where it was.
class MessageBox {
public:
    enum class Answer { Yes, No, Cancel };

    // A Yes/No question. Escape and the title bar's close button answer
    // nothing: a question without Cancel cannot be answered by accident.
    // Enter chooses the default answer.
    static Answer Ask(QWidget* parent, const QString& text, Answer defaultAnswer = Answer::Yes);
    // A Yes/No/Cancel question; Escape and the close button choose Cancel.
    static Answer AskOrCancel(QWidget* parent, const QString& text);
    // A statement with an OK button only.
    static void Tell(QWidget* parent, const QString& text);
    // A question with buttons of its own, `defaultIndex` the default one and
    // `cancelIndex` the one Escape stands for; the index of the button chosen.
    static int Choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
                      int cancelIndex);

    // The caption of every box from now on.
    static void SetCaption(const QString& caption);

    // ---- test hooks ----
    static void setNextAnswer(Answer answer);
    // Works the next box (keys, clicks) once its loop runs; in place of an answer.
    static void setNextHandler(std::function<void(QMessageBox&)> handler);
    // The index of the button the next Choose question is answered with.
    static void setNextChoice(int index);
    // Every text shown since the last call, in order; clears the list.
    static QStringList takeShownTexts();
};
