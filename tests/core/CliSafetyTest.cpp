// SPDX-License-Identifier: GPL-3.0-or-later
// quillsafe-cli against hostile paths, permissions, passwords, signals and
// titles: every case ends with an exit status and a message, never a signal.
#include "CliFixture.h"

#include "core/NotebookSizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Puts quillsafe-cli in situations that could make it hang, die half-way or damage a notebook.
// Most tests prepare one such situation in the fixture's folder, run a command and pass the result
// to ExpectRefusal, which wants a normal end, a given exit status and a single line with the
// reason. Where a notebook is at stake, its bytes are taken before and compared after, and Entries
// shows stray files. The prompt test works differently: it starts the program itself on a
// pseudo-terminal, because it needs to look at the terminal's settings while the program waits.
std::string Native(const QString& path) { return path.toStdString(); }

class CliSafety : public CliFixture {
protected:
    QStringList Entries() const
    {
        // Hidden has to be included because temporary files start with a dot; System adds pipes
        // and broken links. Folders are left out, and the order by name allows a comparison with a
        // fixed list.
        return QDir(folders.root()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    void ExpectRefusal(const CliRun& run, int exitCode, const QString& reason)
    {
        // A run that did not finish has no exit status to judge, so this comes first. A failed
        // ASSERT leaves this method only, and the calling test goes on.
        ASSERT_TRUE(run.finished) << "hangs";
        EXPECT_EQ(run.status, QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(run.exitCode, exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(reason)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << "one line";
    }
};

} // namespace

TEST_F(CliSafety, HostilePathsAreRefusedAtOnceWithTheirReason)
{
    const QString pipe = folders.path("pipe.SP");
    // Opening a named pipe for reading normally waits for a writer. None ever comes here, so a
    // plain open would hang.
    ASSERT_EQ(::mkfifo(Native(pipe).c_str(), 0600), 0);
    const QString dangling = folders.path("dangling.SP"), loop = folders.path("loop.SP");
    ASSERT_EQ(::symlink("nowhere.SP", Native(dangling).c_str()), 0);
    // The link points to itself, so following it cannot end and the system reports too many
    // levels.
    ASSERT_EQ(::symlink("loop.SP", Native(loop).c_str()), 0);
    const QString body = File("body.txt", "text");
    const struct {
        QString path;
        const char* reason;
    } paths[] = {
        {pipe, "it is a named pipe, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {folders.root(), "it is a folder, not a regular file"},
        {dangling, "No such file or directory"},
        {loop, "Too many levels of symbolic links"},
        {File("garbage.SP", QByteArray(64, '\xff')), "cannot be deciphered"},
    };
    const QStringList commands[] = {
        {"list"},
        {"search", "WORD"},
        {"replace", "WORD", "OTHER"},
        {"spell"},
        {"verify"},
        {"save", "--title", "T", "--text-file", body},
        {"delete", "--title", "T"},
        {"set-password"},
        {"change-password"},
    };
    for (const auto& path : paths) {
        for (const QStringList& command : commands) {
            SCOPED_TRACE(Native(command[0] + " " + path.path));
            QStringList arguments = command;
            // The path goes in right after the command's name: {"search", "WORD"} becomes search
            // PATH WORD.
            arguments.insert(1, path.path);
            // Three password lines are at hand, so a command that reads more than one is refused
            // for its path and not for missing input.
            ExpectRefusal(WithPassword(arguments, "pw\npw\npw\n"), 3, path.reason);
        }
    }
    // A save that renamed a new file over its target would have turned the pipe into a regular
    // file, and one that followed the dangling link would have made nowhere.SP.
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile()) << "the pipe is still a pipe";
    EXPECT_FALSE(QFileInfo::exists(folders.path("nowhere.SP")));
}

TEST_F(CliSafety, NotebookAboveTheSizeLimitPreferenceIsRefused)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    ASSERT_EQ(
        Call({"save", notebook, "--title", "Big", "--text-file", File("big.txt", QByteArray(600000, 'w'))}).exitCode,
        0); // hexadecimal twice over: about 2.4 MB on disk
    // The preference counts in MiB. The file of about 2.4 MB lies above 1 and below the 8 set at
    // the end, so the setting alone decides between refusal and success.
    ASSERT_TRUE(Preferences::Set(kNotebookSizeLimitPreference, 1));
    const QByteArray before = Bytes(notebook);
    ExpectRefusal(Call({"list", notebook}), 3, "larger than the size limit of 1.0 MiB");
    ExpectRefusal(Call({"save", notebook, "--title", "More", "--text-file", File("s.txt", "x")}), 3, "size limit");
    EXPECT_EQ(Bytes(notebook), before);
    ASSERT_TRUE(Preferences::Set(kNotebookSizeLimitPreference, 8));
    EXPECT_EQ(Call({"list", notebook}).out, "Big\n");
}

TEST_F(CliSafety, ReadOnlyNotebookIsLeftUntouched)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    ASSERT_EQ(Call({"save", notebook, "--title", "Kept", "--text-file", File("b.txt", "kept")}).exitCode, 0);
    ::chmod(Native(notebook).c_str(), 0400);
    const QByteArray before = Bytes(notebook);
    // Renaming a new file over an old one needs write permission on the folder only, so mode 0400
    // would not by itself stop such a save; the mode has to be looked at.
    ExpectRefusal(Call({"save", notebook, "--title", "New", "--text-file", File("n.txt", "new")}), 3, "read-only");
    ExpectRefusal(Call({"delete", notebook, "--title", "Kept"}), 3, "read-only");
    EXPECT_EQ(Bytes(notebook), before);
    EXPECT_EQ(Call({"list", notebook}).out, "Kept\n") << "reading still works";
}

TEST_F(CliSafety, SaveByRootKeepsTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the notebook to another user takes root";
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    // chown takes bare numbers, so no account with these numbers has to exist. A save that puts a
    // new file in place of the old one would leave it to root unless it hands the owner and group
    // on.
    ASSERT_EQ(::chown(Native(notebook).c_str(), 64123, 64124), 0);
    ASSERT_EQ(Call({"save", notebook, "--title", "T", "--text-file", File("b.txt", "x")}).exitCode, 0);
    struct stat info {};
    ::stat(Native(notebook).c_str(), &info);
    EXPECT_EQ(info.st_uid, 64123u);
    EXPECT_EQ(info.st_gid, 64124u);
}

TEST_F(CliSafety, CreateThroughADanglingLinkMakesTheTarget)
{
    const QString link = folders.path("link.SP");
    // A relative target is resolved from the folder of the link, so create has to make target.SP
    // beside link.SP and leave the link as it is.
    ASSERT_EQ(::symlink("target.SP", Native(link).c_str()), 0);
    const CliRun run = Call({"create", link});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Call({"list", folders.path("target.SP")}).exitCode, 0);
}

