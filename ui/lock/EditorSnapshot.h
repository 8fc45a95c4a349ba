// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class VOLRA_NOTEBOOK_MAIN_WINDOW;

// The unsaved state of the window's article view as bytes: both editors'
// text and formatting (as the stored RTF form), their cursors and scroll
// positions, the changed flag, the selected index row and the search state.
namespace EditorSnapshot {

QByteArray Capture(const VOLRA_NOTEBOOK_MAIN_WINDOW& window);
// Puts a captured state back; the index must already be listed.
void Restore(VOLRA_NOTEBOOK_MAIN_WINDOW& window, const QByteArray& state);

} // namespace EditorSnapshot
