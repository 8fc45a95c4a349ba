// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Told how far a long export or import has come; answers false to stop it.
using ExchangeProgress = std::function<bool(int done, int total)>;
