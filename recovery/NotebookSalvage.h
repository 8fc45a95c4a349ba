// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/NotebookFragments.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>

class NOTEBOOK_CORE;

// Recovers every article of a damaged notebook whose cipher texts survived and
// writes them, in their order, into a new notebook under the same password.
// The articles' cipher texts are copied as they stand, so a recovered article
// is byte for byte the one that was written.
class NotebookSalvage {
public:
    struct Outcome {
        std::size_t recovered = 0;
        std::size_t lost = 0; // articles seen in part, or whose texts do not read
    };

    // Reads and scans the file; throws FileReadError when it cannot be read.
    NotebookSalvage(NOTEBOOK_CORE& core, const QString& damagedPath);
    ~NotebookSalvage();

    // A password check was found, or the articles do not read without a password.
    bool NeedsPassword() const;
    // The check accepts the password, or, the check being lost, most articles read under it.
    bool Accepts(const QString& password) const;
    // Writes the new notebook (which must not exist yet); throws FileWriteError.
    Outcome WriteTo(const QString& newPath, const QString& password) const;
    std::size_t ArticlesFound() const { return m_fragments->Articles().size(); }

private:
    std::size_t ReadableArticles(const QString& password) const;
    std::string NewDocumentText(const QString& newPath, const QString& password, Outcome& outcome) const;

    NOTEBOOK_CORE& m_core;
    std::unique_ptr<NotebookFragments> m_fragments;
};
