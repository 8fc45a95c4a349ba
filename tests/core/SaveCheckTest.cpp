// SPDX-License-Identifier: GPL-3.0-or-later
// A save reads the new file back before it replaces the notebook: bytes that
// changed between the write and the rename never take the notebook's place.
#include "CoreFixture.h"
#include "core/PreferenceList.h"
#include "storage/AtomicFileWriter.h"
#include "storage/StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a failing disk or a stray writer might do: one character of the new file changes after it was written.
void DamageNewFile(const std::string& newFilePath)
{
    const int fd = ::open(newFilePath.c_str(), O_RDWR);
    char first = 0;
    if (fd < 0 || ::pread(fd, &first, 1, 0) != 1)
        ADD_FAILURE() << "no new file to damage";
    const char other = first == '0' ? '1' : '0';
    EXPECT_EQ(::pwrite(fd, &other, 1, 0), 1);
    ::close(fd);
}

// Holds when the file reads back as exactly the given bytes.
class BytesReadBack : public ReadBackCheck {
public:
    explicit BytesReadBack(std::string expected) : m_expected(std::move(expected)) {}
    void Take(std::string_view piece) override { m_read.append(piece); }
    bool Holds() override { return m_read == m_expected; }

private:
    std::string m_expected;
    std::string m_read;
};

class SaveCheck : public CoreFixture {
protected:
    void TearDown() override { AtomicFileWriter::afterWriteForTest = nullptr; }

    std::string SaveFailure(const QString& path, std::string_view body)
    {
        try {
            core->SaveArticleBody(path, "Title", body);
        } catch (const FileWriteError& error) {
            return error.what();
        }
        return "<saved>";
    }
};

} // namespace

TEST_F(SaveCheck, DamagedNewFileLeavesTheNotebookAsItWas)
{
    const QString path = NewNotebook("notes.SP", QStringLiteral("pw"));
    core->SaveArticleBody(path, "Title", "the old words");
    const QByteArray before = Bytes(path);

    AtomicFileWriter::afterWriteForTest = DamageNewFile;
    EXPECT_NE(SaveFailure(path, "the new words").find(AtomicFileWriter::kReadBackMismatch), std::string::npos);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(QDir(folders.root()).entryList(QDir::Hidden | QDir::Files).filter("notes"), QStringList("notes.SP"))
        << "the damaged copy is removed";

    AtomicFileWriter::afterWriteForTest = nullptr;
    EXPECT_EQ(SaveFailure(path, "the new words"), "<saved>");
    EXPECT_EQ(core->ReadArticleBody(path, "Title"), "the new words");
}

// The bytes read back are compared with those written wherever they differ:
// at either end, in the middle, by a digit more or less.
TEST_F(SaveCheck, DamageAnywhereInTheNewFileIsCaught)
{
    const struct {
        const char* what;
        void (*damage)(const std::string& newFilePath);
    } cases[] = {
        {"the first digit changed", DamageNewFile},
        {"a middle digit changed",
         [](const std::string& file) {
             QFile f(QString::fromStdString(file));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 middle = f.size() / 2 + 1; // an odd offset: the second digit of a byte
             f.seek(middle);
             const char digit = f.read(1).at(0);
             f.seek(middle);
             f.write(digit == 'A' ? "B" : "A", 1);
         }},
        {"a digit appended",
         [](const std::string& file) {
             QFile f(QString::fromStdString(file));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("0", 1);
         }},
        {"the last digit cut off",
         [](const std::string& file) {
             ::truncate(file.c_str(), static_cast<off_t>(QFileInfo(QString::fromStdString(file)).size() - 1));
         }},
    };
    const QString path = NewNotebook("notes.SP", QStringLiteral("pw"));
    core->SaveArticleBody(path, "Title", std::string(100000, 'w')); // more than one piece read back
    const QByteArray before = Bytes(path);
    for (const auto& c : cases) {
        AtomicFileWriter::afterWriteForTest = c.damage;
        EXPECT_NE(SaveFailure(path, "the new words").find(AtomicFileWriter::kReadBackMismatch), std::string::npos)
            << c.what;
        EXPECT_EQ(Bytes(path), before) << c.what;
    }
}

TEST_F(SaveCheck, WithoutTheCheckTheSameDamageIsNotCaught)
{
    const QString path = NewNotebook("notes.SP", QStringLiteral("pw"));
    Preferences::Set(PreferenceList::kCheckEverySave, false);
    AtomicFileWriter::afterWriteForTest = DamageNewFile;
    EXPECT_EQ(SaveFailure(path, "words"), "<saved>");
}

// The in-place rewrite (a folder the writer may not change) copies the new
// bytes over the old file only once they read back right.
TEST_F(SaveCheck, InPlaceRewriteChecksTheNewBytesBeforeCopyingThem)
{
    const QString folder = Path("fixed"), copies = Path("copies");
    ASSERT_TRUE(QDir().mkdir(folder) && QDir().mkdir(copies));
    const QString path = folder + "/notes.SP";
    PutBytes(path, "OLD");
    const uid_t writer = ::geteuid() == 0 ? 64123 : ::geteuid();
    ::chmod(folders.root().toLocal8Bit().constData(), 0755);
    ::chown(path.toLocal8Bit().constData(), writer, writer);
    ::chown(copies.toLocal8Bit().constData(), writer, writer);
    ::chmod(folder.toLocal8Bit().constData(), 0555);
    AtomicFileWriter::afterWriteForTest = DamageNewFile;
    const auto write = [&] {
        AtomicFileWriter in(path, copies);
        BytesReadBack check("1234");
        const bool committed = in.Write("1234") && in.Commit(&check);
        return !committed && in.WritesInPlace() && in.Error() == AtomicFileWriter::kReadBackMismatch;
    };
    if (::geteuid() == 0) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(::setgid(writer) == 0 && ::setuid(writer) == 0 && write() ? 0 : 1);
        int status = 1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        EXPECT_TRUE(write());
    }
    EXPECT_EQ(Bytes(path), "OLD");
    EXPECT_EQ(QDir(copies).entryList(QDir::Hidden | QDir::Files), QStringList());
    ::chmod(folder.toLocal8Bit().constData(), 0755);
}
