// SPDX-License-Identifier: GPL-3.0-or-later
// Construction, fields, folders, cipher and messages of the core object.
#include "core/NOTEBOOK_CORE.h"

#include "base/NotebookError.h"
#include "core/Clock.h"
#include "core/CoreConfiguration.h"
#include "core/NotebookSizeLimit.h"
#include "crypto/KeyDerivation.h"
#include "crypto/PasswordKey.h"
#include "crypto/TextConversion.h"
#include "crypto/WipeBytes.h"
#include "storage/FileAccess.h"
#include "storage/Folders.h"
#include "storage/NotebookFormat.h"

#include <QCoreApplication>

// Sets up one window's core and gives it its keys and ciphers. The constructor fills the fixed
// strings, then the folders and settings. Enciphering and deciphering go through KeyFor, which
// derives a key from the fixed strings, a password and an encoding, and keeps it in m_keyCache for
// the next call. Text is encoded, enciphered and turned into hex digits, and comes back by the
// reverse path. Passwords of the window and cached keys last until ForgetPasswords, which the
// destructor calls too. The URL opener and the replace hook are static, so all cores share them.
struct NOTEBOOK_CORE::CachedKey {
    QString password;
    TextEncoding encoding;
    std::unique_ptr<PasswordKey> key;
};

namespace {

// Every title of a notebook is deciphered under one password; deriving its key
// once instead of per title keeps listing a large notebook cheap.
constexpr std::size_t kCachedKeys = 4;

std::function<void(const QString&)>& UrlOpener()
{
    // A local static is built at the first call, so it exists even when another file's static
    // initialization asks for it.
    static std::function<void(const QString&)> opener;
    return opener;
}

// An empty extension does not start with a dot, so it becomes "."; ".SP" stays as it is.
QString WithLeadingDot(const QString& extension) { return extension.startsWith('.') ? extension : "." + extension; }

} // namespace

NOTEBOOK_CORE::ReplaceHook& NOTEBOOK_CORE::BeforeReplace()
{
    static ReplaceHook hook;
    return hook;
}

void NOTEBOOK_CORE::SetBeforeReplace(ReplaceHook hook) { BeforeReplace() = std::move(hook); }

NOTEBOOK_CORE::NOTEBOOK_CORE()
    : m_productTitle("VOLRA QUILLSAFE"),
      m_applicationName("VOLRA_NOTEBOOK"),
      m_notebookExtension(".SP"),
      m_fileKeyString(CoreConfiguration::Current().keys.fileKeyString),
      m_passwordCheckTag(CoreConfiguration::Current().keys.passwordCheckTag),
      m_articleTag(CoreConfiguration::Current().keys.articleTag),
      m_titleTag(CoreConfiguration::Current().keys.titleTag),
      m_bodyTag(CoreConfiguration::Current().keys.bodyTag),
      m_lastNotebookTag(CoreConfiguration::Current().keys.lastNotebookTag),
      m_fileExistsMessage(QCoreApplication::translate("NOTEBOOK_CORE", "The file already exists.")),
      m_defaultPassword(CoreConfiguration::Current().defaultPassword)
{
    m_settingsExtension = WithLeadingDot(m_settingsExtension);
    // Called for what it stores, m_workingFolder and m_workingFolderProblem; the returned path is
    // not needed here.
    GetWorkingFolder();
    m_desktopFolder = GetDesktopPath();
    InitSettings();
    m_dialogStartFolder = GetDesktopPath();
    m_notebookExtension = WithLeadingDot(m_notebookExtension);
}

NOTEBOOK_CORE::~NOTEBOOK_CORE() { ForgetPasswords(); }

// ---- application commands ----

QString NOTEBOOK_CORE::AboutPageAddress() const
{
    QString anchor = m_productTitle;
    anchor.replace(' ', '_');
    return QStringLiteral(QUILLSAFE_WEB_ROOT) + "index.html#" + anchor;
}

QString NOTEBOOK_CORE::DonationPageAddress() const
{
    return QStringLiteral(QUILLSAFE_WEB_ROOT) + "software/donations.html";
}

