// SPDX-License-Identifier: GPL-3.0-or-later
// Password check, password setting, notebook creation and re-enciphering.
#include "core/NOTEBOOK_CORE.h"

#include "base/NotebookError.h"
#include "crypto/ChainedBlockDecipher.h"
#include "crypto/CipherError.h"
#include "crypto/HexCodec.h"
#include "core/NotebookTransaction.h"
#include "core/PersonalDictionary.h"
#include "crypto/PasswordKey.h"
#include "crypto/TextConversion.h"
#include "crypto/UnrepresentableCharacter.h"
#include "storage/FileAccess.h"
#include "storage/NotebookDocument.h"
#include "storage/NotebookFormat.h"
#include "storage/StorageError.h"

namespace {

// The notebook's personal dictionary goes over to its new password. One
// that cannot be written stays under the old password: the next word added
// sets it aside, words and all, so nothing is lost.
void DictionaryFollowsPassword(const QString& productTitle, const QString& path, const QString& oldPassword,
                               const QString& newPassword)
{
    try {
        PersonalDictionary(productTitle, path).FollowPasswordChange(oldPassword, newPassword);
    } catch (const NotebookError&) {
    }
}

} // namespace

int NOTEBOOK_CORE::VerifyPassword(const QString& path, const QString& password)
{
    m_currentNotebookPath = path;
    m_currentPassword = password;
    try {
        const auto document = LoadDocument(path);
        if (!document)
            return 0; // no check can be found in a text that does not parse
        const NotebookFormat format = Format(*document);
        m_textEncoding = ChooseTextEncoding(format, password);
        const auto check = format.PasswordCheck();
        const QString text = check ? DecryptWithCurrentPassword(BstrToString(*check)) : QString();
        if (text.isEmpty())
            return 0;
        return text == m_passwordCheckTag ? 2 : 1;
    } catch (const std::exception&) {
        return 1;
    }
}

