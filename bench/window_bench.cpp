// SPDX-License-Identifier: GPL-3.0-or-later
// Times the window's commands end to end on the real main window (offscreen
// platform, the dialogs answered through their seams) on generated notebooks
// of 1,000, 10,000 and 50,000 articles, each beside its floor measured in the
// same run through the bare steps beneath the core (BareStorage.h):
//
//   dialog     Open File until the password question shows    (no floor: at most 0.2 s)
//   open       the password accepted until the index is filled  floor: one load, every title
//   click      another row selected until its article shows     floor: one load, every title, one body
//   typing     keys typed into the body while a save runs: the longest the window's event loop was
//              kept from them, the start of the save and the end of its write included  (no floor: at most 50 ms)
//   save       Save Article until its write ended and the index is back floor: one load, every title, the write
//   search     the word given until the matching rows are known floor: one load, every title and body
//
// Then the recovery journal of one article of 10 KB and of 1 MB, written as
// the window writes it after a pause in typing (target: 20 ms for 10 KB),
// beside its floor: the body enciphered twice (article and file layer) and
// written beside the old file, flushed and renamed over it. Then spelling a
// body of 10,000 words in English and in English and German at once
// (target: 100 ms), beside its floor: finding the words alone.
//
// Each command's peak resident memory is counted above what the window held
// before the notebook was opened (the kept notebook counts), and set against
// the file's size: at most 1.2 times for reading, 1.7 for the save.
//
// The click's floor is what a click cost while the window read the file for
// each one; the window now keeps the notebook, so the target is absolute.
// search-2 is the same search once more, served by the folded text the first
// one kept (target: 200 ms at 10,000 articles and more).
//
// Then finding across the same notebooks in the core, as the window and the
// command-line tool run it, for a word of one article only (so every body
// is read to its end):
//
//   exact          today's exact search of a loaded notebook: every body deciphered and read as plain text
//   document       the same reading every body's whole document model instead of its plain text alone
//   folded         ignoring case and accents on the kept notebook, the first time (target: 1.3 x exact)
//   folded-2       the same once more, from the folded text kept (target: 200 ms)
//   replace        the word replaced across the notebook and written (target: 1.3 x save + exact)
//   save           one article saved: load, write and read-back
//
//   window_bench [--articles=1000,10000,50000] [--runs=N]
#include "BareStorage.h"
#include "BenchNotebook.h"

#include "core/ArticleSearch.h"
#include "core/NOTEBOOK_CORE.h"
#include "core/NotebookCache.h"
#include "core/NotebookReplace.h"
#include "recovery/RecoveryJournal.h"
#include "richtext/DocumentReplace.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfText.h"
#include "storage/AtomicFileWriter.h"
#include "text/SpellChecker.h"
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"
#include "ui/platform/DialogScript.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/ModalDialog.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kTimeTarget = 1.3;
constexpr double kDialogSeconds = 0.2;
constexpr double kOpenSeconds = 1.0;
constexpr double kClickSeconds = 0.05;
constexpr double kSearchSeconds = 1.0;
constexpr double kSearchAgainSeconds = 0.2; // a search served by the folded text the first one kept
constexpr double kReadMemoryTarget = 1.2;   // peak at most this many times the file size
constexpr double kWriteMemoryTarget = 1.7;
constexpr int kJudgedArticles = 10000;   // the ratio targets bind the 10,000 and 50,000 notebooks
constexpr double kJournalSeconds = 0.02; // a journal of a 10 KB article
constexpr double kTypingSeconds = 0.05;  // the longest the event loop may keep a key waiting during a save
constexpr double kSpellingSeconds = 0.1; // spelling a body of 10,000 words
constexpr int kSpelledWords = 10000;

void Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A field of /proc/self/status in bytes ("VmRSS": resident now, "VmHWM": the peak).
double StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return 1024.0 * std::atof(line.c_str() + field.size() + 1);
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// Starts the peak anew from the present resident memory.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double SecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Types `text` into the dialog's field and accepts it, as OK does.
void AnswerNextDialog(const QString& field, const QString& text, const std::function<void()>& shown = {})
{
    ModalDialog::setNextFiller([=](QDialog& dialog) {
        if (shown)
            shown();
        auto* edit = dialog.findChild<QLineEdit*>(field);
        if (!edit) {
            dialog.reject();
            return;
        }
        edit->setText(text);
        dialog.accept();
    });
}

struct Row {
    std::string operation;
    double seconds = 0;
    double floor = 0;        // 0: none
    double limitSeconds = 0; // 0: none
    double atLimit = 0;      // the floor's steps at the machine's limit (BareSteps::Limit); 0: not measured
    double peakBytes = 0;    // 0: not measured
    double memoryTarget = 0; // times the file
};

class WindowBench {
public:
    WindowBench(const std::filesystem::path& folder, int articles, int runs)
        : m_articles(articles),
          m_runs(runs),
          m_path(QString::fromStdString((folder / ("window-" + std::to_string(articles) + ".SP")).string())),
          m_tags{m_core.m_articleTag.toStdString(), m_core.m_titleTag.toStdString(), m_core.m_bodyTag.toStdString(),
                 m_core.m_passwordCheckTag.toStdString()},
          m_fileKey(KeyOf(m_core.m_fileKeyString)),
          m_key(KeyOf(Password()))
    {
        WriteBenchNotebook(m_core, m_path, Password(), articles);
    }
    ~WindowBench() { std::filesystem::remove(m_path.toStdString()); }
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;

    double FileBytes() const { return static_cast<double>(std::filesystem::file_size(m_path.toStdString())); }

    std::vector<Row> Measure()
    {
        std::vector<double> dialog, open, click, save, search, searchAgain;
        double typing = 0;
        std::vector<double> openFloor, clickFloor, saveFloor, searchFloor, openLimit, searchLimit;
        double openPeak = 0, clickPeak = 0, savePeak = 0, searchPeak = 0;
        for (int run = 0; run < m_runs; ++run) {
            double untilDialog = 0;
            open.push_back(Open(untilDialog, openPeak));
            dialog.push_back(untilDialog);
            openFloor.push_back(SecondsOf([&] { BareTitles(BareSteps::Floor); }));
            openLimit.push_back(SecondsOf([&] { BareTitles(BareSteps::Limit); }));
            click.push_back(PeakOf(clickPeak, [&] { return Click(run % 2 == 0 ? 0 : m_articles - 1); }));
            clickFloor.push_back(SecondsOf([&] { BareShow(); }));
            typing = std::max(typing, TypingDuringSave(run));
            save.push_back(PeakOf(savePeak, [&] { return Save(run); }));
            saveFloor.push_back(SecondsOf([&] { BareSave(); }));
            search.push_back(PeakOf(searchPeak, [&] { return Search(); }));
            searchAgain.push_back(PeakOf(searchPeak, [&] { return Search(); }));
            searchFloor.push_back(SecondsOf([&] { BareSearch(BareSteps::Floor); }));
            searchLimit.push_back(SecondsOf([&] { BareSearch(BareSteps::Limit); }));
        }
        m_window.reset();
        return {
            {"dialog", Median(dialog), 0, kDialogSeconds},
            {"open", Median(open), Median(openFloor), m_articles >= 50000 ? kOpenSeconds : 0, Median(openLimit),
             openPeak, kReadMemoryTarget},
            {"click", Median(click), Median(clickFloor), kClickSeconds, 0, clickPeak, kReadMemoryTarget},
            {"typing", typing, 0, kTypingSeconds},
            {"save", Median(save), Median(saveFloor), 0, 0, savePeak, kWriteMemoryTarget},
            {"search", Median(search), Median(searchFloor), m_articles >= 50000 ? kSearchSeconds : 0,
             Median(searchLimit), searchPeak, kReadMemoryTarget},
            {"search-2", Median(searchAgain), 0, m_articles >= kJudgedArticles ? kSearchAgainSeconds : 0, 0, 0, 0},
        };
    }

private:
    QTreeWidget& IndexList() const { return *m_window->findChild<QTreeWidget*>("indexList"); }
    QTextEdit& Editor(const char* name) const { return *m_window->findChild<QTextEdit*>(name); }

