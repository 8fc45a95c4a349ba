// SPDX-License-Identifier: GPL-3.0-or-later
// Times reading stored bodies (RTF -> document model -> plain text) against
// the floor of deciphering the same bodies as the storage does (hexadecimal
// decoding + AES-256-CBC), on the bodies of a generated notebook of 10,000
// articles (about 20 MB of RTF), and measures the heap that reading one body
// needs against the body's size. Then it writes those bodies, with
// 40-character titles, into a real notebook file and times a search over it
// (every title and body deciphered, the titles and the bodies' plain text
// scanned, as the program searches) against deciphering them alone.
//
//   richtext_bench [--articles=N] [--runs=N] [--kind=0|1|2|3]
//
// --kind generates notes of one kind only (English, Japanese, escape-heavy
// mixture), for profiling; kind 3 gives English notes with a bullet and a
// numbered list, centred and indented paragraphs, a table and a 200 KB picture. Times are CPU times of the one thread,
// the best of
// --runs, reading and deciphering taking turns.
//
// Targets: reading at no less than a quarter of the deciphering speed, a heap
// peak per body of a small multiple of its size, and a search taking at most
// twice the time of deciphering every title and body.
#include "BenchNotebook.h"
#include "core/ArticleSearch.h"
#include "core/NOTEBOOK_CORE.h"
#include "crypto/FixedKeyStrings.h"
#include "crypto/PasswordKey.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <QTemporaryDir>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLSAFE_HEAP_ACCOUNTING 0 // the sanitizer owns malloc
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLSAFE_HEAP_ACCOUNTING 0
#endif
#endif
#ifndef QUILLSAFE_HEAP_ACCOUNTING
#define QUILLSAFE_HEAP_ACCOUNTING 1
#endif

namespace {

// Only while the memory is measured, so that the timings carry no accounting.
std::atomic<bool> g_counting{false};
std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_peakBytes{0};

} // namespace

#if QUILLSAFE_HEAP_ACCOUNTING
// Heap accounting for the memory measurement. Qt allocates its strings with
// malloc, so malloc itself is counted, not only operator new.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

void Allocated(void* pointer)
{
    if (!pointer || !g_counting.load(std::memory_order_relaxed))
        return;
    const long long live = g_liveBytes += static_cast<long long>(malloc_usable_size(pointer));
    long long peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {}
}

void Freed(void* pointer)
{
    if (pointer && g_counting.load(std::memory_order_relaxed))
        g_liveBytes -= static_cast<long long>(malloc_usable_size(pointer));
}

} // namespace

extern "C" {
void* malloc(std::size_t size)
{
    void* pointer = __libc_malloc(size);
    Allocated(pointer);
    return pointer;
}

void* calloc(std::size_t count, std::size_t size)
{
    void* pointer = __libc_calloc(count, size);
    Allocated(pointer);
    return pointer;
}

void* realloc(void* pointer, std::size_t size)
{
    Freed(pointer);
    void* moved = __libc_realloc(pointer, size);
    Allocated(moved ? moved : (size ? pointer : nullptr));
    return moved;
}

void free(void* pointer)
{
    Freed(pointer);
    __libc_free(pointer);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    void* pointer = __libc_memalign(alignment, size);
    Allocated(pointer);
    return pointer;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    *out = memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
}
#endif

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kSpeedTarget = 0.25; // reading speed over deciphering speed, at least
constexpr double kMemoryTarget = 8.0; // heap peak over body size, at most
constexpr double kSearchTarget = 2.0; // search time over deciphering time, at most

struct Options {
    int articles = 10000;
    int runs = 5;
    int kind = -1; // -1: all kinds of notes in turn
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--articles=", 11) == 0)
            options.articles = std::atoi(argv[i] + 11);
        else if (std::strncmp(argv[i], "--runs=", 7) == 0)
            options.runs = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--kind=", 7) == 0)
            options.kind = std::clamp(std::atoi(argv[i] + 7), 0, 3);
        else {
            std::fprintf(stderr, "usage: richtext_bench [--articles=N] [--runs=N] [--kind=0|1|2|3]\n");
            std::exit(2);
        }
    }
    options.articles = std::max(options.articles, 1);
    options.runs = std::max(options.runs, 1);
    return options;
}

