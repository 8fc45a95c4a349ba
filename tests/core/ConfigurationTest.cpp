// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CoreConfiguration.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A complete [keys] section that the malformed cases below each spoil in one place. The values
// differ in length: ArticleTag has 40 characters and LastNotebookTag has 39, so the length to
// expect belongs to the key and is not one number for all tags.
const char* const kGoodKeys = "[keys]\n"
                              "FileKeyString=LDS24WBVHJVIUN53VUV7A97TJO2O78KW5QEHD5TA\n"
                              "PasswordCheckTag=YXQGLK4AT4AHHN6DXKGKFRYEMYMEGWZ730DCU2ND\n"
                              "ArticleTag=OL37YG8ZW4LT5JYF025L98XTKLNPVB9QT641Z0XT\n"
                              "TitleTag=MIFOLFPD5TKE11ICYO1BB706ATP6U8YRQRYQ6937\n"
                              "BodyTag=W5A7O8YFPUKSPZAODKNONTZ0BYUP86LO0W8IHR63\n"
                              "LastNotebookTag=PP1WY4ZZCQ3MLL0PO0LMGYJH7Q86KDYFAWWZQAF\n"
                              "DefaultPassword=ssewXbobAEVOPeFKqH7WTiC5\n";

// Writes the text byte for byte. The QFile closes when the function returns, so the content has
// reached the file before ReadFile opens it.
QString WriteConfig(const TestFolders& folders, const std::string& text)
{
    const QString path = folders.path("quillsafe.conf");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

// Changes the first occurrence only, in a copy, so the text passed in stays as it was. `from` must
// occur in the text: otherwise find gives npos and std::string::replace throws std::out_of_range.
// A case that no longer matches kGoodKeys therefore fails instead of testing an unspoiled file.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    text.replace(text.find(from), from.size(), to);
    return text;
}

} // namespace

TEST(Configuration, ShippedFileHoldsTheSharedValues)
{
    const auto config = CoreConfiguration::ReadFile(QUILLSAFE_SHIPPED_CONFIG);
    // The expected values are written out as literals, so an edit to the shipped file fails here
    // until the same change is made on purpose.
    EXPECT_EQ(config.keys.fileKeyString, "LDS24WBVHJVIUN53VUV7A97TJO2O78KW5QEHD5TA");
    EXPECT_EQ(config.keys.lastNotebookTag, "PP1WY4ZZCQ3MLL0PO0LMGYJH7Q86KDYFAWWZQAF");
    EXPECT_EQ(config.defaultPassword, "ssewXbobAEVOPeFKqH7WTiC5");
}

