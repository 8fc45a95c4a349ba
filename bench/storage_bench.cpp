// SPDX-License-Identifier: GPL-3.0-or-later
// Times the notebook operations of the core, and the commands of
// quillsafe-cli end to end (a process started, the password read from its
// standard input, the notebook loaded, the work done, the process gone), on
// notebooks of about 1, 10 and 100 MB against their floor: one load and the
// operation's own steps through the fastest bare steps of today's kind
// (tables, one core), and against their limit: the same through the fastest
// steps the machine has (see BareStorage.h). Measures each one's peak
// resident memory above what the process had when it started.
//
//   storage_bench [--sizes=1,10,100] [--runs=N] [--only=OPERATION]
//
// --only runs the operations named, separated by commas, and their floors
// (list, save-existing, save-new, reencrypt, save-kept, cli-list, cli-show,
// cli-search, cli-save, cli-merge, cli-history, cli-salvage), for profiling one under perf or valgrind. quillsafe-cli
// is looked for beside this program.
#include "BareStorage.h"
#include "BenchNotebook.h"
#include "BenchProcess.h"

#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationKeeping.h"
#include "history/GenerationStore.h"

#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr int kSmallestJudgedMiB = 10;    // the targets bind the 10 and 100 MB notebooks
constexpr double kTimeTarget = 1.3;       // at most this many times the floor
constexpr double kReadMemoryTarget = 1.2; // peak at most this many times the file size
constexpr double kWriteMemoryTarget = 1.7;
// Reading commands: at most this many times the limit, and this many times the floor.
constexpr double kLimitTarget = 1.2;
constexpr double kBelowFloorTarget = 0.7;

struct Options {
    std::vector<int> sizesMiB{1, 10, 100};
    int runs = 0;     // 0: by size, fewer for larger notebooks
    QStringList only; // empty: all
    std::string cliPath;
};

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
                 "usage: storage_bench [--sizes=1,10,100] [--runs=N] "
                 "[--only=OPERATION,...]\n");
    std::exit(2);
}

std::vector<int> ParseSizes(const std::string& list)
{
    std::vector<int> sizes;
    for (const QString& item : QString::fromStdString(list).split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int size = item.toInt(&ok);
        if (!ok || size <= 0)
            Usage();
        sizes.push_back(size);
    }
    return sizes;
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--sizes=", 0) == 0)
            options.sizesMiB = ParseSizes(argument.substr(8));
        else if (argument.rfind("--runs=", 0) == 0)
            options.runs = std::atoi(argument.c_str() + 7);
        else if (argument.rfind("--only=", 0) == 0)
            options.only = QString::fromStdString(argument.substr(7)).split(',', Qt::SkipEmptyParts);
        else
            Usage();
    }
    if (options.sizesMiB.empty() || options.runs < 0)
        Usage();
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    options.cliPath = (self.parent_path() / "quillsafe-cli").string();
    return options;
}

int RunsFor(const Options& options, int sizeMiB)
{
    if (options.runs > 0)
        return options.runs;
    return sizeMiB >= 100 ? 3 : sizeMiB >= 10 ? 5 : 9;
}

// A private HOME and XDG folders, so the user's settings file stays untouched;
// removed with everything in it at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/storage_bench.XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern;
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const std::filesystem::path folder = m_root / name;
            std::filesystem::create_directories(folder);
            ::setenv(name, folder.c_str(), 1);
        }
    }
    ~BenchFolder() { std::filesystem::remove_all(m_root); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path File(const std::string& name) const { return m_root / name; }

private:
    std::filesystem::path m_root;
};

struct Row {
    std::string operation;
    bool writes = false;
    ChildMeasurement measured;
    ChildMeasurement floor;
    ChildMeasurement limit;
};

struct SizeResult {
    int sizeMiB = 0;
    double fileBytes = 0;
    std::vector<Row> rows;
};

void Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// One generated notebook and everything the measured operations and their
// floors need, prepared before any timing.
class NotebookBench {
public:
    NotebookBench(NOTEBOOK_CORE& core, const BenchFolder& folder, int sizeMiB, std::string cliPath)
        : m_core(core),
          m_cliPath(std::move(cliPath)),
          m_bodyFile(folder.File("body.rtf")),
          m_emptyPath(folder.File("empty.SP")),
          m_path(folder.File("bench-" + std::to_string(sizeMiB) + "MiB.SP")),
          m_pristine(m_path.string() + ".pristine"),
          m_base(m_path.string() + ".base"),
          m_other(folder.File("other-" + std::to_string(sizeMiB) + "MiB.SP")),
          m_kept(folder.File("kept-" + std::to_string(sizeMiB) + "MiB.SP")),
          m_damaged(folder.File("damaged-" + std::to_string(sizeMiB) + "MiB.SP")),
          m_salvaged(folder.File("salvaged-" + std::to_string(sizeMiB) + "MiB.SP")),
          m_articles(ArticlesForSize(static_cast<std::size_t>(sizeMiB * kMiB))),
          m_tags{core.m_articleTag.toStdString(), core.m_titleTag.toStdString(), core.m_bodyTag.toStdString(),
                 core.m_passwordCheckTag.toStdString()},
          m_fileKey(KeyOf(core.m_fileKeyString)),
          m_oldKey(KeyOf(Password())),
          m_newKey(KeyOf(NewPassword())),
          m_lastTitle(BenchTitle(m_articles - 1)),
          m_newTitle(BenchTitle(m_articles)),
          m_body(BenchBody(m_articles))
    {
        const QString pristine = QString::fromStdString(m_pristine.string());
        const int articles = m_articles;
        Require(RunInChild([&] { WriteBenchNotebook(m_core, pristine, Password(), articles); }),
                "cannot generate the notebook");
        Require(RunInChild([&] { CheckFloorAgreesWithCore(); }),
                "the bare steps do not agree with the core on this notebook");
        std::filesystem::create_hard_link(m_pristine, m_base);
        Require(RunInChild([&] { WriteOtherCopy(); }), "cannot generate the other copy");
        Require(RunInChild([&] { WriteKeptVersions(); }), "cannot generate the kept versions");
        WriteDamagedCopy();
        std::FILE* body = std::fopen(m_bodyFile.c_str(), "wb");
        Require(body && std::fwrite(m_body.data(), 1, m_body.size(), body) == m_body.size() && std::fclose(body) == 0,
                "cannot write the body file");
        Require(m_core.CreateEmptyNotebook(QString::fromStdString(m_emptyPath.string())),
                "cannot create the empty notebook");
    }
    ~NotebookBench()
    {
        std::filesystem::remove(m_path);
        std::filesystem::remove(m_pristine);
        std::filesystem::remove(m_base);
        std::filesystem::remove(m_other);
        for (const Generation& generation : KeptVersions())
            std::filesystem::remove(generation.path.toStdString());
        std::filesystem::remove(m_kept);
        std::filesystem::remove(m_damaged);
        std::filesystem::remove(m_salvaged);
        std::filesystem::remove(m_bodyFile);
        std::filesystem::remove(m_emptyPath);
    }
    NotebookBench(const NotebookBench&) = delete;
    NotebookBench& operator=(const NotebookBench&) = delete;

    int Articles() const { return m_articles; }
    double FileBytes() const { return static_cast<double>(std::filesystem::file_size(m_pristine)); }

    // The operations named in `only` (all when empty) and their floors.
    std::vector<Row> Measure(int runs, const QStringList& only)
    {
        std::vector<Row> rows;
        for (const Operation& operation : Operations()) {
            if (only.empty() || only.contains(QString::fromStdString(operation.name)))
                rows.push_back(MeasureAgainstFloor(operation, runs));
        }
        return rows;
    }

private:
    struct Operation {
        std::string name;
        bool writes;
        std::function<ChildMeasurement()> measured;
        std::function<void(BareSteps)> floor; // the floor or the limit
    };

    static std::function<ChildMeasurement()> InChild(std::function<void()> operation)
    {
        return [operation = std::move(operation)] { return MeasureInChild(operation); };
    }

