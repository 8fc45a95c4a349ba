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

    // ---- test hooks ----
    static void setNextAnswer(Answer answer);
    // Every text shown since the last call, in order; clears the list.
    static QStringList takeShownTexts();
};
