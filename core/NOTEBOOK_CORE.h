// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ArticleEdit.h"
#include "core/DamagedArticle.h"
#include "core/LoadedNotebook.h"
#include "crypto/FixedKeyStrings.h"
#include "crypto/TextEncoding.h"
#include "storage/ByteBuffer.h"
#include "storage/FileIdentity.h"
#include "storage/NotebookArticle.h"
#include "storage/RequiredOwner.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PasswordKey;
class NotebookDocument;
class NotebookFormat;
struct NotebookArticle;
struct NotebookTags;
enum class WriteMode;

// What a save did with the article.
enum class ArticleSaveOutcome { Replaced, Appended };

// What a rename did: only Renamed wrote anything.
enum class ArticleRenameOutcome { Renamed, NotFound, TitleTaken, TitleEmpty };

// One live article as stored: the deciphered title and the body bytes (RTF).
struct StoredArticle {
    QString title;
    std::string body;
};

// One row of the index: a live article whose title deciphers, with that title.
struct IndexedArticle {
    QString title;
    NotebookArticle article;
    // False when the deciphered title holds bytes that are no text in the
    // notebook's encoding, or more after a zero byte: `title` then shows
    // replacement characters, or only the part before the zero.
    bool titleReadable = true;

    // The title as lists show it: one that is no whole text is shown by its
    // position in the index (from 1), which `show --position` takes, since
    // two such titles could look alike.
    QString ShownTitle(std::size_t position) const;
};

// What a save of an article found and left, under the notebook's lock: the
// file as it stood before and after the write, and the body's cipher text
// as written (and the title's, for an appended article).
struct ArticleSaveRecord {
    std::optional<FileIdentity> before;
    std::optional<FileIdentity> after;
    std::string titleCipher;
    std::string bodyCipher;
};

// The one non-window object: fixed texts, the paths worked out at start, and
// one window's dealings with a notebook (which notebook, which password).
// Every window and dialog owns one by value; they share nothing.
//
// Failures: every failure of an operation on a notebook is a NotebookError
// (base/NotebookError.h): reading a notebook that is missing, unreadable,
// undecipherable or not a notebook document throws a StorageError or
// DecipherError; DescribeFailure() turns any of them into a message naming
// the notebook. The password operations and InitSettings catch them as their
// results say. Every operation that writes a notebook goes through one
// NotebookTransaction (core/NotebookTransaction.h): under the file's lock and
// on the very document it then writes, it checks that the password still
// opens it; when it no longer does it throws PasswordChangedError
// (core/PasswordChangedError.h), or the password operations give their refusal.
class NOTEBOOK_CORE {
public:
    NOTEBOOK_CORE();
    ~NOTEBOOK_CORE();
    NOTEBOOK_CORE(const NOTEBOOK_CORE&) = delete;
    NOTEBOOK_CORE& operator=(const NOTEBOOK_CORE&) = delete;

    // ---- fields, in order of declaration ----
    const QString m_productTitle;    // "VOLRA QUILLSAFE"
    const QString m_applicationName; // "VOLRA_NOTEBOOK"
    QString m_settingsExtension;     // "." after construction
    QString m_notebookExtension;     // ".SP"
    const QString m_fileKeyString;   // F1
    QString m_settingsPath;
    QString m_workingFolder;          // XDG data folder + "/VOLRA QUILLSAFE/", or empty
    QString m_workingFolderProblem;   // why it is empty: no data folder, or a folder refused as not ours
    QString m_settingsProblem;        // a settings file found unusable and set aside, for the user to be told
    const QString m_passwordCheckTag; // F2
    const QString m_articleTag;       // F3
    const QString m_titleTag;         // F4
    const QString m_bodyTag;          // F5
    const QString m_lastNotebookTag;  // F6
    QString m_desktopFolder;          // ends with "/"
    QString m_currentPassword;
    QString m_previousPassword;
    QString m_currentNotebookPath;
    QString m_chosenPath;
    QString m_previousPath;
    QString m_dialogStartFolder;
    QString m_storedLastNotebook;
    const QString m_fileExistsMessage; // "The file already exists."
    const QString m_defaultPassword;

