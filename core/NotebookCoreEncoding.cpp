// SPDX-License-Identifier: GPL-3.0-or-later
// Which text encoding an open notebook's titles and password are in.
#include "core/NOTEBOOK_CORE.h"

#include "core/PreferenceList.h"
#include "crypto/CipherError.h"
#include "crypto/PasswordKey.h"
#include "crypto/UnknownCodePage.h"
#include "storage/NotebookFormat.h"

#include <algorithm>

namespace {

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::optional<TextEncoding> NOTEBOOK_CORE::LegacyTextEncoding()
{
    try {
        TextEncoding legacy = TextEncoding::Named(Preferences::Text(PreferenceList::kLegacyCodePage));
        return legacy.IsUtf8() ? std::nullopt : std::optional(legacy);
    } catch (const UnknownCodePage&) {
        return std::nullopt; // the Preferences dialog refuses such a name; a file edited by hand just goes without
    }
}

// A password that only the legacy code page makes into the notebook's key
// decides alone. One whose bytes are the same in both (ASCII, or none: the
// default password) leaves it to the titles.
TextEncoding NOTEBOOK_CORE::ChooseTextEncoding(const NotebookFormat& format, const QString& password)
{
    if (m_forcedTextEncoding)
        return *m_forcedTextEncoding;
    const std::optional<TextEncoding> legacy = LegacyTextEncoding();
    if (!legacy)
        return TextEncoding::Utf8();
    const bool opensInUtf8 = PasswordHolds(format, password, TextEncoding::Utf8());
    const bool opensInLegacy = PasswordHolds(format, password, *legacy);
    if (opensInLegacy && (!opensInUtf8 || TitlesWrittenIn(*legacy, format, password)))
        return *legacy;
    return TextEncoding::Utf8();
}

bool NOTEBOOK_CORE::SettleTextEncoding(const std::string& check, const QString& password)
{
    const std::optional<TextEncoding> legacy = m_forcedTextEncoding ? std::nullopt : LegacyTextEncoding();
    const bool inLegacy = legacy && CheckAccepts(check, password, *legacy);
    if (inLegacy && CheckAccepts(check, password, TextEncoding::Utf8()))
        return false;
    m_textEncoding = m_forcedTextEncoding ? *m_forcedTextEncoding : inLegacy ? *legacy : TextEncoding::Utf8();
    return true;
}

bool NOTEBOOK_CORE::TitlesWrittenIn(const TextEncoding& legacy, const NotebookFormat& format, const QString& password)
{
    const PasswordKey& key = KeyFor(SubstituteEmpty(password), legacy);
    bool foreign = false;
    for (const NotebookArticle& article : format.Articles()) {
        if (article.state != ArticleState::Live)
            continue;
        std::string title;
        try {
            title = NotebookFormat::UpToFirstZero(key.DecryptFromHex(article.TitleCipher()));
        } catch (const DecipherError&) {
            continue;
        }
        if (IsAscii(title))
            continue;
        if (TextEncoding::Utf8().Reads(title))
            return false;
        foreign = foreign || legacy.Reads(title);
    }
    return foreign;
}