    static QString Password() { return QStringLiteral("window bench password"); }

    BareKey KeyOf(const QString& password) const
    {
        return MakeBareKey(m_core.DeriveKeyText(password), m_core.DeriveIvText(password));
    }

    // The seconds `work` gives; `peak` becomes the highest resident memory
    // above the window without a notebook seen so far.
    double PeakOf(double& peak, const std::function<double()>& work) const
    {
        ResetPeak();
        const double seconds = work();
        peak = std::max(peak, StatusBytes("VmHWM") - m_emptyWindowBytes);
        return seconds;
    }

    // A new window each time, as after a start of the program: the time until
    // the password question shows, and from its answer until the index is filled.
    double Open(double& untilDialog, double& peak)
    {
        m_window.reset();
        m_window = std::make_unique<VOLRA_NOTEBOOK_MAIN_WINDOW>();
        m_window->show();
        QApplication::processEvents();
        m_emptyWindowBytes = StatusBytes("VmRSS");
        return PeakOf(peak, [&] { return OpenShown(untilDialog); });
    }

    double OpenShown(double& untilDialog)
    {
        QElapsedTimer timer;
        qint64 answeredAt = 0;
        FileDialog::setNextFileName(m_path);
        AnswerNextDialog(QStringLiteral("passwordEdit"), Password(), [&] { answeredAt = timer.nsecsElapsed(); });
        timer.start();
        m_window->Action(CommandId::OpenFile)->trigger();
        const qint64 end = timer.nsecsElapsed();
        Require(IndexList().topLevelItemCount() == m_articles, "the window did not list every article");
        untilDialog = static_cast<double>(answeredAt) / 1e9;
        return static_cast<double>(end - answeredAt) / 1e9;
    }

    double Click(int row)
    {
        QTreeWidgetItem* item = IndexList().topLevelItem(row);
        const double seconds = SecondsOf([&] { IndexList().setCurrentItem(item); });
        Require(Editor("titleEdit").toPlainText() == item->text(0), "the click showed no article");
        return seconds;
    }

    double Save(int run)
    {
        Editor("bodyEdit").setPlainText(QString("figures of run %1").arg(run));
        Require(m_window->ArticleChanged(), "the edit did not count as a change");
        const double seconds = SecondsOf([&] {
            m_window->Action(CommandId::SaveArticle)->trigger();
            m_window->Session().FinishWrites();
        });
        Require(!m_window->ArticleChanged(), "the save did not happen");
        return seconds;
    }

    // Save Article, then a key typed into the body every few milliseconds
    // until the write ended: the longest one step of the event loop took.
    // What was typed is the next change, which the save that follows writes.
    double TypingDuringSave(int run)
    {
        QTextEdit& body = Editor("bodyEdit");
        body.setPlainText(QString("typed during run %1 ").arg(run));
        double longest = SecondsOf([&] { m_window->Action(CommandId::SaveArticle)->trigger(); });
        int keys = 0;
        while (m_window->Session().Writing()) {
            QThread::msleep(2);
            longest = std::max(longest, SecondsOf([&] {
                                   QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                                   QApplication::sendEvent(&body, &press);
                                   QApplication::processEvents();
                               }));
            ++keys;
        }
        Require(keys > 0, "the save did not run in the background");
        Require(m_window->ArticleChanged(), "the keys typed during the save were not the next change");
        return longest;
    }

    // A word of the bodies only: every body is read and turned into plain text.
    double Search()
    {
        AnswerNextDialog(QStringLiteral("searchEdit"), QStringLiteral("figures"));
        const double seconds = SecondsOf([&] { m_window->Action(CommandId::EditorSearch)->trigger(); });
        Require(!m_window->statusBar()->currentMessage().isEmpty(), "the search found nothing");
        return seconds;
    }