// Bodies as the body editor writes them: paragraphs of words, now and then a
// formatted word, a search highlight, a tab or a line break. A third of the
// notes are English prose, a third Japanese, a third a mixture that is heavy
// in escapes (braces, backslashes, accents, emoji).
class BodyGenerator {
public:
    BodyGenerator(unsigned seed, int kind) : m_random(seed), m_kind(kind) {}

    std::string Next()
    {
        const std::vector<QString>& words = Vocabulary(m_kind >= 0 ? m_kind % 3 : m_count++ % 3);
        RichTextDocument document;
        if (m_kind == 3)
            AddStructure(document);
        // Sizes spread like notes do: mostly short, a few long; about 2 KB on average.
        const double count = std::min(std::exponential_distribution<double>(1.0 / 140)(m_random), 8000.0) + 5;
        for (int word = 0; word < int(count); ++word) {
            const CharacterFormat format = Format();
            document.AppendText(words[m_random() % words.size()], format);
            document.AppendText(Separator(), format == Highlight() ? CharacterFormat{} : format);
        }
        return RtfWriter::Write(document);
    }

private:
    static constexpr std::size_t kPictureBytes = 200 * 1024;

    // Lists, aligned paragraphs, a table of two rows and a picture before the words.
    void AddStructure(RichTextDocument& document)
    {
        const ListKind kinds[] = {ListKind::Bullet, ListKind::Decimal};
        for (int item = 0; item < 6; ++item) {
            document.AppendText(u"list item"_qs, CharacterFormat{});
            ParagraphFormat format;
            format.listKind = kinds[item / 3];
            format.listNumber = item / 3 + 1;
            format.leftIndent = 720;
            format.firstLineIndent = -360;
            document.SetLastParagraphFormat(format);
            document.AppendParagraph();
        }
        const int table = document.AddTable(TableFormat{{2000, 3000}});
        CharacterFormat bold;
        bold.bold = true;
        for (int cell = 0; cell < 4; ++cell) {
            document.AppendText(u"cell"_qs, cell == 0 ? bold : CharacterFormat{});
            document.PlaceLastParagraph(CellPlace{table, cell / 2, cell % 2});
            document.AppendParagraph();
        }
        Picture picture;
        picture.data.resize(kPictureBytes);
        for (char& byte : picture.data)
            byte = char(m_random());
        picture.goalWidth = picture.goalHeight = 3000;
        document.AppendPicture(picture, CharacterFormat{});
        ParagraphFormat centred;
        centred.alignment = ParagraphAlignment::Center;
        document.SetLastParagraphFormat(centred);
        document.AppendParagraph();
        document.Normalize();
    }

    static CharacterFormat Highlight()
    {
        CharacterFormat format;
        format.textColor = RgbColor{0, 0, 0};
        format.backgroundColor = RgbColor{25, 255, 25};
        return format;
    }

    static const std::vector<QString>& Vocabulary(int kind)
    {
        static const std::vector<QString> kVocabularies[] = {
            {u"the"_qs,      u"notebook"_qs, u"meeting"_qs,
             u"password"_qs, u"remember"_qs, u"call"_qs,
             u"Monday"_qs,   u"address"_qs,  u"https://example.org/page"_qs,
             u"invoice"_qs,  u"garden"_qs,   u"and"_qs,
             u"of"_qs,       u"2024"_qs,     u"to"_qs,
             u"a"_qs,        u"with"_qs,     u"project"_qs,
             u"tomorrow"_qs, u"caf\u00e9"_qs},
            {u"\u4f1a\u8b70"_qs, u"\u30d1\u30b9\u30ef\u30fc\u30c9"_qs, u"\u660e\u65e5"_qs,
             u"\u96fb\u8a71\u3059\u308b"_qs, u"\u4f4f\u6240"_qs, u"\u3092"_qs, u"\u306f"_qs, u"\u3002"_qs,
             u"\u8acb\u6c42\u66f8"_qs, u"\u5ead"_qs, u"2024"_qs, u"\u30d7\u30ed\u30b8\u30a7\u30af\u30c8"_qs},
            {u"caf\u00e9"_qs, u"Gr\u00fc\u00dfe"_qs, u"\u65e5\u672c\u8a9e"_qs, u"{braces}"_qs, u"C:\\path"_qs,
             u"\U0001F600"_qs, u"the"_qs, u"and"_qs, u"notebook"_qs, u"na\u00efve"_qs},
        };
        return kVocabularies[kind];
    }