    // The encoding of the open notebook's titles and password, in which every
    // operation on notebooks enciphers and deciphers them: UTF-8, or the
    // legacy code page of the preferences for a notebook written on Windows
    // (chosen by VerifyPassword and PasswordOpens), or the forced one. The
    // whole-file layer and the settings file stay in UTF-8.
    TextEncoding m_textEncoding;
    // When set, VerifyPassword and PasswordOpens choose it and nothing else.
    std::optional<TextEncoding> m_forcedTextEncoding;

    // ---- application commands ----
    QString AboutPageAddress() const;    // web root + "index.html#VOLRA_QUILLSAFE"
    QString DonationPageAddress() const; // web root + "software/donations.html"
    void OpenAboutPage() const;          // through the installed URL opener
    // The program installs the opener (QDesktopServices); tests install a recorder.
    static void SetUrlOpener(std::function<void(const QString&)> opener);
    static void OpenUrl(const QString& address);
    // Called with a notebook's path under its lock, after its new version is
    // written beside it and before that version replaces it (the history of
    // versions keeps the old one); never for the settings file.
    // `inPlace`: the old file is about to be rewritten itself, not replaced by a rename.
    using ReplaceHook = std::function<void(const NOTEBOOK_CORE& core, const QString& path, bool inPlace)>;
    static void SetBeforeReplace(ReplaceHook hook);

    // ---- folders and files ----
    QString GetWorkingFolder();
    static QString GetDesktopPath();
    static QString MakeTimeStamp(); // 14 digits of the clock's local time: year, month, day, hour, minute, second
    QString MakeDefaultFileName() const;
    static QString FileNameOfPath(const QString& path);
    static bool FileExists(const QString& path);
    static std::string ReadWholeFile(const QString& path);
    static bool WriteWholeFile(const QString& path, std::string_view text);

    // ---- file dialogs' non-window half ----
    QString FileDialogFilter() const;                          // "VOLRA QUILLSAFE FILES (*.SP)"
    QString ForceNotebookExtension(const QString& path) const; // "notes.sp" -> "notes.sp.SP"
    QString WindowTitle() const;                               // product title + " - " + file name

    // ---- XML documents ----
    std::string LoadDocumentText(const QString& path);
    // The same in a buffer that the parser can take over (see storage/ByteBuffer.h).
    // With an owner, only a regular file of that user is read, never through a link.
    ByteBuffer LoadDocumentBytes(const QString& path, std::optional<RequiredOwner> owner = std::nullopt);
    bool SaveDocumentText(const QString& path, std::string_view xmlText);
    // As SaveDocumentText, but a write that fails throws FileWriteError, which says why.
    void ReplaceDocumentText(const QString& path, std::string_view xmlText);
    // The same, taking the text over to encipher it in place: no second copy
    // of a whole notebook. Room for kCipherBlockBytes more saves growing it.
    void WriteDocumentText(const QString& path, std::string xmlText);
    static constexpr std::size_t kCipherBlockBytes = 16;
    bool CreateEmptyNotebook(const QString& path);
    // As CreateEmptyNotebook, but never replaces a file (not even one that
    // appears meanwhile) and throws FileAlreadyExists or FileWriteError with
    // the reason when nothing was made.
    void WriteEmptyNotebook(const QString& path);
    QString EnsureSettingsFile();
    QString InitSettings();
    // What went wrong in setting up, each said once: no working folder, a
    // settings or preferences file found unusable and set aside.
    QStringList TakeSetupProblems();
    QString ReadSetting(const QString& tag, int index);
    bool AppendSetting(const QString& tag, const QString& value);
    bool WriteSetting(const QString& tag, int index, const QString& value);
    QString ReadProtectedValue(const QString& path, const QString& tag, int index);
    bool AppendProtectedValue(const QString& path, const QString& tag, const QString& value);
    bool ReplaceProtectedValue(const QString& path, const QString& tag, int index, const QString& value);