TEST_F(CliSafety, FailedCreateGivesItsReason)
{
    // A missing folder is not made on the way and gives status 3. A path that is already taken,
    // here by a folder, gives status 1.
    ExpectRefusal(Call({"create", folders.path("missing/notes.SP")}), 3, "No such file or directory");
    ExpectRefusal(Call({"create", folders.root()}), 1, "The file already exists.");
}

TEST_F(CliSafety, UnusablePasswordsAreRefused)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const QByteArray before = Bytes(notebook);
    const struct {
        // Two of the lines need an explicit length, because a QByteArray made from a C string
        // alone would stop at the zero byte.
        QByteArray line;
        const char* reason;
    } cases[] = {
        {QByteArray("pass\0word\n", 10), "zero (NUL) character"},
        {QByteArray("\0\n", 2), "zero (NUL) character"},
        {"\xff\xfe\n", "not valid UTF-8"},
        {"\x80\x81\n", "not valid UTF-8"},
        {"\xed\xa0\x80\n", "not valid UTF-8"}, // an encoded lone surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ExpectRefusal(WithPassword({"set-password", notebook}, c.line), 1, c.reason);
        ExpectRefusal(WithPassword({"verify", notebook}, c.line), 1, c.reason);
    }
    EXPECT_EQ(Bytes(notebook), before) << "no password was set";
    EXPECT_EQ(WithPassword({"set-password", notebook}, "\xef\xbb\xbfp\xc3\xa4ss\n").exitCode, 0)
        << "valid UTF-8, a leading byte-order mark included, is a password";
    // Without the bytes EF BB BF in front this is a different password, and verify prints 1 for
    // it.
    EXPECT_EQ(WithPassword({"verify", notebook}, "p\xc3\xa4ss\n").out, "1\n") << "the mark is part of it";
}

