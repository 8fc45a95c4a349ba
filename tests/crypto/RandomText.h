// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

// Reproducible random input for the differential tests.
class RandomText {
public:
    // The engine's sequence is fixed by the standard, but the distributions are not, so a seed
    // repeats its texts only with the same standard library.
    explicit RandomText(unsigned seed) : m_engine(seed) {}

    // Any byte values at all.
    std::string Bytes(std::size_t size)
    {
        std::uniform_int_distribution<int> byte(0, 255);
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(byte(m_engine));
        return bytes;
    }

    // The alphabet must not be empty, as its size less 1 would wrap around. A character listed
    // twice is drawn twice as often.
    std::string From(std::string_view alphabet, std::size_t size)
    {
        std::uniform_int_distribution<std::size_t> index(0, alphabet.size() - 1);
        std::string text(size, '\0');
        for (char& c : text)
            c = alphabet[index(m_engine)];
        return text;
    }

    // From 0 to bound - 1; bound must be at least 1.
    std::size_t Below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};
