// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// Bytes of a whole file on their way to the parser. Unlike a std::string it
// is allocated without being filled first: for a notebook of hundreds of
// megabytes, zeroing the memory the read is about to overwrite costs a
// noticeable share of the load. Large buffers are mapped in huge pages where
// the system gives them: first touching memory 4 KB at a time, and then
// walking it through that many page-table entries, cost several times the
// read, decoding and deciphering of the bytes together.
// Unmaps what was mapped, deletes what was allocated.
struct ByteBufferRelease {
    std::size_t mappedBytes = 0;
    void operator()(char* bytes) const;
};

class ByteBuffer {
public:
    ByteBuffer() = default;
    // Room for `capacity` bytes, left as the allocator gives them; size() is 0.
    static ByteBuffer WithCapacity(std::size_t capacity);
    // A copy of the text.
    static ByteBuffer CopyOf(std::string_view text);

    char* data() { return m_bytes.get(); }
    const char* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_capacity; }
    std::string_view View() const { return {m_bytes.get(), m_size}; }

    // The bytes in use (at most the capacity); what lies beyond is not looked at.
    void SetSize(std::size_t size);
    // More room, keeping the bytes in use.
    void Grow(std::size_t capacity);
    // Keeps the bytes before the first zero byte, all when there is none.
    void CutAtFirstZero();
    // Gives the mapped pages past the bytes in use back to the system (a
    // deciphered file needs half the room its hexadecimal text did); the
    // capacity shrinks to what is kept. An allocated buffer stays as it is.
    void ReleaseUnused();

private:
    std::unique_ptr<char[], ByteBufferRelease> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