TEST_F(CliSafety, NextSaveRemovesTemporaryFilesOfKilledWriters)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    // Yields the number of a process that has ended. waitpid() is needed because a child that is
    // not reaped still exists as a zombie and keeps its number.
    const pid_t gone = [] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    // The name is the notebook's with a dot before it and the ended process's number after it, as
    // a writer that was killed would leave it.
    File(QString(".notes.SP.tmp-%1-Zz9Yy8").arg(gone), QByteArray(1 << 16, 'A'));
    ASSERT_EQ(Call({"save", notebook, "--title", "T", "--text-file", File("b.txt", "x")}).exitCode, 0);
    EXPECT_EQ(Entries(), (QStringList{"b.txt", "notes.SP"}));
}

// A file-size limit makes the write fail; the program reports it and ends
// normally instead of being ended by SIGXFSZ half-way.
TEST_F(CliSafety, FileSizeLimitGivesAMessageNotASignal)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const QByteArray before = Bytes(notebook);
    const QString body = File("big.txt", QByteArray(1 << 20, 'w'));
    const CliRun run = Call({"save", notebook, "--title", "Big", "--text-file", body}, {}, [] {
        // 1 << 18 bytes are a quarter of the 1 << 20 in the body, so the write fails part of the
        // way. SIGXFSZ ends a process by default; write() returns an error only where that signal
        // is ignored or handled.
        const rlimit small{1 << 18, 1 << 18};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    ExpectRefusal(run, 3, "could not be written");
    EXPECT_EQ(Bytes(notebook), before);
    EXPECT_EQ(Entries(), (QStringList{"big.txt", "notes.SP"})) << "no temporary file left";
}

TEST_F(CliSafety, ControlCharactersInTitlesAreShownEscaped)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    // Raw, these would act on a terminal: ESC ] 0 sets the window title, ESC [2J clears the
    // screen, and U+009B is ESC [ as a single character.
    const QString hostile = QString::fromUtf8("\x1b]0;owned\x07 clear\x1b[2J \xc2\x9b tab\t back\\slash");
    ASSERT_EQ(Call({"save", notebook, "--title", hostile, "--text-file", File("b.txt", "word")}).exitCode, 0);
    const QString shown = "\\x1B]0;owned\\x07 clear\\x1B[2J \\u009B tab\\x09 back\\slash\n";
    EXPECT_EQ(Call({"list", notebook}).out, shown);
    EXPECT_EQ(Call({"search", notebook, "word"}).out, shown);
    const QString json = Call({"list", notebook, "--json"}).out;
    EXPECT_TRUE(json.contains("\\u001b]0;owned\\u0007")) << "JSON keeps the exact text, escaped as JSON";
}

// Ends the program at its password prompt on a pseudo-terminal and checks
// that echo is back on and the program ended by that very signal.
TEST_F(CliSafety, SignalAtThePasswordPromptRestoresEcho)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        int master = -1;
        // The child gets the pseudo-terminal as its controlling terminal and as its standard
        // streams, so the program can prompt there and a typed Ctrl-C reaches it as a signal.
        const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(child, 0);
        // The _exit() is reached only if the program cannot be started. It ends the copy of the
        // test at once, without running the cleanup that belongs to the parent.
        if (child == 0) {
            ::execl(kCli, kCli, "verify", Native(notebook).c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The test holds the terminal open as well, so its settings can still be read once the
        // program is gone. O_NOCTTY keeps it from becoming the test's own controlling terminal.
        const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        QByteArray prompt;
        // The prompt can arrive in pieces, so they are joined until it is complete. The time limit
        // of poll() turns a prompt that never comes into a failed check instead of an endless
        // wait.
        for (pollfd ready{master, POLLIN, 0}; !prompt.contains("Password: ") && ::poll(&ready, 1, kHangGuardMs) > 0;) {
            char buffer[256];
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            prompt.append(buffer, got);
        }
        ASSERT_TRUE(prompt.contains("Password: ")) << prompt.toStdString();
        termios during{};
        ::tcgetattr(terminal, &during);
        // Echo has to be off by the time the prompt is seen, or the first characters typed after
        // it could show.
        EXPECT_FALSE(during.c_lflag & ECHO) << "echo off while the password is typed";
        // The byte 3 takes the way of a key press: the terminal turns it into SIGINT, which works
        // only while the prompt leaves signal keys switched on. The other two signals have no such
        // key and are sent directly.
        if (signal == SIGINT)
            ASSERT_EQ(::write(master, "\x03", 1), 1); // Ctrl-C, as typed
        else
            ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A shell learns from this kind of end that the program was interrupted; restoring echo
        // and then exiting normally would hide it.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        termios after{};
        ::tcgetattr(terminal, &after);
        EXPECT_TRUE(after.c_lflag & ECHO) << "echo restored";
        ::close(terminal);
        ::close(master);
    }
}

