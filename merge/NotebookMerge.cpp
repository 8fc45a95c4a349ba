// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge/NotebookMerge.h"

#include "core/Clock.h"
#include "crypto/ByteDigest.h"
#include "crypto/CipherError.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

namespace {

// Merges other notebooks into a target by reading the copies and the optional base first, then
// letting the core call back with the target's articles, from which the steps and edits are made.
// One body form holds for a whole run: digests of cipher texts when each password matches the
// target's, deciphered bodies otherwise. In cipher form a digest stands in for the body during
// planning, and EditsFor trades it for the cipher text kept in m_kept, so the copies must be read
// before the plan is made. Damaged articles in any of the notebooks end the run with an exception.
void RefuseDamaged(const QString& path, const DamagedArticles& damaged)
{
    if (!damaged.empty())
        throw MergeInputError((DescribeDamagedArticles(path, damaged) + " Nothing was merged.").toStdString());
}

} // namespace

QString NotebookMerge::StampOfNow() { return Clock::Now().toString("yyyy-MM-dd HH:mm"); }

std::function<void()>& NotebookMerge::BeforeLock()
{
    static std::function<void()> hook;
    return hook;
}

void NotebookMerge::setBeforeLock(std::function<void()> hook) { BeforeLock() = std::move(hook); }

ArticleList NotebookMerge::ReadArticles(const MergeSource& source, bool keep)
{
    ArticleList articles;
    DamagedArticles damaged;
    const auto take = [&](const StoredArticle& article) {
        // By cipher text, the body field holds a digest from here on, so the lists compared in one
        // plan must all be in the same form.
        if (m_form == NOTEBOOK_CORE::BodyForm::Plain)
            articles.push_back(article);
        else
            articles.push_back({article.title, DigestOf(article.body, keep ? &source.path : nullptr)});
    };
    try {
        std::optional<LoadedNotebook> loadedHere;
        if (!source.loaded)
            loadedHere = m_core.LoadForReading(source.path, source.owner);
        m_core.ForEachLiveArticle(source.loaded ? *source.loaded : *loadedHere, source.password, take, &damaged,
                                  m_form);
    } catch (const std::exception& error) {
        // Failures to load or to decipher both end up here and become one error type that names
        // the source's path.
        throw MergeInputError(NOTEBOOK_CORE::DescribeFailure(source.path, error).toStdString());
    }
    // Outside the try, so that its MergeInputError is not caught and described a second time.
    RefuseDamaged(source.path, damaged);
    return articles;
}

std::string NotebookMerge::DigestOf(std::string_view cipher, const QString* keptFrom)
{
    ByteDigest digest;
    digest.Take(cipher);
    const ByteDigest::Digest bytes = digest.Finish();
    std::string key(bytes.begin(), bytes.end());
    // The first copy with a given cipher text wins: a later duplicate changes neither the text nor
    // the path, so an error message names the first copy that held it.
    if (keptFrom)
        m_kept.try_emplace(key, KeptBody{std::string(cipher), *keptFrom});
    return key;
}

std::vector<ArticleEdit> NotebookMerge::EditsFor(MergeSteps& steps) const
{
    std::vector<ArticleEdit> edits;
    for (MergeStep& step : steps) {
        // In cipher form this edit first carries the digest as its body; the cipher text replaces
        // it at the end of the loop.
        edits.push_back(step.Edit());
        if (m_form == NOTEBOOK_CORE::BodyForm::Plain || step.kind == MergeStep::Kind::Deleted)
            continue;
        // The lookup throws for an unknown digest, so a written body must come from one of the
        // copies: digests of the base and the target are not kept.
        const KeptBody& kept = m_kept.at(step.body);
        try {
            // The target's password opens a copy's text here because cipher form is chosen only
            // when the passwords agree. The caller gets the readable body in the step.
            step.body = m_core.DecryptBytes(kept.cipher, m_core.m_currentPassword);
        } catch (const DecipherError&) {
            throw MergeInputError(("The body of \"" + step.title + "\" in the notebook \""
                                   + QDir::toNativeSeparators(kept.path)
                                   + "\" cannot be deciphered. Nothing was merged.")
                                      .toStdString());
        }
        edits.back().body = kept.cipher;
    }
    return edits;
}

