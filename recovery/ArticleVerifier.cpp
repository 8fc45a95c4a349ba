// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/ArticleVerifier.h"

#include "core/NOTEBOOK_CORE.h"
#include "crypto/CipherError.h"
#include "crypto/WipeBytes.h"

#include <QStringDecoder>

namespace {

// Tests whether cipher texts read under one password's key. Titles, bodies and the password check
// all pass through Plain, which turns a failed decipherment or a zero byte into an empty result,
// so callers handle one kind of failure and no DecipherError.
bool IsUtf8(const std::string& bytes)
{
    // Stateless makes a character cut off at the end an error instead of holding it back for more
    // input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Empty text is refused too, so an article with an empty title does not read, while an empty
    // body can.
    return !decoder.hasError() && !text.isEmpty();
}

} // namespace

FixedKeyStrings ArticleVerifier::FixedStringsOf(const NOTEBOOK_CORE& core)
{
    return {core.m_fileKeyString, core.m_passwordCheckTag, core.m_articleTag,
            core.m_titleTag,      core.m_bodyTag,          core.m_lastNotebookTag};
}

ArticleVerifier::ArticleVerifier(const NOTEBOOK_CORE& core, const QString& password)
    : m_key(FixedStringsOf(core), password.isEmpty() ? core.m_defaultPassword : password),
      m_checkText(core.m_passwordCheckTag.toStdString())
{
}

std::optional<std::string> ArticleVerifier::Plain(const std::string& cipher) const
{
    try {
        std::string plain = m_key.DecryptFromHex(cipher);
        if (plain.find('\0') != std::string::npos) {
            WipeBytes(plain);
            return std::nullopt;
        }
        return plain;
    } catch (const DecipherError&) {
        return std::nullopt;
    }
}

std::optional<QString> ArticleVerifier::Title(const std::string& titleCipher) const
{
    auto plain = Plain(titleCipher);
    if (!plain || !IsUtf8(*plain))
        return std::nullopt;
    const QString title = QString::fromStdString(*plain);
    WipeBytes(*plain);
    return title;
}

bool ArticleVerifier::BodyReads(const std::string& bodyCipher) const
{
    auto plain = Plain(bodyCipher);
    if (plain)
        WipeBytes(*plain);
    return plain.has_value();
}

bool ArticleVerifier::Reads(const FoundArticle& article) const
{
    return Title(article.titleCipher) && BodyReads(article.bodyCipher);
}

// An empty optional is unequal to any string, so a check that does not decipher is simply not
// accepted.
bool ArticleVerifier::CheckAccepts(const std::string& checkCipher) const { return Plain(checkCipher) == m_checkText; }
