// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/PasswordKey.h"
#include "storage/NotebookFragments.h"

#include <QString>
#include <optional>

class NOTEBOOK_CORE;

// Whether the cipher texts of an article read under one password. A text
// reads when its padding is valid and it holds no zero byte (the writer stops
// at one); a title must also be UTF-8. The keys come from the core's fixed
// strings; an empty password stands for the default one, as everywhere.
class ArticleVerifier {
public:
    ArticleVerifier(const NOTEBOOK_CORE& core, const QString& password);

    // The deciphered title, or none when it does not read.
    std::optional<QString> Title(const std::string& titleCipher) const;
    bool BodyReads(const std::string& bodyCipher) const;
    bool Reads(const FoundArticle& article) const;
    // Whether the password check text deciphers to the check's own name.
    bool CheckAccepts(const std::string& checkCipher) const;

    static FixedKeyStrings FixedStringsOf(const NOTEBOOK_CORE& core);

private:
    std::optional<std::string> Plain(const std::string& cipher) const;

    PasswordKey m_key;
    std::string m_checkText;
};
