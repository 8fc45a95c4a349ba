// SPDX-License-Identifier: GPL-3.0-or-later
// No password and no key derived from one is left in memory given back to
// the allocator: after key derivation, a password change, the lock and the
// close of a notebook, every freed block is searched for them (FreedSecrets.h).
#include "FreedSecrets.h"

#include "crypto/KeyDerivation.h"
#include "crypto/PasswordKey.h"
#include "crypto/TextEncoding.h"
#include "crypto/WipeBytes.h"
#include "session/NotebookSession.h"
#include "support/TestFolders.h"

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Keeps the compiler from dropping an allocation whose bytes nobody reads.
void Escape(void* block) { asm volatile("" : : "g"(block) : "memory"); }

std::string_view Utf16Bytes(const QString& text)
{
    return {reinterpret_cast<const char*>(text.utf16()), static_cast<std::size_t>(text.size()) * sizeof(char16_t)};
}

// A password as a dialog hands it over: text of its own, shared with nobody
// else in the test, so that the block goes back to the allocator when the
// program lets go of its last copy, while the search runs. The test's own
// copy is wiped.
class Typed {
public:
    explicit Typed(const QString& password) : m_text(password.constData(), password.size()) {}
    ~Typed() { WipeText(m_text); }
    Typed(const Typed&) = delete;
    Typed& operator=(const Typed&) = delete;
    operator const QString&() const { return m_text; }

private:
    QString m_text;
};

class FreedSecretsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!freed_secrets::Interposed())
            GTEST_SKIP() << "this build's AddressSanitizer replaces free() and realloc() itself, so freed blocks "
                            "cannot be searched here; the build without sanitizers runs these tests";
        freed_secrets::Reset();
    }
    void TearDown() override { freed_secrets::Reset(); }

    // The password in the forms it is held in (UTF-16 in QString, UTF-8 and
    // the notebook's encoding on its way to the digest), and the key and IV
    // derived from it, as text and as the cipher's bytes (the leading bytes
    // of the text).
    void WatchPassword(const QString& name, const QString& watched, const TextEncoding& encoding = TextEncoding::Utf8())
    {
        const FixedKeyStrings fixed = FixedStrings();
        const QString key = DeriveKeyText(fixed, watched, encoding);
        const QString iv = DeriveIvText(fixed, watched, encoding);
        Watch(name + " (UTF-16)", Utf16Bytes(watched));
        Watch(name + " (UTF-8)", watched.toUtf8().toStdString());
        if (!encoding.IsUtf8())
            Watch(name + " (" + encoding.Name() + ")", encoding.Encode(watched));
        Watch(name + "'s key (UTF-16)", Utf16Bytes(key));
        Watch(name + "'s key", key.toLatin1().left(32).toStdString());
        Watch(name + "'s IV (UTF-16)", Utf16Bytes(iv));
        Watch(name + "'s IV", iv.toLatin1().left(16).toStdString());
    }

    static void Watch(const QString& name, std::string_view bytes) { freed_secrets::Watch(name.toStdString(), bytes); }

    // What the work left in the blocks it freed.
    static std::vector<std::string> LeftInFreedBlocks(const std::function<void()>& work)
    {
        freed_secrets::Arm();
        work();
        freed_secrets::Disarm();
        return freed_secrets::Findings();
    }

    FixedKeyStrings FixedStrings() const
    {
        const NOTEBOOK_CORE& core = session->Core();
        return {core.m_fileKeyString, core.m_passwordCheckTag, core.m_articleTag,
                core.m_titleTag,      core.m_bodyTag,          core.m_lastNotebookTag};
    }

    // Changes the password on the writer and waits for it; whether it changed.
    bool ChangePassword(const QString& to, const QString& from)
    {
        bool changed = false;
        session->StartChangePassword(to, from, [&](bool done, std::exception_ptr) { changed = done; });
        session->FinishWrites();
        return changed;
    }

    // A notebook under `under` with one article, open in the session.
    QString OpenNotebook(const QString& under)
    {
        const QString path = folders.path("notes.SP");
        EXPECT_TRUE(session->CreateAndChoose(path));
        EXPECT_EQ(session->Core().SetPassword(path, Typed(under)), 1);
        session->Open(path, Typed(under));
        session->SaveArticle("Diary", "{\\rtf1 dear diary}");
        EXPECT_EQ(session->Titles(), QStringList{"Diary"});
        return path;
    }

    // On the heap, as a password entered is, and alive until every search
    // has ended.
    const QString password = QString::fromUtf8("corr\xC3\xA9"
                                               "ct horse battery st\xC3\xA4ple 7f3c");
    const QString newPassword = QString::fromUtf8("tr\xC3\xBC"
                                                  "bador 4 wonderful passphrase 9e1d");
    TestFolders folders;
    std::unique_ptr<NotebookSession> session = std::make_unique<NotebookSession>();
};

