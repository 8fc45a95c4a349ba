// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/IconvConverter.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Wraps an iconv handle so that failure to open shows as a null handle, and conversion moves two
// views forward. A caller whose output filled up can call Convert again with the remaining input
// and fresh room.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

} // namespace

IconvConverter::IconvConverter(const char* to, const char* from)
{
    const iconv_t handle = iconv_open(to, from);
    m_handle = handle == kNoConverter ? nullptr : handle;
}

IconvConverter::~IconvConverter()
{
    if (m_handle)
        iconv_close(static_cast<iconv_t>(m_handle));
}

IconvConverter::Stop IconvConverter::Convert(std::string_view& input, std::span<char>& output)
{
    const auto handle = static_cast<iconv_t>(m_handle);
    char* in = const_cast<char*>(input.data()); // iconv's interface; it only reads
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    std::size_t result = inLeft > 0 ? iconv(handle, &in, &inLeft, &out, &outLeft) : 0;
    // Null input makes iconv write out any pending shift sequence. If that finds no room, a later
    // call with empty input comes straight here and tries again.
    if (result != kFailed)
        result = iconv(handle, nullptr, nullptr, &out, &outLeft); // the end of the input
    const int error = errno;
    input.remove_prefix(input.size() - inLeft);
    output = output.subspan(output.size() - outLeft);
    if (result != kFailed)
        return Stop::Done;
    // Both a malformed and a cut-off sequence end here, with input starting at the offending
    // bytes.
    return error == E2BIG ? Stop::OutputFull : Stop::Invalid;
}

void IconvConverter::Reset() { iconv(static_cast<iconv_t>(m_handle), nullptr, nullptr, nullptr, nullptr); }
