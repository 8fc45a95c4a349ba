// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class NotebookSession;
class QWidget;

// What the "Password Setting" command did to the notebook.
enum class PasswordChangeOutcome {
    Cancelled,       // a dialog was cancelled: nothing changed
    Changed,         // the notebook is under the new password
    KeptOldPassword, // the change failed and was reported; the notebook is under its old password
};

// The "Password Setting" command's dialogs and re-enciphering: gives the
// session's open notebook its first password (setting dialog) or replaces its
// password (renewal dialog), re-enciphering every live article under the new
// one, on the session's writer. Leaves the session under the password the
// notebook is under afterwards and then tells `ended` (at once when nothing
// was to be re-enciphered); the window then reads the notebook under it.
void RunPasswordSetting(NotebookSession& session, QWidget* parent,
                        const std::function<void(PasswordChangeOutcome)>& ended);