    std::string Path() const { return m_path.toStdString(); }
    void BareTitles(BareSteps steps) const
    {
        Require(!BareNotebook(Path(), m_fileKey, steps).DecipherTitles(m_tags, m_key).empty(), "bare list");
    }
    void BareShow() const
    {
        Require(!BareNotebook(Path(), m_fileKey).DecipherLastBody(m_tags, m_key).empty(), "bare show");
    }
    void BareSearch(BareSteps steps) const
    {
        Require(BareNotebook(Path(), m_fileKey, steps).DecipherAll(m_tags, m_key) > 0, "bare search");
    }
    void BareSave() const
    {
        const BareNotebook notebook(Path(), m_fileKey);
        Require(!notebook.DecipherTitles(m_tags, m_key).empty(), "bare save");
        notebook.Write(Path(), m_fileKey);
    }

    NOTEBOOK_CORE m_core;
    int m_articles;
    int m_runs;
    QString m_path;
    NotebookTags m_tags;
    BareKey m_fileKey;
    BareKey m_key;
    std::unique_ptr<VOLRA_NOTEBOOK_MAIN_WINDOW> m_window;
    double m_emptyWindowBytes = 0;
};

// The journal's write of an article of `bodyBytes`, and its floor.
Row MeasureJournal(std::size_t bodyBytes, int runs)
{
    const QString password = QStringLiteral("window bench password");
    UnsavedArticle article;
    article.notebookPath = QStringLiteral("/nowhere/journal bench.SP");
    article.title = QStringLiteral("Journal bench");
    article.body = "{\\rtf1 " + std::string(bodyBytes, 'x') + "}";
    article.changedAt = QDateTime::currentDateTime();
    RecoveryJournal journal;
    NOTEBOOK_CORE core;
    const QString floorPath = RecoveryJournal::Folder() + "/floor.SP";
    std::vector<double> writes, floors;
    for (int run = 0; run < runs; ++run) {
        writes.push_back(SecondsOf([&] { journal.Write(article, password); }));
        floors.push_back(SecondsOf([&] {
            const std::string cipher = core.EncryptBytes(core.EncryptBytes(article.body, password), password);
            AtomicFileWriter writer(floorPath);
            Require(writer.Write(cipher) && writer.Commit(), "bare journal write");
        }));
    }
    RecoveryJournal::Remove(article.notebookPath);
    std::filesystem::remove(floorPath.toStdString());
    const std::string name = bodyBytes < 1000000 ? "journal 10 KB" : "journal 1 MB";
    return {name, Median(writes), Median(floors), bodyBytes < 1000000 ? kJournalSeconds : 0};
}

// Spelling a body of 10,000 words (one in ten misspelled) in `languages`,
// against its floor: finding the words alone.
Row MeasureSpelling(const QStringList& languages, int runs)
{
    const QStringList words = {"the", "house", "stands", "near", "an", "old", "river", "wrold", "with", "gardens"};
    QString body;
    for (int word = 0; word < kSpelledWords; ++word)
        body += words[word % words.size()] + (word % 12 == 11 ? "\n" : " ");
    const SpellChecker checker(languages);
    Require(checker.Missing().isEmpty(), "a dictionary of the spelling benchmark is not installed");
    std::vector<double> checks, floors;
    for (int run = 0; run < runs; ++run) {
        checks.push_back(SecondsOf([&] { Require(!checker.Misspelled(body).empty(), "misspelled words found"); }));
        floors.push_back(SecondsOf([&] { Require(WordsOf(body).size() == kSpelledWords, "every word found"); }));
    }
    return {"spell " + languages.join("+").toStdString(), Median(checks), Median(floors), kSpellingSeconds};
}

