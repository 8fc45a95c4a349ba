// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ByteBuffer.h"

#include <algorithm>
#include <cstring>

ByteBuffer ByteBuffer::WithCapacity(std::size_t capacity)
{
    ByteBuffer buffer;
    buffer.m_bytes.reset(new char[std::max<std::size_t>(capacity, 1)]); // default-initialised: not zeroed
    buffer.m_capacity = capacity;
    return buffer;
}

ByteBuffer ByteBuffer::CopyOf(std::string_view text)
{
    ByteBuffer buffer = WithCapacity(text.size());
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer.m_size = text.size();
    return buffer;
}

void ByteBuffer::SetSize(std::size_t size) { m_size = std::min(size, m_capacity); }

void ByteBuffer::Grow(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    ByteBuffer larger = WithCapacity(capacity);
    std::memcpy(larger.data(), data(), m_size);
    larger.m_size = m_size;
    *this = std::move(larger);
}

void ByteBuffer::CutAtFirstZero()
{
    if (const void* zero = std::memchr(data(), 0, m_size))
        m_size = static_cast<std::size_t>(static_cast<const char*>(zero) - data());
}
