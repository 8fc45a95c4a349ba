// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QTextEdit;
class SearchOptionBoxes;
class TextPattern;

// FORMAT > "Replace…": replaces in the article's body, beside it (the
// dialog does not block the window). "Replace" replaces the selected match
// and selects the next, "Replace All" replaces every match as one undo step;
// the line below says what happened. The options are those of the search
// and are remembered with it; an expression that cannot be used is said, not run.
class BodyReplaceDialog : public QDialog {
    Q_OBJECT

public:
    BodyReplaceDialog(QTextEdit& body, QWidget* parent);

    // Shows the dialog with `word` (the body's selection) to find, when there is one.
    void ShowFor(const QString& word);

private:
    void ReplaceOne();
    void ReplaceAll();
    // The pattern typed, or none (said in the dialog) when it cannot be used.
    std::optional<TextPattern> TypedPattern();
    void Tell(const QString& outcome);

    QTextEdit* m_body;
    QLineEdit* m_findEdit;
    QLineEdit* m_replacementEdit;
    SearchOptionBoxes* m_optionBoxes;
    QLabel* m_problemLabel;
    QLabel* m_outcomeLabel;
};