// Each row's time, floor and ratio, and whether it is under its limit.
bool PrintLimitTable(const char* heading, const char* operation, const std::vector<Row>& rows)
{
    std::printf("\n%s\n", heading);
    std::printf("  %-14s %11s %11s %7s   %s\n", operation, "time", "floor", "ratio", "verdict");
    bool met = true;
    for (const Row& row : rows) {
        const bool limitMet = row.limitSeconds == 0 || row.seconds <= row.limitSeconds;
        met = met && limitMet;
        const std::string verdict = row.limitSeconds == 0
            ? ""
            : (limitMet ? "under " : "MISSED ") + std::to_string(static_cast<int>(row.limitSeconds * 1000)) + " ms";
        std::printf("  %-14s %8.1f ms %8.1f ms %7.3f   %s\n", row.operation.c_str(), 1e3 * row.seconds, 1e3 * row.floor,
                    row.seconds / row.floor, verdict.c_str());
    }
    std::fflush(stdout);
    return met;
}

bool PrintJournalTable(int runs)
{
    const std::string heading = "recovery journal of one article, median of " + std::to_string(runs) + " runs";
    return PrintLimitTable(heading.c_str(), "write",
                           {MeasureJournal(10 * 1024, runs), MeasureJournal(1024 * 1024, runs)});
}

bool PrintSpellingTable(int runs)
{
    const std::string heading = "spelling a body of 10,000 words, median of " + std::to_string(runs) + " runs";
    return PrintLimitTable(heading.c_str(), "check",
                           {MeasureSpelling({"en_US"}, runs), MeasureSpelling({"en_US", "de_DE"}, runs)});
}

constexpr double kFindRatioTarget = 1.3;
const QString kRareWord = QStringLiteral("rhubarb"); // in one article's body only

// One row of the finding table: a time against another's, with a ratio or
// an absolute target.
struct FindRow {
    std::string operation;
    double seconds = 0;
    std::string against; // empty: none
    double againstSeconds = 0;
    double ratioTarget = 0;  // 0: none
    double limitSeconds = 0; // 0: none
};

// The bench notebook with the rare word added to one body.
class FindBench {
public:
    FindBench(const std::filesystem::path& folder, int articles)
        : m_articles(articles), m_path(QString::fromStdString((folder / "find.SP").string()))
    {
        std::vector<std::string> bodies;
        for (int index = 0; index < articles; ++index)
            bodies.push_back(BenchBody(index));
        std::string& marked = bodies[std::size_t(articles / 2)];
        marked.insert(marked.size() - 1, " " + kRareWord.toStdString());
        WriteBenchNotebook(m_core, m_path, Password(), bodies);
        m_core.m_currentPassword = Password();
    }
    ~FindBench() { std::filesystem::remove(m_path.toStdString()); }
    FindBench(const FindBench&) = delete;
    FindBench& operator=(const FindBench&) = delete;

    std::vector<FindRow> Measure(int runs)
    {
        std::vector<double> exact, document, folded, foldedAgain, replace, save;
        for (int run = 0; run < runs; ++run) {
            exact.push_back(SearchLoaded(PlainTextOfRtf));
            document.push_back(SearchLoaded([](std::string_view rtf) { return RtfReader::Read(rtf).PlainText(); }));
            NotebookCache kept(m_core);
            kept.Titles(m_path); // as the window keeps it once opened
            folded.push_back(SearchKept(kept));
            foldedAgain.push_back(SearchKept(kept));
            replace.push_back(SecondsOf([&] { Replace(); }));
            save.push_back(SecondsOf([&] { Save(); }));
        }
        std::printf("\nfinding across %d articles, median of %d runs\n", m_articles, runs);
        const bool judged = m_articles >= kJudgedArticles;
        return {
            {"exact", Median(exact), "", 0, 0, 0},
            {"document", Median(document), "exact", Median(exact), 0, 0},
            {"folded", Median(folded), "exact", Median(exact), judged ? kFindRatioTarget : 0, 0},
            {"folded-2", Median(foldedAgain), "", 0, 0, judged ? kSearchAgainSeconds : 0},
            {"replace", Median(replace), "save + exact", Median(save) + Median(exact), judged ? kFindRatioTarget : 0,
             0},
            {"save", Median(save), "", 0, 0, 0},
        };
    }

private:
    static QString Password() { return QStringLiteral("find bench password"); }

