// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/FormatMenu.h"

#include "core/PreferenceList.h"
#include "storage/StorageError.h"
#include "ui/dialogs/BodyReplaceDialog.h"
#include "ui/dialogs/LinkDialog.h"
#include "ui/dialogs/TableSizeDialog.h"
#include "ui/editors/BodyEditor.h"
#include "ui/editors/BodyInsertions.h"
#include "ui/editors/EditorCommands.h"
#include "ui/editors/ParagraphFormatCommands.h"
#include "ui/editors/TextFormatCommands.h"
#include "ui/platform/FileDialog.h"
#include "ui/platform/MessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <vector>

namespace {

using C = CommandId;

// Each row feeds both the menu and the bar: the constructor turns it into one QAction carrying the
// id, choosing that action hands the id to the window's callback, and Run maps an id to its work.
// A new command therefore needs a row here and a case in Run, since Run ignores an id it has no
// case for. The text is kept untranslated and looked up when the action is built. Work on the text
// goes to the editors given to the constructor; the insertions ask their question first and change
// the body only after an answer.
struct FormatItem {
    CommandId id;
    const char* text;
    QKeySequence shortcut;
    const char* icon;       // the desktop theme's name for it
    bool groupEnds = false; // a separator follows
};

// The menu and the bar, in their order; made on first use, once the
// application knows the platform's standard keys.
const std::vector<FormatItem>& Items()
{
    // QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it unchanged;
    // Translated does the lookup later.
    static const std::vector<FormatItem> items = {
        {C::Bold, QT_TRANSLATE_NOOP("FormatMenu", "Bold"), QKeySequence::Bold, "format-text-bold"},
        {C::Italic, QT_TRANSLATE_NOOP("FormatMenu", "Italic"), QKeySequence::Italic, "format-text-italic"},
        {C::Underline, QT_TRANSLATE_NOOP("FormatMenu", "Underline"), QKeySequence::Underline, "format-text-underline"},
        {C::StrikeOut, QT_TRANSLATE_NOOP("FormatMenu", "Strikethrough"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X),
         "format-text-strikethrough", true},
        {C::BulletedList, QT_TRANSLATE_NOOP("FormatMenu", "Bulleted List"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_8), "format-list-unordered"},
        {C::NumberedList, QT_TRANSLATE_NOOP("FormatMenu", "Numbered List"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_7), "format-list-ordered"},
        {C::IncreaseIndent, QT_TRANSLATE_NOOP("FormatMenu", "Increase Indent"),
         QKeySequence(Qt::CTRL | Qt::Key_BracketRight), "format-indent-more"},
        {C::DecreaseIndent, QT_TRANSLATE_NOOP("FormatMenu", "Decrease Indent"),
         QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), "format-indent-less", true},
        {C::AlignLeft, QT_TRANSLATE_NOOP("FormatMenu", "Align Left"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
         "format-justify-left"},
        {C::AlignCenter, QT_TRANSLATE_NOOP("FormatMenu", "Align Centre"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), "format-justify-center"},
        {C::AlignRight, QT_TRANSLATE_NOOP("FormatMenu", "Align Right"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
         "format-justify-right", true},
        {C::ClearFormatting, QT_TRANSLATE_NOOP("FormatMenu", "Clear Formatting"), QKeySequence(Qt::CTRL | Qt::Key_M),
         "edit-clear", true},
        {C::InsertLink, QT_TRANSLATE_NOOP("FormatMenu", "Insert Link…"), QKeySequence(Qt::CTRL | Qt::Key_K),
         "insert-link"},
        {C::InsertPicture, QT_TRANSLATE_NOOP("FormatMenu", "Insert Picture…"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), "insert-image"},
        {C::InsertTable, QT_TRANSLATE_NOOP("FormatMenu", "Insert Table…"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T), "insert-table", true},
        {C::ReplaceInArticle, QT_TRANSLATE_NOOP("FormatMenu", "Replace…"), QKeySequence(Qt::CTRL | Qt::Key_H),
         "edit-find-replace"},
    };
    return items;
}

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing and
// the source text is shown.
QString Translated(const char* text) { return QCoreApplication::translate("FormatMenu", text); }

const char* const kListKeysTip = QT_TRANSLATE_NOOP("FormatMenu", "Inside a list, Tab and Shift+Tab do the same.");

} // namespace

// The window, the editors and the body are kept as plain pointers, so they must outlive this
// object. The menu, the bar and the actions belong to the window through Qt's parents, which is
// why nothing here deletes them.
FormatMenu::FormatMenu(QMainWindow& window, const EditorCommands& editors, BodyEditor& body,
                       const CommandCallback& runCommand)
    : m_window(&window),
      m_editors(&editors),
      m_body(&body),
      m_menu(window.menuBar()->addMenu(QCoreApplication::translate("FormatMenu", "F&ORMAT"))),
      m_bar(new QToolBar(QCoreApplication::translate("FormatMenu", "Format Bar"), &window))
{
    m_menu->setObjectName(QStringLiteral("menuFormat"));
    m_bar->setObjectName(QStringLiteral("formatBar"));
    m_bar->setAccessibleName(QCoreApplication::translate("FormatMenu", "Format bar"));
    for (const FormatItem& item : Items()) {
        // One action serves both places, so its shortcut, enabled state and text cannot differ
        // between menu and bar.
        auto* action = new QAction(QIcon::fromTheme(item.icon), Translated(item.text), &window);
        action->setObjectName(CommandObjectName(item.id));
        action->setData(static_cast<int>(item.id));
        action->setShortcut(item.shortcut);
        if (item.id == C::IncreaseIndent || item.id == C::DecreaseIndent)
            action->setStatusTip(Translated(kListKeysTip));
        // The callback and the id are copied into the lambda, because the constructor's reference
        // may be gone by the time the action is chosen.
        QObject::connect(action, &QAction::triggered, action, [runCommand, id = item.id] { runCommand(id); });
        m_menu->addAction(action);
        m_bar->addAction(action);
        // The separator comes after the row that asks for it: the flag on Strikethrough puts a
        // line between it and Bulleted List, in menu and bar alike.
        if (item.groupEnds) {
            m_menu->addSeparator();
            m_bar->addSeparator();
        }
    }
    window.addToolBar(Qt::TopToolBarArea, m_bar);
    // Only the user's own choice is kept: the bar also hides while the window does.
    QObject::connect(m_bar->toggleViewAction(), &QAction::triggered, m_bar,
                     [](bool shown) { Preferences::Set(PreferenceList::kShowFormatBar, shown); });
    ShowBarAsPreferred();
}

// setVisible may toggle the bar's view action but does not trigger it, so applying the preference
// here never writes it back.
void FormatMenu::ShowBarAsPreferred() { m_bar->setVisible(Preferences::Flag(PreferenceList::kShowFormatBar)); }

void FormatMenu::Run(CommandId id)
{
    switch (id) {
    case C::Bold: ToggleTextEffect(*m_editors, TextEffect::Bold); return;
    case C::Italic: ToggleTextEffect(*m_editors, TextEffect::Italic); return;
    case C::Underline: ToggleTextEffect(*m_editors, TextEffect::Underline); return;
    case C::StrikeOut: ToggleTextEffect(*m_editors, TextEffect::StrikeOut); return;
    case C::ClearFormatting: ClearFormatting(*m_editors); return;
    case C::BulletedList: ToggleList(*m_body, QTextListFormat::ListDisc); return;
    case C::NumberedList: ToggleList(*m_body, QTextListFormat::ListDecimal); return;
    // The number is the change in level, one deeper or one shallower, so both commands share one
    // function.
    case C::IncreaseIndent: ChangeListLevel(*m_body, 1); return;
    case C::DecreaseIndent: ChangeListLevel(*m_body, -1); return;
    case C::AlignLeft: AlignParagraphs(*m_body, Qt::AlignLeft); return;
    case C::AlignCenter: AlignParagraphs(*m_body, Qt::AlignHCenter); return;
    case C::AlignRight: AlignParagraphs(*m_body, Qt::AlignRight); return;
    case C::InsertLink: InsertLink(); return;
    case C::InsertPicture: InsertPicture(); return;
    case C::InsertTable: InsertTable(); return;
    case C::ReplaceInArticle: ShowReplaceDialog(); return;
    // An id without a case changes nothing and is not reported.
    default: return;
    }
}

void FormatMenu::InsertLink()
{
    // The selected text is offered as the link's text. No answer leaves the body as it was. The
    // insertion below needs its leading colons, because the member of the same name hides the free
    // function.
    const std::optional<LinkChoice> link = LinkDialog::Ask(m_body->textCursor().selectedText(), m_window);
    if (!link)
        return;
    ::InsertLink(*m_body, link->text, link->address);
    // The dialog took the focus; giving it back lets the user type on in the body.
    m_body->setFocus();
}

void FormatMenu::InsertPicture()
{
    const QString path = FileDialog::GetOpenFileName(
        m_window,
        {QCoreApplication::translate("FormatMenu", "Insert Picture"), QString(), QString(), PictureFileFilter()});
    // An empty path means that the user cancelled, so nothing is told.
    if (path.isEmpty())
        return;
    QImage image;
    // Two failures are told apart: a StorageError means the file could not be read, while a null
    // image means it was read but held no usable picture. Other exceptions pass on to the caller.
    try {
        image = ReadPictureFile(path);
    } catch (const StorageError& failure) {
        MessageBox::Tell(m_window,
                         QCoreApplication::translate("FormatMenu", "The picture “%1” cannot be read (%2).")
                             .arg(path, QString::fromStdString(failure.what())));
        return;
    }
    if (image.isNull()) {
        MessageBox::Tell(
            m_window,
            QCoreApplication::translate("FormatMenu", "“%1” holds no picture that VOLRA QUILLSAFE can read.")
                .arg(path));
        return;
    }
    // Reached only with an image that is not null, so neither failure above touches the article.
    m_body->InsertPicture(image);
    m_body->setFocus();
}

void FormatMenu::InsertTable()
{
    // The size carries the columns as its width and the rows as its height, and the height is
    // passed first: a choice 3 wide and 2 high is handed on as 2, 3.
    if (const std::optional<QSize> size = TableSizeDialog::Ask(m_window)) {
        ::InsertTable(*m_body, size->height(), size->width());
        m_body->setFocus();
    }
}

void FormatMenu::CloseDialogs()
{
    // The QPointer turns null by itself when the dialog is deleted, so this test covers both a
    // dialog never made and one already gone.
    if (m_replaceDialog)
        m_replaceDialog->close();
}

void FormatMenu::ShowReplaceDialog()
{
    // A dialog that still exists is used again, even when closed; one that was deleted is made
    // anew.
    if (!m_replaceDialog)
        m_replaceDialog = new BodyReplaceDialog(*m_body, m_window);
    // The selection is read at each call, so a reused dialog gets the present one.
    m_replaceDialog->ShowFor(m_body->textCursor().selectedText());
}
