// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a forgiving comparison leaves out of a text.
struct Folding {
    // Unicode full case folding (ß as ss, final sigma as sigma, İ as i), and
    // the full- and half-width forms of letters, digits and kana as their
    // usual forms: both are the same letter written another way.
    bool caseAndWidth = false;
    // Accents: the canonical decomposition without its combining marks (é as
    // e, ñ as n, å as a). The kana voicing marks stay: they make another
    // letter, not an accented one.
    bool accents = false;

    bool Any() const { return caseAndWidth || accents; }
    bool operator==(const Folding&) const = default;
};
