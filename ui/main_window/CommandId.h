// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's command identifiers. The window's menu bar (menu 129) and the
// context menus of the editors (139) and of the index (140) carry these; an
// action's objectName is CommandObjectName(id), so tests find it by name.
enum class CommandId {
    NewFile = 32772,
    OpenFile = 32773,
    SaveAs = 32774,
    Print = 32777,
    PasswordSetting = 32778,
    Exit = 32779,
    About = 32780,
    Donation = 32781,
    Undo = 32782,
    Redo = 32783,
    EditorNewArticle = 32784,
    EditorSaveArticle = 32785,
    Cut = 32790,
    Copy = 32791,
    Paste = 32792,
    Delete = 32793,
    IndexSearch = 32794,
    DeleteSelectedArticle = 32795,
    IndexNewArticle = 32796,
    IndexSaveArticle = 32797,
    IndexExit = 32798,
    IndexNewFile = 32799,
    IndexOpenFile = 32800,
    EditorSearch = 32801,
    ChangeTextColor = 32803,
    ChangeTextFont = 32804,
    SelectAll = 32805,
    CopyAll = 32806,
    SelectOneLine = 32807,
    NewArticle = 32810,
    SaveArticle = 32811,

    // Commands of our own, beyond the menus above: the TOOLS menu.
    Preferences = 33001,
    Lock = 33002,
    CopyAsSecret = 33003,
    Export = 33004,
    Import = 33005,
    ArticleHistory = 33006,
    MergeAnotherNotebook = 33007,
    FindNext = 33008,
    FindPrevious = 33009,
    RenameArticle = 33010,
    ReplaceInNotebook = 33011,

    // The FORMAT menu and the format bar.
    Bold = 33020,
    Italic = 33021,
    Underline = 33022,
    StrikeOut = 33023,
    BulletedList = 33024,
    NumberedList = 33025,
    IncreaseIndent = 33026,
    DecreaseIndent = 33027,
    AlignLeft = 33028,
    AlignCenter = 33029,
    AlignRight = 33030,
    ClearFormatting = 33031,
    InsertLink = 33032,
    InsertPicture = 33033,
    InsertTable = 33034,
    ReplaceInArticle = 33035,

    // The INFORMATION menu.
    Help = 33040,
};

// "action" followed by the command's name, e.g. "actionSaveArticle".
QString CommandObjectName(CommandId id);
