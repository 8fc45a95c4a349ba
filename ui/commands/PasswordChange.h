// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
// one. Leaves the session under the password the notebook is under
// afterwards; the window then reads the notebook under it.
PasswordChangeOutcome RunPasswordSetting(NotebookSession& session, QWidget* parent);
