// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

namespace {

// From one huge page on, a buffer is mapped rather than allocated.
constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

// Fresh memory that the kernel may back with huge pages; null when it gives none.
char* MapForHugePages(std::size_t size)
{
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    ::madvise(mapped, size, MADV_HUGEPAGE); // only advice: without it the pages are small
    return static_cast<char*>(mapped);
}

} // namespace

void ByteBufferRelease::operator()(char* bytes) const
{
    if (mappedBytes > 0)
        ::munmap(bytes, mappedBytes);
    else
        delete[] bytes;
}

ByteBuffer ByteBuffer::WithCapacity(std::size_t capacity)
{
    ByteBuffer buffer;
    if (capacity >= kHugePageBytes) {
        if (char* mapped = MapForHugePages(capacity))
            buffer.m_bytes = std::unique_ptr<char[], ByteBufferRelease>(mapped, ByteBufferRelease{capacity});
    }
    if (!buffer.m_bytes)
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

void ByteBuffer::ReleaseUnused()
{
    std::size_t& mapped = m_bytes.get_deleter().mappedBytes;
    // Whole huge pages, at least one: the mapping stays a mapping.
    const std::size_t kept = std::max(kHugePageBytes, (m_size + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes);
    if (mapped == 0 || kept >= mapped)
        return;
    ::munmap(data() + kept, mapped - kept);
    mapped = kept;
    m_capacity = kept;
}
