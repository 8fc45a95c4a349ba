// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class NOTEBOOK_CORE;
class QWidget;

// The window caption names the open notebook and, when it has no password
// (anyone who has the program can read it), says so.
void ShowPasswordStateInCaption(QWidget& window, const NOTEBOOK_CORE& core);