    // The existing article saved and shown is the last one: finding it
    // deciphers every title.
    std::vector<Operation> Operations()
    {
        const std::string title = m_lastTitle.toStdString();
        return {
            {"list", false, InChild([&] { List(); }), [&](BareSteps steps) { BareList(steps); }},
            {"save-existing", true, InChild([&] { Save(m_lastTitle, ArticleSaveOutcome::Replaced); }),
             [&](BareSteps steps) { BareSave(steps); }},
            {"save-new", true, InChild([&] { Save(m_newTitle, ArticleSaveOutcome::Appended); }),
             [&](BareSteps steps) { BareSave(steps); }},
            {"reencrypt", true, InChild([&] { Reencrypt(); }), [&](BareSteps steps) { BareReencrypt(steps); }},
            // The cost of keeping the replaced version as a generation, against the same save without it.
            {"save-kept", true, InChild([&] { SaveKeepingGeneration(); }),
             [&](BareSteps) { Save(m_lastTitle, ArticleSaveOutcome::Replaced); }},
            {"cli-list", false,
             [&] {
                 return Cli({"list", m_path.string()});
             },
             [&](BareSteps steps) { BareList(steps); }},
            {"cli-show", false,
             [=, this] {
                 return Cli({"show", m_path.string(), "--title", title});
             },
             [&](BareSteps steps) { BareShow(steps); }},
            {"cli-search", false,
             [&] {
                 return Cli({"search", m_path.string(), "Bench"});
             },
             [&](BareSteps steps) { BareSearch(steps); }},
            {"cli-save", true,
             [=, this] {
                 return Cli({"save", m_path.string(), "--title", title, "--body-file", m_bodyFile.string()});
             },
             [&](BareSteps steps) { BareSaveFound(steps); }},
            // A copy that changed one article in twenty, against a base equal to the notebook.
            {"cli-merge", true,
             [&] {
                 return Cli({"merge", m_path.string(), m_other.string(), "--base", m_base.string()});
             },
             [&](BareSteps steps) { BareMerge(steps); }},
            // The notebook and two kept versions, each differing from the next in one article.
            {"cli-history", false,
             [&] {
                 return Cli({"history", m_kept.string(), "--articles"});
             },
             [&](BareSteps steps) { BareHistory(steps); }},
            // The notebook with a few blocks damaged in its middle, salvaged into a new file.
            {"cli-salvage", true,
             [&] {
                 std::filesystem::remove(m_salvaged);
                 return Cli({"salvage", m_damaged.string(), m_salvaged.string()});
             },
             [&](BareSteps steps) { BareSalvage(steps); }},
        };
    }

    // The command run end to end; its peak counts from what the same program
    // needs to list an empty notebook, as the floor's counts from its start.
    ChildMeasurement Cli(std::vector<std::string> arguments) const
    {
        const std::string input = Password().toStdString() + "\n";
        arguments.insert(arguments.begin(), {m_cliPath, "--password-stdin"});
        ChildMeasurement measured = MeasureCommand(arguments, input);
        const ChildMeasurement start = MeasureCommand({m_cliPath, "list", m_emptyPath.string()}, {});
        measured.succeeded = measured.succeeded && start.succeeded;
        measured.peakBytes -= start.peakBytes;
        return measured;
    }

    // Runs of the operation, its floor and its limit alternate, so that all
    // meet the same load on the machine and the same state of the disk.
    Row MeasureAgainstFloor(const Operation& operation, int runs) const
    {
        std::vector<ChildMeasurement> measured;
        std::vector<ChildMeasurement> floor;
        std::vector<ChildMeasurement> limit;
        for (int run = 0; run < runs; ++run) {
            Restore();
            measured.push_back(operation.measured());
            Restore();
            floor.push_back(MeasureInChild([&] { operation.floor(BareSteps::Floor); }));
            Restore();
            limit.push_back(MeasureInChild([&] { operation.floor(BareSteps::Limit); }));
        }
        return {operation.name, operation.writes, Summarise(measured), Summarise(floor), Summarise(limit)};
    }

