// Times the notebook operations of the core on notebooks of about 1, 10 and
// 100 MB against their floor, the same bytes through the fastest bare steps,
// and measures each operation's peak resident memory.
//
//   storage_bench [--sizes=1,10,100] [--runs=N] [--only=OPERATION]
//
// --only runs one operation and its floor (list, save-existing, save-new,
// reencrypt), for profiling it under perf or valgrind.
#include "BareStorage.h"
#include "BenchNotebook.h"
#include "BenchProcess.h"

#include "core/NOTEBOOK_CORE.h"
#include "history/GenerationKeeping.h"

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
constexpr int kSmallestJudgedMiB = 10; // the targets bind the 10 and 100 MB notebooks
constexpr double kTimeTarget = 2.0;    // at most this many times the floor
constexpr double kMemoryTarget = 2.5;  // peak at most this many times the file size

struct Options {
    std::vector<int> sizesMiB{1, 10, 100};
    int runs = 0; // 0: by size, fewer for larger notebooks
    std::string only;
};

[[noreturn]] void Usage()
{
    std::fprintf(stderr, "usage: storage_bench [--sizes=1,10,100] [--runs=N] "
                         "[--only=list|save-existing|save-new|reencrypt]\n");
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
            options.only = argument.substr(7);
        else
            Usage();
    }
    if (options.sizesMiB.empty() || options.runs < 0)
        Usage();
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
    ChildMeasurement measured;
    ChildMeasurement floor;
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
    NotebookBench(NOTEBOOK_CORE& core, const BenchFolder& folder, int sizeMiB)
        : m_core(core),
          m_path(folder.File("bench-" + std::to_string(sizeMiB) + "MiB.SP")),
          m_pristine(m_path.string() + ".pristine"),
          m_articles(ArticlesForSize(static_cast<std::size_t>(sizeMiB * kMiB))),
          m_tags{core.m_articleTag.toStdString(), core.m_titleTag.toStdString(),
                 core.m_bodyTag.toStdString()},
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
    }
    ~NotebookBench()
    {
        std::filesystem::remove(m_path);
        std::filesystem::remove(m_pristine);
    }
    NotebookBench(const NotebookBench&) = delete;
    NotebookBench& operator=(const NotebookBench&) = delete;

    int Articles() const { return m_articles; }
    double FileBytes() const { return static_cast<double>(std::filesystem::file_size(m_pristine)); }

    // The operations named `only` (all when empty) and their floors.
    std::vector<Row> Measure(int runs, const std::string& only)
    {
        std::vector<Row> rows;
        for (const Operation& operation : Operations()) {
            if (only.empty() || only == operation.name)
                rows.push_back(MeasureAgainstFloor(operation, runs));
        }
        return rows;
    }

