// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/NotebookSpelling.h"

#include "core/PersonalDictionary.h"
#include "core/SpellingChoice.h"
#include "session/NotebookSession.h"
#include "text/SpellChecker.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/editors/BodyReplace.h"
#include "ui/editors/SpellMarks.h"
#include "ui/platform/LongRun.h"

#include <QAction>
#include <QMenu>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>

namespace {

// Keeps one spell checker in step with the open notebook and hands it to the marks in the body.
// Follow is the centre: it compares the session's path, the suspension and the notebook's choice
// with what is loaded, then drops, builds or passes on the checker. Edits, opening the menu,
// suspending, resuming and choices all lead to it, and a choice is stored before it is followed.
// The context-menu items act on the word the marks find under the pointer; added and ignored words
// both go into the live checker.
constexpr int kSuggestions = 8;

QString LanguageActionName(const QString& language) { return "spellingLanguage_" + language; }

} // namespace

NotebookSpelling::NotebookSpelling(NotebookSession& session, QTextEdit& body, QWidget& parent)
    : QObject(&parent),
      m_session(&session),
      m_body(&body),
      m_parent(&parent),
      m_menu(new QMenu(tr("Spelling"), &parent))
{
    m_menu->setObjectName(QStringLiteral("menuSpelling"));
    // Before the marks' own connection: a new notebook's checker is in place when they check.
    connect(body.document(), &QTextDocument::contentsChanged, this, &NotebookSpelling::Follow);
    m_marks = new SpellMarks(body);
    connect(m_menu, &QMenu::aboutToShow, this, &NotebookSpelling::FillMenu);
}

NotebookSpelling::~NotebookSpelling() = default;

// The flag makes Follow drop the checker, the choice and the remembered path, and take the checker
// away from the marks.
void NotebookSpelling::Suspend()
{
    m_suspended = true;
    Follow();
}

// The path was forgotten on suspending, so Follow treats the notebook as a new one: choice and
// personal words are read again, and ignored words are gone.
void NotebookSpelling::Resume()
{
    m_suspended = false;
    Follow();
}

// Runs on every change of the body's contents, so it must do next to nothing when neither notebook
// nor choice has changed.
void NotebookSpelling::Follow()
{
    const bool wanted = !m_suspended && m_session->IsOpen();
    if (!wanted) {
        m_checkedNotebook.clear();
        m_choice = {};
    } else if (m_checkedNotebook != m_session->Path()) {
        m_checkedNotebook = m_session->Path();
        m_choice = SpellingChoice::Of(m_checkedNotebook);
        // The old checker holds the previous notebook's languages and personal words, so it must
        // not serve the new one.
        m_checker.reset();
    }
    // Switching spelling off drops the checker but keeps m_choice, so the menu still shows the
    // chosen languages.
    if (!wanted || !m_choice.on) {
        m_checker.reset();
    } else if (!m_checker) {
        const LongRun busy(m_parent, tr("Loading the dictionaries…"));
        m_checker = std::make_shared<SpellChecker>(m_choice.languages);
        m_checker->AddWords(
            PersonalDictionary(m_session->Core().m_productTitle, m_checkedNotebook).Read(m_session->Password()));
    }
    // Compares pointers, so typing does not hand the marks the same checker again and again.
    if (m_marks->Checker() != m_checker)
        m_marks->Use(m_checker);
}

void NotebookSpelling::FillMenu()
{
    Follow(); // the open notebook's choice
    m_menu->clear();
    const bool open = m_session->IsOpen() && !m_suspended;
    QAction* on = m_menu->addAction(tr("Check Spelling"));
    on->setObjectName(QStringLiteral("actionCheckSpelling"));
    on->setCheckable(true);
    // Set before toggled is connected; otherwise filling the menu would count as a choice and be
    // stored.
    on->setChecked(open && m_choice.on);
    on->setEnabled(open);
    connect(on, &QAction::toggled, this, &NotebookSpelling::ChooseOn);
    m_menu->addSeparator();
    for (const QString& language : SpellChecker::InstalledLanguages()) {
        QAction* item = m_menu->addAction(language);
        item->setObjectName(LanguageActionName(language));
        item->setCheckable(true);
        item->setChecked(m_choice.languages.contains(language));
        item->setEnabled(open);
        connect(item, &QAction::toggled, this, [this, language](bool chosen) { ToggleLanguage(language, chosen); });
    }
}