    static QString Password() { return QStringLiteral("bench notebook password"); }
    static QString NewPassword() { return QStringLiteral("bench notebook new password"); }

    BareKey KeyOf(const QString& password) const
    {
        return MakeBareKey(m_core.DeriveKeyText(password), m_core.DeriveIvText(password));
    }

    QString Path() const { return QString::fromStdString(m_path.string()); }

    // Every run starts from the generated notebook. The operations replace the
    // file by renaming a new one over it, so a hard link keeps the original intact.
    void Restore() const
    {
        std::filesystem::remove(m_path);
        std::filesystem::create_hard_link(m_pristine, m_path);
    }

    void List()
    {
        m_core.m_currentPassword = Password();
        Require(m_core.ListTitles(Path()).size() == m_articles, "list missed titles");
    }

    void Save(const QString& title, ArticleSaveOutcome expected)
    {
        m_core.m_currentPassword = Password();
        Require(m_core.SaveArticleBody(Path(), title, m_body) == expected, "save did the wrong thing");
    }

    void SaveKeepingGeneration()
    {
        GenerationKeeping::Install();
        Save(m_lastTitle, ArticleSaveOutcome::Replaced);
        GenerationKeeping::Uninstall();
    }

    void Reencrypt() { Require(m_core.ReencryptNotebook(Path(), NewPassword(), Password()), "reencrypt failed"); }

    void BareList(BareSteps steps) const
    {
        const BareNotebook notebook(m_path, m_fileKey, steps);
        Require(notebook.DecipherTitles(m_tags, m_oldKey).size() == static_cast<std::size_t>(m_articles),
                "bare list missed titles");
    }

    void BareSave(BareSteps steps) const { BareNotebook(m_path, m_fileKey, steps).Write(m_path, m_fileKey); }

    void BareShow(BareSteps steps) const
    {
        Require(!BareNotebook(m_path, m_fileKey, steps).DecipherLastBody(m_tags, m_oldKey).empty(),
                "bare show found nothing");
    }

    void BareSearch(BareSteps steps) const
    {
        Require(BareNotebook(m_path, m_fileKey, steps).DecipherAll(m_tags, m_oldKey) > 0, "bare search found nothing");
    }

    // A save that first finds its article among the titles.
    void BareSaveFound(BareSteps steps) const
    {
        const BareNotebook notebook(m_path, m_fileKey, steps);
        Require(!notebook.DecipherTitles(m_tags, m_oldKey).empty(), "bare save found nothing");
        notebook.Write(m_path, m_fileKey);
    }

    // What a merge cannot do without: the copy, the base and the notebook
    // read and their titles deciphered, the notebook written once.
    void BareMerge(BareSteps steps) const
    {
        for (const std::filesystem::path& copy : {m_other, m_base})
            Require(!BareNotebook(copy, m_fileKey, steps).DecipherTitles(m_tags, m_oldKey).empty(), "bare merge");
        BareSaveFound(steps);
    }

    // What telling the versions apart cannot do without: each read once and its titles deciphered.
    void BareHistory(BareSteps steps) const
    {
        std::vector<std::string> versions{m_kept.string()};
        for (const Generation& generation : KeptVersions())
            versions.push_back(generation.path.toStdString());
        for (const std::string& version : versions)
            Require(!BareNotebook(version, m_fileKey, steps).DecipherTitles(m_tags, m_oldKey).empty(), "bare history");
    }

    // What salvaging cannot do without, on the whole notebook: read, every
    // title and body deciphered to tell whether it reads, the new file written.
    void BareSalvage(BareSteps steps) const
    {
        std::filesystem::remove(m_salvaged);
        const BareNotebook notebook(m_pristine, m_fileKey, steps);
        Require(notebook.DecipherAll(m_tags, m_oldKey) > 0, "bare salvage found nothing");
        notebook.Write(m_salvaged, m_fileKey);
    }

