// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/NotebookCheck.h"

#include "core/NOTEBOOK_CORE.h"
#include "crypto/CipherError.h"
#include "recovery/ArticleVerifier.h"
#include "recovery/DamagedFile.h"
#include "recovery/OuterLayerScan.h"
#include "storage/NotebookDocument.h"
#include "storage/NotebookFormat.h"

#include <QCoreApplication>
#include <QSet>

// Diagnoses a notebook in two stages. The constructor deciphers and parses the outer layer and
// sets m_document only when both succeed, and Run branches on that pointer. Without a document,
// the file is read again raw and scanned for stretches that still decipher; with one, the articles
// are tested under the password, and their counts together with the password check decide the
// health. Describe then words the finished report.
NotebookCheck::NotebookCheck(NOTEBOOK_CORE& core, const QString& path) : m_core(core), m_path(path)
{
    ByteBuffer text;
    try {
        // Only a failure to decipher is taken as a finding about the notebook; other errors, such
        // as an unreadable file, go on to the caller.
        text = core.LoadDocumentBytes(path);
    } catch (const DecipherError&) {
        return;
    }
    auto document = std::make_unique<NotebookDocument>();
    // A non-empty result means that the deciphered text did not load, which leaves m_document null
    // just as a failed decipherment does.
    if (!NotebookFormat::Load(*document, std::move(text), core.m_applicationName.toStdString()).empty())
        return;
    m_passwordCheck = NotebookFormat(*document, DamagedFile::NotebookTagsOf(core)).PasswordCheck();
    m_document = std::move(document);
}

// Defined here, where NotebookDocument is a complete type, as the unique_ptr needs that to delete
// it.
NotebookCheck::~NotebookCheck() = default;

bool NotebookCheck::NeedsPassword() const { return m_document && m_passwordCheck; }

CheckReport NotebookCheck::OuterLayerReport() const
{
    const auto scan = DamagedFile(m_core, m_path).Scan();
    CheckReport report;
    report.firstBadOffset = scan->FirstBadOffset();
    // One deciphered run is enough to call the file a damaged notebook rather than an unrecognised
    // one.
    report.health = scan->Runs().empty() ? NotebookHealth::Unrecognised : NotebookHealth::OuterLayerDamaged;
    return report;
}

void NotebookCheck::CheckArticles(const QString& password, CheckReport& report) const
{
    // The articles as the format pairs them, as every reader of the notebook
    // sees them; a malformed one is damaged, with its title when that reads.
    const ArticleVerifier verifier(m_core, password);
    QSet<QString> seen;
    for (const NotebookArticle& article : NotebookFormat(*m_document, DamagedFile::NotebookTagsOf(m_core)).Articles()) {
        if (article.state == ArticleState::Deleted)
            continue;
        // Malformed articles count as live too, so the damaged ones are always a part of this
        // number.
        ++report.liveArticles;
        const auto title = verifier.Title(article.TitleCipher());
        // A damaged article is not examined for repetition. A repeated title is listed once
        // however often it occurs: three sound articles of one title give one entry.
        if (article.state == ArticleState::Malformed || !title || !verifier.BodyReads(article.BodyCipher()))
            report.damagedArticles.push_back({article.position, title.value_or(QString())});
        else if (seen.contains(*title) && !report.repeatedTitles.contains(*title))
            report.repeatedTitles << *title;
        // Titles of damaged articles are remembered as well, so a sound article that follows under
        // the same title counts as a repeat.
        if (title)
            seen.insert(*title);
    }
}

CheckReport NotebookCheck::Run(const QString& password) const
{
    // The password plays no part when the outer layer does not read.
    if (!m_document)
        return OuterLayerReport();
    CheckReport report;
    // Without a password check the given password is ignored and the articles are tried under the
    // empty one, which stands for the default.
    CheckArticles(m_passwordCheck ? password : QString(), report);
    // Cannot wrap below zero, because each damaged article was counted as live first.
    const std::size_t readable = report.liveArticles - report.damagedArticles.size();
    // With 10 live articles, 6 that read mean a damaged check, but 5 mean a wrong password, as 5 *
    // 2 is not more than 10. A notebook without live articles also gives a wrong password.
    if (m_passwordCheck && !ArticleVerifier(m_core, password).CheckAccepts(*m_passwordCheck)) {
        // Under a wrong password a title reads now and then by chance; most
        // articles reading tells a damaged check from a wrong password.
        report.health = readable > 0 && readable * 2 > report.liveArticles ? NotebookHealth::CheckDamaged
                                                                           : NotebookHealth::WrongPassword;
        // Under a wrong password the failures say nothing about the articles, so they are not
        // reported as damage.
        if (report.health == NotebookHealth::WrongPassword)
            report.damagedArticles.clear();
        return report;
    }
    // A save replaces an article of its title, never adds a second one: a
    // title found twice is a write cut off, old and new text side by side.
    report.health = !report.damagedArticles.empty() ? NotebookHealth::ArticlesDamaged
        : !report.repeatedTitles.isEmpty()          ? NotebookHealth::Torn
                                                    : NotebookHealth::Sound;
    return report;
}

QString NotebookCheck::Describe(const CheckReport& report)
{
    // There is no default case, so a compiler that warns about switches can point out a new health
    // value that has no text.
    switch (report.health) {
    case NotebookHealth::Sound:
        return QCoreApplication::translate("NotebookCheck", "The notebook is sound: %1 articles read.")
            .arg(report.liveArticles);
    case NotebookHealth::WrongPassword: return QCoreApplication::translate("NotebookCheck", "Invalid Password.");
    case NotebookHealth::CheckDamaged:
        return QCoreApplication::translate("NotebookCheck",
                                           "The notebook's password check is damaged, but its articles read under this "
                                           "password; salvage recovers them into a new notebook.");
    case NotebookHealth::ArticlesDamaged:
        return QCoreApplication::translate(
                   "NotebookCheck", "%1 of %2 articles are damaged; salvage recovers the others into a new notebook.")
            .arg(report.damagedArticles.size())
            .arg(report.liveArticles);
    case NotebookHealth::Torn:
        // The titles are filled in last, so a percent sign and digit inside a title are not taken
        // for a placeholder.
        return QCoreApplication::translate(
                   "NotebookCheck",
                   "%1 titles appear more than once (\"%2\"): the file looks torn by a write that was "
                   "cut off; put back its safety copy or an earlier version, or salvage it.")
            .arg(report.repeatedTitles.size())
            .arg(report.repeatedTitles.join("\", \""));
    case NotebookHealth::OuterLayerDamaged:
        return QCoreApplication::translate(
                   "NotebookCheck",
                   "The notebook file is damaged from byte %1 on; salvage recovers the articles "
                   "that survived into a new notebook.")
            .arg(report.firstBadOffset.value_or(0));
    case NotebookHealth::Unrecognised:
        return QCoreApplication::translate(
            "NotebookCheck",
            "Nothing in the file deciphers: it is not a VOLRA QUILLSAFE notebook, or it is "
            "damaged throughout.");
    }
    return {};
}
