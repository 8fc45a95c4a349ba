// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/FoldedText.h"

#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What tells a body apart without deciphering it: the length of its cipher
// text and its last block. Under one password equal bodies have equal cipher
// texts, and the chaining makes the last block depend on every byte of the
// body, so a changed body has another key.
struct BodyKey {
    std::size_t length = 0;
    std::string lastBlock;

    static BodyKey Of(std::string_view bodyCipher);
    bool operator==(const BodyKey&) const = default;
};

struct BodyKeyHash {
    std::size_t operator()(const BodyKey& key) const { return std::hash<std::string>()(key.lastBlock) ^ key.length; }
};

// The plain text of the bodies a search has read, folded as it searched
// them (one FoldedText per way of folding, with its offset map), kept in
// memory only, so that searching a kept notebook again deciphers and reads
// nothing. Every text is overwritten before its memory goes back.
class FoldedBodies {
public:
    FoldedBodies() = default;
    ~FoldedBodies() { Wipe(); }
    FoldedBodies(const FoldedBodies&) = delete;
    FoldedBodies& operator=(const FoldedBodies&) = delete;

    // The body's plain text folded as `folding` folds; `plainText` gives the
    // plain text the first time the body is asked for.
    const FoldedText& Of(const BodyKey& key, Folding folding, const std::function<QString()>& plainText);
    // Wipes the bodies of every key not among `keys` (bodies changed or gone).
    void KeepOnly(const std::vector<BodyKey>& keys);
    void Wipe();
    std::size_t Size() const { return m_bodies.size(); }

private:
    // The plain text as it is, then its foldings, by FoldingIndex.
    using Foldings = std::array<std::optional<FoldedText>, 4>;

    static std::size_t FoldingIndex(Folding folding);
    static void WipeBody(Foldings& foldings);

    std::unordered_map<BodyKey, Foldings, BodyKeyHash> m_bodies;
};
