// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QRadioButton;

// Asks what to import into the open notebook: one file (text, Markdown,
// HTML, RTF or a CherryTree document) or a whole folder of such files.
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    explicit ImportDialog(QWidget* parent = nullptr);

    bool Folder() const;

private:
    QRadioButton* m_file;
    QRadioButton* m_folder;
};