    // ---- key derivation and cipher ----
    QString DeriveKeyText(const QString& password) const;
    QString DeriveIvText(const QString& password) const;
    QString EncryptText(const QString& plainText, const QString& password);
    QString DecryptText(const QString& cipherText, const QString& password);
    QString EncryptWithCurrentPassword(const QString& plainText);
    QString DecryptWithCurrentPassword(const QString& cipherText);
    // Byte-level twins for bodies (RTF bytes): same cipher text as the wide forms
    // give for the same bytes; plain bytes end at the first zero byte.
    std::string EncryptBytes(std::string_view plainBytes, const QString& password);
    std::string DecryptBytes(std::string_view cipherText, const QString& password);

    // ---- passwords ----
    // The password that enciphers in place of `password`: the default one for none.
    QString SubstituteEmpty(const QString& password) const;
    int VerifyPassword(const QString& path, const QString& password); // 0, 1 or 2
    int SetPassword(const QString& path, const QString& password);    // 1 written, 0 not
    QString CreateNotebook(const QString& path);
    // All or nothing; false when nothing was written.
    bool ReencryptNotebook(const QString& path, const QString& newPassword, const QString& oldPassword);
    // The first password of a notebook without a password check: its articles,
    // kept under the empty password until now, are enciphered anew and the
    // check is added, in one write. False, and nothing written, when the
    // notebook already has a check or an article does not decipher.
    bool GiveFirstPassword(const QString& path, const QString& password);
    // Whether the notebook carries a password check; throws when it cannot be read.
    bool HasPasswordCheck(const QString& path);
    bool HasPasswordCheck(const LoadedNotebook& notebook);
    // Whether the check accepts the password; a notebook without a check
    // accepts any. Like VerifyPassword it first chooses m_textEncoding: the
    // forced one; else UTF-8, unless only the legacy code page opens the
    // notebook, or both do (the password is ASCII, or there is no check) and
    // the titles are written in the legacy code page, not in UTF-8.
    bool PasswordOpens(const LoadedNotebook& notebook, const QString& password);
    // The notebook's password check when it stands at the start of the file,
    // found by deciphering only the first few kilobytes; none when it is not
    // there (the notebook may have none, or have it further on). Throws when
    // the file cannot be opened.
    std::optional<std::string> PeekPasswordCheck(const QString& path);
    // Whether that check accepts the password, in UTF-8 or the legacy code
    // page (in the forced encoding when one is forced).
    bool CheckAccepts(const std::string& check, const QString& password);
    // Chooses m_textEncoding for the current password as PasswordOpens does,
    // from the notebook just loaded (its check and titles).
    void SettleTextEncoding(const LoadedNotebook& notebook);
    // The same from the password check alone, for a password it accepts;
    // false, nothing chosen, when the password opens the check in both UTF-8
    // and the legacy code page: then only the titles can tell.
    bool SettleTextEncoding(const std::string& check, const QString& password);
    // Wipes the current and previous password and every key derived so far
    // (the window's lock); the next operation derives its keys anew.
    void ForgetPasswords();

