#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Every message box of the program goes through here, captioned with the
// application's name. Tests queue answers in advance; the box is still a
// real QMessageBox whose button is clicked for them.
class MessageBox {
public:
    enum class Answer { Yes, No };

    // A Yes/No question.
    static Answer Ask(QWidget* parent, const QString& text);
    // A statement with an OK button only.
    static void Tell(QWidget* parent, const QString& text);
    // A question with buttons of its own, `defaultIndex` the default one and
    // `cancelIndex` the one Escape stands for; the index of the button chosen.
    static int Choose(QWidget* parent, const QString& text, const QStringList& buttons, int defaultIndex,
                      int cancelIndex);

    // ---- test hooks ----
    static void setNextAnswer(Answer answer);
    // The index of the button the next Choose question is answered with.
    static void setNextChoice(int index);
    // Every text shown since the last call, in order; clears the list.
    static QStringList takeShownTexts();
};
