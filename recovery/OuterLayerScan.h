// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/ChainedBlockDecipher.h"
#include "recovery/HexDigitStream.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PasswordKey;

// A stretch of a notebook's deciphered document text that is certainly as it
// was written: every block in it deciphered from two cipher blocks that are
// shown intact.
struct PlainRun {
    std::string text;
    std::size_t fileOffset = 0; // where its first cipher block lies in the file
};

// Reads the outer layer of a possibly damaged notebook block by block.
//
// A notebook's document text uses a small alphabet: element names of capital
// letters and digits, "<", ">", "/", white space and uppercase hexadecimal.
// Sixteen random bytes all fall in it with odds of about 4e-13, so a block
// that deciphers into the alphabet has an intact cipher block. Its text is
// also right only when the cipher block before it is intact, which shows when
// that block deciphers mostly into the alphabet. Where a block does not
// decipher, the scan looks for the next one that does at every hexadecimal
// digit, which finds the blocks again after digits were lost or inserted.
class OuterLayerScan {
public:
    // `fileKey` is the key of the outer layer.
    OuterLayerScan(std::string_view fileBytes, const PasswordKey& fileKey);

    const std::vector<PlainRun>& Runs() const { return m_runs; }
    // File offset of the first block that did not decipher, or of where the
    // text ends early; none when every block read and the padding ends it.
    std::optional<std::size_t> FirstBadOffset() const { return m_firstBad; }

private:
    enum class BlockKind { Garbled, Text, Final };

    BlockKind Classify(std::size_t position, std::string& plain) const;
    bool MostlyText(std::size_t position) const;
    void Decipher(std::size_t position, std::uint8_t* plain) const;
    // The next position from `from` on where a block deciphers; the end when none.
    std::size_t Resynchronise(std::size_t from) const;
    void MarkBad(std::size_t position);
    void Scan();

    HexDigitStream m_stream;
    ChainedBlockDecipher m_decipher;
    std::vector<PlainRun> m_runs;
    std::optional<std::size_t> m_firstBad;
};
