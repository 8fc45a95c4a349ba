// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps the secrets of a running program out of places where other programs
// or later readers could find them: no core dump is written when the program
// crashes, and other processes of the same user may not attach a debugger or
// read its memory through /proc. Both programs call it first thing in main().
// Best effort: what the system refuses is left as it is, silently.
void HardenProcess();