    QString Separator()
    {
        switch (m_random() % 40) {
        case 0: return u"\n"_qs;
        case 1: return u"\t"_qs;
        case 2: return u"\u2028"_qs;
        case 3: return u". "_qs;
        default: return u" "_qs;
        }
    }

    // Mostly the editor's default format, which a body does not store; one
    // word in 25 is bold, coloured on white, in another font or highlighted by
    // the search.
    CharacterFormat Format()
    {
        CharacterFormat format;
        switch (m_random() % 100) {
        case 0: format.bold = true; break;
        case 1:
            format.textColor = RgbColor{200, 0, 0};
            format.backgroundColor = RgbColor{255, 255, 255};
            break;
        case 2: return Highlight();
        case 3:
            format.face = u"Courier New"_qs;
            format.halfPoints = 21;
            break;
        default: break;
        }
        return format;
    }

    std::mt19937 m_random;
    int m_kind;
    int m_count = 0;
};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// CPU time of this thread rather than wall time: the machine is shared, and
// both sides are single-threaded work.
double Seconds(const std::function<void()>& work)
{
    const double start = ThreadCpuSeconds();
    work();
    return ThreadCpuSeconds() - start;
}

// The fastest of several runs of each, the two interleaved so that both see
// the same machine load.
std::pair<double, double> BestOfInterleaved(int runs, const std::function<void()>& floor,
                                            const std::function<void()>& measured)
{
    double bestFloor = 1e30;
    double bestMeasured = 1e30;
    for (int run = 0; run < runs; ++run) {
        bestFloor = std::min(bestFloor, Seconds(floor));
        bestMeasured = std::min(bestMeasured, Seconds(measured));
    }
    return {bestFloor, bestMeasured};
}

// The heap that reading one body and taking its plain text needs at its
// peak, over the body's size.
double HeapPeakRatio(const std::string& body)
{
    g_liveBytes = 0;
    g_peakBytes = 0;
    g_counting = true;
    {
        const QString plain = RtfReader::Read(body).PlainText();
    }
    g_counting = false;
    return double(g_peakBytes.load()) / double(body.size());
}

// A reading has fixed costs (its tables and stacks) that dominate tiny
// bodies; the ratio is judged where the body's own size counts. Returns the
// worst ratio.
double ReportHeapPeaks(const std::vector<std::string>& bodies)
{
    constexpr std::size_t kJudgedBodySize = 4096;
    double worstRatio = 0;
    double worstSmallPeak = 0;
    for (const std::string& body : bodies) {
        const double ratio = HeapPeakRatio(body);
        if (body.size() >= kJudgedBodySize)
            worstRatio = std::max(worstRatio, ratio);
        else
            worstSmallPeak = std::max(worstSmallPeak, ratio * double(body.size()));
    }
    std::printf("heap peak of bodies under %zu bytes: at most %.1f KiB\n", kJudgedBodySize, worstSmallPeak / 1024);
    std::printf("heap peak per body / body size, bodies from %zu bytes: worst %.2f (target <= %.1f): %s\n",
                kJudgedBodySize, worstRatio, kMemoryTarget, worstRatio <= kMemoryTarget ? "met" : "MISSED");
    return worstRatio;
}

