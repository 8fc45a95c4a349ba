// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/NotebookSalvage.h"

#include "core/NOTEBOOK_CORE.h"
#include "recovery/ArticleVerifier.h"
#include "recovery/DamagedFile.h"
#include "recovery/OuterLayerScan.h"
#include "storage/NotebookDocument.h"
#include "storage/NotebookFormat.h"
#include "storage/StorageError.h"

// Gathers the article cipher texts that survive in a damaged notebook and writes those that read
// under a password into a new one. The constructor scans the file once and feeds its deciphered
// runs, in order, to m_fragments; judging passwords and writing then work from that collection
// alone. WriteTo builds the whole document before the core writes it, so a failure while building
// leaves the new path unwritten.
NotebookSalvage::NotebookSalvage(NOTEBOOK_CORE& core, const QString& damagedPath) : m_core(core)
{
    const DamagedFile file(core, damagedPath);
    // The deciphered runs go once their articles are read: only the cipher texts are kept.
    const std::unique_ptr<OuterLayerScan> scan = file.Scan();
    m_fragments = std::make_unique<NotebookFragments>(DamagedFile::NotebookTagsOf(core));
    for (const PlainRun& run : scan->Runs())
        m_fragments->ReadRun(run.text);
}

NotebookSalvage::~NotebookSalvage() = default;

// Deciphers the found articles afresh on each call, so its cost grows with the size of the
// notebook.
std::size_t NotebookSalvage::ReadableArticles(const QString& password) const
{
    const ArticleVerifier verifier(m_core, password);
    std::size_t readable = 0;
    for (const FoundArticle& article : m_fragments->Articles())
        readable += verifier.Reads(article) ? 1 : 0;
    return readable;
}

bool NotebookSalvage::NeedsPassword() const
{
    // Without a surviving check, a password is needed unless more than half of the articles read
    // under the default one: 5 of 10 still asks, 6 does not. Finding no articles also asks, as 0
    // <= 0.
    return m_fragments->PasswordCheck() || ReadableArticles({}) * 2 <= m_fragments->Articles().size();
}

bool NotebookSalvage::Accepts(const QString& password) const
{
    // A check that refuses the password does not settle the matter, since the check itself may be
    // damaged; the articles then decide by majority.
    if (m_fragments->PasswordCheck() && ArticleVerifier(m_core, password).CheckAccepts(*m_fragments->PasswordCheck()))
        return true;
    const std::size_t readable = ReadableArticles(password);
    return readable > 0 && readable * 2 > m_fragments->Articles().size();
}

NotebookSalvage::Outcome NotebookSalvage::WriteTo(const QString& newPath, const QString& password) const
{
    Outcome outcome;
    std::string text = NewDocumentText(newPath, password, outcome);
    try {
        m_core.WriteDocumentText(newPath, std::move(text));
    } catch (const FileWriteError&) {
        throw FileWriteError(newPath, "the recovered notebook could not be written");
    }
    return outcome;
}

// The document goes before its text is enciphered: one whole notebook in memory less.
std::string NotebookSalvage::NewDocumentText(const QString& newPath, const QString& password, Outcome& outcome) const
{
    const ArticleVerifier verifier(m_core, password);
    NotebookDocument document;
    NotebookFormat::CreateEmpty(document, m_core.m_applicationName.toStdString());
    NotebookFormat format(document, DamagedFile::NotebookTagsOf(m_core));
    // A check found in the damaged file is carried over even for an empty password, so the new
    // notebook has one as well.
    if ((!password.isEmpty() || m_fragments->PasswordCheck())
        && !format.SetPasswordCheck(m_core.EncryptText(m_core.m_passwordCheckTag, password).toStdString()))
        throw FileWriteError(newPath, "out of memory");
    // Broken fragments and articles that do not read are added together: 2 broken and 5 found, of
    // which 4 read, give 3 lost and 4 recovered.
    outcome.lost = m_fragments->BrokenArticles();
    for (const FoundArticle& article : m_fragments->Articles()) {
        if (!verifier.Reads(article)) {
            ++outcome.lost;
            continue;
        }
        // The cipher texts go over unchanged, so the recovered articles open under the same
        // password as before.
        if (!format.AppendArticle(article.titleCipher, article.bodyCipher))
            throw FileWriteError(newPath, "out of memory");
        ++outcome.recovered;
    }
    return document.Serialize(NOTEBOOK_CORE::kCipherBlockBytes);
}
