// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/CommandId.h"

// Maps a command to the fixed object name its action carries, through one switch with a case for
// each enumerator of CommandId. ContextMenus passes the result to setObjectName while building its
// items, so a lookup by name depends on these exact strings. The names are identifiers and are not
// translated, unlike the texts the menus show.
QString CommandObjectName(CommandId id)
{
    // There is no default label, so a compiler that checks switches over enums can point out an
    // enumerator that was added without a case here. Adding a default would silence that check.
    switch (id) {
    // Each literal is "action" plus the enumerator's spelling: NewFile (32772) gives
    // "actionNewFile". The text is written out by hand, so renaming an enumerator does not change
    // it, and both must be edited together.
    case CommandId::NewFile: return QStringLiteral("actionNewFile");
    case CommandId::OpenFile: return QStringLiteral("actionOpenFile");
    case CommandId::SaveAs: return QStringLiteral("actionSaveAs");
    case CommandId::Print: return QStringLiteral("actionPrint");
    case CommandId::PasswordSetting: return QStringLiteral("actionPasswordSetting");
    case CommandId::Exit: return QStringLiteral("actionExit");
    case CommandId::About: return QStringLiteral("actionAbout");
    case CommandId::Donation: return QStringLiteral("actionDonation");
    // Help has the value 33040 but stands among the 327xx commands. The order of the cases has no
    // effect on the result.
    case CommandId::Help: return QStringLiteral("actionHelp");
    case CommandId::Undo: return QStringLiteral("actionUndo");
    case CommandId::Redo: return QStringLiteral("actionRedo");
    // The editor, the index and the unprefixed commands keep separate names for similar work:
    // EditorNewArticle, IndexNewArticle and NewArticle give three different strings, so a search
    // by object name can tell their actions apart.
    case CommandId::EditorNewArticle: return QStringLiteral("actionEditorNewArticle");
    case CommandId::EditorSaveArticle: return QStringLiteral("actionEditorSaveArticle");
    case CommandId::Cut: return QStringLiteral("actionCut");
    case CommandId::Copy: return QStringLiteral("actionCopy");
    case CommandId::Paste: return QStringLiteral("actionPaste");
    case CommandId::Delete: return QStringLiteral("actionDelete");
    case CommandId::IndexSearch: return QStringLiteral("actionIndexSearch");
    case CommandId::DeleteSelectedArticle: return QStringLiteral("actionDeleteSelectedArticle");
    case CommandId::IndexNewArticle: return QStringLiteral("actionIndexNewArticle");
    case CommandId::IndexSaveArticle: return QStringLiteral("actionIndexSaveArticle");
    case CommandId::IndexExit: return QStringLiteral("actionIndexExit");
    case CommandId::IndexNewFile: return QStringLiteral("actionIndexNewFile");
    case CommandId::IndexOpenFile: return QStringLiteral("actionIndexOpenFile");
    case CommandId::EditorSearch: return QStringLiteral("actionEditorSearch");
    case CommandId::ChangeTextColor: return QStringLiteral("actionChangeTextColor");
    case CommandId::ChangeTextFont: return QStringLiteral("actionChangeTextFont");
    case CommandId::SelectAll: return QStringLiteral("actionSelectAll");
    case CommandId::CopyAll: return QStringLiteral("actionCopyAll");
    case CommandId::SelectOneLine: return QStringLiteral("actionSelectOneLine");
    case CommandId::NewArticle: return QStringLiteral("actionNewArticle");
    case CommandId::SaveArticle: return QStringLiteral("actionSaveArticle");
    case CommandId::Preferences: return QStringLiteral("actionPreferences");
    case CommandId::Lock: return QStringLiteral("actionLock");
    case CommandId::CopyAsSecret: return QStringLiteral("actionCopyAsSecret");
    case CommandId::Export: return QStringLiteral("actionExport");
    case CommandId::Import: return QStringLiteral("actionImport");
    case CommandId::ArticleHistory: return QStringLiteral("actionArticleHistory");
    case CommandId::MergeAnotherNotebook: return QStringLiteral("actionMergeAnotherNotebook");
    case CommandId::FindNext: return QStringLiteral("actionFindNext");
    case CommandId::FindPrevious: return QStringLiteral("actionFindPrevious");
    case CommandId::RenameArticle: return QStringLiteral("actionRenameArticle");
    case CommandId::ReplaceInNotebook: return QStringLiteral("actionReplaceInNotebook");
    case CommandId::Bold: return QStringLiteral("actionBold");
    case CommandId::Italic: return QStringLiteral("actionItalic");
    case CommandId::Underline: return QStringLiteral("actionUnderline");
    case CommandId::StrikeOut: return QStringLiteral("actionStrikeOut");
    case CommandId::BulletedList: return QStringLiteral("actionBulletedList");
    case CommandId::NumberedList: return QStringLiteral("actionNumberedList");
    case CommandId::IncreaseIndent: return QStringLiteral("actionIncreaseIndent");
    case CommandId::DecreaseIndent: return QStringLiteral("actionDecreaseIndent");
    case CommandId::AlignLeft: return QStringLiteral("actionAlignLeft");
    case CommandId::AlignCenter: return QStringLiteral("actionAlignCenter");
    case CommandId::AlignRight: return QStringLiteral("actionAlignRight");
    case CommandId::ClearFormatting: return QStringLiteral("actionClearFormatting");
    case CommandId::InsertLink: return QStringLiteral("actionInsertLink");
    case CommandId::InsertPicture: return QStringLiteral("actionInsertPicture");
    case CommandId::InsertTable: return QStringLiteral("actionInsertTable");
    case CommandId::ReplaceInArticle: return QStringLiteral("actionReplaceInArticle");
    }
    // Reached only by a value that is no enumerator, such as the zero that CommandId{} yields. The
    // caller then gets a null QString, which leaves an action without a name.
    return {};
}
