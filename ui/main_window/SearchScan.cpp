#include "ui/main_window/SearchScan.h"

#include "core/NOTEBOOK_CORE.h"
#include "richtext/RtfReader.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

constexpr qint64 kServeEventsEveryMs = 40;
constexpr qint64 kShowProgressAfterMs = 500;

} // namespace

QString StoredBodyPlainText(std::string_view rtf)
{
    return RtfReader::Read(rtf).PlainText();
}

SearchScan::SearchScan(QString word, BodyPlainText plainTextOf)
    : m_word(std::move(word)), m_plainTextOf(std::move(plainTextOf))
{
}

void SearchScan::Visit(const StoredArticle& article)
{
    if (Matches(article))
        m_matchingRows.append(m_row);
    ++m_row;
}

bool SearchScan::Matches(const StoredArticle& article) const
{
    return article.title.contains(m_word) || m_plainTextOf(article.body).contains(m_word);
}

ScanFeedback::ScanFeedback(QWidget* window) : m_window(window)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_sinceStart.start();
}

ScanFeedback::~ScanFeedback()
{
    delete m_progress;
    QApplication::restoreOverrideCursor();
}

void ScanFeedback::ArticleDone()
{
    ++m_articlesDone;
    const qint64 now = m_sinceStart.elapsed();
    if (now - m_lastServedAt < kServeEventsEveryMs)
        return;
    m_lastServedAt = now;
    if (!m_progress && now >= kShowProgressAfterMs) {
        m_progress = new QProgressDialog(m_window);
        m_progress->setWindowTitle("Search");
        m_progress->setCancelButton(nullptr);
        m_progress->setRange(0, 0);
        m_progress->setWindowModality(Qt::WindowModal);
        m_progress->show();
    }
    if (m_progress)
        m_progress->setLabelText(QString("Searching the notebook: %1 articles read").arg(m_articlesDone));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QList<long> FindMatchingRows(NOTEBOOK_CORE& core, const QString& path, const QString& word,
                             QWidget* window, const BodyPlainText& plainTextOf)
{
    SearchScan scan(word, plainTextOf);
    ScanFeedback feedback(window);
    core.ForEachLiveArticle(path, core.m_currentPassword, [&](const StoredArticle& article) {
        scan.Visit(article);
        feedback.ArticleDone();
    });
    return scan.MatchingRows();
}