TEST_F(CliSafety, FilesTakenInAreOpenedWithoutWaitingAndBounded)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const QString pipe = folders.path("pipe.txt"), zero = folders.path("zero.txt"), out = folders.path("out.SP");
    ASSERT_EQ(::mkfifo(Native(pipe).c_str(), 0600), 0);
    // The name looks like that of a text file, but reading it would never end, so the kind of file
    // has to be judged behind the link.
    ASSERT_EQ(::symlink("/dev/zero", Native(zero).c_str()), 0);
    const QByteArray before = Bytes(notebook);
    // The same two files give status 3 as the input of salvage or import, but 2 as the value of an
    // option of save.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{"salvage", pipe, out}, 3, "it is a named pipe, not a regular file"},
        {{"salvage", zero, out}, 3, "it is a device, not a regular file"},
        {{"import", notebook, pipe}, 3, "it is a named pipe, not a regular file"},
        {{"import", notebook, zero}, 3, "it is a device, not a regular file"},
        {{"save", notebook, "--title", "T", "--body-file", pipe}, 2, "it is a named pipe, not a regular file"},
        {{"save", notebook, "--title", "T", "--text-file", zero}, 2, "it is a device, not a regular file"},
    };
    // Imports start Qt's text layout, which may add a line of its own about the platform.
    const auto expectRefusal = [](const CliRun& run, int exitCode, const QString& reason) {
        ASSERT_TRUE(run.finished) << "hangs";
        EXPECT_EQ(run.status, QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(run.exitCode, exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(reason)) << run.err.toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Native(c.arguments.join(' ')));
        expectRefusal(Call(c.arguments), c.exitCode, c.reason);
    }
    ASSERT_TRUE(Preferences::Set(kImportSizeLimitPreference, 1));
    // 2 << 20 bytes are 2 MiB, twice the limit just set. For import a file that is too large gives
    // status 1, not the 3 for a wrong kind of file.
    const QString big = File("big.txt", QByteArray(2 << 20, 'w'));
    expectRefusal(Call({"import", notebook, big}), 1, "larger than the size limit of 1.0 MiB");
    expectRefusal(Call({"save", notebook, "--title", "T", "--text-file", big}), 2, "larger than the size limit");
    // As standard input the device is not refused for its kind but for its amount, so reading has
    // to stop once the limit is passed.
    const auto zeroAsInput = [] {
        const int zeros = ::open("/dev/zero", O_RDONLY);
        ::dup2(zeros, STDIN_FILENO);
    };
    expectRefusal(Call({"import", notebook, "-"}, {}, zeroAsInput), 1,
                  "standard input holds more than the largest file to import allows");
    EXPECT_EQ(Bytes(notebook), before) << "nothing was written";
    EXPECT_FALSE(QFileInfo::exists(out));

    // A pipe where an exported folder keeps its index is no index: the folder's files come in without it.
    ASSERT_TRUE(QDir().mkpath(folders.path("exported")));
    File("exported/a.txt", "words");
    ASSERT_EQ(::mkfifo(Native(folders.path("exported/index.html")).c_str(), 0600), 0);
    const CliRun folder = Call({"import", notebook, folders.path("exported")});
    ASSERT_TRUE(folder.finished) << "hangs";
    EXPECT_EQ(folder.exitCode, 0) << folder.err.toStdString();
    // The title joins the folder's name and the file's name without its ending.
    EXPECT_EQ(Call({"list", notebook}).out, "exported / a\n");
}

TEST_F(CliSafety, APipeAsThePreferencesFileIsSetAsideWithAMessage)
{
    ASSERT_EQ(Call({"create", notebook}).exitCode, 0);
    const QString preferences = Preferences::FilePath();
    // mkfifo() makes no folders, so the one for the preferences has to exist first.
    QDir().mkpath(QFileInfo(preferences).path());
    ASSERT_EQ(::mkfifo(Native(preferences).c_str(), 0600), 0);
    const CliRun run = Call({"list", notebook});
    ASSERT_TRUE(run.finished) << "hangs";
    // Unlike an unusable notebook, an unusable preferences file does not stop the command: list
    // succeeds and the message comes beside it.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("preferences file " + preferences + " cannot be used (it is a named pipe"))
        << run.err.toStdString();
    // Holds both when nothing is left at the path and when a regular file has taken its place.
    EXPECT_FALSE(QFileInfo(preferences).exists() && !QFileInfo(preferences).isFile()) << "a pipe no longer";
}