MergeSteps NotebookMerge::Plan(const ArticleList& targetArticles, const std::vector<ArticleList>& otherArticles,
                               const std::optional<ArticleList>& baseArticles, const std::vector<MergeSource>& others,
                               const QString& stamp)
{
    MergeSteps steps;
    ArticleList merged; // the target after the copies planned so far; made only for a copy that follows
    for (std::size_t i = 0; i < others.size(); ++i) {
        // Each copy is planned against the result of those before it. With three copies, the
        // second sees the target plus the first's steps, and the third sees both.
        const ArticleList& working = i == 0 ? targetArticles : merged;
        const QString& name = others[i].name;
        MergeSteps more = ArticleMerge::Plan(working, otherArticles[i], baseArticles,
                                             name.isEmpty() ? QFileInfo(others[i].path).fileName() : name, stamp);
        // The last copy's steps are not applied, as no later plan would read the result; with a
        // single copy nothing is applied at all.
        if (i + 1 < others.size())
            merged = i == 0 ? ArticleMerge::Apply(targetArticles, more) : ArticleMerge::Apply(std::move(merged), more);
        // Moving empties the steps' strings, so this has to follow the Apply that reads them.
        std::move(more.begin(), more.end(), std::back_inserter(steps));
    }
    return steps;
}

MergeSteps NotebookMerge::Run(const QString& target, std::vector<MergeSource> others, std::optional<MergeSource> base,
                              bool write)
{
    // Empty passwords are substituted on both sides, so an empty one and the one it stands for
    // count as equal.
    const QString password = m_core.SubstituteEmpty(m_core.m_currentPassword);
    const bool oneKey =
        std::all_of(others.begin(), others.end(),
                    [&](const MergeSource& other) { return m_core.SubstituteEmpty(other.password) == password; })
        && (!base || m_core.SubstituteEmpty(base->password) == password);
    // A single differing password puts the whole run in plain form, since the same body under two
    // keys would give two digests and look changed.
    m_form = oneKey ? NOTEBOOK_CORE::BodyForm::Cipher : NOTEBOOK_CORE::BodyForm::Plain;
    // A run that ended in an exception leaves its kept bodies behind, as it never reaches the
    // clear at the end.
    m_kept.clear();
    std::vector<ArticleList> otherArticles;
    // Each copy is let go once read: by cipher text its kept bodies are all the merge needs of it.
    for (MergeSource& other : others) {
        otherArticles.push_back(ReadArticles(other, true));
        other.loaded.reset();
    }
    // The base's bodies are only compared, never written, so they are not kept.
    const std::optional<ArticleList> baseArticles =
        base ? std::optional<ArticleList>(ReadArticles(*base, false)) : std::nullopt;
    if (base)
        base->loaded.reset();
    // Taken once, so conflict copies from all the notebooks of one run carry the same time.
    const QString stamp = StampOfNow();
    // The target is loaded once, under its lock: planning takes little time
    // beside that load, and a plan made there is made from what is written.
    MergeSteps steps;
    // Fills steps as a side effect while EditArticles runs; they are returned to the caller
    // whether or not the edits are written.
    const auto plan = [&](const ArticleList& targetArticles, const DamagedArticles& damaged) {
        RefuseDamaged(target, damaged);
        if (m_form == NOTEBOOK_CORE::BodyForm::Plain) {
            steps = Plan(targetArticles, otherArticles, baseArticles, others, stamp);
        } else {
            ArticleList digests;
            for (const StoredArticle& article : targetArticles)
                digests.push_back({article.title, DigestOf(article.body, nullptr)});
            steps = Plan(digests, otherArticles, baseArticles, others, stamp);
        }
        return EditsFor(steps);
    };
    if (BeforeLock())
        BeforeLock()();
    m_core.EditArticles(target, plan, write, m_form);
    m_kept.clear();
    return steps;
}
