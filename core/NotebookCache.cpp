// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NotebookCache.h"

#include "crypto/WipeBytes.h"

#include <algorithm>

NotebookCache::NotebookCache(NOTEBOOK_CORE& core) : m_core(core) {}

NotebookCache::~NotebookCache() { Drop(); }

QString NotebookCache::Password() const { return m_core.SubstituteEmpty(m_core.m_currentPassword); }

bool NotebookCache::HoldsNotebookOf(const QString& path) const
{
    return m_notebook && m_identity && m_notebook->Path() == path && m_password == Password()
        && m_encoding == m_core.m_textEncoding;
}

bool NotebookCache::HoldsCurrent(const QString& path) const
{
    return HoldsNotebookOf(path) && FileIdentity::Of(path) == m_identity;
}

void NotebookCache::Drop()
{
    LetGoOfNotebook();
    m_folded.Wipe();
}

void NotebookCache::LetGoOfNotebook()
{
    m_rows.clear();
    m_bodyKeys.reset();
    m_damaged.clear();
    m_notebook.reset();
    m_identity.reset();
    WipeText(m_password);
}

// When only the file changed (a write of this window or of another
// program), the bodies it still holds stay folded.
void NotebookCache::Refresh(const QString& path)
{
    if (HoldsCurrent(path))
        return;
    if (HoldsNotebookOf(path))
        LetGoOfNotebook();
    else
        Drop();
    try {
        Load(path);
    } catch (...) {
        Drop();
        throw;
    }
    KeepFoldedBodiesOfRows();
}

void NotebookCache::Load(const QString& path) { Take(LoadWith(m_core, path)); }

// The identity is taken on both sides of the load: a file that changed
// meanwhile serves this call, but is not kept for the next one.
NotebookCache::Loaded NotebookCache::LoadWith(NOTEBOOK_CORE& core, const QString& path)
{
    const std::optional<FileIdentity> before = FileIdentity::Of(path);
    LoadedNotebook notebook = core.LoadForReading(path);
    core.SettleTextEncoding(notebook);
    DamagedArticles damaged;
    std::vector<IndexedArticle> rows = core.IndexArticles(notebook, &damaged);
    const bool unchanged = before == FileIdentity::Of(path);
    return {std::move(notebook), std::move(rows), std::move(damaged), core.m_textEncoding,
            unchanged ? before : std::nullopt};
}

void NotebookCache::Take(Loaded loaded)
{
    m_core.m_textEncoding = loaded.encoding;
    m_encoding = loaded.encoding;
    m_rows = std::move(loaded.rows);
    m_notebook = std::move(loaded.notebook);
    m_damaged = std::move(loaded.damaged);
    m_password = Password();
    m_identity = loaded.identity;
}

void NotebookCache::Adopt(Loaded loaded)
{
    Drop();
    Take(std::move(loaded));
}

void NotebookCache::KeepFoldedBodiesOfRows()
{
    if (m_folded.Size() > 0)
        m_folded.KeepOnly(BodyKeys());
}

const std::vector<BodyKey>& NotebookCache::BodyKeys()
{
    if (!m_bodyKeys) {
        m_bodyKeys.emplace();
        for (const IndexedArticle& row : m_rows) {
            if (!row.title.isEmpty())
                m_bodyKeys->push_back(BodyKey::Of(row.article.BodyCipher()));
        }
    }
    return *m_bodyKeys;
}

QStringList NotebookCache::Titles(const QString& path, DamagedArticles* damaged)
{
    Refresh(path);
    if (damaged)
        damaged->insert(damaged->end(), m_damaged.begin(), m_damaged.end());
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(m_rows.size()));
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        titles << ShownTitle(row);
    return titles;
}

std::vector<std::size_t> NotebookCache::UnreadableTitles(const QString& path)
{
    Refresh(path);
    std::vector<std::size_t> positions;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (!m_rows[row].titleReadable)
            positions.push_back(row + 1);
    }
    return positions;
}

QString NotebookCache::ShownTitle(std::size_t row) const { return m_rows[row].ShownTitle(row + 1); }

std::optional<std::string> NotebookCache::Body(const QString& path, const QString& title)
{
    Refresh(path);
    // The last article of that title is the one its row shows.
    for (std::size_t row = m_rows.size(); row-- > 0;) {
        if (ShownTitle(row) == title)
            return m_core.DecryptBytes(m_rows[row].article.BodyCipher(), m_core.m_currentPassword);
    }
    return std::nullopt;
}

void NotebookCache::ForEachFoldedArticle(const QString& path, Folding folding, const PlainTextFunction& plainTextOf,
                                         const std::function<void(const QString& title, const FoldedText& body)>& visit)
{
    Refresh(path);
    const std::vector<BodyKey>& keys = BodyKeys();
    std::size_t live = 0;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].title.isEmpty())
            continue;
        visit(ShownTitle(row),
              m_folded.Of(keys[live++], folding, [&] { return PlainTextOf(m_rows[row], plainTextOf); }));
    }
}

// A body that cannot be deciphered shows no text, as in the index.
QString NotebookCache::PlainTextOf(const IndexedArticle& row, const PlainTextFunction& plainTextOf)
{
    StoredArticle stored;
    m_core.DecipherBodyInto(stored, row.article, row.article.BodyCipher(), m_core.m_currentPassword, nullptr);
    QString text = plainTextOf(stored.body);
    WipeBytes(stored.body);
    return text;
}

// The save itself reads the file anew under its lock; the kept notebook
// follows it only when that read found the very file it was loaded from.
ArticleSaveOutcome NotebookCache::SaveArticleBody(const QString& path, const QString& title, std::string_view body)
{
    const bool held = HoldsNotebookOf(path); // before: a save gives a notebook without password the default one
    ArticleSaveRecord record;
    ArticleSaveOutcome outcome{};
    try {
        outcome = m_core.SaveArticleBody(path, title, body, &record);
    } catch (...) {
        Drop();
        throw;
    }
    Follow(title, record, held);
    return outcome;
}

void NotebookCache::FollowSave(const QString& path, const QString& title, const ArticleSaveRecord& record)
{
    Follow(title, record, HoldsNotebookOf(path));
}

void NotebookCache::Follow(const QString& title, const ArticleSaveRecord& record, bool held)
{
    if (!held || record.before != m_identity || !record.after
        || !m_core.ReplayArticleSave(*m_notebook, m_rows, title, record)) {
        Drop();
        return;
    }
    m_identity = record.after;
    WipeText(m_password);
    m_password = Password();
    m_bodyKeys.reset();
    KeepFoldedBodiesOfRows(); // the saved body's old text goes now
}
