// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/HexCodec.h"
#include "crypto/HexVector.h"

#include "RandomText.h"
#include "ReferenceChains.h"

#include <gtest/gtest.h>
#include <memory>

using namespace std::literals;

namespace {

constexpr HexInstructions kAllInstructions[] = {HexInstructions::Tables, HexInstructions::Sse41, HexInstructions::Avx2};

std::string DecodedInPlace(std::string text)
{
    text.resize(HexDecodeInPlace(text.data(), text.size()));
    return text;
}

std::string DecodedInPlace(HexInstructions instructions, std::string text)
{
    text.resize(HexDecodeTo(instructions, text.data(), text.size(), text.data()));
    return text;
}

std::string EncodedWith(HexInstructions instructions, std::string_view bytes)
{
    std::string text(2 * bytes.size(), '\0');
    HexEncodeTo(instructions, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), text.data());
    return text;
}

const char* NameOf(HexInstructions instructions)
{
    switch (instructions) {
    case HexInstructions::Tables: return "tables";
    case HexInstructions::Sse41: return "SSE4.1";
    case HexInstructions::Avx2: return "AVX2";
    }
    return "?";
}

// Decoded into a buffer of its own, exactly as large as the bytes can be, so
// that a sanitizer sees any write past them.
std::string DecodedApart(HexInstructions instructions, std::string_view text)
{
    const auto out = std::make_unique<char[]>(text.size() / 2);
    return {out.get(), HexDecodeTo(instructions, text.data(), text.size(), out.get())};
}

// Every decoder, on every instruction set this processor has, in place and
// into a buffer apart, must agree with the library's on every input.
void ExpectDecodesLikeTheLibrary(std::string_view text)
{
    const std::string expected = ReferenceHexDecode(text);
    EXPECT_EQ(HexDecode(text), expected);
    EXPECT_EQ(DecodedInPlace(std::string(text)), expected);
    for (const HexInstructions instructions : kAllInstructions) {
        if (ProcessorHas(instructions)) {
            EXPECT_EQ(DecodedInPlace(instructions, std::string(text)), expected) << NameOf(instructions);
            EXPECT_EQ(DecodedApart(instructions, text), expected) << NameOf(instructions);
        }
    }
}

// Every byte value from 0 to 255, then the same backwards: each value as a
// whole byte and in both nibbles, next to every other.
std::string EveryByteValue()
{
    std::string bytes(512, '\0');
    for (std::size_t i = 0; i < 256; ++i)
        bytes[i] = bytes[511 - i] = static_cast<char>(i);
    return bytes;
}

struct DecodeCase {
    const char* name;
    std::string text;
    std::string bytes;
};

class HexDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(HexDecodeTest, DecodesAsDocumented)
{
    EXPECT_EQ(HexDecode(GetParam().text), GetParam().bytes);
    EXPECT_EQ(DecodedInPlace(GetParam().text), GetParam().bytes);
    ExpectDecodesLikeTheLibrary(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HexDecodeTest,
    testing::Values(DecodeCase{"Empty", "", ""}, DecodeCase{"UpperCase", "00FF7A", "\x00\xFF\x7A"s},
                    DecodeCase{"LowerCase", "abcdef", "\xAB\xCD\xEF"}, DecodeCase{"SingleDigitDropped", "A", ""},
                    DecodeCase{"FinalUnpairedDigitDropped", "0A1", "\x0A"},
                    DecodeCase{"PairAcrossWhitespace", "0 a\r\nB", "\x0A"},
                    DecodeCase{"NonDigitsSkipped", "zz4G1-xyz", "\x41"},
                    DecodeCase{"HighBytesSkipped",
                               "\xC3\xA9"
                               "41\xFF",
                               "\x41"},
                    DecodeCase{"NoDigitsAtAll", "ghij \n", ""}),
    [](const testing::TestParamInfo<DecodeCase>& tested) { return std::string(tested.param.name); });

TEST(HexCodecTest, EncodesLikeTheLibrary)
{
    RandomText random(1);
    for (std::size_t size = 0; size < 300; ++size) {
        const std::string bytes = random.Bytes(size);
        ASSERT_EQ(HexEncode(bytes), ReferenceHexEncode(bytes)) << "size " << size;
    }
    const std::string large = random.Bytes(1 << 16);
    EXPECT_EQ(HexEncode(large), ReferenceHexEncode(large));
}

TEST(HexCodecTest, DecodesRandomBytesLikeTheLibrary)
{
    RandomText random(2);
    for (std::size_t size = 0; size < 500; ++size)
        ExpectDecodesLikeTheLibrary(random.Bytes(size));
}

TEST(HexCodecTest, DecodesNearlyCleanTextLikeTheLibrary)
{
    // Mostly digits of both cases with some blanks, line breaks and stray
    // letters, in odd and even lengths.
    const std::string_view alphabet = "0123456789ABCDEFabcdef0123456789ABCDEF \r\n\tGgxZ-";
    RandomText random(3);
    for (int round = 0; round < 2000; ++round)
        ExpectDecodesLikeTheLibrary(random.From(alphabet, random.Below(200)));
    ExpectDecodesLikeTheLibrary(random.From(alphabet, 1 << 16));
}

TEST(HexCodecTest, TheTablesAreAlwaysThere) { EXPECT_TRUE(ProcessorHas(HexInstructions::Tables)); }

TEST(HexCodecTest, EveryInstructionSetEncodesLikeTheLibrary)
{
    RandomText random(6);
    for (const HexInstructions instructions : kAllInstructions) {
        if (!ProcessorHas(instructions))
            continue;
        for (std::size_t size = 0; size < 200; ++size) {
            const std::string bytes = random.Bytes(size);
            ASSERT_EQ(EncodedWith(instructions, bytes), ReferenceHexEncode(bytes))
                << NameOf(instructions) << ", size " << size;
        }
    }
}

// Clean text in lengths around the vectors' blocks of 16 and 32 digits, then
// the same with one line end or one non-digit at every position: each must
// stop the vectors at the right block and let them start again after it.
TEST(HexCodecTest, DecodesAroundTheVectorBlocksLikeTheLibrary)
{
    RandomText random(7);
    for (std::size_t size = 0; size <= 130; ++size)
        ExpectDecodesLikeTheLibrary(random.From("0123456789ABCDEFabcdef", size));
    const std::string clean = random.From("0123456789ABCDEFabcdef", 96);
    // The bytes next to each range of digits, line ends, a blank, a zero byte and a high byte.
    const std::string_view strays = "/:@G`g\r\n \0\xFF"sv;
    for (std::size_t at = 0; at < clean.size(); ++at) {
        for (const char stray : strays) {
            std::string text = clean;
            text.insert(at, 1, stray);
            ExpectDecodesLikeTheLibrary(text);
            text = clean;
            text[at] = stray;
            ExpectDecodesLikeTheLibrary(text);
        }
    }
}

// Any byte value in place of a digit, or put between two, at every position
// of the first two vector blocks and the table's tail after them: the vectors
// must refuse exactly the blocks that hold a non-digit and decode the rest.
TEST(HexCodecTest, EveryByteValueAtEveryPositionDecodesLikeTheLibrary)
{
    RandomText random(9);
    const std::string clean = random.From("0123456789ABCDEFabcdef", 2 * hex_vector::kDigitsPerBlock + 9);
    for (std::size_t at = 0; at < clean.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            std::string text = clean;
            text[at] = static_cast<char>(value);
            ExpectDecodesLikeTheLibrary(text);
            text = clean;
            text.insert(at, 1, static_cast<char>(value));
            ExpectDecodesLikeTheLibrary(text);
        }
    }
}