// A private HOME and XDG folders for the core (it finds its working folder
// there), holding the benchmark notebook; removed at the end.
class SearchFolder {
public:
    SearchFolder()
    {
        if (!m_folder.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            ::setenv(name, m_folder.path().toLocal8Bit().constData(), 1);
    }

    QString NotebookPath() const { return m_folder.filePath(u"search_bench.SP"_qs); }

private:
    QTemporaryDir m_folder;
};

// One live article's elements, title and body enciphered as the program
// stores them.
// The search as the window and the command-line tool do it, for a word in
// no title and no body, so that every body's plain text is taken: the most a
// search costs. Returns the search time over the deciphering time.
double ReportSearch(const std::vector<std::string>& bodies, int runs)
{
    const SearchFolder folder;
    NOTEBOOK_CORE core;
    core.m_currentPassword = u"bench password"_qs;
    const QString path = folder.NotebookPath();
    WriteBenchNotebook(core, path, core.m_currentPassword, bodies);
    std::printf("search notebook: %d articles, %.1f MiB file\n", int(bodies.size()),
                double(NOTEBOOK_CORE::ReadWholeFile(path).size()) / kMiB);

    const QString word = u"xylophone"_qs;
    std::size_t scanned = 0;
    int matches = 0;
    const auto [decipherSeconds, searchSeconds] = BestOfInterleaved(
        runs, [&] { core.ForEachLiveArticle(path, core.m_currentPassword, [](const StoredArticle&) {}); },
        [&] {
            scanned = 0;
            matches = 0;
            ArticleSearch(word, PlainTextOfRtf)
                .Run(
                    core, path, core.m_currentPassword, [&](long, const StoredArticle&) { ++matches; },
                    [&] { ++scanned; });
        });
    if (scanned != bodies.size() || matches != 0)
        throw std::runtime_error("the search did not see every article, or the word occurs in the notebook");
    const double ratio = searchSeconds / decipherSeconds;
    std::printf("decipher every title and body: %8.1f ms\n", decipherSeconds * 1e3);
    std::printf("search (titles + plain text):  %8.1f ms\n", searchSeconds * 1e3);
    std::printf("search time / deciphering time = %.2f (target <= %.1f): %s\n", ratio, kSearchTarget,
                ratio <= kSearchTarget ? "met" : "MISSED");
    return ratio;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    const FixedKeyStrings fixed{u"bench file key"_qs, u"CHECK"_qs, u"ARTICLE"_qs, u"TITLE"_qs, u"BODY"_qs, u"LAST"_qs};
    const PasswordKey key(fixed, u"bench password"_qs);

    BodyGenerator generator(20240229, options.kind);
    std::vector<std::string> bodies;
    std::vector<std::string> cipherTexts;
    std::size_t totalBytes = 0;
    for (int i = 0; i < options.articles; ++i) {
        bodies.push_back(generator.Next());
        cipherTexts.push_back(key.EncryptToHex(bodies.back()));
        totalBytes += bodies.back().size();
    }
    std::printf(
        "%d bodies, %.1f MiB of RTF (largest %.1f KiB)\n", options.articles, totalBytes / kMiB,
        std::max_element(bodies.begin(), bodies.end(), [](auto& a, auto& b) { return a.size() < b.size(); })->size()
            / 1024.0);

    std::size_t sink = 0;
    const auto [decipherSeconds, readSeconds] = BestOfInterleaved(
        options.runs,
        [&] {
            for (const std::string& cipherText : cipherTexts)
                sink += key.DecryptFromHex(cipherText).size();
        },
        [&] {
            for (const std::string& body : bodies)
                sink += std::size_t(RtfReader::Read(body).PlainText().size());
        });
    const double speedRatio = decipherSeconds / readSeconds;
    std::printf("decipher (hex + AES-256-CBC): %8.1f ms  %7.1f MiB/s of RTF\n", decipherSeconds * 1e3,
                totalBytes / kMiB / decipherSeconds);
    std::printf("model + plain text:           %8.1f ms  %7.1f MiB/s of RTF\n", readSeconds * 1e3,
                totalBytes / kMiB / readSeconds);
    std::printf("reading speed / deciphering speed = %.2f (target >= %.2f): %s\n", speedRatio, kSpeedTarget,
                speedRatio >= kSpeedTarget ? "met" : "MISSED");

    double worstMemory = 0;
    if (QUILLSAFE_HEAP_ACCOUNTING)
        worstMemory = ReportHeapPeaks(bodies);
    else
        std::printf("(heap not measured: built with AddressSanitizer)\n");
    double searchRatio = 0;
    try {
        searchRatio = ReportSearch(bodies, options.runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "richtext_bench: %s\n", error.what());
        return 3;
    }
    std::fprintf(stderr, "(%zu)\n", sink);
    return speedRatio >= kSpeedTarget && (worstMemory <= kMemoryTarget || !QUILLSAFE_HEAP_ACCOUNTING)
            && searchRatio <= kSearchTarget
        ? 0
        : 1;
}