private:
    struct Operation {
        std::string name;
        std::function<void()> measured;
        std::function<void()> floor;
    };

    // The existing article saved is the last one: finding it deciphers every title.
    std::vector<Operation> Operations()
    {
        return {
            {"list", [&] { List(); }, [&] { BareList(); }},
            {"save-existing", [&] { Save(m_lastTitle, ArticleSaveOutcome::Replaced); }, [&] { BareSave(); }},
            {"save-new", [&] { Save(m_newTitle, ArticleSaveOutcome::Appended); }, [&] { BareSave(); }},
            {"reencrypt", [&] { Reencrypt(); }, [&] { BareReencrypt(); }},
            // The cost of keeping the replaced version as a generation, against the same save without it.
            {"save-kept", [&] { SaveKeepingGeneration(); }, [&] { Save(m_lastTitle, ArticleSaveOutcome::Replaced); }},
        };
    }

    // Runs of the operation and of its floor alternate, so that both meet the
    // same load on the machine and the same state of the disk.
    Row MeasureAgainstFloor(const Operation& operation, int runs) const
    {
        std::vector<ChildMeasurement> measured;
        std::vector<ChildMeasurement> floor;
        for (int run = 0; run < runs; ++run) {
            Restore();
            measured.push_back(MeasureInChild(operation.measured));
            Restore();
            floor.push_back(MeasureInChild(operation.floor));
        }
        return {operation.name, Summarise(measured), Summarise(floor)};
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

    void Reencrypt()
    {
        Require(m_core.ReencryptNotebook(Path(), NewPassword(), Password()), "reencrypt failed");
    }

    void BareList() const
    {
        const BareNotebook notebook(m_path, m_fileKey);
        Require(notebook.DecipherTitles(m_tags, m_oldKey).size() == static_cast<std::size_t>(m_articles),
                "bare list missed titles");
    }

    void BareSave() const { BareNotebook(m_path, m_fileKey).Write(m_path, m_fileKey); }

    void BareReencrypt() const
    {
        BareNotebook notebook(m_path, m_fileKey);
        notebook.Reencipher(m_tags, m_oldKey, m_newKey);
        notebook.Write(m_path, m_fileKey);
    }

    // The floor does the core's work: its unchanged document comes out byte
    // for byte as the core wrote it, and what it re-enciphers the core reads.
    void CheckFloorAgreesWithCore()
    {
        Restore();
        BareSave();
        Require(ReadBytes(m_path) == ReadBytes(m_pristine), "bare save changed the notebook");
        BareReencrypt();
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
    std::filesystem::path m_path;
    std::filesystem::path m_pristine;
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
double CpuRatio(const Row& row) { return row.measured.cpuSeconds / row.floor.cpuSeconds; }

void PrintTable(const SizeResult& result, int articles, int runs)
{
    std::printf("\nnotebook of %d MiB: %.1f MB on disk, %d articles, median of %d runs\n", result.sizeMiB,
                result.fileBytes / 1e6, articles, runs);
    std::printf("  %-14s %11s %11s %6s | %9s %9s %6s | %11s %9s %11s\n", "operation", "time", "floor",
                "ratio", "cpu", "floor cpu", "ratio", "peak memory", "peak/file", "floor peak");
    for (const Row& row : result.rows) {
        if (!row.measured.succeeded || !row.floor.succeeded) {
            std::printf("  %-14s FAILED\n", row.operation.c_str());
            continue;
        }
        std::printf("  %-14s %8.1f ms %8.1f ms %6.2f | %6.1f ms %6.1f ms %6.2f | %8.1f MB %9.2f %8.1f MB\n",
                    row.operation.c_str(), 1e3 * row.measured.seconds, 1e3 * row.floor.seconds, Ratio(row),
                    1e3 * row.measured.cpuSeconds, 1e3 * row.floor.cpuSeconds, CpuRatio(row),
                    row.measured.peakBytes / 1e6, row.measured.peakBytes / result.fileBytes,
                    row.floor.peakBytes / 1e6);
    }
    std::fflush(stdout);
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// Prints the verdict on every judged operation; true when all met their targets.
bool PrintVerdicts(const std::vector<SizeResult>& results)
{
    std::printf("\ntargets (notebooks of %d MiB and more): time <= %.1f x floor, peak memory <= %.1f x file size\n"
                "(judged on wall time; the cpu time, user and system, is shown as the steadier figure on a busy machine)\n",
                kSmallestJudgedMiB, kTimeTarget, kMemoryTarget);
    bool allMet = true;
    for (const SizeResult& result : results) {
        if (result.sizeMiB < kSmallestJudgedMiB)
            continue;
        for (const Row& row : result.rows) {
            const bool ran = row.measured.succeeded && row.floor.succeeded;
            const bool timeMet = ran && Ratio(row) <= kTimeTarget;
            const bool cpuMet = ran && CpuRatio(row) <= kTimeTarget;
            const double memory = row.measured.peakBytes / result.fileBytes;
            const bool memoryMet = ran && memory <= kMemoryTarget;
            allMet = allMet && timeMet && memoryMet;
            std::printf("  %3d MiB %-14s time %5.2f x %-6s (cpu %5.2f x %-6s)  memory %5.2f x %-6s\n",
                        result.sizeMiB, row.operation.c_str(), ran ? Ratio(row) : 0.0, Verdict(timeMet),
                        ran ? CpuRatio(row) : 0.0, Verdict(cpuMet), memory, Verdict(memoryMet));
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
            NotebookBench bench(core, folder, sizeMiB);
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
