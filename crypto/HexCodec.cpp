// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/HexCodec.h"

#include "crypto/HexVector.h"

#include <algorithm>
#include <array>

namespace {

using DigitPair = std::array<char, 2>;

constexpr std::array<DigitPair, 256> MakeDigitPairs()
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<DigitPair, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte)
        pairs[byte] = {digits[byte >> 4], digits[byte & 0x0F]};
    return pairs;
}

// Value of each byte as a hexadecimal digit of either case; -1 for all others.
constexpr std::array<std::int8_t, 256> MakeDigitValues()
{
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit)
        values['0' + digit] = static_cast<std::int8_t>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['A' + digit] = static_cast<std::int8_t>(10 + digit);
        values['a' + digit] = static_cast<std::int8_t>(10 + digit);
    }
    return values;
}

constexpr std::array<DigitPair, 256> DigitPairs = MakeDigitPairs();
constexpr std::array<std::int8_t, 256> DigitValues = MakeDigitValues();

// Value of every two-character pair read as one 16-bit index (first character
// high): the byte the two digits make, or -1 when either is not a digit. One
// look-up per byte out instead of two, and one test instead of two.
using PairValues = std::array<std::int16_t, 1 << 16>;

PairValues MakePairValues()
{
    PairValues values{};
    for (std::size_t pair = 0; pair < values.size(); ++pair) {
        const int high = DigitValues[pair >> 8];
        const int low = DigitValues[pair & 0xFF];
        values[pair] = static_cast<std::int16_t>((high | low) < 0 ? -1 : high << 4 | low);
    }
    return values;
}

const PairValues& PairValueTable()
{
    static const PairValues values = MakePairValues();
    return values;
}

int DigitValue(char c) { return DigitValues[static_cast<std::uint8_t>(c)]; }

int PairValue(const PairValues& values, const char* pair)
{
    return values[static_cast<std::size_t>(static_cast<std::uint8_t>(pair[0])) << 8
                  | static_cast<std::uint8_t>(pair[1])];
}

// Value of the next digit at or after in, which is left behind it; -1 when
// only non-digits remain.
int NextDigit(const char*& in, const char* end)
{
    while (in != end) {
        const int value = DigitValue(*in++);
        if (value >= 0)
            return value;
    }
    return -1;
}

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kVectorsBuilt = true;
#else
constexpr bool kVectorsBuilt = false;
#endif

// Decodes whole clean blocks of digits, as hex_vector's decoders do; null for
// the tables alone.
using BlockDecoder = std::size_t (*)(const char* in, std::size_t blocks, char* out);

BlockDecoder BlockDecoderOf(HexInstructions instructions)
{
    if constexpr (kVectorsBuilt) {
        if (instructions == HexInstructions::Avx2)
            return hex_vector::DecodeBlocksAvx2;
        if (instructions == HexInstructions::Sse41)
            return hex_vector::DecodeBlocksSse41;
    }
    return nullptr;
}

// out may equal in: it never gets ahead of the input read so far.
std::size_t DecodeHex(const char* in, std::size_t size, char* out, BlockDecoder decodeBlocks)
{
    using hex_vector::kBytesPerBlock;
    using hex_vector::kDigitsPerBlock;
    const PairValues& values = PairValueTable();
    const char* const end = in + size;
    char* next = out;
    for (;;) {
        // Clean text is pairs of digits: whole blocks of them go through the
        // vectors, the rest two at a time through the table; after a block's
        // worth of pairs the vectors take over again. Anything else (line
        // ends, blanks, stray bytes) goes the slow way below.
        const char* pairsEnd = end;
        if (decodeBlocks) {
            const std::size_t blocks = decodeBlocks(in, static_cast<std::size_t>(end - in) / kDigitsPerBlock, next);
            in += blocks * kDigitsPerBlock;
            next += blocks * kBytesPerBlock;
            pairsEnd = in + std::min<std::size_t>(static_cast<std::size_t>(end - in), kDigitsPerBlock);
        }
        int value = 0;
        while (pairsEnd - in >= 2 && (value = PairValue(values, in)) >= 0) {
            *next++ = static_cast<char>(value);
            in += 2;
        }
        if (in == pairsEnd && pairsEnd != end)
            continue;
        const int high = NextDigit(in, end);
        const int low = high < 0 ? -1 : NextDigit(in, end);
        if (low < 0) // no digit left, or one without a partner: dropped
            return static_cast<std::size_t>(next - out);
        *next++ = static_cast<char>(high << 4 | low);
    }
}

void EncodeWithTables(const std::uint8_t* bytes, std::size_t size, char* out)
{
    for (std::size_t i = 0; i < size; ++i) {
        const DigitPair& pair = DigitPairs[bytes[i]];
        out[2 * i] = pair[0];
        out[2 * i + 1] = pair[1];
    }
}

HexInstructions BestInstructions()
{
    static const HexInstructions best = ProcessorHas(HexInstructions::Avx2) ? HexInstructions::Avx2
        : ProcessorHas(HexInstructions::Sse41)                              ? HexInstructions::Sse41
                                                                            : HexInstructions::Tables;
    return best;
}

} // namespace

bool ProcessorHas(HexInstructions instructions)
{
    if constexpr (kVectorsBuilt) {
        if (instructions == HexInstructions::Avx2)
            return __builtin_cpu_supports("avx2");
        if (instructions == HexInstructions::Sse41)
            return __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("ssse3");
    }
    return instructions == HexInstructions::Tables;
}

void HexEncodeTo(HexInstructions instructions, const std::uint8_t* bytes, std::size_t size, char* out)
{
    // The vectors take whole blocks from the front, the table the rest:
    // both read each block before writing its digits.
    std::size_t done = 0;
    if constexpr (kVectorsBuilt) {
        if (instructions == HexInstructions::Avx2) {
            done = size / 32 * 32;
            hex_vector::EncodeAvx2(bytes, done, out);
        } else if (instructions == HexInstructions::Sse41) {
            done = size / 16 * 16;
            hex_vector::EncodeSse41(bytes, done, out);
        }
    }
    EncodeWithTables(bytes + done, size - done, out + 2 * done);
}

std::size_t HexDecodeInPlace(HexInstructions instructions, char* text, std::size_t size)
{
    return DecodeHex(text, size, text, BlockDecoderOf(instructions));
}

void HexEncodeTo(const std::uint8_t* bytes, std::size_t size, char* out)
{
    HexEncodeTo(BestInstructions(), bytes, size, out);
}

std::string HexEncode(std::string_view bytes)
{
    std::string text(2 * bytes.size(), '\0');
    HexEncodeTo(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), text.data());
    return text;
}

std::string HexDecode(std::string_view text)
{
    std::string bytes(text.size() / 2, '\0');
    bytes.resize(DecodeHex(text.data(), text.size(), bytes.data(), BlockDecoderOf(BestInstructions())));
    return bytes;
}

std::size_t HexDecodeInPlace(char* text, std::size_t size) { return HexDecodeInPlace(BestInstructions(), text, size); }
