// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// One iconv conversion, closed when it goes: the one place the program
// speaks to iconv, for the code pages of notebooks and of RTF bodies alike.
class IconvConverter {
public:
    // Not open when iconv knows either name not.
    IconvConverter(const char* to, const char* from);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }

    enum class Stop {
        Done,       // all of the input converted, and what a stateful code page held back written
        OutputFull, // the output has no room for the next character
        Invalid,    // the input goes on with bytes that form no character, or an incomplete one
    };
    // Converts from the front of `input` into the front of `output`, taking
    // both forward past what was read and written. Needs an open converter.
    Stop Convert(std::string_view& input, std::span<char>& output);
    // Back to the initial shift state, for a conversion of new text.
    void Reset();

private:
    void* m_handle = nullptr;
};
