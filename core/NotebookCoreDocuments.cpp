// SPDX-License-Identifier: GPL-3.0-or-later
// The core's operations on whole notebook and settings documents: each one
// loads the file, makes one change and writes the whole file back.
#include "core/NOTEBOOK_CORE.h"
#include "core/Preferences.h"

#include "core/NotebookSizeLimit.h"
#include "core/NotebookTransaction.h"
#include "core/PreferenceList.h"
#include "crypto/CipherError.h"
#include "crypto/HexCodec.h"
#include "crypto/PasswordKey.h"
#include "crypto/TextConversion.h"
#include "storage/FileAccess.h"
#include "storage/NotebookDocument.h"
#include "storage/NotebookFormat.h"
#include "storage/SetAside.h"
#include "storage/StorageError.h"

#include <utility>

namespace {

// Cipher bytes go to disk as hexadecimal in pieces, so a whole notebook never
// exists twice in memory as hex text.
constexpr std::size_t kHexChunkBytes = 1 << 16;

bool WriteAsHex(AtomicFileWriter& writer, const std::string& cipherBytes)
{
    char hex[2 * kHexChunkBytes];
    for (std::size_t done = 0; done < cipherBytes.size(); done += kHexChunkBytes) {
        const std::size_t size = std::min(kHexChunkBytes, cipherBytes.size() - done);
        HexEncodeTo(reinterpret_cast<const std::uint8_t*>(cipherBytes.data() + done), size, hex);
        if (!writer.Write(std::string_view(hex, 2 * size)))
            return false;
    }
    return true;
}

// Holds when the bytes read back are the hexadecimal of the cipher bytes
// written, which are still in memory: each piece is compared with those
// bytes encoded anew, so nothing is decoded, deciphered or hashed and the
// comparison is exact.
class ReadsBackAsHexOf : public ReadBackCheck {
public:
    explicit ReadsBackAsHexOf(std::string_view cipherBytes) : m_cipher(cipherBytes) {}
    void Take(std::string_view piece) override
    {
        m_same = m_same && piece == Expected(piece.size());
        m_hexAt += piece.size();
    }
    bool Holds() override { return m_same && m_hexAt == 2 * m_cipher.size(); }

private:
    // The next `size` hexadecimal digits of the cipher bytes, fewer at their end.
    std::string_view Expected(std::size_t size)
    {
        const std::size_t first = std::min(m_hexAt / 2, m_cipher.size());
        const std::size_t end = std::min((m_hexAt + size + 1) / 2, m_cipher.size());
        m_hex.resize(2 * (end - first));
        HexEncodeTo(reinterpret_cast<const std::uint8_t*>(m_cipher.data() + first), end - first, m_hex.data());
        return std::string_view(m_hex).substr(std::min(m_hexAt - 2 * first, m_hex.size()), size);
    }

