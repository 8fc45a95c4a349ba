// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/LockedMemory.h"

#include <sys/mman.h>

// Locks a byte range in memory while the object lives; the destructor unlocks only after success.
LockedMemory::LockedMemory(const void* data, std::size_t size)
    : m_data(data), m_size(size), m_locked(size > 0 && ::mlock(data, size) == 0)
{
}

LockedMemory::~LockedMemory()
{
    if (m_locked)
        ::munlock(m_data, m_size);
}