    double SearchLoaded(const PlainTextFunction& plainText)
    {
        const LoadedNotebook notebook = m_core.LoadForReading(m_path);
        int found = 0;
        const double seconds = SecondsOf([&] {
            ArticleSearch(kRareWord, plainText).Run(m_core, notebook, Password(), [&](long, const StoredArticle&) {
                ++found;
            });
        });
        Require(found == 1, "the exact search did not find the one article");
        return seconds;
    }

    double SearchKept(NotebookCache& kept)
    {
        int found = 0;
        const double seconds = SecondsOf([&] {
            ArticleSearch(TextPattern(kRareWord.toUpper(), {false, false, false}), PlainTextOfRtf)
                .Run(kept, m_path, [&](long, const QString&) { ++found; });
        });
        Require(found == 1, "the folded search did not find the one article");
        return seconds;
    }

    // The word replaced by itself: the one article is written anew each run.
    void Replace()
    {
        const TextPattern pattern(kRareWord);
        const DocumentReplace inBody(pattern, kRareWord);
        const NotebookReplace replace(pattern, kRareWord, false,
                                      [&](const QString&, std::string_view rtf) { return inBody.ReplaceInBody(rtf); });
        Require(replace.Run(m_core, m_path, true).written, "the replace wrote nothing");
    }

    void Save()
    {
        Require(m_core.SaveArticleBody(m_path, BenchTitle(0), BenchBody(0)) == ArticleSaveOutcome::Replaced,
                "the save did not replace the article");
    }

    NOTEBOOK_CORE m_core;
    int m_articles;
    QString m_path;
};

bool PrintFindTable(const std::filesystem::path& folder, int articles, int runs)
{
    const std::vector<FindRow> rows = FindBench(folder, articles).Measure(runs);
    std::printf("  %-9s %11s %-13s %11s %7s   %s\n", "operation", "time", "against", "", "ratio", "verdict");
    bool met = true;
    for (const FindRow& row : rows) {
        const double ratio = row.againstSeconds > 0 ? row.seconds / row.againstSeconds : 0;
        const bool ratioMet = row.ratioTarget == 0 || ratio <= row.ratioTarget;
        const bool limitMet = row.limitSeconds == 0 || row.seconds <= row.limitSeconds;
        met = met && ratioMet && limitMet;
        std::string verdict;
        if (row.ratioTarget > 0)
            verdict = (ratioMet ? "within " : "MISSED ") + std::to_string(row.ratioTarget).substr(0, 3) + " x ";
        if (row.limitSeconds > 0)
            verdict +=
                (limitMet ? "under " : "MISSED ") + std::to_string(static_cast<int>(row.limitSeconds * 1000)) + " ms";
        char againstText[32] = "          -", ratioText[16] = "      -";
        if (row.againstSeconds > 0) {
            std::snprintf(againstText, sizeof againstText, "%8.1f ms", 1e3 * row.againstSeconds);
            std::snprintf(ratioText, sizeof ratioText, "%7.3f", ratio);
        }
        std::printf("  %-9s %8.1f ms %-13s %11s %7s   %s\n", row.operation.c_str(), 1e3 * row.seconds,
                    row.against.c_str(), againstText, ratioText, verdict.c_str());
    }
    std::fflush(stdout);
    return met;
}

std::vector<int> ParseArticles(const std::string& list)
{
    std::vector<int> counts;
    for (const QString& item : QString::fromStdString(list).split(',', Qt::SkipEmptyParts)) {
        const int count = item.toInt();
        if (count <= 0)
            throw std::invalid_argument("usage: window_bench [--articles=1000,10000,50000] [--runs=N]");
        counts.push_back(count);
    }
    return counts;
}

