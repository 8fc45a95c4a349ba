// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>

class NotebookSalvage;
class NotebookSession;
class QWidget;

// When a notebook does not open because it is damaged (not for a wrong
// password), says what the check finds, in the words of the command-line
// check, and offers to salvage the articles that survived into a new
// notebook the user names.
class DamagedNotebookHelp {
public:
    DamagedNotebookHelp(QWidget* parent, NotebookSession& session);

    // Whether `failure` says the notebook is damaged; false leaves the
    // failure for the caller to report as before.
    static bool IsDamage(const std::exception& failure);
    // Diagnoses the session's chosen notebook and offers salvage. Throws when
    // the file cannot be read at all. The password the user already gave for
    // the notebook is not asked again when the salvage accepts it.
    void Offer();

private:
    QString AskPassword(const NotebookSalvage& salvage, const QString& path, bool& given);
    QString AskNewPath(const QString& path);
    void Salvage(const NotebookSalvage& salvage, const QString& path);

    QWidget* m_parent;
    NotebookSession& m_session;
};
