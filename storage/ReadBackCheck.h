// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Judges a new file by its bytes as read back from the disk. They come piece
// by piece, in order, so that no file is held whole in memory for the check.
class ReadBackCheck {
public:
    virtual ~ReadBackCheck() = default;
    virtual void Take(std::string_view piece) = 0;
    // After the last piece: whether the bytes were what was meant to be written.
    virtual bool Holds() = 0;
};
