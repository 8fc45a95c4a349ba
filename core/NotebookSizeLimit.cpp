#include "core/NotebookSizeLimit.h"

namespace {

constexpr std::uint64_t kMiB = 1 << 20;
constexpr std::uint64_t kDefaultLimitMiB = 4096;

} // namespace

std::uint64_t NotebookSizeLimit() { return kDefaultLimitMiB * kMiB; }
