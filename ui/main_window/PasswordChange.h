#pragma once

class VOLRA_NOTEBOOK_MAIN_WINDOW;

// The "Password Setting" command: gives the open notebook its first password
// (setting dialog) or replaces its password (renewal dialog), re-enciphers
// every live article under the new password and reloads the index under it.
// A change that fails is reported, and the notebook stays readable under the
// password it had; the window then reads it under that password. Nothing
// happens while no notebook is open, or when a dialog is cancelled.
void RunPasswordSetting(VOLRA_NOTEBOOK_MAIN_WINDOW& window);