    // Sixty-four digits in the middle of the file turned into what no hexadecimal holds.
    void WriteDamagedCopy() const
    {
        std::string bytes = ReadBytes(m_pristine);
        bytes.replace(bytes.size() / 2, 64, 64, 'Z');
        std::FILE* file = std::fopen(m_damaged.c_str(), "wb");
        Require(file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fclose(file) == 0,
                "cannot write the damaged copy");
    }

    // The notebook with every twentieth body changed, as another machine's copy.
    void WriteOtherCopy()
    {
        std::vector<std::string> bodies;
        for (int article = 0; article < m_articles; ++article) {
            bodies.push_back(BenchBody(article));
            if (article % 20 == 0)
                bodies.back().insert(bodies.back().size() - 1, " changed");
        }
        WriteBenchNotebook(m_core, QString::fromStdString(m_other.string()), Password(), bodies);
    }

    // A copy of the notebook saved twice with its history kept: two kept versions.
    void WriteKeptVersions()
    {
        std::filesystem::copy_file(m_pristine, m_kept);
        m_core.m_currentPassword = Password();
        GenerationKeeping::Install();
        for (const char* words : {"first", "second"})
            m_core.SaveArticleBody(QString::fromStdString(m_kept.string()), m_lastTitle, BenchBody(0) + words);
        GenerationKeeping::Uninstall();
        Require(KeptVersions().size() == 2, "the history did not keep two versions");
    }

    std::vector<Generation> KeptVersions() const
    {
        return GenerationStore(m_core.m_productTitle, QString::fromStdString(m_kept.string())).List();
    }

    void BareReencrypt(BareSteps steps) const
    {
        BareNotebook notebook(m_path, m_fileKey, steps);
        notebook.Reencipher(m_tags, m_oldKey, m_newKey);
        notebook.Write(m_path, m_fileKey);
    }

    // The floor does the core's work: its unchanged document comes out byte
    // for byte as the core wrote it, and what it re-enciphers the core reads.
    void CheckFloorAgreesWithCore()
    {
        for (const BareSteps steps : {BareSteps::Floor, BareSteps::Limit}) {
            Restore();
            BareSave(steps);
            Require(ReadBytes(m_path) == ReadBytes(m_pristine), "bare save changed the notebook");
        }
        Restore();
        BareReencrypt(BareSteps::Limit);
        m_core.m_currentPassword = NewPassword();
        const QStringList titles = m_core.ListTitles(Path());
        Require(titles.size() == m_articles && titles.back() == m_lastTitle, "bare reencrypt unreadable");
    }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::string bytes(std::filesystem::file_size(path), '\0');
        std::FILE* file = std::fopen(path.c_str(), "rb");
        Require(file && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size(), "cannot read back");
        std::fclose(file);
        return bytes;
    }

    NOTEBOOK_CORE& m_core;
    std::string m_cliPath;
    std::filesystem::path m_bodyFile;
    std::filesystem::path m_emptyPath;
    std::filesystem::path m_path;
    std::filesystem::path m_pristine;
    std::filesystem::path m_base;  // a hard link to the pristine notebook: the merge's base
    std::filesystem::path m_other; // the copy merged from
    std::filesystem::path m_kept;  // a notebook with kept versions, for the history
    std::filesystem::path m_damaged;
    std::filesystem::path m_salvaged;
    int m_articles;
    NotebookTags m_tags;
    BareKey m_fileKey;
    BareKey m_oldKey;
    BareKey m_newKey;
    QString m_lastTitle;
    QString m_newTitle;
    std::string m_body;
};

double Ratio(const Row& row) { return row.measured.seconds / row.floor.seconds; }
double LimitRatio(const Row& row) { return row.measured.seconds / row.limit.seconds; }
double CpuRatio(const Row& row) { return row.measured.cpuSeconds / row.floor.cpuSeconds; }