    // ---- articles, under m_currentPassword; all throw when the notebook cannot be read ----
    // Reads, deciphers and parses the notebook once for the reading operations
    // below that take a LoadedNotebook; each path form loads it anew.
    // With an owner, as LoadDocumentBytes: for a copy found in a folder others may write.
    LoadedNotebook LoadForReading(const QString& path, std::optional<RequiredOwner> owner = std::nullopt);
    // Malformed articles and those that do not decipher are skipped; `damaged`,
    // when given, receives them (they stay in the file as they are).
    QStringList ListTitles(const QString& path, DamagedArticles* damaged = nullptr);
    QStringList ListTitles(const LoadedNotebook& notebook, DamagedArticles* damaged = nullptr);
    // The same rows with their articles, which stay valid as long as the notebook.
    std::vector<IndexedArticle> IndexArticles(const LoadedNotebook& notebook, DamagedArticles* damaged = nullptr);
    // Body of the last live article with exactly this title (what selecting its row shows).
    std::optional<std::string> ReadArticleBody(const QString& path, const QString& title);
    std::optional<std::string> ReadArticleBody(const LoadedNotebook& notebook, const QString& title);
    // Replaces the body of the first live article with this title, else appends one.
    // Throws FileWriteError when the notebook could not be written.
    // `record`, when given, receives what the save found and wrote.
    ArticleSaveOutcome SaveArticleBody(const QString& path, const QString& title, std::string_view body,
                                       ArticleSaveRecord* record = nullptr);
    // Brings a notebook loaded before a save of the article titled `title`,
    // and its index rows, to what that save wrote; false when the article it
    // replaced is not among the rows (then the notebook is not the one the
    // save started from) or memory ran out; then both are to be let go.
    bool ReplayArticleSave(const LoadedNotebook& notebook, std::vector<IndexedArticle>& rows, const QString& title,
                           const ArticleSaveRecord& record);
    // Appends every article, in order, in one locked write: all or none.
    // Throws FileWriteError when the notebook could not be written.
    void AppendArticles(const QString& path, const std::vector<StoredArticle>& articles);
    // Writes a whole new notebook of these articles under m_currentPassword,
    // with its password check, in one atomic replace of whatever is at `path`.
    // For the program's own files (the recovery journal): the history keeps
    // no earlier version of it. Throws FileWriteError.
    void WriteOwnNotebook(const QString& path, const std::vector<StoredArticle>& articles);
    // The same, each title made unique (UniqueTitles) among the notebook's live
    // titles under its lock and among those given before it. Returns the
    // titles given, in order; nothing is written for no articles.
    QStringList AppendArticlesUnderNewTitles(const QString& path, std::vector<StoredArticle> articles);
    // Empties the first live article with this title; false when there is none.
    bool DeleteArticle(const QString& path, const QString& title);
    // Gives the first live article titled `title` the new title; its body and
    // position stay. Refused, nothing written, when no live article has the
    // title, another one has the new title, or the new title is empty.
    ArticleRenameOutcome RenameArticle(const QString& path, const QString& title, const QString& newTitle);
    // How the operations below hand over bodies: deciphered (RTF bytes), or
    // as the cipher texts stored, for a caller that only compares them: under
    // one password equal bodies have equal cipher texts (the IV is fixed per
    // password), so nothing needs deciphering to tell them apart.
    enum class BodyForm { Plain, Cipher };
    // Every live article with a non-empty title, in document order (the index rows).
    // Titles and bodies are deciphered with the given password (empty: default);
    // an article whose body does not decipher is visited with an empty body.
    void ForEachLiveArticle(const QString& path, const QString& password,
                            const std::function<void(const StoredArticle&)>& visit, DamagedArticles* damaged = nullptr);
    void ForEachLiveArticle(const LoadedNotebook& notebook, const QString& password,
                            const std::function<void(const StoredArticle&)>& visit, DamagedArticles* damaged = nullptr,
                            BodyForm form = BodyForm::Plain);
    // The body of `stored` (titled already) from the article's body cipher
    // text, as ForEachLiveArticle visits it: a body that does not decipher is
    // left empty and noted in `damaged`.
    void DecipherBodyInto(StoredArticle& stored, const NotebookArticle& article, std::string_view bodyCipher,
                          const QString& password, DamagedArticles* damaged);

    // Under the notebook's lock and m_currentPassword: reads the live articles
    // (damaged ones go to `damaged`), asks `plan` for the edits and, when
    // `write` is set and there are any, applies them all in one atomic write.
    // Returns the edits planned. In BodyForm::Cipher the bodies read and the
    // edits' bodies are cipher texts under m_currentPassword.
    using EditPlanner =
        std::function<std::vector<ArticleEdit>(const std::vector<StoredArticle>&, const DamagedArticles&)>;
    std::vector<ArticleEdit> EditArticles(const QString& path, const EditPlanner& plan, bool write,
                                          BodyForm form = BodyForm::Plain);

    // A clear one-line message for a failure of an operation on a notebook.
    static QString DescribeFailure(const QString& path, const std::exception& error);

private:
    friend class NotebookTransaction;

