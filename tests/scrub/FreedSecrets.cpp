// SPDX-License-Identifier: GPL-3.0-or-later
#include "FreedSecrets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <malloc.h>

namespace freed_secrets {

namespace {

// Fixed storage: the detector runs inside free() and may not allocate there.
struct Pattern {
    std::array<char, 32> name{};
    std::array<char, kMaxPatternBytes> bytes{};
    std::size_t size = 0;
};

constexpr std::size_t kMaxFindings = 64;

struct Finding {
    std::size_t pattern = 0;
    std::size_t blockSize = 0;
};

std::array<Pattern, kMaxPatterns> g_patterns;
std::atomic<std::size_t> g_patternCount{0};
std::array<Finding, kMaxFindings> g_findings;
std::atomic<std::size_t> g_findingCount{0};
std::atomic<bool> g_armed{false};

} // namespace

void Watch(std::string_view name, std::string_view bytes)
{
    const std::size_t count = g_patternCount.load();
    if (g_armed.load() || count == kMaxPatterns || bytes.empty() || bytes.size() > kMaxPatternBytes)
        std::abort(); // a test set up wrongly: nothing it then found would mean anything
    Pattern& pattern = g_patterns[count];
    const std::size_t nameSize = std::min(name.size(), pattern.name.size() - 1);
    std::memcpy(pattern.name.data(), name.data(), nameSize);
    pattern.name[nameSize] = '\0';
    std::memcpy(pattern.bytes.data(), bytes.data(), bytes.size());
    pattern.size = bytes.size();
    g_patternCount.store(count + 1);
}

void Reset()
{
    Disarm();
    for (Pattern& pattern : g_patterns)
        pattern = Pattern{};
    g_patternCount.store(0);
    g_findingCount.store(0);
}

void Arm()
{
    g_findingCount.store(0);
    g_armed.store(true, std::memory_order_release);
}

void Disarm() { g_armed.store(false, std::memory_order_release); }

std::vector<std::string> Findings()
{
    std::vector<std::string> lines;
    const std::size_t count = std::min(g_findingCount.load(), kMaxFindings);
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(std::string(g_patterns[g_findings[i].pattern].name.data()) + " in a freed block of "
                        + std::to_string(g_findings[i].blockSize) + " bytes");
    if (g_findingCount.load() > kMaxFindings)
        lines.push_back("and " + std::to_string(g_findingCount.load() - kMaxFindings) + " more");
    return lines;
}

} // namespace freed_secrets

#ifdef QUILLSAFE_FREE_NOT_INTERPOSED

bool freed_secrets::Interposed() { return false; }

#else

bool freed_secrets::Interposed() { return true; }

namespace freed_secrets {
namespace {

void Record(std::size_t pattern, std::size_t blockSize)
{
    const std::size_t slot = g_findingCount.fetch_add(1);
    if (slot < kMaxFindings)
        g_findings[slot] = {pattern, blockSize};
}

// Notes each watched pattern the block still holds.
void Inspect(const void* block, std::size_t size)
{
    const std::size_t patterns = g_patternCount.load();
    for (std::size_t i = 0; i < patterns; ++i) {
        const Pattern& pattern = g_patterns[i];
        if (::memmem(block, size, pattern.bytes.data(), pattern.size))
            Record(i, size);
    }
}

bool Armed() { return g_armed.load(std::memory_order_acquire); }

void InspectFreed(void* block)
{
    if (block && Armed())
        Inspect(block, ::malloc_usable_size(block));
}

} // namespace
} // namespace freed_secrets

namespace {

// The C library's own, looked up at the first call: libraries' constructors
// free and reallocate before this program's would run.
template <typename Function>
Function LibraryFunction(std::atomic<Function>& found, const char* name)
{
    Function function = found.load(std::memory_order_relaxed);
    if (!function) {
        function = reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
        found.store(function, std::memory_order_relaxed);
    }
    return function;
}

std::atomic<void (*)(void*)> g_free{nullptr};
std::atomic<void* (*)(void*, std::size_t)> g_realloc{nullptr};

} // namespace

extern "C" void free(void* block) noexcept
{
    freed_secrets::InspectFreed(block);
    LibraryFunction(g_free, "free")(block);
}

// While armed every realloc moves the block, as the library's may, and the
// block left behind is inspected as a freed one: a secret copied along when
// a buffer grows stays in the old block unless it was wiped first.
extern "C" void* realloc(void* block, std::size_t size) noexcept
{
    if (!block || !freed_secrets::Armed())
        return LibraryFunction(g_realloc, "realloc")(block, size);
    if (size == 0) {
        free(block);
        return nullptr;
    }
    void* moved = ::malloc(size);
    if (moved) {
        std::memcpy(moved, block, std::min(size, ::malloc_usable_size(block)));
        free(block);
    }
    return moved;
}

#endif