int NOTEBOOK_CORE::SetPassword(const QString& path, const QString& password)
{
    m_currentNotebookPath = path;
    m_currentPassword = password;
    try {
        // Now and then another password's check deciphers (its padding happens
        // to be valid) to meaningless text: that is a refusal, never a reason
        // to overwrite the check and lock the owner out. The check is read
        // under the lock, from the document that is written, so a password
        // changed by another program in the meantime is refused as well.
        // A check that could not be written must not look set: the notebook
        // would then open without the password the user believes it has.
        const bool written =
            NotebookTransaction(*this, path, NotebookTransaction::Guard::ByEdit).Run([&](NotebookFormat& format) {
                return PasswordHolds(format, password)
                    && format.SetPasswordCheck(WideToAnsi(EncryptWithCurrentPassword(m_passwordCheckTag)));
            });
        return written ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

QString NOTEBOOK_CORE::CreateNotebook(const QString& path)
{
    m_currentNotebookPath = path;
    CreateEmptyNotebook(path);
    return m_currentNotebookPath;
}

bool NOTEBOOK_CORE::HasPasswordCheck(const QString& path) { return HasPasswordCheck(LoadForReading(path)); }

bool NOTEBOOK_CORE::HasPasswordCheck(const LoadedNotebook& notebook)
{
    return Format(notebook.Document()).PasswordCheck().has_value();
}

bool NOTEBOOK_CORE::PasswordOpens(const LoadedNotebook& notebook, const QString& password)
{
    const NotebookFormat format = Format(notebook.Document());
    m_textEncoding = ChooseTextEncoding(format, password);
    return PasswordHolds(format, password);
}

void NOTEBOOK_CORE::SettleTextEncoding(const LoadedNotebook& notebook)
{
    m_textEncoding = ChooseTextEncoding(Format(notebook.Document()), m_currentPassword);
}

bool NOTEBOOK_CORE::PasswordHolds(const NotebookFormat& format, const QString& password)
{
    return PasswordHolds(format, password, m_textEncoding);
}

bool NOTEBOOK_CORE::PasswordHolds(const NotebookFormat& format, const QString& password, const TextEncoding& encoding)
{
    const auto check = format.PasswordCheck();
    return !check || CheckAccepts(*check, password, encoding);
}

// Which of the two encodings it is in is settled once the titles are read
// (SettleTextEncoding); the check alone may fit both.
bool NOTEBOOK_CORE::CheckAccepts(const std::string& check, const QString& password)
{
    if (m_forcedTextEncoding)
        return CheckAccepts(check, password, *m_forcedTextEncoding);
    const std::optional<TextEncoding> legacy = LegacyTextEncoding();
    return CheckAccepts(check, password, TextEncoding::Utf8()) || (legacy && CheckAccepts(check, password, *legacy));
}

bool NOTEBOOK_CORE::CheckAccepts(const std::string& check, const QString& password, const TextEncoding& encoding)
{
    try {
        // The check's plain text is ASCII: the same in every encoding we accept.
        const std::string plain = KeyFor(SubstituteEmpty(password), encoding).DecryptFromHex(check);
        return AnsiToWide(plain) == m_passwordCheckTag;
    } catch (const DecipherError&) {
        return false;
    } catch (const UnrepresentableCharacter&) {
        return false; // a password this encoding cannot hold was never written in it
    }
}

// CBC deciphers any leading run of whole blocks on its own, so the start of
// the document comes without the rest of the file.
std::optional<std::string> NOTEBOOK_CORE::PeekPasswordCheck(const QString& path)
{
    constexpr std::size_t kStartHexBytes = 8192;
    std::string start = ReadFileStart(path, kStartHexBytes);
    const std::size_t blockSize = ChainedBlockDecipher::kBlockSize;
    const std::size_t size = HexDecodeInPlace(start.data(), start.size()) / blockSize * blockSize;
    const ChainedBlockDecipher decipher = FileKey().BlockDecipher();
    auto* const bytes = reinterpret_cast<std::uint8_t*>(start.data());
    // From the end backwards, so that each block's predecessor is still cipher text.
    for (std::size_t at = size; at >= blockSize; at -= blockSize) {
        const std::size_t block = at - blockSize;
        decipher.Decipher(block == 0 ? nullptr : bytes + block - blockSize, bytes + block, bytes + block);
    }
    start.resize(size);
    return NotebookFormat::PasswordCheckInStart(start, Tags());
}

bool NOTEBOOK_CORE::ReencipherArticles(const NotebookFormat& format, const QString& newPassword,
                                       const QString& oldPassword)
{
    // Only the document in memory changes; the caller writes it once, so an
    // article that does not decipher under the old password leaves the file as
    // it was, never half under the old password and half under the new one.
    // Deleted and malformed articles are kept as they are.
    try {
        for (const NotebookArticle& article : format.Articles()) {
            if (article.state != ArticleState::Live)
                continue;
            NotebookFormat::ReplaceTitleAndBody(
                article, EncryptBytes(DecryptBytes(article.TitleCipher(), oldPassword), newPassword),
                EncryptBytes(DecryptBytes(article.BodyCipher(), oldPassword), newPassword));
        }
    } catch (const DecipherError&) {
        return false;
    }
    return true;
}

bool NOTEBOOK_CORE::ReencryptNotebook(const QString& path, const QString& newPassword, const QString& oldPassword)
{
    m_currentNotebookPath = path;
    m_currentPassword = newPassword;
    bool changed = false;
    try {
        changed = NotebookTransaction(*this, path, NotebookTransaction::Guard::ByEdit).Run([&](NotebookFormat& format) {
            // The password is checked again here, under the lock: another
            // program may have changed it since the caller verified it. A
            // check already under the new password is the first-password
            // sequence (SetPassword, then this); then every article must
            // still decipher under the old one.
            const bool checkHolds = PasswordHolds(format, oldPassword) || PasswordHolds(format, newPassword);
            return checkHolds && ReencipherArticles(format, newPassword, oldPassword)
                && (!format.PasswordCheck()
                    || format.SetPasswordCheck(WideToAnsi(EncryptWithCurrentPassword(m_passwordCheckTag))));
        });
    } catch (const NotebookFormatError&) {
        return false; // no check can be found in a text that does not parse
    }
    if (changed)
        DictionaryFollowsPassword(m_productTitle, path, oldPassword, newPassword);
    return changed;
}

bool NOTEBOOK_CORE::GiveFirstPassword(const QString& path, const QString& password)
{
    m_currentNotebookPath = path;
    m_currentPassword = password;
    return NotebookTransaction(*this, path, NotebookTransaction::Guard::ByEdit).Run([&](NotebookFormat& format) {
        return !format.PasswordCheck() && ReencipherArticles(format, password, {})
            && format.SetPasswordCheck(WideToAnsi(EncryptWithCurrentPassword(m_passwordCheckTag)));
    });
}