void NOTEBOOK_CORE::OpenAboutPage() const { OpenUrl(AboutPageAddress()); }

void NOTEBOOK_CORE::SetUrlOpener(std::function<void(const QString&)> opener) { UrlOpener() = std::move(opener); }

void NOTEBOOK_CORE::OpenUrl(const QString& address)
{
    // With no opener installed the address is dropped; calling an empty std::function would throw
    // std::bad_function_call.
    if (UrlOpener())
        UrlOpener()(address);
}

// ---- folders and files ----

QString NOTEBOOK_CORE::GetWorkingFolder()
{
    m_workingFolder = WorkingFolderPath(m_productTitle, &m_workingFolderProblem);
    return m_workingFolder;
}

QString NOTEBOOK_CORE::GetDesktopPath() { return DesktopFolderPath(); }

QString NOTEBOOK_CORE::MakeTimeStamp() { return Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")); }

// The stamp counts whole seconds, so two calls within one second give the same name.
QString NOTEBOOK_CORE::MakeDefaultFileName() const { return MakeTimeStamp() + m_notebookExtension; }

// The leading :: picks the free function; without it the member would call itself without end. The
// same holds for the wrappers below.
QString NOTEBOOK_CORE::FileNameOfPath(const QString& path) { return ::FileNameOfPath(path); }

bool NOTEBOOK_CORE::FileExists(const QString& path) { return ::FileExists(path); }

std::string NOTEBOOK_CORE::ReadWholeFile(const QString& path) { return ::ReadWholeFile(path, NotebookSizeLimit()); }

bool NOTEBOOK_CORE::WriteWholeFile(const QString& path, std::string_view text) { return ::WriteWholeFile(path, text); }

// ---- file dialogs' non-window half ----

QString NOTEBOOK_CORE::FileDialogFilter() const { return m_productTitle + " FILES (*" + m_notebookExtension + ")"; }

QString NOTEBOOK_CORE::ForceNotebookExtension(const QString& path) const
{
    // Without a dot lastIndexOf gives -1 and afterDot is the whole path: "notes" is compared as
    // ".notes" and becomes "notes.SP". The comparison minds case.
    const QString afterDot = path.mid(path.lastIndexOf('.') + 1);
    return "." + afterDot == m_notebookExtension ? path : path + m_notebookExtension;
}

QString NOTEBOOK_CORE::WindowTitle() const { return m_productTitle + " - " + FileNameOfPath(m_chosenPath); }

// ---- key derivation and cipher ----

FixedKeyStrings NOTEBOOK_CORE::FixedStrings() const
{
    return {m_fileKeyString, m_passwordCheckTag, m_articleTag, m_titleTag, m_bodyTag, m_lastNotebookTag};
}

QString NOTEBOOK_CORE::DeriveKeyText(const QString& password) const
{
    return ::DeriveKeyText(FixedStrings(), password);
}

QString NOTEBOOK_CORE::DeriveIvText(const QString& password) const { return ::DeriveIvText(FixedStrings(), password); }

QString NOTEBOOK_CORE::SubstituteEmpty(const QString& password) const
{
    return password.isEmpty() ? m_defaultPassword : password;
}

// References that KeyFor returned are dangling after this, so none may be held across it.
void NOTEBOOK_CORE::ForgetPasswords()
{
    WipeText(m_currentPassword);
    WipeText(m_previousPassword);
    for (CachedKey& cached : m_keyCache)
        WipeText(cached.password);
    m_keyCache.clear(); // each key's bytes wipe themselves
}

const PasswordKey& NOTEBOOK_CORE::KeyFor(const QString& password) { return KeyFor(password, m_textEncoding); }

// The list runs from the most to the least recently used key. With D, C, B, A cached, asking for A
// gives A, D, C, B; a new E then goes in front and B is dropped. A returned reference is good only
// while its entry stays in the list, so a caller should use it before asking for more keys.
const PasswordKey& NOTEBOOK_CORE::KeyFor(const QString& password, const TextEncoding& encoding)
{
    for (auto it = m_keyCache.begin(); it != m_keyCache.end(); ++it) {
        // The encoding is part of the match because one password can be different bytes in another
        // code page, and so give another key.
        if (it->password == password && it->encoding == encoding) {
            // splice relinks the node without copying it, so references to its key stay valid.
            m_keyCache.splice(m_keyCache.begin(), m_keyCache, it);
            return *m_keyCache.front().key;
        }
    }
    m_keyCache.push_front({password, encoding, std::make_unique<PasswordKey>(FixedStrings(), password, encoding)});
    if (m_keyCache.size() > kCachedKeys)
        m_keyCache.pop_back();
    return *m_keyCache.front().key;
}

// UTF-8 is asked for outright, so the choice of m_textEncoding for a notebook does not change this
// key. It takes a place in the cache like any other.
const PasswordKey& NOTEBOOK_CORE::FileKey() { return KeyFor(m_fileKeyString, TextEncoding::Utf8()); }

QString NOTEBOOK_CORE::EncryptText(const QString& plainText, const QString& password)
{
    // Hex digits are ASCII, so the step through Latin-1 loses nothing.
    return QString::fromLatin1(KeyFor(SubstituteEmpty(password)).EncryptToHex(m_textEncoding.Encode(plainText)));
}

QString NOTEBOOK_CORE::DecryptText(const QString& cipherText, const QString& password)
{
    return m_textEncoding.Decode(KeyFor(SubstituteEmpty(password)).DecryptFromHex(WideToAnsi(cipherText)));
}

// Neither the current password nor m_textEncoding takes part, so a setting reads the same
// whichever notebook is open.
QString NOTEBOOK_CORE::EncipherSetting(const QString& value)
{
    return QString::fromLatin1(KeyFor(m_defaultPassword, TextEncoding::Utf8()).EncryptToHex(WideToAnsi(value)));
}

QString NOTEBOOK_CORE::DecipherSetting(const QString& cipherText)
{
    return AnsiToWide(KeyFor(m_defaultPassword, TextEncoding::Utf8()).DecryptFromHex(WideToAnsi(cipherText)));
}

QString NOTEBOOK_CORE::EncryptWithCurrentPassword(const QString& plainText)
{
    // The substitute is stored in the field, so later readers of m_currentPassword see the
    // password that was really used.
    m_currentPassword = SubstituteEmpty(m_currentPassword);
    return EncryptText(plainText, m_currentPassword);
}

QString NOTEBOOK_CORE::DecryptWithCurrentPassword(const QString& cipherText)
{
    m_currentPassword = SubstituteEmpty(m_currentPassword);
    return DecryptText(cipherText, m_currentPassword);
}

std::string NOTEBOOK_CORE::EncryptBytes(std::string_view plainBytes, const QString& password)
{
    // Without a zero byte find gives npos and substr keeps everything; "ab", a zero and "c"
    // encipher as "ab". m_textEncoding affects only the key here, as the bytes themselves are not
    // converted.
    return KeyFor(SubstituteEmpty(password)).EncryptToHex(plainBytes.substr(0, plainBytes.find('\0')));
}

std::string NOTEBOOK_CORE::DecryptBytes(std::string_view cipherText, const QString& password)
{
    return NotebookFormat::UpToFirstZero(KeyFor(SubstituteEmpty(password)).DecryptFromHex(cipherText));
}

// ---- messages ----

QString NOTEBOOK_CORE::DescribeFailure(const QString& path, const std::exception& error)
{
    // The path is tested first, so without a notebook the error's own text is not shown.
    if (path.isEmpty())
        return QCoreApplication::translate("NOTEBOOK_CORE", "No notebook is open.");
    // The pointer form of dynamic_cast gives null for other exceptions, such as std::bad_alloc;
    // their what() is wrapped below so that they are described in the same way.
    if (const auto* known = dynamic_cast<const NotebookError*>(&error))
        return known->Describe(path);
    return NotebookError(error.what()).Describe(path);
}
