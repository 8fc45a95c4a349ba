// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/OuterLayerScan.h"

#include "crypto/PasswordKey.h"

#include <array>

namespace {

constexpr std::size_t kBlockBytes = ChainedBlockDecipher::kBlockSize;
constexpr std::size_t kBlockDigits = 2 * kBlockBytes;
// A block whose predecessor was damaged still deciphers mostly into the
// alphabet when it is intact itself; a damaged one reaches this with odds of
// about 4e-7.
constexpr std::size_t kMostlyTextBytes = 12;

using Block = std::array<std::uint8_t, kBlockBytes>;

bool InAlphabet(std::uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '<' || c == '>' || c == '/' || c == '_' || c == '\n'
        || c == '\t' || c == '\r' || c == ' ';
}

std::size_t TextBytes(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i)
        count += InAlphabet(bytes[i]) ? 1 : 0;
    return count;
}

// Length of valid PKCS #7 padding at the end of the block, else 0.
std::size_t PaddingSize(const Block& plain)
{
    const std::size_t size = plain.back();
    if (size == 0 || size > kBlockBytes)
        return 0;
    for (std::size_t i = kBlockBytes - size; i < kBlockBytes; ++i) {
        if (plain[i] != size)
            return 0;
    }
    return size;
}

} // namespace

OuterLayerScan::OuterLayerScan(std::string_view fileBytes, const PasswordKey& fileKey)
    : m_stream(fileBytes), m_decipher(fileKey.BlockDecipher())
{
    Scan();
}

void OuterLayerScan::Decipher(std::size_t position, std::uint8_t* plain) const
{
    Block cipher, previous;
    m_stream.Read(position, cipher.data(), kBlockBytes);
    if (position < kBlockDigits) { // no whole block before it: the file's first block, or a guess near it
        m_decipher.Decipher(nullptr, cipher.data(), plain);
        return;
    }
    m_stream.Read(position - kBlockDigits, previous.data(), kBlockBytes);
    m_decipher.Decipher(previous.data(), cipher.data(), plain);
}

OuterLayerScan::BlockKind OuterLayerScan::Classify(std::size_t position, std::string& plain) const
{
    Block block;
    Decipher(position, block.data());
    std::size_t textSize = kBlockBytes;
    BlockKind kind = BlockKind::Text;
    if (const std::size_t padding = PaddingSize(block)) {
        textSize -= padding;
        kind = BlockKind::Final;
    }
    if (TextBytes(block.data(), textSize) != textSize)
        return BlockKind::Garbled;
    plain.assign(reinterpret_cast<const char*>(block.data()), textSize);
    return kind;
}

bool OuterLayerScan::MostlyText(std::size_t position) const
{
    Block block;
    Decipher(position, block.data());
    return TextBytes(block.data(), kBlockBytes) >= kMostlyTextBytes;
}

std::size_t OuterLayerScan::Resynchronise(std::size_t from) const
{
    std::string plain;
    for (std::size_t position = std::max(from, kBlockDigits); position + kBlockDigits <= m_stream.size(); ++position) {
        if (Classify(position, plain) != BlockKind::Garbled)
            return position;
    }
    return m_stream.size();
}

void OuterLayerScan::MarkBad(std::size_t position)
{
    if (!m_firstBad)
        m_firstBad = m_stream.FileOffset(position);
}

void OuterLayerScan::Scan()
{
    std::string plain;
    bool chained = false; // the block before this one deciphered: this one's text is right
    std::size_t position = 0;
    while (position + kBlockDigits <= m_stream.size()) {
        const BlockKind kind = Classify(position, plain);
        if (kind == BlockKind::Garbled) {
            MarkBad(position);
            chained = false;
            position = Resynchronise(position + 1);
            continue;
        }
        if (!chained) {
            m_runs.push_back({{}, m_stream.FileOffset(position)});
            if (position > 0 && (position < kBlockDigits || !MostlyText(position - kBlockDigits)))
                plain.clear(); // the block before may be damaged: this text is not certain
        }
        m_runs.back().text += plain;
        chained = true;
        position += kBlockDigits;
        if (kind == BlockKind::Final) {
            if (position != m_stream.size())
                MarkBad(position); // bytes after the end
            return;
        }
    }
    MarkBad(position); // the text ends early
}
