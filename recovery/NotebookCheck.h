// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class NOTEBOOK_CORE;
class NotebookDocument;

// What is wrong with a notebook, as far as the format lets us say for certain.
enum class NotebookHealth {
    Sound,
    WrongPassword,
    CheckDamaged,      // the password check does not read, but the articles do
    ArticlesDamaged,   // the outer layer reads; some articles do not
    OuterLayerDamaged, // the outer layer does not decipher or parse
    Torn,              // every article reads, but titles repeat: the mark of a write cut off part-way
    Unrecognised,      // nothing in the file deciphers: not a notebook, or damaged throughout
};

struct UnreadableArticle {
    std::size_t position = 0; // among the article elements, from 0
    QString title;            // empty when the title does not read either
};

struct CheckReport {
    NotebookHealth health = NotebookHealth::Sound;
    std::optional<std::size_t> firstBadOffset; // for a damaged outer layer
    std::vector<UnreadableArticle> damagedArticles;
    QStringList repeatedTitles; // live titles held by more than one article, in order
    std::size_t liveArticles = 0;
};

// Diagnoses one notebook: first its outer layer, then, under a password, its
// password check and every article.
class NotebookCheck {
public:
    // Reads the file; throws FileReadError when it cannot be read.
    NotebookCheck(NOTEBOOK_CORE& core, const QString& path);
    ~NotebookCheck();

    // The outer layer reads and the notebook carries a password check.
    bool NeedsPassword() const;
    CheckReport Run(const QString& password) const;

    // One line a person reads; "salvage" is named where it helps.
    static QString Describe(const CheckReport& report);

private:
    CheckReport OuterLayerReport() const;
    void CheckArticles(const QString& password, CheckReport& report) const;

    NOTEBOOK_CORE& m_core;
    QString m_path;
    std::unique_ptr<NotebookDocument> m_document; // null when the outer layer does not read
    std::optional<std::string> m_passwordCheck;
};