    static ReplaceHook& BeforeReplace();
    FixedKeyStrings FixedStrings() const;
    const PasswordKey& KeyFor(const QString& password); // in m_textEncoding
    const PasswordKey& KeyFor(const QString& password, const TextEncoding& encoding);
    const PasswordKey& FileKey();
    // The settings value (a path) under the default password, always in UTF-8.
    QString EncipherSetting(const QString& value);
    QString DecipherSetting(const QString& cipherText);
    // The legacy code page of the preferences; none when it is UTF-8 or unknown.
    static std::optional<TextEncoding> LegacyTextEncoding();
    // The encoding m_textEncoding takes for this notebook and password (see PasswordOpens).
    TextEncoding ChooseTextEncoding(const NotebookFormat& format, const QString& password);
    // Whether some title reads only in the legacy code page and none outside ASCII reads as UTF-8.
    bool TitlesWrittenIn(const TextEncoding& legacy, const NotebookFormat& format, const QString& password);
    bool CheckAccepts(const std::string& check, const QString& password, const TextEncoding& encoding);
    NotebookTags Tags() const;
    NotebookFormat Format(NotebookDocument& document) const;
    // Null when the text is not a usable document; throws when unreadable.
    std::unique_ptr<NotebookDocument> LoadDocument(const QString& path);
    // Whether the history keeps the version a write replaces.
    enum class History { Kept, NotKept };
    // Both throw FileWriteError; the document is released before enciphering.
    void WriteEncipheredDocument(const QString& path, std::string plainText, WriteMode mode,
                                 History history = History::Kept);
    void SaveDocument(const QString& path, std::unique_ptr<NotebookDocument> document);
    QString ReadElementValue(const QString& path, const QString& tag, int index,
                             const std::function<QString(const QString&)>& decipher);
    bool AppendElementValue(const QString& path, const QString& tag, const QString& cipherText);
    bool ReplaceElementValue(const QString& path, const QString& tag, int index, const QString& cipherText);
    // One change of a settings or protected value; false when the file is no
    // document, the change cannot be made, or the write failed.
    bool EditElementValues(const QString& path, const std::function<bool(NotebookFormat&)>& edit);
    // Adds one article at the end, enciphered under m_currentPassword (not empty).
    // Returns the title's cipher text.
    std::string AppendArticleTo(NotebookFormat& format, const QString& path, const QString& title,
                                std::string_view bodyCipher);
    // Re-enciphers every live title and body in memory; false when one does not decipher.
    bool ReencipherArticles(const NotebookFormat& format, const QString& newPassword, const QString& oldPassword);
    // As LoadDocument, but text that is no notebook document throws NotebookFormatError.
    std::unique_ptr<NotebookDocument> LoadNotebook(const QString& path,
                                                   std::optional<RequiredOwner> owner = std::nullopt);
    // Whether the check accepts the password (in m_textEncoding, or the one
    // given); a notebook without a check accepts any.
    bool PasswordHolds(const NotebookFormat& format, const QString& password);
    bool PasswordHolds(const NotebookFormat& format, const QString& password, const TextEncoding& encoding);
    // Throws PasswordChangedError unless the password still holds (writes check it under the lock).
    void VerifyPasswordOf(const QString& path, const NotebookFormat& format, const QString& password);
    // The deciphered title; none when it does not decipher. `readable`, when
    // given, says whether it is whole text (IndexedArticle::titleReadable).
    std::optional<QString> TitleOf(const NotebookArticle& article, const QString& password, bool* readable = nullptr);
    // The titles of the live articles that decipher under m_currentPassword.
    QStringList LiveTitles(const NotebookFormat& format);
    // The first (or last) live article whose title deciphers to `title`, or null.
    const NotebookArticle* FindLiveArticle(const std::vector<NotebookArticle>& articles, const QString& title,
                                           bool last);

    void VisitLiveArticles(const NotebookFormat& format, const QString& password,
                           const std::function<void(const StoredArticle&)>& visit, DamagedArticles* damaged,
                           BodyForm form);
    // Applies the edits to the document in memory; throws FileWriteError when memory ran out.
    void ApplyEdits(const QString& path, NotebookFormat& format, const std::vector<ArticleEdit>& edits, BodyForm form);

    struct CachedKey;
    std::list<CachedKey> m_keyCache; // a few recently used passwords' keys
};
