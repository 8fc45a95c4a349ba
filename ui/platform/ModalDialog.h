// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QDialog;

// Runs the program's own modal dialogs (password dialogs, search dialog).
// A test queues a filler that works the real dialog's widgets (type, click
// OK) once its loop runs. When the dialog closes, the keyboard focus goes back
// where it was.
class ModalDialog {
public:
    using Filler = std::function<void(QDialog&)>;

    // QDialog::exec(), with the next queued filler applied in scripted mode.
    static int Run(QDialog& dialog);

    // ---- test hook ----
    static void setNextFiller(Filler filler);
};
