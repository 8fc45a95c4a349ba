// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/CherryTreeSqliteReader.h"

#include "core/NotebookSizeLimit.h"
#include "exchange/CherryTreeNodeText.h"
#include "exchange/ExchangeError.h"
#include "exchange/NestingLimit.h"
#include "exchange/TreeTitle.h"
#include "richtext/RtfWriter.h"
#include "storage/RegularFile.h"

#include <QHash>
#include <QUrl>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sqlite3.h>

namespace {

// One row of the node table, kept in memory until its body is built. The syntax decides whether
// text is read as an XML fragment or taken as it stands.
struct NodeRecord {
    QString name;
    QString syntax;
    QString text;
};

// How long one document may keep SQLite busy, and how many rows it may have:
// a real CherryTree document is read in well under a second.
constexpr auto kTimeLimit = std::chrono::seconds(30);
// The count runs over all queries of one Database, the look at sqlite_master included, not over
// each query by itself.
constexpr qint64 kMostRows = 1000000;
// SQLite's virtual machine instructions between looks at the clock.
constexpr int kInstructionsPerCheck = 10000;

// The tables read, which must be tables: a view in their place would run a
// query of the document's choosing (a recursive one never ends).
const char* const kTables[] = {"node", "children", "codebox", "grid", "image"};

// A read-only connection with one budget each of time, rows and bytes, shared by all its queries.
// Going over any of them throws, so a caller gets either complete data or an exception.
class Database {
public:
    explicit Database(const QString& path) : m_path(path), m_byteLimit(ImportSizeLimit())
    {
        // Comes first, so that SQLite never opens a path that is not a regular file or is over the
        // limit.
        RequireRegularFileWithinLimit();
        // immutable: SQLite takes no lock, writes no journal, runs no recovery on a file it does not own.
        const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?mode=ro&immutable=1";
        sqlite3* handle = nullptr;
        const int result = sqlite3_open_v2(uri.constData(), &handle,
                                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        // Taken over before the result is looked at: SQLite usually hands back a handle even when
        // opening fails. Fail() reads its message from that handle, and it has to be closed all
        // the same.
        m_handle.reset(handle);
        if (result != SQLITE_OK)
            Fail();
        // The limit is an int, and SQLite ignores a negative one, so a size above INT_MAX is cut
        // down to it rather than wrapped.
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, static_cast<int>(std::min<std::uint64_t>(m_byteLimit, INT_MAX)));
        // Set once, so the 30 seconds cover the whole reading, including the time spent building
        // bodies between queries.
        m_deadline = std::chrono::steady_clock::now() + kTimeLimit;
        // SQLite keeps this pointer for as long as the connection is open, so the object must stay
        // at its address.
        sqlite3_progress_handler(handle, kInstructionsPerCheck, &Database::PastDeadline, this);
        // Runs queries of its own, so it needs the handle, the deadline and the progress handler
        // in place.
        RequireTables();
    }

    const QString& Path() const { return m_path; }

    // Calls `row` for every row of the query, its one "?" bound to `node` if given.
    void ForEachRow(const char* query, const std::function<void(sqlite3_stmt*)>& row,
                    std::optional<qint64> node = std::nullopt, const char* name = nullptr)
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_handle.get(), query, -1, &raw, nullptr) != SQLITE_OK)
            Fail();
        // Finalizes the statement also when the row callback or one of the checks below throws;
        // the connection could not be closed with a statement left open.
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
        if (node && sqlite3_bind_int64(raw, 1, *node) != SQLITE_OK)
            Fail();
        // Both node and name bind to parameter 1, so a caller gives at most one of them.
        // SQLITE_STATIC makes no copy: the name must outlive the statement, as the literals in
        // kTables do.
        if (name && sqlite3_bind_text(raw, 1, name, -1, SQLITE_STATIC) != SQLITE_OK)
            Fail();
        int step;
        while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
            // Counted before the callback runs, so row 1000001 is refused without being handled.
            if (++m_rows > kMostRows)
                Refuse(QStringLiteral("it has more than %1 rows").arg(kMostRows));
            row(raw);
        }
        // The progress handler stops a statement with this code once the deadline has passed; it
        // gets a message of its own instead of SQLite's.
        if (step == SQLITE_INTERRUPT)
            Refuse(QStringLiteral("reading it took longer than %1 seconds").arg(kTimeLimit.count()));
        if (step != SQLITE_DONE)
            Fail();
    }

    QString Text(sqlite3_stmt* statement, int column)
    {
        // The text is asked for before its length: this call may convert the value to UTF-8, and
        // the byte count then fits the converted form. NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? QString::fromUtf8(text, Counted(sqlite3_column_bytes(statement, column))) : QString();
    }

    QByteArray Blob(sqlite3_stmt* statement, int column)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return bytes ? QByteArray(bytes, Counted(sqlite3_column_bytes(statement, column))) : QByteArray();
    }

