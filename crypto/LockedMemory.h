// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Keeps a range of memory out of swap for as long as the object lives (key
// bytes). Best effort: where the system refuses (RLIMIT_MEMLOCK), nothing
// happens and nothing is said.
class LockedMemory {
public:
    LockedMemory(const void* data, std::size_t size);
    ~LockedMemory();
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;

    bool IsLocked() const { return m_locked; }

private:
    const void* m_data;
    std::size_t m_size;
    bool m_locked;
};
