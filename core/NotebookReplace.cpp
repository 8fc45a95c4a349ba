// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NotebookReplace.h"

#include "core/ArticleEdit.h"
#include "core/NOTEBOOK_CORE.h"
#include "text/Replacement.h"

#include <QSet>
#include <QCoreApplication>

// Plans a pattern replacement over the live articles and passes it as edits to
// NOTEBOOK_CORE::EditArticles, which calls the planner back with the articles it read. Planning
// also fills the report, so a run without writing gives the same account of changes and skips.
// Edits address articles by title, which is why titles must stay distinct and repeated ones are
// not edited.
NotebookReplace::NotebookReplace(TextPattern pattern, QString replacement, bool titles, BodyReplaceFunction replaceBody,
                                 TitleChoice titleChoice)
    : m_pattern(std::move(pattern)),
      m_replacement(std::move(replacement)),
      m_titles(titles),
      m_replaceBody(std::move(replaceBody)),
      m_titleChoice(std::move(titleChoice))
{
}

NotebookReplaceReport NotebookReplace::Run(NOTEBOOK_CORE& core, const QString& path, bool write) const
{
    NotebookReplaceReport report;
    const auto plan = [&](const std::vector<StoredArticle>& articles, const DamagedArticles&) {
        // Starts afresh on each call, so planning again would not list articles twice.
        report = {};
        return Plan(articles, report);
    };
    const bool edited = !core.EditArticles(path, plan, write).empty();
    report.written = write && edited;
    return report;
}

std::vector<ArticleEdit> NotebookReplace::Plan(const std::vector<StoredArticle>& articles,
                                               NotebookReplaceReport& report) const
{
    QSet<QString> taken;
    for (const StoredArticle& article : articles)
        taken.insert(article.title);
    QSet<QString> seen;
    std::vector<ArticleEdit> edits;
    for (const StoredArticle& article : articles) {
        const bool repeated = seen.contains(article.title);
        seen.insert(article.title);
        int replaced = 0;
        const QString newTitle = repeated ? article.title : NewTitle(article, taken, replaced, report);
        // Called for a repeated title too, so that the skip is reported only if something would
        // have been replaced.
        std::optional<ReplacedBody> body = m_replaceBody(article.title, article.body);
        // An edit under this title would land on the first article that has it and overwrite that
        // one's body.
        if (repeated) {
            if (body || (m_titles && m_pattern.Occurs(article.title)))
                report.skipped.push_back(
                    {article.title, article.title,
                     QCoreApplication::translate("NotebookReplace", "an earlier article has the same title")});
            continue;
        }
        if (body) {
            edits.push_back({ArticleEdit::Kind::ReplaceBody, article.title, std::move(body->bytes)});
            replaced += body->replaced;
        }
        if (newTitle != article.title) {
            edits.push_back({ArticleEdit::Kind::Rename, article.title, {}, newTitle});
            // Later articles must not take the same title: with "1" replaced by nothing, "x1"
            // becomes "x" and "x11" is then skipped. The old title stays taken as well.
            taken.insert(newTitle);
        }
        // The count covers title and body together: 1 match in the title and 3 in the body give 4.
        if (replaced > 0)
            report.articles.push_back(
                {article.title, newTitle, replaced, body ? std::move(body->matches) : std::vector<MatchInContext>{}});
    }
    return edits;
}

QString NotebookReplace::NewTitle(const StoredArticle& article, const QSet<QString>& taken, int& replaced,
                                  NotebookReplaceReport& report) const
{
    if (!m_titles || (m_titleChoice && !m_titleChoice(article.title)))
        return article.title;
    const ReplacedText title = ReplaceAll(article.title, m_pattern, m_replacement);
    // Matches that leave the title as it was are not counted.
    if (title.replaced == 0 || title.text == article.title)
        return article.title;
    if (title.text.isEmpty()) {
        report.skipped.push_back({article.title, title.text,
                                  QCoreApplication::translate("NotebookReplace", "the new title would be empty")});
        return article.title;
    }
    // The article's own title is in `taken` too, but an unchanged title has already returned
    // above.
    if (taken.contains(title.text)) {
        report.skipped.push_back({article.title, title.text,
                                  QCoreApplication::translate("NotebookReplace", "another article has that title")});
        return article.title;
    }
    replaced += title.replaced;
    return title.text;
}