// The detector itself: a block freed with the secret still in it is found,
// and the block a realloc leaves behind; a block wiped first is not.
TEST_F(FreedSecretsTest, TheDetectorFindsAnUnwipedBlockAndOnlyThat)
{
    constexpr std::string_view secret = "a secret that nobody wiped";
    Watch("secret", secret);
    const auto leftBy = [&](bool wipe) {
        return LeftInFreedBlocks([&] {
            auto* block = static_cast<char*>(std::malloc(64));
            std::memcpy(block, secret.data(), secret.size());
            Escape(block);
            if (wipe)
                std::memset(block, 0, 64);
            Escape(block);
            std::free(block);
        });
    };
    const std::vector<std::string> found = leftBy(false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("secret in a freed block of ", 0), 0u) << found[0];
    EXPECT_TRUE(leftBy(true).empty());

    const std::vector<std::string> grown = LeftInFreedBlocks([&] {
        auto* block = static_cast<char*>(std::malloc(secret.size()));
        std::memcpy(block, secret.data(), secret.size());
        Escape(block);
        block = static_cast<char*>(std::realloc(block, 4096));
        std::memset(block, 0, 4096);
        Escape(block);
        std::free(block);
    });
    EXPECT_EQ(grown.size(), 1u) << "the block the growth left behind";

    EXPECT_EQ(LeftInFreedBlocks([&] { std::string unwiped(secret); }).size(), 1u)
        << "operator delete gives its blocks back through the same free()";
    EXPECT_EQ(LeftInFreedBlocks([&] { QByteArray unwiped(secret.data(), secret.size()); }).size(), 1u)
        << "and so do the libraries, Qt's own blocks among them";
}

// In UTF-8 and in a code page of notebooks written on Windows, where the
// mixture is converted before it is digested.
TEST_F(FreedSecretsTest, KeyDerivationLeavesNoSecretInFreedMemory)
{
    for (const TextEncoding& encoding : {TextEncoding::Utf8(), TextEncoding::Named("Windows-1252")}) {
        freed_secrets::Reset();
        WatchPassword("password", password, encoding);
        EXPECT_EQ(LeftInFreedBlocks([&] {
                      const PasswordKey key(FixedStrings(), Typed(password), encoding);
                      EXPECT_EQ(key.DecryptFromHex(key.EncryptToHex("plain")), "plain");
                  }),
                  std::vector<std::string>{})
            << encoding.Name().toStdString();
    }
}

TEST_F(FreedSecretsTest, APasswordChangeLeavesNeitherPasswordInFreedMemory)
{
    OpenNotebook(password);
    WatchPassword("old password", password);
    WatchPassword("new password", newPassword);
    EXPECT_EQ(LeftInFreedBlocks([&] { EXPECT_TRUE(ChangePassword(Typed(newPassword), Typed(password))); }),
              std::vector<std::string>{});
    EXPECT_EQ(session->Titles(), QStringList{"Diary"});
}

TEST_F(FreedSecretsTest, TheLockLeavesNoSecretInFreedMemory)
{
    OpenNotebook(password);
    WatchPassword("password", password);
    EXPECT_EQ(LeftInFreedBlocks([&] { session->Forget(); }), std::vector<std::string>{});
    EXPECT_TRUE(session->Password().isEmpty());
}

TEST_F(FreedSecretsTest, ClosingLeavesNoSecretInFreedMemory)
{
    OpenNotebook(password);
    WatchPassword("password", password);
    EXPECT_EQ(LeftInFreedBlocks([&] {
                  session->Close();
                  session.reset();
              }),
              std::vector<std::string>{});
}

// The whole cycle of a notebook under search, from the first password to
// the last close, with every step between.
TEST_F(FreedSecretsTest, ANotebooksWholeLifeLeavesNoSecretInFreedMemory)
{
    WatchPassword("password", password);
    WatchPassword("new password", newPassword);
    EXPECT_EQ(LeftInFreedBlocks([&] {
                  OpenNotebook(password);
                  session->SaveArticle("Second", "{\\rtf1 more}");
                  EXPECT_TRUE(ChangePassword(Typed(newPassword), Typed(password)));
                  session->Forget();
                  session->AdoptPassword(Typed(newPassword));
                  EXPECT_EQ(session->Body("Second"), "{\\rtf1 more}");
                  session->Close();
                  session.reset();
              }),
              std::vector<std::string>{});
}

} // namespace