TEST(Configuration, MalformedFilesAreRefusedNamingFileAndKey)
{
    // `what` only labels a failure, while `key` is the name that the error message must contain.
    struct Case {
        const char* what;
        std::string text;
        const char* key;
    };
    const std::string good = kGoodKeys;
    // Where more than one key could be blamed, the table fixes which one is named. The repeated
    // value gives TitleTag the value of ArticleTag, and TitleTag, the later of the two, is
    // reported. With the section renamed every key is absent from [keys], and FileKeyString, the
    // first, is reported.
    const Case cases[] = {
        {"missing key", Replace(good, "BodyTag=W5A7O8YFPUKSPZAODKNONTZ0BYUP86LO0W8IHR63\n", ""), "BodyTag"},
        {"too short", Replace(good, "TitleTag=MIFOLFPD5TKE11ICYO1BB706ATP6U8YRQRYQ6937", "TitleTag=MIFOLF"),
         "TitleTag"},
        {"39 where 40",
         Replace(good, "ArticleTag=OL37YG8ZW4LT5JYF025L98XTKLNPVB9QT641Z0XT",
                 "ArticleTag=OL37YG8ZW4LT5JYF025L98XTKLNPVB9QT641Z0X"),
         "ArticleTag"},
        {"small letters", Replace(good, "FileKeyString=LDS24", "FileKeyString=lds24"), "FileKeyString"},
        {"digit first", Replace(good, "PasswordCheckTag=YXQGL", "PasswordCheckTag=1XQGL"), "PasswordCheckTag"},
        {"repeated value",
         Replace(good, "TitleTag=MIFOLFPD5TKE11ICYO1BB706ATP6U8YRQRYQ6937",
                 "TitleTag=OL37YG8ZW4LT5JYF025L98XTKLNPVB9QT641Z0XT"),
         "TitleTag"},
        {"empty password", Replace(good, "DefaultPassword=ssewXbobAEVOPeFKqH7WTiC5", "DefaultPassword="),
         "DefaultPassword"},
        {"wrong section", Replace(good, "[keys]", "[other]"), "FileKeyString"},
    };
    for (const Case& c : cases) {
        // Each case gets folders of its own, so no file from an earlier case can be read by
        // mistake.
        TestFolders folders;
        const QString path = WriteConfig(folders, c.text);
        try {
            CoreConfiguration::ReadFile(path);
            // ADD_FAILURE records the failure and lets the loop go on, so one accepted file does
            // not hide the results of the remaining cases.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ConfigurationError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path.toStdString()), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << c.what << ": " << message;
            // The text of nearly every case still carries the default password, so a message that
            // quoted the file's content would show up here.
            EXPECT_EQ(message.find("ssewXbobAEVOPeFKqH7WTiC5"), std::string::npos) << "secret shown";
        }
    }
}

TEST(Configuration, MissingFileIsNamed)
{
    TestFolders folders;
    const QString path = folders.path("nowhere.conf");
    try {
        CoreConfiguration::ReadFile(path);
        FAIL() << "accepted a missing file";
    } catch (const ConfigurationError& error) {
        EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos);
    }
}

TEST(Configuration, EnvironmentNamesTheFile)
{
    const QByteArray saved = qgetenv("QUILLSAFE_CONFIG");
    qputenv("QUILLSAFE_CONFIG", "/some/where/else.conf");
    // The path is returned as given although no file was made there, so the variable is taken
    // without looking for the file.
    EXPECT_EQ(CoreConfiguration::DefaultFilePath(), "/some/where/else.conf");
    qputenv("QUILLSAFE_CONFIG", saved);
}

// Without QUILLSAFE_CONFIG: the user's file, the system's, the one beside the program.
TEST(Configuration, UserFolderThenSystemFolderThenBesideTheProgram)
{
    const TestFolders folders;
    const QByteArray saved = qgetenv("QUILLSAFE_CONFIG");
    // The variable overrides the search, so it has to be unset before the order of the folders can
    // be seen.
    qunsetenv("QUILLSAFE_CONFIG");
    const QStringList searched = CoreConfiguration::SearchedFilePaths();
    ASSERT_EQ(searched.size(), 3);
    const QString user = qEnvironmentVariable("XDG_CONFIG_HOME") + "/quillsafe/quillsafe.conf";
    EXPECT_EQ(searched[0], user);
    EXPECT_TRUE(searched[1].startsWith('/') && searched[1].endsWith("/quillsafe/quillsafe.conf"))
        << searched[1].toStdString();
    EXPECT_EQ(searched[2], QUILLSAFE_BIN_DIR "/quillsafe.conf") << "the build tree's copy, beside this test";
    // A machine with the program installed may have a system file, which would rightly win over
    // the third path. The fallback is therefore checked only where that file is absent; the user's
    // file has not been made yet.
    if (!QFileInfo::exists(searched[1])) {
        EXPECT_EQ(CoreConfiguration::DefaultFilePath(), searched[2]);
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(user).path()));
    // QFile::copy does not make folders, hence the mkpath before it. It also refuses to overwrite,
    // so success shows that no user file existed during the check above.
    ASSERT_TRUE(QFile::copy(QUILLSAFE_SHIPPED_CONFIG, user));
    EXPECT_EQ(CoreConfiguration::DefaultFilePath(), user);
    qputenv("QUILLSAFE_CONFIG", saved);
}