private:
    [[noreturn]] void Fail()
    {
        // The message belongs to the connection's latest failed call, so Fail() must come before
        // any other SQLite call. There is no handle only when SQLite could not allocate one.
        const QString reason =
            m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle.get())) : QStringLiteral("no memory");
        throw ExchangeError::UnusableFile(
            QStringLiteral("%1 is not a readable CherryTree document (%2)").arg(m_path, reason));
    }

    [[noreturn]] void Refuse(const QString& reason) const
    {
        throw ExchangeError(QStringLiteral("%1 is refused: %2; nothing was imported").arg(m_path, reason));
    }

    void RequireRegularFileWithinLimit() const
    {
        const RegularFile file = RegularFile::Open(m_path.toStdString(), O_RDONLY);
        if (!file.IsOpen())
            Refuse(QString::fromStdString(file.Problem()));
        if (static_cast<std::uint64_t>(file.Info().st_size) > m_byteLimit)
            Refuse(QStringLiteral("it is larger than the import size limit"));
    }

    // Each table read is a table of the document's own, not a view or a virtual table.
    void RequireTables()
    {
        // A name that is missing gives no row and passes here; the query that later reads that
        // table then fails to prepare. Case is ignored because SQLite ignores it in table names.
        for (const char* table : kTables) {
            ForEachRow(
                "SELECT type, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE",
                [&](sqlite3_stmt* row) {
                    // Both columns are needed, since a virtual table also has the type "table" and
                    // only its SQL tells it apart.
                    const QString type = Text(row, 0), sql = Text(row, 1);
                    if (type != u"table" || sql.trimmed().startsWith(u"CREATE VIRTUAL", Qt::CaseInsensitive))
                        Refuse(QStringLiteral("its \"%1\" is a %2, not a table")
                                   .arg(QString::fromLatin1(table),
                                        type == u"table" ? QStringLiteral("virtual table") : type));
                },
                std::nullopt, table);
        }
    }

    // What the document hands over counts against the import size limit.
    int Counted(int bytes)
    {
        // The sum grows over all values read. With a limit of 100 bytes, a text of 60 passes and a
        // following blob of 50 makes 110 and is refused.
        m_bytesRead += static_cast<std::uint64_t>(std::max(bytes, 0));
        if (m_bytesRead > m_byteLimit)
            Refuse(QStringLiteral("it holds more text than the import size limit"));
        return bytes;
    }

    static int PastDeadline(void* database)
    {
        // Any result but 0 makes SQLite break off the running statement. The steady clock is not
        // moved by changes to the system time.
        return std::chrono::steady_clock::now() > static_cast<Database*>(database)->m_deadline ? 1 : 0;
    }

    QString m_path;
    std::uint64_t m_byteLimit;
    std::uint64_t m_bytesRead = 0;
    qint64 m_rows = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_handle{nullptr, sqlite3_close};
};

// A rich-text node's text is an XML fragment of rich_text elements.
void AddNodeText(CherryTreeNodeText& text, const NodeRecord& record)
{
    // Only rich text is parsed as XML; in other nodes, characters such as < and & are plain text.
    if (!text.IsRich()) {
        text.AddPlainText(record.text);
        return;
    }
    pugi::xml_document fragment;
    const QByteArray bytes = record.text.toUtf8();
    // A fragment that does not parse adds no runs, but the node keeps its title and its objects.
    if (!fragment.load_buffer(bytes.constData(), std::size_t(bytes.size()), CherryTreeNodeText::kXmlParseOptions,
                              pugi::encoding_utf8))
        return;
    for (const pugi::xml_node& child : fragment.child("node").children())
        text.AddElement(child);
}

// Holds all node rows and the shape of the tree from construction on, while code boxes, tables and
// pictures are queried node by node as each body is built. The connection therefore stays open as
// long as the object.
class Document {
public:
    explicit Document(const QString& path) : m_database(path)
    {
        m_database.ForEachRow("SELECT node_id, name, syntax, txt FROM node", [this](sqlite3_stmt* row) {
            m_nodes.insert(sqlite3_column_int64(row, 0),
                           {m_database.Text(row, 1), m_database.Text(row, 2), m_database.Text(row, 3)});
        });
        // Siblings come in sequence order, and node_id settles equal sequences so that the result
        // does not vary.
        m_database.ForEachRow("SELECT node_id, father_id FROM children ORDER BY father_id, sequence, node_id",
                              [this](sqlite3_stmt* row) {
                                  m_children[sqlite3_column_int64(row, 1)].push_back(sqlite3_column_int64(row, 0));
                              });
    }

