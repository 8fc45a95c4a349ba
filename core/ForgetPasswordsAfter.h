// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/NOTEBOOK_CORE.h"

// A core of the program's own files (the recovery journal, the personal
// dictionaries) holds no password or key past one operation.
class ForgetPasswordsAfter {
public:
    explicit ForgetPasswordsAfter(NOTEBOOK_CORE& core) : m_core(core) {}
    ~ForgetPasswordsAfter() { m_core.ForgetPasswords(); }
    ForgetPasswordsAfter(const ForgetPasswordsAfter&) = delete;
    ForgetPasswordsAfter& operator=(const ForgetPasswordsAfter&) = delete;

private:
    NOTEBOOK_CORE& m_core;
};