// The vectors load and store without regard to alignment: text starting at
// every offset within a block, decoded into bytes at every offset, ending
// where its allocation ends so that a sanitizer sees any read beyond it.
TEST(HexCodecTest, DecodesFromAndIntoUnalignedAddressesLikeTheLibrary)
{
    const std::string text = ReferenceHexEncode(EveryByteValue()) + "a";
    const std::string expected = ReferenceHexDecode(text);
    for (const HexInstructions instructions : kAllInstructions) {
        if (!ProcessorHas(instructions))
            continue;
        for (std::size_t start = 0; start < hex_vector::kDigitsPerBlock; ++start) {
            const auto in = std::make_unique<char[]>(start + text.size());
            std::copy(text.begin(), text.end(), in.get() + start);
            for (std::size_t outStart = 0; outStart < hex_vector::kDigitsPerBlock; ++outStart) {
                const auto out = std::make_unique<char[]>(outStart + expected.size());
                const std::size_t size = HexDecodeTo(instructions, in.get() + start, text.size(), out.get() + outStart);
                ASSERT_EQ(std::string_view(out.get() + outStart, size), expected)
                    << NameOf(instructions) << ", text at " << start << ", bytes at " << outStart;
            }
            // In place, and into the front of the same buffer before the text.
            const std::size_t size = HexDecodeTo(instructions, in.get() + start, text.size(), in.get());
            ASSERT_EQ(std::string_view(in.get(), size), expected) << NameOf(instructions) << ", text at " << start;
        }
    }
}

TEST(HexCodecTest, EncodesEveryByteValueFromAndIntoUnalignedAddressesLikeTheLibrary)
{
    const std::string bytes = EveryByteValue();
    const std::string expected = ReferenceHexEncode(bytes);
    for (const HexInstructions instructions : kAllInstructions) {
        if (!ProcessorHas(instructions))
            continue;
        for (std::size_t start = 0; start < hex_vector::kDigitsPerBlock; ++start) {
            const auto in = std::make_unique<std::uint8_t[]>(start + bytes.size());
            std::copy(bytes.begin(), bytes.end(), in.get() + start);
            for (std::size_t outStart = 0; outStart < hex_vector::kDigitsPerBlock; ++outStart) {
                const auto out = std::make_unique<char[]>(outStart + expected.size());
                // Every length from the last block's worth down, so that each
                // instruction set also hands a tail to the table.
                for (std::size_t size = bytes.size() - hex_vector::kDigitsPerBlock; size <= bytes.size(); ++size) {
                    HexEncodeTo(instructions, in.get() + start, size, out.get() + outStart);
                    ASSERT_EQ(std::string_view(out.get() + outStart, 2 * size),
                              std::string_view(expected).substr(0, 2 * size))
                        << NameOf(instructions) << ", bytes at " << start << ", digits at " << outStart << ", size "
                        << size;
                }
            }
        }
    }
}

TEST(HexCodecTest, DecodesFileLikeLinesLikeTheLibrary)
{
    // The stored form with line ends every 64 or 76 digits, and CR LF, as an
    // editor or a mail program may leave it.
    RandomText random(8);
    const std::string digits = ReferenceHexEncode(random.Bytes(5000));
    for (const std::size_t width : {std::size_t(64), std::size_t(76), std::size_t(33)}) {
        for (const std::string_view lineEnd : {"\n"sv, "\r\n"sv}) {
            std::string text;
            for (std::size_t at = 0; at < digits.size(); at += width)
                text.append(digits, at, width).append(lineEnd);
            ExpectDecodesLikeTheLibrary(text);
        }
    }
}

TEST(HexCodecTest, DecodesTheEncodingInAnyCaseAndSpacing)
{
    RandomText random(4);
    const std::string bytes = random.Bytes(1000);
    std::string loose;
    for (const char digit : HexEncode(bytes)) {
        loose += static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
        loose += random.From(" \n\r\t", random.Below(2));
    }
    EXPECT_EQ(HexDecode(loose), bytes);
    EXPECT_EQ(DecodedInPlace(loose), bytes);
}

TEST(HexCodecTest, EncodesFromTheBackHalfOfItsOwnOutput)
{
    RandomText random(5);
    const std::string bytes = random.Bytes(777);
    for (const HexInstructions instructions : kAllInstructions) {
        if (!ProcessorHas(instructions))
            continue;
        std::string buffer(2 * bytes.size(), '\0');
        std::copy(bytes.begin(), bytes.end(), buffer.begin() + static_cast<std::ptrdiff_t>(bytes.size()));
        HexEncodeTo(instructions, reinterpret_cast<const std::uint8_t*>(buffer.data() + bytes.size()), bytes.size(),
                    buffer.data());
        EXPECT_EQ(buffer, ReferenceHexEncode(bytes)) << NameOf(instructions);
    }
}

} // namespace
