#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <string_view>

class NOTEBOOK_CORE;
class QProgressDialog;
class QWidget;
struct StoredArticle;

// The text a body (RTF bytes) shows in the body editor.
using BodyPlainText = std::function<QString(std::string_view rtf)>;

// The stored body's text exactly as the body editor shows it
// (QTextDocument::toPlainText of the loaded body), read without an editor.
QString StoredBodyPlainText(std::string_view rtf);

// Collects the index rows of the articles that contain the search word. It is
// shown the live articles in document order (one per index row); an article
// matches when the word occurs in its title, or else in its body's visible
// text: exact, case-sensitive, no trimming.
class SearchScan {
public:
    SearchScan(QString word, BodyPlainText plainTextOf);

    void Visit(const StoredArticle& article);
    const QList<long>& MatchingRows() const { return m_matchingRows; }

private:
    bool Matches(const StoredArticle& article) const;

    QString m_word;
    BodyPlainText m_plainTextOf;
    int m_row = 0;
    QList<long> m_matchingRows;
};

// Keeps the window alive while a long scan runs on the window's thread: a busy
// cursor at once, the window's paint events served every few tens of
// milliseconds, and after half a second a progress dialog that counts the
// articles. User input is not served meanwhile, so no command can start in
// the middle of the scan.
class ScanFeedback {
public:
    explicit ScanFeedback(QWidget* window);
    ~ScanFeedback();
    ScanFeedback(const ScanFeedback&) = delete;
    ScanFeedback& operator=(const ScanFeedback&) = delete;

    void ArticleDone();

private:
    QWidget* m_window;
    QElapsedTimer m_sinceStart;
    qint64 m_lastServedAt = 0;
    int m_articlesDone = 0;
    QPointer<QProgressDialog> m_progress;
};

// The matching rows of the notebook at `path`, read under the core's current
// password, in ascending order. Throws what NOTEBOOK_CORE::ForEachLiveArticle
// throws when the notebook cannot be read; the caller reports it.
QList<long> FindMatchingRows(NOTEBOOK_CORE& core, const QString& path, const QString& word,
                             QWidget* window, const BodyPlainText& plainTextOf = StoredBodyPlainText);
