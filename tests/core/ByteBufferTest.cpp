// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ByteBuffer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Sizes around the point where buffers are mapped instead of allocated.
constexpr std::size_t kSizes[] = {0, 1, 4095, (2u << 20) - 1, 2u << 20, (5u << 20) + 3};

// Steps through the alphabet by sevens: a, h, o, v, c and so on. As 7 and 26 share no factor, all
// 26 letters come up before the pattern repeats, so bytes shifted by a few places do not compare
// equal.
std::string Pattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + i * 7 % 26);
    return text;
}

TEST(ByteBufferTest, KeepsItsBytesWhateverItsSize)
{
    for (const std::size_t size : kSizes) {
        const std::string text = Pattern(size);
        ByteBuffer buffer = ByteBuffer::CopyOf(text);
        EXPECT_EQ(buffer.View(), text) << size;
        // The one added makes this a real growth even from size 0. From one byte below 2 MiB it
        // asks for 4 MiB less one, which carries the bytes past the point where mapping starts.
        buffer.Grow(2 * size + 1);
        EXPECT_EQ(buffer.View(), text) << "after growing from " << size;
        EXPECT_GE(buffer.capacity(), 2 * size + 1);
        ByteBuffer moved = std::move(buffer);
        EXPECT_EQ(moved.View(), text) << "after a move, " << size;
    }
}

TEST(ByteBufferTest, AFreshBufferIsWritableToItsCapacity)
{
    for (const std::size_t size : kSizes) {
        ByteBuffer buffer = ByteBuffer::WithCapacity(size);
        const std::string text = Pattern(size);
        std::copy(text.begin(), text.end(), buffer.data());
        // Ten more than was asked for: the view equals the text only if the capacity is exactly
        // the requested size and SetSize cuts off the rest.
        buffer.SetSize(size + 10);
        EXPECT_EQ(buffer.View(), text) << "the size stops at the capacity, " << size;
    }
}

TEST(ByteBufferTest, ReleasingTheUnusedRoomKeepsTheBytesInUse)
{
    for (const std::size_t size : kSizes) {
        const std::string text = Pattern(size);
        // The added 4 MiB keep even the smallest sizes above the mapping point, so there is unused
        // room to give back each time.
        ByteBuffer buffer = ByteBuffer::WithCapacity(3 * size + (4u << 20));
        std::copy(text.begin(), text.end(), buffer.data());
        buffer.SetSize(size);
        buffer.ReleaseUnused();
        EXPECT_EQ(buffer.View(), text) << size;
        EXPECT_GE(buffer.capacity(), size);
        EXPECT_LT(buffer.capacity(), 3 * size + (4u << 20)) << "mapped room given back, " << size;
        // One byte more than what is left, so that the buffer cannot answer from the room it kept
        // and has to obtain more after the release.
        buffer.Grow(buffer.capacity() + 1);
        EXPECT_EQ(buffer.View(), text) << "grown again, " << size;
    }
}

} // namespace
