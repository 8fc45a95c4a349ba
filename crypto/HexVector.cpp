// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/HexVector.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace hex_vector {

namespace {

// Values of sixteen digits, and whether all sixteen were digits. A digit
// less '0' is at most 9; a letter of either case, made lowercase, less 'a'
// is at most 5 and worth ten more.
__attribute__((target("sse4.1"))) bool DigitValues(__m128i chars, __m128i& values)
{
    const __m128i digit = _mm_sub_epi8(chars, _mm_set1_epi8('0'));
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(chars, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    values = _mm_blendv_epi8(_mm_add_epi8(letter, _mm_set1_epi8(10)), digit, isDigit);
    return _mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)) == 0xFFFF;
}

// Each pair of values (high digit first) as the byte it makes, in the low
// half of every 16-bit lane.
__attribute__((target("sse4.1"))) __m128i PairBytes(__m128i values)
{
    return _mm_maddubs_epi16(values, _mm_set1_epi16(0x0110));
}

__attribute__((target("avx2"))) bool DigitValues(__m256i chars, __m256i& values)
{
    const __m256i digit = _mm256_sub_epi8(chars, _mm256_set1_epi8('0'));
    const __m256i letter = _mm256_sub_epi8(_mm256_or_si256(chars, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
    const __m256i isDigit = _mm256_cmpeq_epi8(_mm256_min_epu8(digit, _mm256_set1_epi8(9)), digit);
    const __m256i isLetter = _mm256_cmpeq_epi8(_mm256_min_epu8(letter, _mm256_set1_epi8(5)), letter);
    values = _mm256_blendv_epi8(_mm256_add_epi8(letter, _mm256_set1_epi8(10)), digit, isDigit);
    return _mm256_movemask_epi8(_mm256_or_si256(isDigit, isLetter)) == -1;
}

// The sixteen nibbles of bytes as uppercase digits: the high nibbles' digits
// in high, the low ones' in low.
__attribute__((target("sse4.1"))) void NibbleDigits(__m128i bytes, __m128i& high, __m128i& low)
{
    const __m128i digits =
        _mm_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');
    const __m128i nibble = _mm_set1_epi8(0x0F);
    high = _mm_shuffle_epi8(digits, _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble));
    low = _mm_shuffle_epi8(digits, _mm_and_si128(bytes, nibble));
}

__attribute__((target("avx2"))) void NibbleDigits(__m256i bytes, __m256i& high, __m256i& low)
{
    const __m256i digits =
        _mm256_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F', '0', '1', '2',
                         '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F');
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    high = _mm256_shuffle_epi8(digits, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
    low = _mm256_shuffle_epi8(digits, _mm256_and_si256(bytes, nibble));
}

} // namespace

__attribute__((target("sse4.1"))) std::size_t DecodeBlocksSse41(const char* in, std::size_t blocks, char* out)
{
    for (std::size_t block = 0; block < blocks; ++block, in += kDigitsPerBlock, out += kBytesPerBlock) {
        __m128i front;
        __m128i back;
        if (!DigitValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), front)
            || !DigitValues(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)), back))
            return block;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(PairBytes(front), PairBytes(back)));
    }
    return blocks;
}

__attribute__((target("avx2"))) std::size_t DecodeBlocksAvx2(const char* in, std::size_t blocks, char* out)
{
    for (std::size_t block = 0; block < blocks; ++block, in += kDigitsPerBlock, out += kBytesPerBlock) {
        __m256i values;
        if (!DigitValues(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), values))
            return block;
        const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi16(0x0110));
        // Packing works within each 128-bit half; the two halves' bytes sit
        // in 64-bit lanes 0 and 2.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(pairs, pairs), 0b1000);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
    }
    return blocks;
}

__attribute__((target("sse4.1"))) void EncodeSse41(const std::uint8_t* bytes, std::size_t size, char* out)
{
    for (std::size_t i = 0; i < size; i += 16) {
        __m128i high;
        __m128i low;
        NibbleDigits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), high, low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(high, low));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(high, low));
    }
}

__attribute__((target("avx2"))) void EncodeAvx2(const std::uint8_t* bytes, std::size_t size, char* out)
{
    for (std::size_t i = 0; i < size; i += 32) {
        __m256i high;
        __m256i low;
        NibbleDigits(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i)), high, low);
        // Interleaving works within each 128-bit half: bytes 0-7 and 16-23
        // in the first, 8-15 and 24-31 in the second.
        const __m256i first = _mm256_unpacklo_epi8(high, low);
        const __m256i second = _mm256_unpackhi_epi8(high, low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * i), _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * i + 32),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
}

} // namespace hex_vector

#endif
