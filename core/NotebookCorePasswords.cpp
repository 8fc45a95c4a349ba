// Password check, password setting, notebook creation and re-enciphering.
#include "core/NOTEBOOK_CORE.h"

#include "crypto/CipherError.h"
#include "storage/FileAccess.h"
#include "storage/NotebookDocument.h"
#include "storage/StorageError.h"

int NOTEBOOK_CORE::VerifyPassword(const QString& path, const QString& password)
{
    m_currentNotebookPath = path;
    m_currentPassword = password;
    try {
        const QString check = ReadProtectedValue(path, m_passwordCheckTag, 0);
        if (check.isEmpty())
            return 0;
        return check == m_passwordCheckTag ? 2 : 1;
    } catch (const std::exception&) {
        return 1;
    }
}

int NOTEBOOK_CORE::SetPassword(const QString& path, const QString& password)
{
    m_currentNotebookPath = path;
    m_currentPassword = password;
    try {
        const QString check = ReadProtectedValue(path, m_passwordCheckTag, 0);
        // Now and then another password's check deciphers (its padding happens
        // to be valid) to meaningless text: that is a refusal, never a reason
        // to overwrite the check and lock the owner out.
        if (!check.isEmpty() && check != m_passwordCheckTag)
            return 0;
        const bool written = check.isEmpty() ? AppendProtectedValue(path, m_passwordCheckTag, m_passwordCheckTag)
                                             : ReplaceProtectedValue(path, m_passwordCheckTag, 0, m_passwordCheckTag);
        // A check that could not be written must not look set: the notebook
        // would then open without the password the user believes it has.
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

bool NOTEBOOK_CORE::HasPasswordCheck(const QString& path)
{
    const auto document = LoadDocument(path);
    if (!document)
        throw NotebookFormatError(path, "not a notebook document");
    return NotebookDocument::HasText(document->FirstElementByTagName(m_passwordCheckTag.toStdString()));
}

bool NOTEBOOK_CORE::ReencipherArticles(NotebookDocument& document, const QString& newPassword,
                                       const QString& oldPassword)
{
    // Only the document in memory changes; the caller writes it once, so an
    // article that does not decipher under the old password leaves the file as
    // it was, never half under the old password and half under the new one.
    const auto titles = document.ElementsByTagName(m_titleTag.toStdString());
    const auto bodies = document.ElementsByTagName(m_bodyTag.toStdString());
    try {
        for (std::size_t i = 0; i < titles.size() && i < bodies.size(); ++i) {
            const std::string title = NotebookDocument::Text(titles[i]);
            if (title.empty())
                continue; // a deleted article keeps its empty elements
            NotebookDocument::SetText(titles[i], EncryptBytes(DecryptBytes(title, oldPassword), newPassword));
            NotebookDocument::SetText(
                bodies[i], EncryptBytes(DecryptBytes(NotebookDocument::Text(bodies[i]), oldPassword), newPassword));
        }
    } catch (const DecipherError&) {
        return false;
    }
    return true;
}

bool NOTEBOOK_CORE::ReencryptNotebook(const QString& path, const QString& newPassword,
                                      const QString& oldPassword)
{
    m_currentNotebookPath = path;
    m_currentPassword = newPassword;
    FileLock lock(path);
    auto document = LoadDocument(path);
    if (!document || !ReencipherArticles(*document, newPassword, oldPassword))
        return false;
    const auto check = document->FirstElementByTagName(m_passwordCheckTag.toStdString());
    if (check)
        NotebookDocument::SetText(check, EncryptWithCurrentPassword(m_passwordCheckTag).toStdString());
    SaveDocument(path, std::move(document));
    return true;
}

bool NOTEBOOK_CORE::GiveFirstPassword(const QString& path, const QString& password)
{
    m_currentNotebookPath = path;
    m_currentPassword = password;
    FileLock lock(path);
    auto document = LoadNotebook(path);
    if (NotebookDocument::HasText(document->FirstElementByTagName(m_passwordCheckTag.toStdString()))
        || !ReencipherArticles(*document, password, {}))
        return false;
    const auto check = NotebookDocument::AppendElement(document->DocumentElement(),
                                                       m_passwordCheckTag.toStdString(), "\n\t");
    if (!check || !NotebookDocument::AppendTextNode(check, EncryptWithCurrentPassword(m_passwordCheckTag).toStdString()))
        return false;
    SaveDocument(path, std::move(document));
    return true;
}
