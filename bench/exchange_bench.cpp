// SPDX-License-Identifier: GPL-3.0-or-later
// Times `export --format md` of a notebook into a new folder, and the import
// of that folder into a new notebook, against a floor of the same steps done
// bare, for notebooks of 1,000 and 10,000 articles:
//   export floor: read and decipher the notebook once, convert every body,
//                 write every file (open, write, close), one final syncfs;
//   import floor: read every file, convert it, append all articles in one write.
// Prints each time as a ratio to its floor, and how the time grows from the
// smallest notebook to the largest against the notebook's growth (1.0 is
// linear), beside the floor's growth.
//
//   exchange_bench [--sizes=1000,10000] [--runs=N]
//
// Targets: each operation at most 2 x its floor, growing no faster than its floor.
#include "BenchNotebook.h"
#include "BestTime.h"
#include "SizesAndRuns.h"

#include "core/NOTEBOOK_CORE.h"
#include "exchange/BodyFormats.h"
#include "exchange/NotebookExporter.h"
#include "exchange/NotebookImporter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kTimeTarget = 2.0;
constexpr double kGrowthTarget = 1.25; // its growth over its floor's, allowing for noise

void WriteBare(const QString& path, const std::string& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::close(fd) != 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void SyncFileSystemOf(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::syncfs(fd);
    ::close(fd);
}

struct Times {
    double exportSeconds = 0;
    double exportFloor = 0;
    double importSeconds = 0;
    double importFloor = 0;
};

Times Measure(const QString& work, int articles, int runs)
{
    NOTEBOOK_CORE core;
    core.m_currentPassword = QStringLiteral("bench password");
    const QString notebook = work + QStringLiteral("/bench.SP");
    WriteBenchNotebook(core, notebook, core.m_currentPassword, articles);
    const QString exported = work + QStringLiteral("/exported");
    const QString bare = work + QStringLiteral("/bare");
    const QString imported = work + QStringLiteral("/imported.SP");
    const auto fresh = [](const QString& path) {
        QDir(path).removeRecursively();
        QFile::remove(path);
    };
    Times times;
    times.exportSeconds = BestSeconds(
        runs, [&] { fresh(exported); },
        [&] {
            NotebookExporter::Export({exported, ExportFormat::Markdown, false}, "bench",
                                     NotebookExporter::ReadArticles(core, notebook));
        });
    times.exportFloor = BestSeconds(
        runs, [&] { fresh(bare); },
        [&] {
            QDir().mkpath(bare);
            int i = 0;
            for (const StoredArticle& article : NotebookExporter::ReadArticles(core, notebook))
                WriteBare(QStringLiteral("%1/%2.md").arg(bare).arg(++i),
                          BodyFormats::Markdown(article.body, [](const Picture&) { return QString(); }).toStdString());
            SyncFileSystemOf(bare);
        });
    const QStringList files = QDir(exported).entryList({"*.md"}, QDir::Files, QDir::Name);
    const auto emptyNotebook = [&] {
        fresh(imported);
        core.CreateEmptyNotebook(imported);
        core.GiveFirstPassword(imported, core.m_currentPassword);
    };
    times.importSeconds =
        BestSeconds(runs, emptyNotebook, [&] { NotebookImporter::Import(core, imported, {exported}); });
    times.importFloor = BestSeconds(runs, emptyNotebook, [&] {
        std::vector<StoredArticle> read;
        for (const QString& name : files) {
            QFile file(exported + u'/' + name);
            file.open(QIODevice::ReadOnly);
            read.push_back({name, BodyFormats::RtfOfMarkdown(QString::fromUtf8(file.readAll()))});
        }
        core.AppendArticles(imported, read);
    });
    return times;
}

bool Judge(const char* what, double ratio, double target)
{
    const bool met = ratio <= target;
    std::printf("  %-34s %6.2f  (target <= %.2f) %s\n", what, ratio, target, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // converting Markdown needs QTextDocument
    const SizesAndRuns options =
        ParseSizesAndRuns(argc, argv, {{1000, 10000}, 2}, "exchange_bench [--sizes=1000,10000] [--runs=N]");
    QTemporaryDir work;
    std::vector<Times> all;
    bool met = true;
    for (const int articles : options.sizes) {
        all.push_back(Measure(work.path(), articles, options.runs));
        const Times& t = all.back();
        std::printf("%d articles\n", articles);
        met &= Judge("export --format md / floor", t.exportSeconds / t.exportFloor, kTimeTarget);
        met &= Judge("import of that folder / floor", t.importSeconds / t.importFloor, kTimeTarget);
    }
    if (all.size() > 1) {
        // Growing as the floor grows is linear: the floor's steps are.
        const Times& small = all.front();
        const Times& large = all.back();
        const double growth = double(options.sizes.back()) / options.sizes.front();
        std::printf(
            "from %d to %d articles: time growth / size growth (the floor's in brackets), and the two's ratio\n",
            options.sizes.front(), options.sizes.back());
        const auto judgeGrowth = [&](const char* what, double seconds, double smallSeconds, double floor,
                                     double smallFloor) {
            const double own = seconds / smallSeconds / growth;
            const double floors = floor / smallFloor / growth;
            std::printf("  %-34s %6.2f  (%.2f)\n", what, own, floors);
            return Judge("  its growth / the floor's", own / floors, kGrowthTarget);
        };
        met &= judgeGrowth("export", large.exportSeconds, small.exportSeconds, large.exportFloor, small.exportFloor);
        met &= judgeGrowth("import", large.importSeconds, small.importSeconds, large.importFloor, small.importFloor);
    }
    return met ? 0 : 1;
}
