// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A detector of secrets left in memory given back to the allocator. This
// program replaces free() and realloc() (FreedSecrets.cpp): while armed,
// every block freed, and every block a realloc leaves behind, is searched for
// the patterns watched before it goes back to the allocator. A secret found
// there was not wiped by whoever held it.
//
// AddressSanitizer replaces the allocator itself; in a build with it the
// replacement is left out and Interposed() is false.
namespace freed_secrets {

// Whether free() and realloc() of this program pass through the detector.
bool Interposed();

// Adds bytes to look for (at most kMaxPatterns of at most kMaxPatternBytes
// each, kept outside the heap); only while disarmed. `name` says what they
// are in the findings.
constexpr std::size_t kMaxPatterns = 16;
constexpr std::size_t kMaxPatternBytes = 128;
void Watch(std::string_view name, std::string_view bytes);
// Forgets the patterns (wiping them) and the findings.
void Reset();

// Searching starts afresh (the findings of an earlier search forgotten) and
// stops; only between these are blocks searched.
void Arm();
void Disarm();

// What the last search found, one line per block: the pattern's
// name and the block's size.
std::vector<std::string> Findings();

} // namespace freed_secrets
