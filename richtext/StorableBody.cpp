// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/StorableBody.h"

#include "richtext/RtfBinaryRewriter.h"
#include "richtext/RtfReader.h"

// Yields either storable bytes or a refusal with bytes left empty. A body that looks like RTF goes
// through the binary rewriter, which reports stray zeros, and other text is checked here directly.
StorableBody StorableBody::From(std::string_view body)
{
    StorableBody storable;
    if (!RtfReader::LooksLikeRtf(body)) {
        // An all-zero body gives npos + 1 = 0 and is stored empty. With "ab\0\0" both offsets are
        // 2, so "ab" is kept; "a\0b" gives 3 and 1 and is refused.
        const std::size_t end = body.find_last_not_of('\0') + 1;
        const std::size_t zero = body.find('\0');
        if (zero < end) {
            storable.refusal = QStringLiteral("The body holds a zero byte at offset %1; a body of plain text cannot "
                                              "hold one, and nothing after it would be kept.")
                                   .arg(zero);
            return storable;
        }
        storable.bytes.assign(body.substr(0, end));
        return storable;
    }
    RtfBinaryRewriter::Result rewritten = RtfBinaryRewriter::Rewrite(body, RtfBinaryRewriter::Mode::KeepBytes);
    if (rewritten.strayZeroAt) {
        storable.refusal = QStringLiteral("The RTF body holds a zero byte at offset %1 outside binary picture data; "
                                          "it cannot be stored without losing everything after that byte.")
                               .arg(*rewritten.strayZeroAt);
        return storable;
    }
    storable.bytes = std::move(rewritten.rtf);
    return storable;
}