bool PrintTable(int articles, double fileBytes, int runs, const std::vector<Row>& rows)
{
    std::printf("\nnotebook of %d articles, %.1f MB on disk, median of %d runs\n", articles, fileBytes / 1e6, runs);
    std::printf("  %-8s %11s %11s %7s %11s %7s %9s %6s   %s\n", "command", "time", "floor", "ratio", "limit", "x limit",
                "peak", "x file", "verdict");
    bool met = true;
    for (const Row& row : rows) {
        const double ratio = row.floor > 0 ? row.seconds / row.floor : 0;
        const bool ratioMet =
            row.floor == 0 || row.operation == "click" || articles < kJudgedArticles || ratio <= kTimeTarget;
        const bool limitMet = row.limitSeconds == 0 || row.seconds <= row.limitSeconds;
        const double memory = row.peakBytes / fileBytes;
        const bool memoryMet = row.memoryTarget == 0 || articles < kJudgedArticles || memory <= row.memoryTarget;
        met = met && ratioMet && limitMet && memoryMet;
        std::string verdict = ratioMet ? "" : "MISSED " + std::to_string(kTimeTarget).substr(0, 3) + " x floor ";
        if (row.limitSeconds > 0)
            verdict +=
                (limitMet ? "under " : "MISSED ") + std::to_string(static_cast<int>(row.limitSeconds * 1000)) + " ms ";
        if (!memoryMet)
            verdict += "MISSED memory " + std::to_string(row.memoryTarget).substr(0, 3) + " x file";
        char floorText[32] = "          -", ratioText[16] = "      -", peakText[16] = "        -",
             memoryText[16] = "     -", limitText[32] = "          -", limitRatioText[16] = "      -";
        if (row.atLimit > 0) {
            std::snprintf(limitText, sizeof limitText, "%8.1f ms", 1e3 * row.atLimit);
            std::snprintf(limitRatioText, sizeof limitRatioText, "%7.3f", row.seconds / row.atLimit);
        }
        if (row.floor > 0) {
            std::snprintf(floorText, sizeof floorText, "%8.1f ms", 1e3 * row.floor);
            std::snprintf(ratioText, sizeof ratioText, "%7.3f", ratio);
        }
        if (row.memoryTarget > 0) {
            std::snprintf(peakText, sizeof peakText, "%6.1f MB", row.peakBytes / 1e6);
            std::snprintf(memoryText, sizeof memoryText, "%6.2f", memory);
        }
        std::printf("  %-8s %8.1f ms %11s %7s %11s %7s %9s %6s   %s\n", row.operation.c_str(), 1e3 * row.seconds,
                    floorText, ratioText, limitText, limitRatioText, peakText, memoryText, verdict.c_str());
    }
    std::fflush(stdout);
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<int> counts{1000, 10000, 50000};
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--articles=", 0) == 0)
            counts = ParseArticles(argument.substr(11));
        else if (argument.rfind("--runs=", 0) == 0)
            runs = std::max(1, std::atoi(argument.c_str() + 7));
    }
    QApplication app(argc, argv);
    DialogScript::setScripted(true); // a question left unanswered is cancelled, never waited on
    try {
        // A private home and XDG folders, so the user's settings stay untouched.
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "window_bench";
        std::filesystem::remove_all(folder);
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            std::filesystem::create_directories(folder / name);
            ::setenv(name, (folder / name).c_str(), 1);
        }
        bool met = true;
        for (const int articles : counts) {
            WindowBench bench(folder, articles, runs);
            met = PrintTable(articles, bench.FileBytes(), runs, bench.Measure()) && met;
        }
        for (const int articles : counts)
            met = PrintFindTable(folder, articles, runs) && met;
        met = PrintJournalTable(std::max(runs, 5)) && met;
        met = PrintSpellingTable(std::max(runs, 5)) && met;
        std::filesystem::remove_all(folder);
        const QStringList unexpected = DialogScript::takeUnexpected();
        Require(unexpected.isEmpty(), "a dialog came up that the benchmark does not answer");
        std::printf("%s\n", met ? "all targets met" : "some targets MISSED");
        return met ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_bench: %s\n", error.what());
        return 3;
    }
}
