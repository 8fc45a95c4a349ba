// SPDX-License-Identifier: GPL-3.0-or-later
// Every operation that writes a notebook, cut off after each of its file
// system calls in turn, by a power loss (the bytes not flushed are lost) and
// by a kill (the kernel keeps them): what is left is the old notebook or the
// new one, and every version kept beside it is whole.
#include "FileSystemRecorder.h"
#include "WriteScene.h"
#include "history/GenerationKeeping.h"
#include "history/InterruptedRewrite.h"

#include <gtest/gtest.h>
#include <QDir>
#include <optional>
#include <set>

namespace {

using Crash = FileSystemRecorder::Crash;

class CrashPointSweep : public ::testing::TestWithParam<WriteOperation> {
protected:
    void SetUp() override { GenerationKeeping::Install(); }
    void TearDown() override { GenerationKeeping::Uninstall(); }

    const WriteOperation& Operation() const { return GetParam(); }

    // Runs the operation, cut off after `calls` calls (none: let it finish and
    // expect every name it made flushed); the calls it made.
    int Run(WriteScene& scene, std::optional<int> calls, Crash crash = Crash::PowerLoss)
    {
        Operation().prepare(scene);
        FileSystemRecorder recorder;
        if (Operation().inPlace)
            recorder.RefuseNewFilesIn(scene.Root().toStdString());
        if (calls)
            recorder.CrashAfter(*calls, crash);
        try {
            Operation().run(scene);
        } catch (const std::exception&) {
            EXPECT_TRUE(recorder.Crashed()) << "only the crash may stop it";
        }
        if (calls)
            recorder.CrashNow();
        else
            EXPECT_EQ(recorder.NamesNotFlushed(), std::set<std::string>()) << "a crash may lose names made there";
        return recorder.Calls();
    }

    // The notebook, the versions kept in the history, the safety copy and
    // the mark, as a crash left them.
    void ExpectWholeAfterCrash(WriteScene& scene, const std::vector<NotebookVersion>& versions)
    {
        for (const QString& generation : QDir(scene.HistoryFolder()).entryList({"*.SP"}, QDir::Files))
            EXPECT_TRUE(scene.IsOneOf(scene.HistoryFolder() + "/" + generation, versions)) << generation.toStdString();
        const QString working = scene.Core().m_workingFolder;
        for (const QString& file : scene.WorkingFiles()) {
            if (file.contains(".before-write-")) {
                EXPECT_TRUE(scene.IsOneOf(working + file, {versions.front()})) << "safety copy " << file.toStdString();
            }
        }
        const auto interrupted = InterruptedRewrite::Of(scene.Core(), scene.Notebook());
        if (!interrupted) {
            EXPECT_TRUE(scene.IsOneOf(scene.Notebook(), versions)) << "the notebook";
            return;
        }
        // A rewrite in place cut off: the mark names the whole old version, which puts the notebook right.
        ASSERT_TRUE(Operation().inPlace) << "only a rewrite in place is marked";
        ASSERT_TRUE(interrupted->HasSafetyCopy())
            << "the mark names a copy that is there; the files: " << scene.AllFiles().join(", ").toStdString();
        interrupted->RestoreSafetyCopy(scene.Core());
        EXPECT_TRUE(scene.IsOneOf(scene.Notebook(), {versions.front()})) << "the safety copy put back";
        EXPECT_FALSE(InterruptedRewrite::Of(scene.Core(), scene.Notebook()));
    }
};

TEST_P(CrashPointSweep, LeavesTheOldOrTheNewNotebookAfterEveryCall)
{
    std::vector<NotebookVersion> versions{{WriteScene::kOldPassword, {}}, {Operation().newPassword, {}}};
    int calls = 0;
    {
        WriteScene scene;
        versions[0].articles = scene.ArticlesOf(scene.Notebook(), WriteScene::kOldPassword).value();
        calls = Run(scene, std::nullopt);
        const auto written = scene.ArticlesOf(scene.Notebook(), Operation().newPassword);
        ASSERT_TRUE(written) << "the operation writes a notebook that opens";
        ASSERT_TRUE(*written != versions[0].articles || Operation().newPassword != WriteScene::kOldPassword)
            << "the operation changes it";
        versions[1].articles = *written;
        EXPECT_FALSE(InterruptedRewrite::Of(scene.Core(), scene.Notebook())) << "a finished rewrite leaves no mark";
    }
    ASSERT_GT(calls, 2);
    for (const Crash crash : {Crash::PowerLoss, Crash::Kill}) {
        for (int after = 0; after <= calls; ++after) {
            SCOPED_TRACE(testing::Message() << (crash == Crash::Kill ? "killed" : "power lost") << " after call "
                                            << after << " of " << calls);
            WriteScene scene;
            Run(scene, after, crash);
            ExpectWholeAfterCrash(scene, versions);
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, CrashPointSweep, ::testing::ValuesIn(WriteOperations()),
                         [](const testing::TestParamInfo<WriteOperation>& operation) {
                             return TestNameOf(operation.param);
                         });

} // namespace