void PrintTable(const SizeResult& result, int articles, int runs)
{
    std::printf("\nnotebook of %d MiB: %.1f MB on disk, %d articles, median of %d runs\n", result.sizeMiB,
                result.fileBytes / 1e6, articles, runs);
    std::printf("  %-14s %11s %11s %6s %11s %7s | %9s %9s %6s | %11s %9s %11s\n", "operation", "time", "floor", "ratio",
                "limit", "x limit", "cpu", "floor cpu", "ratio", "peak memory", "peak/file", "floor peak");
    for (const Row& row : result.rows) {
        if (!row.measured.succeeded || !row.floor.succeeded || !row.limit.succeeded) {
            std::printf("  %-14s FAILED\n", row.operation.c_str());
            continue;
        }
        std::printf(
            "  %-14s %8.1f ms %8.1f ms %6.2f %8.1f ms %7.2f | %6.1f ms %6.1f ms %6.2f | %8.1f MB %9.2f %8.1f MB\n",
            row.operation.c_str(), 1e3 * row.measured.seconds, 1e3 * row.floor.seconds, Ratio(row),
            1e3 * row.limit.seconds, LimitRatio(row), 1e3 * row.measured.cpuSeconds, 1e3 * row.floor.cpuSeconds,
            CpuRatio(row), row.measured.peakBytes / 1e6, row.measured.peakBytes / result.fileBytes,
            row.floor.peakBytes / 1e6);
    }
    std::fflush(stdout);
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// Prints the verdict on every judged operation; true when all met their targets.
bool PrintVerdicts(const std::vector<SizeResult>& results)
{
    std::printf(
        "\ntargets (notebooks of %d MiB and more): time <= %.1f x floor, peak memory <= %.1f x file size "
        "reading, %.1f x writing\n"
        "reading commands also: time <= %.1f x limit and <= %.1f x floor\n"
        "(judged on wall time; the cpu time, user and system, is shown as the steadier figure on a busy machine)\n",
        kSmallestJudgedMiB, kTimeTarget, kReadMemoryTarget, kWriteMemoryTarget, kLimitTarget, kBelowFloorTarget);
    bool allMet = true;
    for (const SizeResult& result : results) {
        if (result.sizeMiB < kSmallestJudgedMiB)
            continue;
        for (const Row& row : result.rows) {
            const bool ran = row.measured.succeeded && row.floor.succeeded && row.limit.succeeded;
            const bool timeMet = ran && Ratio(row) <= kTimeTarget;
            const bool cpuMet = ran && CpuRatio(row) <= kTimeTarget;
            const double memory = row.measured.peakBytes / result.fileBytes;
            const bool memoryMet = ran && memory <= (row.writes ? kWriteMemoryTarget : kReadMemoryTarget);
            allMet = allMet && timeMet && memoryMet;
            std::printf("  %3d MiB %-14s time %5.2f x %-6s (cpu %5.2f x %-6s)  memory %5.2f x %-6s\n", result.sizeMiB,
                        row.operation.c_str(), ran ? Ratio(row) : 0.0, Verdict(timeMet), ran ? CpuRatio(row) : 0.0,
                        Verdict(cpuMet), memory, Verdict(memoryMet));
            if (!row.writes) {
                const bool limitMet = ran && LimitRatio(row) <= kLimitTarget && Ratio(row) <= kBelowFloorTarget;
                allMet = allMet && limitMet;
                std::printf("  %3d MiB %-14s %5.2f x limit, %5.2f x floor: %s\n", result.sizeMiB, row.operation.c_str(),
                            ran ? LimitRatio(row) : 0.0, ran ? Ratio(row) : 0.0, Verdict(limitMet));
            }
        }
    }
    std::printf("%s\n", allMet ? "all targets met" : "some targets MISSED");
    return allMet;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    try {
        const BenchFolder folder;
        NOTEBOOK_CORE core;
        std::vector<SizeResult> results;
        for (const int sizeMiB : options.sizesMiB) {
            NotebookBench bench(core, folder, sizeMiB, options.cliPath);
            const int runs = RunsFor(options, sizeMiB);
            SizeResult result{sizeMiB, bench.FileBytes(), bench.Measure(runs, options.only)};
            PrintTable(result, bench.Articles(), runs);
            results.push_back(std::move(result));
        }
        return PrintVerdicts(results) ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "storage_bench: %s\n", error.what());
        return 3;
    }
}
