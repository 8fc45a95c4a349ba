#pragma once

#include <cstdint>

// The largest notebook or settings file the program reads, in bytes. A file
// above it is refused before any of it is read, so that a wrong file (or a
// hostile one) cannot exhaust memory. A preference; 4 GiB unless changed.
std::uint64_t NotebookSizeLimit();
