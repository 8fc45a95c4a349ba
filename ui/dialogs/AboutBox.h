// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class NOTEBOOK_CORE;
class QWidget;

// The ABOUT command: the product's name and version, its licence, where its
// source is, and the libraries it runs with, in a box that needs no browser.
// Its "Web page" button opens the maker's About page; where no program can
// open it, the opener shows the address instead.
namespace AboutBox {

QString Text(const NOTEBOOK_CORE& core);
void Show(QWidget* parent, const NOTEBOOK_CORE& core);

} // namespace AboutBox