    std::string_view m_cipher;
    std::size_t m_hexAt = 0; // digits taken so far
    std::string m_hex;
    bool m_same = true;
};

std::string Utf8(const QString& text) { return text.toStdString(); }

// The operations whose result is a success flag report a failed write by it.
template <typename Write>
bool ReportingWriteFailure(Write write)
{
    try {
        write();
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

} // namespace

ByteBuffer NOTEBOOK_CORE::LoadDocumentBytes(const QString& path, std::optional<RequiredOwner> owner)
{
    ByteBuffer bytes = ReadExistingFile(path, NotebookSizeLimit(), owner);
    bytes.SetSize(FileKey().DecryptHexInPlace(bytes.data(), bytes.size()));
    bytes.CutAtFirstZero();
    bytes.ReleaseUnused();
    return bytes;
}

std::string NOTEBOOK_CORE::LoadDocumentText(const QString& path) { return std::string(LoadDocumentBytes(path).View()); }

bool NOTEBOOK_CORE::SaveDocumentText(const QString& path, std::string_view xmlText)
{
    return ReportingWriteFailure([&] { ReplaceDocumentText(path, xmlText); });
}

void NOTEBOOK_CORE::ReplaceDocumentText(const QString& path, std::string_view xmlText)
{
    std::string plainText;
    const std::string_view text = xmlText.substr(0, xmlText.find('\0'));
    plainText.reserve(text.size() + kCipherBlockBytes);
    plainText.assign(text);
    WriteEncipheredDocument(path, std::move(plainText), WriteMode::Replace);
}

void NOTEBOOK_CORE::WriteDocumentText(const QString& path, std::string xmlText)
{
    xmlText.resize(std::min(xmlText.find('\0'), xmlText.size()));
    WriteEncipheredDocument(path, std::move(xmlText), WriteMode::Replace);
}

void NOTEBOOK_CORE::WriteEncipheredDocument(const QString& path, std::string plainText, WriteMode mode, History history)
{
    FileKey().EncryptInPlace(plainText);
    std::optional<ReadsBackAsHexOf> check;
    if (Preferences::Flag(PreferenceList::kCheckEverySave))
        check.emplace(plainText);
    // The working folder takes the safety copy of a notebook that must be rewritten in place.
    AtomicFileWriter writer(path, m_workingFolder, mode, MakeTimeStamp());
    if (!WriteAsHex(writer, plainText))
        writer.ThrowFailure();
    if (BeforeReplace() && history == History::Kept && path != m_settingsPath)
        BeforeReplace()(*this, path, writer.WritesInPlace());
    if (!writer.Commit(check ? &*check : nullptr))
        writer.ThrowFailure();
}

NotebookTags NOTEBOOK_CORE::Tags() const
{
    return {Utf8(m_applicationName), Utf8(m_passwordCheckTag), Utf8(m_articleTag), Utf8(m_titleTag), Utf8(m_bodyTag)};
}

NotebookFormat NOTEBOOK_CORE::Format(NotebookDocument& document) const { return {document, Tags()}; }

std::unique_ptr<NotebookDocument> NOTEBOOK_CORE::LoadDocument(const QString& path)
{
    auto document = std::make_unique<NotebookDocument>();
    if (!NotebookFormat::Load(*document, LoadDocumentBytes(path), Utf8(m_applicationName)).empty())
        return nullptr;
    return document;
}

std::unique_ptr<NotebookDocument> NOTEBOOK_CORE::LoadNotebook(const QString& path, std::optional<RequiredOwner> owner)
{
    auto document = std::make_unique<NotebookDocument>();
    NotebookFormat::LoadOrThrow(*document, LoadDocumentBytes(path, owner), Utf8(m_applicationName), path);
    return document;
}

void NOTEBOOK_CORE::SaveDocument(const QString& path, std::unique_ptr<NotebookDocument> document)
{
    std::string plainText = document->Serialize(kCipherBlockBytes);
    document.reset(); // the tree and its text go before the cipher text comes
    WriteEncipheredDocument(path, std::move(plainText), WriteMode::Replace);
}

void NOTEBOOK_CORE::WriteOwnNotebook(const QString& path, const std::vector<StoredArticle>& articles)
{
    NotebookDocument document;
    NotebookFormat::CreateEmpty(document, m_applicationName.toStdString());
    NotebookFormat format = Format(document);
    m_currentPassword = SubstituteEmpty(m_currentPassword);
    if (!format.SetPasswordCheck(WideToAnsi(EncryptWithCurrentPassword(m_passwordCheckTag))))
        throw FileWriteError(path, "out of memory while adding the password check");
    for (const StoredArticle& article : articles)
        AppendArticleTo(format, path, article.title, EncryptBytes(article.body, m_currentPassword));
    WriteEncipheredDocument(path, document.Serialize(kCipherBlockBytes), WriteMode::Replace, History::NotKept);
}

bool NOTEBOOK_CORE::CreateEmptyNotebook(const QString& path)
{
    return ReportingWriteFailure([&] { WriteEmptyNotebook(path); });
}

void NOTEBOOK_CORE::WriteEmptyNotebook(const QString& path)
{
    NotebookDocument document;
    NotebookFormat::CreateEmpty(document, Utf8(m_applicationName));
    WriteEncipheredDocument(path, document.Serialize(kCipherBlockBytes), WriteMode::CreateNew);
}

QString NOTEBOOK_CORE::EnsureSettingsFile()
{
    if (GetWorkingFolder().isEmpty()) {
        m_settingsPath.clear(); // never a settings file relative to wherever the program runs
        throw FileWriteError(m_productTitle, m_workingFolderProblem.toStdString());
    }
    m_settingsPath = m_workingFolder + m_productTitle + m_settingsExtension;
    if (!FileExists(m_settingsPath))
        CreateEmptyNotebook(m_settingsPath);
    return m_settingsPath;
}

QString NOTEBOOK_CORE::InitSettings()
{
    const auto ensureLastNotebook = [this] {
        EnsureSettingsFile();
        LoadNotebook(m_settingsPath); // throws when the file cannot be used
        if (ReadSetting(m_lastNotebookTag, 0).isEmpty())
            AppendSetting(m_lastNotebookTag, m_desktopFolder);
    };
    try {
        ensureLastNotebook();
    } catch (const std::exception& error) {
        // A settings file that cannot be used (damaged, hostile, another
        // program's) is kept beside under another name and a new one is
        // made. If even that fails (no working folder, a read-only disk) we
        // go on without a remembered notebook: the dialogs then open in their
        // default place.
        if (m_settingsPath.isEmpty())
            return m_settingsPath;
        const QString aside = SetAside(m_settingsPath, ".damaged-" + MakeTimeStamp());
        m_settingsProblem = "The settings file " + m_settingsPath + " cannot be used ("
            + QString::fromUtf8(error.what()) + "); "
            + (aside.isEmpty() ? QStringLiteral("it could not be set aside") : "it was renamed to " + aside)
            + ", and a new one is used.";
        try {
            ensureLastNotebook();
        } catch (const std::exception&) {
        }
    }
    return m_settingsPath;
}

QStringList NOTEBOOK_CORE::TakeSetupProblems()
{
    QStringList problems;
    if (!m_workingFolderProblem.isEmpty())
        problems << m_workingFolderProblem + "; settings and history are not kept";
    if (!m_settingsProblem.isEmpty())
        problems << std::exchange(m_settingsProblem, {});
    const QString preferences = Preferences::TakeProblem();
    if (!preferences.isEmpty())
        problems << preferences;
    return problems;
}

// Settings and protected values run the same steps; they differ in the file
// and in the password that enciphers the value.

QString NOTEBOOK_CORE::ReadElementValue(const QString& path, const QString& tag, int index,
                                        const std::function<QString(const QString&)>& decipher)
{
    const auto document = LoadDocument(path);
    if (!document || index < 0)
        return {};
    const auto value = Format(*document).Value(Utf8(tag), static_cast<std::size_t>(index));
    return value ? decipher(BstrToString(*value)) : QString();
}

bool NOTEBOOK_CORE::AppendElementValue(const QString& path, const QString& tag, const QString& cipherText)
{
    return EditElementValues(path,
                             [&](NotebookFormat& format) { return format.AppendValue(Utf8(tag), Utf8(cipherText)); });
}

bool NOTEBOOK_CORE::ReplaceElementValue(const QString& path, const QString& tag, int index, const QString& cipherText)
{
    return index >= 0 && EditElementValues(path, [&](NotebookFormat& format) {
               return format.ReplaceValue(Utf8(tag), static_cast<std::size_t>(index), Utf8(cipherText));
           });
}

bool NOTEBOOK_CORE::EditElementValues(const QString& path, const std::function<bool(NotebookFormat&)>& edit)
{
    try {
        return NotebookTransaction(*this, path, NotebookTransaction::Guard::ByEdit).Run(edit);
    } catch (const NotebookFormatError&) {
        return false;
    } catch (const FileWriteError&) {
        return false;
    }
}

QString NOTEBOOK_CORE::ReadSetting(const QString& tag, int index)
{
    return ReadElementValue(m_settingsPath, tag, index, [this](const QString& text) { return DecipherSetting(text); });
}

bool NOTEBOOK_CORE::AppendSetting(const QString& tag, const QString& value)
{
    return AppendElementValue(m_settingsPath, tag, EncipherSetting(value));
}

bool NOTEBOOK_CORE::WriteSetting(const QString& tag, int index, const QString& value)
{
    return ReplaceElementValue(m_settingsPath, tag, index, EncipherSetting(value));
}

QString NOTEBOOK_CORE::ReadProtectedValue(const QString& path, const QString& tag, int index)
{
    return ReadElementValue(path, tag, index, [this](const QString& text) { return DecryptWithCurrentPassword(text); });
}

bool NOTEBOOK_CORE::AppendProtectedValue(const QString& path, const QString& tag, const QString& value)
{
    return AppendElementValue(path, tag, EncryptWithCurrentPassword(value));
}

bool NOTEBOOK_CORE::ReplaceProtectedValue(const QString& path, const QString& tag, int index, const QString& value)
{
    return ReplaceElementValue(path, tag, index, EncryptWithCurrentPassword(value));
}
