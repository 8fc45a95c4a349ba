// Articles of a notebook: listing, reading, saving and deleting by title.
#include "core/NOTEBOOK_CORE.h"

#include "crypto/TextConversion.h"
#include "storage/FileAccess.h"
#include "storage/NotebookDocument.h"
#include "storage/StorageError.h"

std::unique_ptr<NotebookDocument> NOTEBOOK_CORE::LoadNotebook(const QString& path)
{
    auto document = LoadDocument(path);
    if (!document)
        throw NotebookFormatError(path, "not a notebook document");
    return document;
}

std::optional<std::size_t> NOTEBOOK_CORE::FindLiveArticle(const std::vector<pugi::xml_node>& titles,
                                                         const QString& title, bool last)
{
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string text = NotebookDocument::Text(titles[i]);
        if (text.empty() || DecryptWithCurrentPassword(BstrToString(text)) != title)
            continue;
        found = i;
        if (!last)
            break;
    }
    return found;
}

QStringList NOTEBOOK_CORE::ListTitles(const QString& path)
{
    const auto document = LoadNotebook(path);
    QStringList titles;
    for (const auto& element : document->ElementsByTagName(m_titleTag.toStdString())) {
        const std::string text = NotebookDocument::Text(element);
        if (!text.empty())
            titles << DecryptWithCurrentPassword(BstrToString(text));
    }
    return titles;
}

std::optional<std::string> NOTEBOOK_CORE::ReadArticleBody(const QString& path, const QString& title)
{
    const auto document = LoadNotebook(path);
    const auto titles = document->ElementsByTagName(m_titleTag.toStdString());
    const auto bodies = document->ElementsByTagName(m_bodyTag.toStdString());
    const auto found = FindLiveArticle(titles, title, /*last=*/true);
    if (!found || *found >= bodies.size())
        return std::nullopt;
    return DecryptBytes(NotebookDocument::Text(bodies[*found]), SubstituteEmpty(m_currentPassword));
}

void NOTEBOOK_CORE::AppendArticleElement(NotebookDocument& document, const QString& path, const QString& title,
                                         std::string_view body)
{
    const auto article =
        NotebookDocument::AppendElement(document.DocumentElement(), m_articleTag.toStdString(), "\n\t");
    const auto titleElement = NotebookDocument::AppendElement(article, m_titleTag.toStdString(), "\n\t\t");
    const auto bodyElement = NotebookDocument::AppendElement(article, m_bodyTag.toStdString(), "\n\t\t");
    if (!titleElement || !bodyElement
        || !NotebookDocument::AppendTextNode(titleElement, WideToAnsi(EncryptWithCurrentPassword(title)))
        || !NotebookDocument::AppendTextNode(bodyElement, EncryptBytes(body, m_currentPassword))
        || !NotebookDocument::AppendTextNode(article, "\n\t"))
        throw FileWriteError(path, "out of memory while adding the article");
}

void NOTEBOOK_CORE::AppendArticles(const QString& path, const std::vector<StoredArticle>& articles)
{
    FileLock lock(path);
    auto document = LoadNotebook(path);
    m_currentPassword = SubstituteEmpty(m_currentPassword);
    for (const StoredArticle& article : articles)
        AppendArticleElement(*document, path, article.title, article.body);
    SaveDocument(path, std::move(document));
}

ArticleSaveOutcome NOTEBOOK_CORE::SaveArticleBody(const QString& path, const QString& title,
                                                  std::string_view body)
{
    FileLock lock(path);
    auto document = LoadNotebook(path);
    const auto titles = document->ElementsByTagName(m_titleTag.toStdString());
    const auto bodies = document->ElementsByTagName(m_bodyTag.toStdString());
    const auto found = FindLiveArticle(titles, title, /*last=*/false);
    m_currentPassword = SubstituteEmpty(m_currentPassword);
    if (found && *found < bodies.size()) {
        NotebookDocument::SetText(bodies[*found], EncryptBytes(body, m_currentPassword));
        SaveDocument(path, std::move(document));
        return ArticleSaveOutcome::Replaced;
    }
    AppendArticleElement(*document, path, title, body);
    SaveDocument(path, std::move(document));
    return ArticleSaveOutcome::Appended;
}

bool NOTEBOOK_CORE::DeleteArticle(const QString& path, const QString& title)
{
    FileLock lock(path);
    auto document = LoadNotebook(path);
    const auto titles = document->ElementsByTagName(m_titleTag.toStdString());
    const auto bodies = document->ElementsByTagName(m_bodyTag.toStdString());
    const auto found = FindLiveArticle(titles, title, /*last=*/false);
    if (!found)
        return false;
    NotebookDocument::SetText(titles[*found], {});
    if (*found < bodies.size())
        NotebookDocument::SetText(bodies[*found], {});
    SaveDocument(path, std::move(document));
    return true;
}

void NOTEBOOK_CORE::ForEachLiveArticle(const QString& path, const QString& password,
                                       const std::function<void(const StoredArticle&)>& visit)
{
    const auto document = LoadNotebook(path);
    const auto titles = document->ElementsByTagName(m_titleTag.toStdString());
    const auto bodies = document->ElementsByTagName(m_bodyTag.toStdString());
    StoredArticle article;
    for (std::size_t i = 0; i < titles.size() && i < bodies.size(); ++i) {
        const std::string title = NotebookDocument::Text(titles[i]);
        if (title.empty())
            continue;
        article.title = AnsiToWide(DecryptBytes(title, password));
        if (article.title.isEmpty())
            continue;
        article.body = DecryptBytes(NotebookDocument::Text(bodies[i]), password);
        visit(article);
    }
}
