// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QDialogButtonBox;

// The OK and Cancel buttons of our own dialogs, named for tests ("okButton",
// "cancelButton") and for screen readers, wired to accept and reject.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);
