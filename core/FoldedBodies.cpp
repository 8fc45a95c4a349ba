// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FoldedBodies.h"

#include "crypto/WipeBytes.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Caches the text of bodies under keys cut from their cipher texts. A lookup fills slot 0 with the
// unfolded text once, and every other folding is made from that slot, so a second way of folding
// calls `plainText` no more. Bodies are removed through WipeBody, which overwrites each text
// before its slot is emptied.
constexpr std::size_t kBlockHexDigits = 32; // one cipher block of 16 bytes

} // namespace

BodyKey BodyKey::Of(std::string_view bodyCipher)
{
    // For 20 digits the start is 20 - 20 = 0 and all are kept; 20 - 32 would wrap around.
    return {bodyCipher.size(),
            std::string(bodyCipher.substr(bodyCipher.size() - std::min(bodyCipher.size(), kBlockHexDigits)))};
}

std::size_t FoldedBodies::FoldingIndex(Folding folding)
{
    return (folding.caseAndWidth ? 1 : 0) + (folding.accents ? 2 : 0);
}

// The reference survives later lookups, as the map never moves its elements, but not the wiping of
// that body.
const FoldedText& FoldedBodies::Of(const BodyKey& key, Folding folding, const std::function<QString()>& plainText)
{
    Foldings& foldings = m_bodies[key];
    std::optional<FoldedText>& asItIs = foldings[0];
    if (!asItIs)
        asItIs.emplace(plainText());
    std::optional<FoldedText>& folded = foldings[FoldingIndex(folding)];
    if (!folded)
        folded.emplace(asItIs->Text(), folding);
    return *folded;
}

void FoldedBodies::KeepOnly(const std::vector<BodyKey>& keys)
{
    const std::unordered_set<BodyKey, BodyKeyHash> kept(keys.begin(), keys.end());
    for (auto body = m_bodies.begin(); body != m_bodies.end();) {
        if (kept.contains(body->first)) {
            ++body;
            continue;
        }
        WipeBody(body->second);
        body = m_bodies.erase(body);
    }
}

void FoldedBodies::Wipe()
{
    for (auto& [key, foldings] : m_bodies)
        WipeBody(foldings);
    m_bodies.clear();
}

void FoldedBodies::WipeBody(Foldings& foldings)
{
    for (std::optional<FoldedText>& folded : foldings) {
        if (!folded)
            continue;
        QString text = folded->TakeText();
        WipeText(text);
        folded.reset();
    }
}
