// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>

class NOTEBOOK_CORE;
class NotebookSalvage;
class QWidget;

// When a notebook does not open because it is damaged (not for a wrong
// password), says what the check finds, in the words of the command-line
// check, and offers to salvage the articles that survived into a new
// notebook the user names.
class DamagedNotebookHelp {
public:
    DamagedNotebookHelp(QWidget* parent, NOTEBOOK_CORE& core);

    // Whether `failure` says the notebook is damaged; false leaves the
    // failure for the caller to report as before.
    static bool IsDamage(const std::exception& failure);
    // Diagnoses the notebook at `path` and offers salvage. Throws when the
    // file cannot be read at all. A password the user already gave for the
    // notebook is not asked again when the salvage accepts it.
    void Offer(const QString& path, const QString& givenPassword = {});

private:
    QString AskPassword(const NotebookSalvage& salvage, const QString& path, bool& given);
    QString AskNewPath(const QString& path);
    void Salvage(const NotebookSalvage& salvage, const QString& path);

    QWidget* m_parent;
    NOTEBOOK_CORE& m_core;
    QString m_givenPassword;
};
