// SPDX-License-Identifier: GPL-3.0-or-later
// Every operation that writes a notebook, with each of its file system calls
// failing in turn as a full disk, a failing device, a rename across file
// systems or a signal makes it fail: either the operation is done whole, or
// it fails with one message naming the notebook and the cause, the old
// notebook is unchanged and nothing it began is left behind.
#include "FileSystemRecorder.h"
#include "WriteScene.h"
#include "base/NotebookError.h"
#include "exchange/ExchangeError.h"
#include "exchange/NotebookExporter.h"
#include "history/GenerationKeeping.h"
#include "history/InterruptedRewrite.h"

#include <gtest/gtest.h>
#include <QFile>
#include <cstring>

namespace {

using Kind = FileSystemRecorder::Kind;

// One way for the calls to fail, and the text of the error it causes.
struct Fault {
    std::string name;
    std::function<void(FileSystemRecorder&)> arm;
    int error;
};

// How each kind of call fails: a full disk, a failing device, a rename across
// file systems or into a folder we may not write, a signal (which the write
// must ride out).
const struct {
    Kind kind;
    const char* name;
    std::vector<int> errors;
} kFailingCalls[] = {
    {Kind::Create, "making a file", {ENOSPC, EINTR}},
    {Kind::Write, "writing", {ENOSPC, EIO, EINTR}},
    {Kind::Truncate, "cutting a file", {EIO, EINTR}},
    {Kind::Flush, "flushing a file", {EIO, EINTR}},
    {Kind::FlushFolder, "flushing a folder", {EIO, EINTR}},
    {Kind::Rename, "renaming", {EXDEV, EACCES, EINTR}},
    {Kind::Link, "linking", {EXDEV, EINTR}},
};

// Byte offsets where a full disk stops the writes: at the start, within the
// first block, and after the first piece of the notebook's hexadecimal text.
constexpr off_t kFullDiskAt[] = {0, 1, 4096, 140000};

// Every failure of every call the operation makes, one at a time.
std::vector<Fault> FaultsOf(const FileSystemRecorder& calls)
{
    std::vector<Fault> faults;
    for (const auto& failing : kFailingCalls) {
        for (const int error : failing.errors) {
            for (int nth = 1; nth <= calls.CallsOf(failing.kind); ++nth) {
                faults.push_back({std::string(failing.name) + " #" + std::to_string(nth) + ": " + std::strerror(error),
                                  [=](FileSystemRecorder& recorder) { recorder.Fail(failing.kind, nth, error); },
                                  error});
            }
        }
    }
    for (const off_t byte : kFullDiskAt) {
        faults.push_back({"full disk at byte " + std::to_string(byte),
                          [=](FileSystemRecorder& recorder) { recorder.FailWritesAt(byte, ENOSPC); }, ENOSPC});
    }
    return faults;
}

bool IsTemporary(const QString& file) { return file.contains("/.") && file.contains(".tmp-"); }

class IoErrorSweep : public ::testing::TestWithParam<WriteOperation> {
protected:
    void SetUp() override { GenerationKeeping::Install(); }
    void TearDown() override { GenerationKeeping::Uninstall(); }

    const WriteOperation& Operation() const { return GetParam(); }

    // Runs the operation under the recorder; the message of its failure, if it failed.
    std::optional<QString> Run(WriteScene& scene, FileSystemRecorder& recorder)
    {
        if (Operation().inPlace)
            recorder.RefuseNewFilesIn(scene.Root().toStdString());
        try {
            Operation().run(scene);
            return std::nullopt;
        } catch (const NotebookError& error) {
            EXPECT_FALSE(error.Refusal()) << "an unwritable notebook is exit status 3, not a refusal";
            return NOTEBOOK_CORE::DescribeFailure(scene.Notebook(), error);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not a notebook's error: " << error.what();
            return QString::fromStdString(error.what());
        }
    }

