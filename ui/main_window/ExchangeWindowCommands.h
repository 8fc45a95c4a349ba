// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class VOLRA_NOTEBOOK_MAIN_WINDOW;

// "Export…" and "Import…" of the TOOLS menu, on the window's open notebook.
// Long runs show a busy cursor and, past two seconds, a progress dialog that
// can stop them; every failure is told in one message.
class ExchangeWindowCommands {
public:
    static void Export(VOLRA_NOTEBOOK_MAIN_WINDOW& window);
    static void Import(VOLRA_NOTEBOOK_MAIN_WINDOW& window);
};