void NotebookSpelling::ChooseOn(bool on)
{
    m_choice.on = on;
    m_choice.KeepFor(m_checkedNotebook);
    Follow();
}

// The last language stays: spelling in no language would mark every word.
void NotebookSpelling::ToggleLanguage(const QString& language, bool chosen)
{
    // With two languages ticked, unticking one leaves the other; unticking that one changes
    // nothing, and the next filling of the menu shows it ticked again.
    if (chosen && !m_choice.languages.contains(language))
        m_choice.languages << language;
    else if (!chosen && m_choice.languages.size() > 1)
        m_choice.languages.removeAll(language);
    m_choice.KeepFor(m_checkedNotebook);
    // Follow notices a new path but not new languages, so the checker is dropped by hand to have
    // it rebuilt. Words ignored so far are lost with it.
    m_checker.reset();
    Follow();
}

void NotebookSpelling::AddMenuItems(QMenu& menu, const QPoint& globalPoint)
{
    // The menu owns these actions, so it must still exist when the next call deletes them.
    // Deleting an action also takes it out of the menu.
    qDeleteAll(m_menuItems);
    m_menuItems.clear();
    const QPoint point = m_body->viewport()->mapFromGlobal(globalPoint);
    // The viewport test is needed because cursorForPosition gives the nearest position even for a
    // point outside.
    if (!m_checker || !m_body->viewport()->rect().contains(point))
        return;
    const QTextCursor word = m_marks->MarkAt(m_body->cursorForPosition(point).position());
    if (word.isNull())
        return;
    const QString text = word.selectedText();
    const auto add = [&](const QString& label, const QString& name, const std::function<void()>& run) {
        auto* action = new QAction(label, &menu);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, run);
        menu.addAction(action);
        m_menuItems << action;
        return action;
    };
    m_menuItems << menu.addSeparator();
    const QStringList suggestions = m_checker->Suggestions(text, kSuggestions);
    // The cursor is captured by value and moves along with edits of the document, so it still
    // selects the word when the item is clicked.
    for (const QString& suggestion : suggestions)
        add(suggestion, QStringLiteral("spellingSuggestion"), [this, word, suggestion] { Replace(word, suggestion); });
    if (suggestions.isEmpty())
        add(tr("No Suggestions"), QStringLiteral("spellingNoSuggestion"), [] {})->setEnabled(false);
    add(tr("Add to dictionary"), QStringLiteral("actionAddToDictionary"), [this, text] { AddToDictionary(text); });
    add(tr("Ignore"), QStringLiteral("actionIgnoreWord"), [this, text] { Ignore(text); });
}

void NotebookSpelling::Replace(QTextCursor word, const QString& suggestion)
{
    ReplaceKeepingFormat(word, word.selectionStart(), word.selectionEnd(), suggestion);
}

// The dictionary file comes first; only when that succeeded does the live checker learn the word,
// as it reads the file only when it is built.
void NotebookSpelling::AddToDictionary(const QString& word)
{
    const bool kept = CommandBoundary::Run(m_parent, m_checkedNotebook, [&] {
        PersonalDictionary(m_session->Core().m_productTitle, m_checkedNotebook).Add(word, m_session->Password());
    });
    if (kept)
        Ignore(word);
}

// The checker may have been dropped since the menu was filled. The word goes into the existing
// checker, whose pointer stays the same, so Follow would see no change and the marks must be told
// to check again.
void NotebookSpelling::Ignore(const QString& word)
{
    if (!m_checker)
        return;
    m_checker->AddWords({word});
    m_marks->Recheck();
}