    // Children of node 0 are the top level. A node reached twice (a damaged
    // table making a loop) is read once. The whole shape is walked (and a
    // tree nested too deep refused) before any body is read.
    std::vector<StoredArticle> Articles(const QString& titlePrefix)
    {
        std::vector<StoredArticle> articles;
        // Each id from TitledNodes() has a record, so the lookup does not insert an empty one.
        for (auto& [id, title] : TitledNodes(titlePrefix))
            articles.push_back({std::move(title), Body(id, m_nodes[id])});
        return articles;
    }

private:
    // A node still to place, under its parent's title, at its depth in the tree.
    struct PendingNode {
        qint64 id;
        QString parentTitle;
        int depth;
    };

    // Walks the tree depth first with its own stack, so a deep tree cannot exhaust the call stack.
    // With A (children B and C) and D at the top, the order is A, B, C, D: each parent comes right
    // before its subtree.
    std::vector<std::pair<qint64, QString>> TitledNodes(const QString& titlePrefix)
    {
        std::vector<std::pair<qint64, QString>> titled;
        std::vector<PendingNode> stack;
        QSet<qint64> seen;
        PushChildren(stack, 0, titlePrefix, 1);
        while (!stack.empty()) {
            const PendingNode pending = std::move(stack.back());
            stack.pop_back();
            const auto record = m_nodes.constFind(pending.id);
            // A child entry without a node row is dropped, and whatever hangs only below it is not
            // reached.
            if (record == m_nodes.cend() || seen.contains(pending.id))
                continue;
            seen.insert(pending.id);
            NestingLimit::Require(m_database.Path(), pending.depth, NestingLimit::kMaxTreeDepth);
            QString title = TreeTitle::Child(pending.parentTitle, record->name);
            // The children copy the title before the next line moves it away.
            PushChildren(stack, pending.id, title, pending.depth + 1);
            titled.emplace_back(pending.id, std::move(title));
        }
        return titled;
    }

    void PushChildren(std::vector<PendingNode>& stack, qint64 parent, const QString& parentTitle, int depth)
    {
        const auto found = m_children.find(parent);
        if (found == m_children.end())
            return;
        // Pushed in reverse, because the stack gives back the last one first: for 1, 2, 3 it
        // pushes 3, 2, 1 and 1 is popped next.
        for (auto child = found->second.rbegin(); child != found->second.rend(); ++child)
            stack.push_back({*child, parentTitle, depth});
    }

    std::string Body(qint64 id, const NodeRecord& record)
    {
        CherryTreeNodeText text(record.syntax);
        AddNodeText(text, record);
        AddObjects(text, id);
        return RtfWriter::Write(text.Document());
    }

    // The queries need no ORDER BY, as Document() sorts objects by offset. Its sort is stable, so
    // at equal offsets code boxes come before tables and tables before images.
    void AddObjects(CherryTreeNodeText& text, qint64 id)
    {
        m_database.ForEachRow(
            "SELECT offset, txt FROM codebox WHERE node_id = ?",
            [&](sqlite3_stmt* row) { text.AddCodeBox(sqlite3_column_int64(row, 0), m_database.Text(row, 1)); }, id);
        m_database.ForEachRow(
            "SELECT offset, txt FROM grid WHERE node_id = ?",
            [&](sqlite3_stmt* row) {
                pugi::xml_document table;
                const QByteArray bytes = m_database.Text(row, 1).toUtf8();
                if (table.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                      CherryTreeNodeText::kXmlParseOptions, pugi::encoding_utf8))
                    text.AddTable(sqlite3_column_int64(row, 0), table.child("table"));
            },
            id);
        // A row naming an anchor is a place to link to, not a picture.
        m_database.ForEachRow(
            "SELECT offset, filename, anchor, png FROM image WHERE node_id = ?",
            [&](sqlite3_stmt* row) {
                // The image bytes are fetched only for a picture, so those of an anchor do not
                // count against the limit.
                if (m_database.Text(row, 2).isEmpty())
                    text.AddPicture(sqlite3_column_int64(row, 0), m_database.Text(row, 1), m_database.Blob(row, 3));
                else
                    text.AddAnchor(sqlite3_column_int64(row, 0));
            },
            id);
    }

    Database m_database;
    QHash<qint64, NodeRecord> m_nodes;
    std::map<qint64, std::vector<qint64>> m_children;
};

} // namespace

std::vector<StoredArticle> CherryTreeSqliteReader::Read(const QString& path, const QString& titlePrefix)
{
    // The temporary Document lives until the articles are built, then closes the connection; the
    // articles hold their own titles and RTF.
    return Document(path).Articles(titlePrefix);
}