    void ExpectFailedCleanly(WriteScene& scene, const QString& message, const Fault& fault,
                             const QStringList& filesBefore)
    {
        EXPECT_FALSE(message.contains('\n')) << message.toStdString();
        EXPECT_TRUE(message.contains(scene.Notebook())) << message.toStdString();
        EXPECT_TRUE(message.contains(std::strerror(fault.error))) << message.toStdString();
        EXPECT_EQ(Bytes(scene.Notebook()), WriteScene::OldNotebook()) << "the old notebook is unchanged";
        EXPECT_FALSE(InterruptedRewrite::Of(scene.Core(), scene.Notebook())) << "no rewrite left marked";
        for (const QString& file : scene.AllFiles()) {
            const bool kept = file.startsWith(QDir(scene.Root()).relativeFilePath(scene.HistoryFolder()));
            EXPECT_TRUE(filesBefore.contains(file) || (kept && !IsTemporary(file))) << "left: " << file.toStdString();
        }
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(IoErrorSweep, EachFailingCallLeavesTheOldNotebookOrTheNew)
{
    std::vector<Fault> faults;
    Articles written;
    {
        WriteScene scene;
        Operation().prepare(scene);
        FileSystemRecorder baseline;
        ASSERT_FALSE(Run(scene, baseline));
        written = scene.ArticlesOf(scene.Notebook(), Operation().newPassword).value();
        faults = FaultsOf(baseline);
    }
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        WriteScene scene;
        Operation().prepare(scene);
        const QStringList filesBefore = scene.AllFiles();
        std::optional<QString> failure;
        {
            FileSystemRecorder recorder;
            fault.arm(recorder);
            failure = Run(scene, recorder);
        }
        if (failure) {
            EXPECT_NE(fault.error, EINTR) << "a signal fails nothing: " << failure->toStdString();
            ExpectFailedCleanly(scene, *failure, fault, filesBefore);
        } else {
            EXPECT_EQ(scene.ArticlesOf(scene.Notebook(), Operation().newPassword), written) << "done whole";
            for (const QString& file : scene.AllFiles())
                EXPECT_FALSE(IsTemporary(file)) << "left: " << file.toStdString();
        }
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, IoErrorSweep, ::testing::ValuesIn(WriteOperations()),
                         [](const testing::TestParamInfo<WriteOperation>& operation) {
                             return TestNameOf(operation.param);
                         });

// An export writes deciphered words: one that fails leaves none of them behind.
TEST(IoErrorSweepOfExport, EachFailingCallLeavesNoExportedFile)
{
    const ExportTarget targets[] = {{"notes.html", ExportFormat::Html, true, true}, {"notes-txt", ExportFormat::Text}};
    for (const ExportTarget& relative : targets) {
        SCOPED_TRACE(relative.path.toStdString());
        const auto exportIn = [&](WriteScene& scene) {
            ExportTarget target = relative;
            target.path = scene.Root() + "/" + relative.path;
            NotebookExporter::Export(target, "notes", NotebookExporter::ReadArticles(scene.Core(), scene.Notebook()));
            return target.path;
        };
        std::vector<Fault> faults;
        {
            WriteScene scene;
            FileSystemRecorder baseline;
            exportIn(scene);
            ASSERT_GT(baseline.CallsOf(FileSystemRecorder::Kind::Rename), 0);
            faults = FaultsOf(baseline);
        }
        for (const Fault& fault : faults) {
            SCOPED_TRACE(fault.name);
            WriteScene scene;
            const QStringList filesBefore = scene.AllFiles();
            FileSystemRecorder recorder;
            fault.arm(recorder);
            try {
                exportIn(scene);
                EXPECT_EQ(scene.AllFiles().filter(".tmp-"), QStringList()) << "no temporary file left";
            } catch (const ExchangeError& error) {
                EXPECT_NE(fault.error, EINTR) << "a signal fails nothing: " << error.what();
                EXPECT_FALSE(error.Refusal()) << "an unwritable file is exit status 3, not a refusal";
                EXPECT_TRUE(error.Message().contains(std::strerror(fault.error))) << error.what();
                EXPECT_EQ(scene.AllFiles(), filesBefore) << error.what();
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
