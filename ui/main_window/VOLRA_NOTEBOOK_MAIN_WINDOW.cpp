// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/VOLRA_NOTEBOOK_MAIN_WINDOW.h"

#include "core/PreferenceList.h"
#include "core/RecentNotebooks.h"
#include "history/ArticleVersions.h"
#include "history/DeletedArticles.h"
#include "history/GenerationKeeping.h"
#include "history/InterruptedRewrite.h"
#include "storage/StorageError.h"
#include "text/TextPattern.h"
#include "ui/commands/CommandBoundary.h"
#include "ui/commands/NotebookReplaceCommand.h"
#include "ui/commands/NotebookSpelling.h"
#include "ui/lock/EditorSnapshot.h"
#include "ui/platform/BackgroundRun.h"
#include "ui/platform/LongRun.h"
#include "ui/lock/TextConcealer.h"
#include "ui/lock/WindowLock.h"
#include "ui/dialogs/ArticleHistoryDialog.h"
#include "ui/dialogs/ManualWindow.h"
#include "ui/dialogs/PASSWORD_SETTING_WINDOW.h"
#include "ui/dialogs/PreferencesDialog.h"
#include "ui/dialogs/RenameArticleDialog.h"
#include "ui/dialogs/SEARCH_WORDS_WINDOW.h"
#include "ui/dialogs/SearchOptionBoxes.h"
#include "ui/editors/ArticleBodyCodec.h"
#include "ui/editors/BodyEditor.h"
#include "ui/editors/BodyPrinter.h"
#include "ui/commands/DeletedArticleUndo.h"
#include "ui/main_window/ContextMenus.h"
#include "ui/main_window/FormatMenu.h"
#include "ui/editors/ListTyping.h"
#include "ui/editors/EditorCommands.h"
#include "ui/commands/ExchangeWindowCommands.h"
#include "ui/main_window/IndexRowDelegate.h"
#include "ui/editors/LinkDetector.h"
#include "ui/main_window/IndexSplitter.h"
#include "ui/main_window/RecentNotebooksMenu.h"
#include "ui/commands/NotebookMergeOffer.h"
#include "ui/main_window/NotebookWatcher.h"
#include "ui/commands/PasswordChange.h"
#include "ui/commands/SaveIndicator.h"
#include "ui/commands/UnsavedTextKeeper.h"
#include "ui/main_window/NotebookStateCaption.h"
#include "ui/commands/CodePageTitle.h"
#include "ui/editors/SearchHighlighter.h"
#include "ui/commands/SearchScan.h"
#include "ui/editors/SecretClipboard.h"
#include "ui/editors/SingleLineRichEdit.h"
#include "ui/editors/TextFormatCommands.h"
#include "ui/editors/WordCountLabel.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModalDialog.h"
#include "ui/platform/WindowCaption.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <QTreeWidget>

// Resources live in the static ui library; the linker keeps them only when named.
static void InitWindowResources() { Q_INIT_RESOURCE(quillsafe); }

namespace {

const char* const NothingSavedText =
    QT_TRANSLATE_NOOP("VOLRA_NOTEBOOK_MAIN_WINDOW", "The article was not saved because no notebook was chosen for it.");
const char* const SelectArticleText = QT_TRANSLATE_NOOP("VOLRA_NOTEBOOK_MAIN_WINDOW", "Select an article first.");
const char* const NoNotebookToSearchText = QT_TRANSLATE_NOOP(
    "VOLRA_NOTEBOOK_MAIN_WINDOW", "No notebook is open. Open one with FILE > Open File, then search it.");
const char* const UnprotectedText =
    QT_TRANSLATE_NOOP("VOLRA_NOTEBOOK_MAIN_WINDOW",
                      "This notebook has no password: anyone who has VOLRA QUILLSAFE can read it.\n"
                      "To protect it, choose FILE > Password Setting.");

QString Quoted(const QString& text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

QString ReplaceQuestion(const QString& title)
{
    return VOLRA_NOTEBOOK_MAIN_WINDOW::tr("An article titled %1 already exists. Replace its text?").arg(Quoted(title));
}

QString SearchResultText(const QString& word, qsizetype matches)
{
    if (matches == 0)
        return VOLRA_NOTEBOOK_MAIN_WINDOW::tr("No article contains %1.").arg(Quoted(word));
    if (matches == 1)
        return VOLRA_NOTEBOOK_MAIN_WINDOW::tr("1 article contains %1. F3: next, Shift+F3: previous.").arg(Quoted(word));
    return VOLRA_NOTEBOOK_MAIN_WINDOW::tr("%1 articles contain %2. F3: next, Shift+F3: previous.")
        .arg(matches)
        .arg(Quoted(word));
}
const char* const OutsideChangeQuestion =
    QT_TRANSLATE_NOOP("VOLRA_NOTEBOOK_MAIN_WINDOW",
                      "Another program changed this article in the notebook since it was shown here. "
                      "Keep both (yours is saved under a new title), replace the other version with yours, "
                      "or cancel?");
enum OutsideChangeChoice { KeepBoth, Replace, CancelSave };

QFont ArialFont(qreal pointSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    return font;
}

bool IsEnterKey(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

bool IsContextMenuKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Menu || (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

// Where a context menu asked for from the keyboard appears: at the caret of
// an editor, on the current row of the index.
QPoint KeyboardMenuPoint(QWidget& control)
{
    QRect anchor;
    if (auto* editor = qobject_cast<QTextEdit*>(&control))
        anchor = editor->cursorRect();
    else if (auto* index = qobject_cast<QTreeWidget*>(&control))
        anchor = index->visualItemRect(index->currentItem());
    auto* area = qobject_cast<QAbstractScrollArea*>(&control);
    QWidget* viewport = area ? area->viewport() : &control;
    const QRect visible = viewport->rect();
    const QPoint point = visible.intersects(anchor) ? anchor.center() : visible.center();
    return viewport->mapToGlobal(point);
}

} // namespace

QString VOLRA_NOTEBOOK_MAIN_WINDOW::DeleteQuestion(const QString& title)
{
    return tr("Delete %1? It stays in the notebook's history.").arg(Quoted(title));
}

VOLRA_NOTEBOOK_MAIN_WINDOW::VOLRA_NOTEBOOK_MAIN_WINDOW(QWidget* parent)
    : QMainWindow(parent),
      m_saveQuestion(tr("The article was changed. Save the article?")),
      m_lock(new WindowLock(m_session, *this, *this)),
      m_fileDialogs(m_session, *this),
      m_secretClipboard(new SecretClipboard(this))
{
    InitWindowResources();
    setObjectName(QStringLiteral("VOLRA_NOTEBOOK_MAIN_WINDOW"));
    ShowWindowCaption(*this, m_session.Core().m_productTitle);
    MessageBox::SetCaption(m_session.Core().m_productTitle);
    m_hIcon = QIcon(QStringLiteral(":/icons/quillsafe.svg"));
    setWindowIcon(m_hIcon);
    m_keeper = new UnsavedTextKeeper(
        m_session, [this] { return UnsavedState(); }, *this);
    BuildControls();
    BuildMenus();
    statusBar()->setObjectName(QStringLiteral("statusBar")); // there from the start: the layout does not jump
    new SaveIndicator(m_session, *statusBar());              // the status bar's, following the session's writes
    m_deleteUndo = new DeletedArticleUndo(m_session, *statusBar(), this);
    statusBar()->addPermanentWidget(new WordCountLabel(*m_bodyEdit, statusBar()));
    SetArticleChanged(false);
    // A save running when the lock seals the editors ends first: a failure brings its text back.
    connect(m_lock, &WindowLock::Sealing, this, [this] { m_session.FinishWrites(); });
    connect(m_lock, &WindowLock::Locked, m_secretClipboard, &SecretClipboard::ClearIfOurs);
    connect(m_lock, &WindowLock::Locked, m_deleteUndo, &DeletedArticleUndo::Forget);
    m_replaceUndo = new ReplaceUndoOffer(m_session, *this, *statusBar());
    connect(m_lock, &WindowLock::Locked, m_replaceUndo, &ReplaceUndoOffer::Withdraw);
    connect(m_lock, &WindowLock::Sealing, m_spelling, &NotebookSpelling::Suspend);
    connect(m_lock, &WindowLock::Unlocked, m_spelling, &NotebookSpelling::Resume);
    connect(m_lock, &WindowLock::Sealing, m_keeper, &UnsavedTextKeeper::KeepNow);
    connect(m_lock, &WindowLock::Sealing, this, [this] { m_formatMenu->CloseDialogs(); });
    connect(m_keeper, &UnsavedTextKeeper::KeepFailed, statusBar(), [this](const QString& message) {
        statusBar()->showMessage(tr("The unsaved text could not be kept for recovery: %1").arg(message));
    });
    new TextConcealer(*this, {m_indexList, m_titleEdit, m_bodyEdit});
    // The newest window says it, on its own thread (saves run on the writer's); one already gone says nothing.
    GenerationKeeping::SetNotKeptNotice([window = QPointer<VOLRA_NOTEBOOK_MAIN_WINDOW>(this)](const QString& reason) {
        QMetaObject::invokeMethod(qApp, [window, reason] {
            if (window)
                window->statusBar()->showMessage(tr("This save is not in the history: %1").arg(reason));
        });
    });
    // A settings or preferences file set aside is told where it stays in sight, without a question to answer.
    const QStringList setupProblems = m_session.Core().TakeSetupProblems();
    if (!setupProblems.isEmpty())
        statusBar()->showMessage(setupProblems.join(u' '));
}

VOLRA_NOTEBOOK_MAIN_WINDOW::~VOLRA_NOTEBOOK_MAIN_WINDOW()
{
    // The keeper must not ask this window for its article once the members
    // are gone (hiding the window on its way out loses the focus), nor the
    // editors report changes to it.
    m_titleEdit->disconnect(this);
    m_bodyEdit->disconnect(this);
    delete m_keeper;
    // The index outlives this window's members (Qt deletes child widgets
    // last) and may still lay out rows: its painter must not ask for them.
    m_indexList->setItemDelegate(new QStyledItemDelegate(m_indexList));
}

// ---------------------------------------------------------------- building

void VOLRA_NOTEBOOK_MAIN_WINDOW::BuildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    client->installEventFilter(this);

    m_indexList = new QTreeWidget;
    m_indexList->setObjectName(QStringLiteral("indexList"));
    m_indexList->setColumnCount(1);
    m_indexList->setHeaderLabels({tr("INDEX")});
    m_indexList->header()->setDefaultAlignment(Qt::AlignLeft);
    m_indexList->header()->setStretchLastSection(true);
    m_indexList->setRootIsDecorated(false);
    m_indexList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_indexList->setFont(ArialFont(11.1));

    m_titleEdit = new SingleLineRichEdit;
    m_titleEdit->setObjectName(QStringLiteral("titleEdit"));
    m_titleEdit->setFont(ArialFont(12.5));

    m_bodyEdit = new BodyEditor;
    m_bodyEdit->setObjectName(QStringLiteral("bodyEdit"));
    m_bodyEdit->setFont(ArialFont(12.5));
    m_bodyEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_splitter = new IndexSplitter(*m_indexList, *m_titleEdit, *m_bodyEdit, *client);

    NameControlsForAccessibility();
    setTabOrder(m_indexList, m_titleEdit);
    setTabOrder(m_titleEdit, m_bodyEdit);

    // The window chooses the context menu by where the click lands, and
    // handles the keys that the controls leave alone (HandleControlKey).
    for (QWidget* control :
         {static_cast<QWidget*>(m_indexList), static_cast<QWidget*>(m_titleEdit), static_cast<QWidget*>(m_bodyEdit)}) {
        control->setContextMenuPolicy(Qt::NoContextMenu);
        control->installEventFilter(this);
    }
    m_indexList->setItemDelegate(new IndexRowDelegate(
        [this](int row) { return !m_searchWord.isEmpty() && m_matchingRows.contains(row); }, m_indexList));
    new LinkDetector(*m_titleEdit); // owned by the editor's document
    new LinkDetector(*m_bodyEdit);
    new ListTyping(*m_bodyEdit);
    m_editorCommands = std::make_unique<EditorCommands>(*m_titleEdit, *m_bodyEdit);

    connect(m_titleEdit, &QTextEdit::textChanged, this, &VOLRA_NOTEBOOK_MAIN_WINDOW::OnEditorChanged);
    connect(m_bodyEdit, &QTextEdit::textChanged, this, &VOLRA_NOTEBOOK_MAIN_WINDOW::OnEditorChanged);
    connect(m_indexList, &QTreeWidget::itemSelectionChanged, this, &VOLRA_NOTEBOOK_MAIN_WINDOW::OnIndexItemChanged);
    m_watcher = new NotebookWatcher(this);
    connect(m_watcher, &NotebookWatcher::ChangedOutside, this, &VOLRA_NOTEBOOK_MAIN_WINDOW::OnNotebookChangedOutside);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::NameControlsForAccessibility()
{
    m_indexList->setAccessibleName(tr("Index"));
    m_titleEdit->setAccessibleName(tr("Title"));
    m_bodyEdit->setAccessibleName(tr("Body"));
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::AddCommand(QMenu* menu, CommandId id, const QString& text,
                                            const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setObjectName(CommandObjectName(id));
    action->setData(static_cast<int>(id));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    menu->addAction(action);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::BuildMenus()
{
    using C = CommandId;
    QMenu* file = menuBar()->addMenu(tr("&FILE"));
    AddCommand(file, C::NewFile, tr("New File"));
    AddCommand(file, C::OpenFile, tr("Open File"), QKeySequence::Open);
    AddCommand(file, C::SaveAs, tr("Save As"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    AddCommand(file, C::NewArticle, tr("New Article"), QKeySequence::New);
    AddCommand(file, C::SaveArticle, tr("Save Article"), QKeySequence::Save);
    file->addSeparator();
    AddCommand(file, C::PasswordSetting, tr("Password Setting"));
    AddCommand(file, C::Print, tr("Print"), QKeySequence::Print);
    file->addSeparator();
    AddCommand(file, C::Donation, tr("Donation"));
    file->addSeparator();
    AddCommand(file, C::Exit, tr("Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    m_formatMenu =
        std::make_unique<FormatMenu>(*this, *m_editorCommands, *m_bodyEdit, [this](CommandId id) { RunCommand(id); });

    m_spelling = new NotebookSpelling(m_session, *m_bodyEdit, *this);
    m_formatMenu->Menu().addMenu(&m_spelling->Menu());

    QMenu* tools = menuBar()->addMenu(tr("&TOOLS"));
    tools->setObjectName(QStringLiteral("menuTools"));
    AddCommand(tools, C::ArticleHistory, tr("Article History"));
    AddCommand(tools, C::RenameArticle, tr("Rename Article…"), QKeySequence(Qt::Key_F2));
    tools->addSeparator();
    AddCommand(tools, C::FindNext, tr("Find Next"), QKeySequence::FindNext);
    AddCommand(tools, C::FindPrevious, tr("Find Previous"), QKeySequence::FindPrevious);
    AddCommand(tools, C::ReplaceInNotebook, tr("Replace in Notebook…"));
    tools->addSeparator();
    AddCommand(tools, C::Preferences, tr("Preferences…"));
    AddCommand(tools, C::Lock, tr("Lock"), QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(Action(C::Lock)); // Ctrl+L wherever the focus is
    AddCommand(tools, C::Export, tr("Export…"));
    AddCommand(tools, C::Import, tr("Import…"));
    AddCommand(tools, C::MergeAnotherNotebook, tr("Merge Another Notebook…"));
    tools->addSeparator();
    auto* recent = new RecentNotebooksMenu(tools);
    tools->addMenu(recent);
    connect(recent, &RecentNotebooksMenu::Chosen, this, &VOLRA_NOTEBOOK_MAIN_WINDOW::OpenRecentNotebook);

    QMenu* information = menuBar()->addMenu(tr("&INFORMATION"));
    AddCommand(information, C::About, tr("ABOUT VOLRA QUILLSAFE"));
    AddCommand(information, C::Help, tr("Help"), QKeySequence::HelpContents);

    m_contextMenus = std::make_unique<ContextMenus>(*this, [this](CommandId id) { RunCommand(id); });
    m_contextMenus->RichEditMenu().addSeparator();
    m_contextMenus->RichEditMenu().addMenu(&m_formatMenu->Menu());
    m_contextMenus->IndexMenu().addSeparator();
    m_contextMenus->IndexMenu().addAction(Action(C::RenameArticle));
    // The editors' Search also answers its shortcut anywhere in the window.
    QAction* search = Action(C::EditorSearch);
    search->setShortcut(QKeySequence::Find);
    addAction(search);

    QAction* copyAsSecret = Action(C::CopyAsSecret);
    copyAsSecret->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    addAction(copyAsSecret);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::RunCommand(CommandId id)
{
    using C = CommandId;
    switch (id) {
    case C::NewFile:
    case C::IndexNewFile: OnNewFile(); return;
    case C::OpenFile:
    case C::IndexOpenFile: OnOpenFile(); return;
    case C::SaveAs: OnSaveAs(); return;
    case C::NewArticle:
    case C::EditorNewArticle:
    case C::IndexNewArticle: OnNewArticle(); return;
    case C::SaveArticle:
    case C::EditorSaveArticle:
    case C::IndexSaveArticle: StartSaveArticle(); return;
    case C::DeleteSelectedArticle: OnDeleteSelectedArticle(); return;
    case C::PasswordSetting: OnPasswordSetting(); return;
    case C::Print: OnPrint(); return;
    case C::ArticleHistory: OnArticleHistory(); return;
    case C::Exit:
    case C::IndexExit: OnExit(); return;
    case C::About: emit AboutRequested(); return;
    case C::Donation: emit DonationRequested(); return;
    case C::Help: ManualWindow::Show(this, ManualWindow::InstalledPath(), &QDesktopServices::openUrl); return;
    case C::EditorSearch:
    case C::IndexSearch: OnSearch(); return;
    case C::Undo: m_editorCommands->Undo(); return;
    case C::Redo: m_editorCommands->Redo(); return;
    case C::Cut: m_editorCommands->Cut(); return;
    case C::Copy: m_editorCommands->Copy(); return;
    case C::Paste: m_editorCommands->Paste(); return;
    case C::Delete: m_editorCommands->Delete(); return;
    case C::CopyAll: m_editorCommands->CopyAll(); return;
    case C::SelectAll: m_editorCommands->SelectAll(); return;
    case C::SelectOneLine: m_editorCommands->SelectOneLine(); return;
    case C::ChangeTextColor: ChangeTextColor(*m_editorCommands, this); return;
    case C::ChangeTextFont: ChangeTextFont(*m_editorCommands, this); return;
    case C::Preferences: OnPreferences(); return;
    case C::Lock: m_lock->Lock(); return;
    case C::CopyAsSecret:
        m_secretClipboard->Copy(m_editorCommands->TargetEditor().textCursor().selection().toPlainText());
        return;
    case C::Export: ExchangeWindowCommands::Export(m_session, *this, this); return;
    case C::Import: ExchangeWindowCommands::Import(m_session, *this, this); return;
    case C::MergeAnotherNotebook: NotebookMergeOffer::MergeAnotherNotebook(m_session, *this, this); return;
    case C::RenameArticle: OnRenameArticle(); return;
    case C::FindNext: GoToMatch(1); return;
    case C::FindPrevious: GoToMatch(-1); return;
    case C::ReplaceInNotebook: OnReplaceInNotebook(); return;
    case C::Bold:
    case C::Italic:
    case C::Underline:
    case C::StrikeOut:
    case C::BulletedList:
    case C::NumberedList:
    case C::IncreaseIndent:
    case C::DecreaseIndent:
    case C::AlignLeft:
    case C::AlignCenter:
    case C::AlignRight:
    case C::ClearFormatting:
    case C::InsertLink:
    case C::InsertPicture:
    case C::InsertTable:
    case C::ReplaceInArticle: m_formatMenu->Run(id); return;
    }
}

QAction* VOLRA_NOTEBOOK_MAIN_WINDOW::Action(CommandId id) const { return findChild<QAction*>(CommandObjectName(id)); }

// ---------------------------------------------------------------- layout

void VOLRA_NOTEBOOK_MAIN_WINDOW::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_sizedToWorkArea) {
        m_sizedToWorkArea = true;
        SizeToWorkArea();
    }
}

// The whole window, frame included, covers the work area less 100 pixels in
// each direction, from the screen's top left corner.
void VOLRA_NOTEBOOK_MAIN_WINDOW::SizeToWorkArea()
{
    const QRect workArea = screen()->availableGeometry();
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    resize(workArea.size() - QSize(100, 100) - frameExtra);
    move(screen()->geometry().topLeft());
}

bool VOLRA_NOTEBOOK_MAIN_WINDOW::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        ArrangeControls();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched != centralWidget()
        && HandleControlKey(*static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Enter and Escape never end the program: Enter moves on from the title or
// from an index row to the body (in the body it is a line break), Escape
// drops an editor's selection.
bool VOLRA_NOTEBOOK_MAIN_WINDOW::HandleControlKey(QWidget& control, const QKeyEvent& event)
{
    const bool inIndex = &control == m_indexList;
    if (IsEnterKey(event) && (inIndex || &control == m_titleEdit)) {
        m_bodyEdit->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        if (auto* editor = qobject_cast<QTextEdit*>(&control)) {
            QTextCursor caret = editor->textCursor();
            caret.clearSelection();
            editor->setTextCursor(caret);
        }
        return true;
    }
    if (inIndex && event.key() == Qt::Key_Delete && event.modifiers() == Qt::NoModifier) {
        OnDeleteSelectedArticle();
        return true;
    }
    if (inIndex && event.matches(QKeySequence::Undo)) {
        UndoDelete();
        return true;
    }
    if (IsContextMenuKey(event)) {
        ShowContextMenuFromKeyboard(control);
        return true;
    }
    return false;
}

// The menu key and Shift+F10 open the menu of the control that has the
// focus. The menu key's own context-menu request (from the platform) is
// left unanswered, so the menu opens once.
void VOLRA_NOTEBOOK_MAIN_WINDOW::ShowContextMenuFromKeyboard(QWidget& control)
{
    const QPoint point = KeyboardMenuPoint(control);
    if (QMenu* menu = m_contextMenus->MenuAt(point, *m_titleEdit, *m_bodyEdit, *m_indexList))
        menu->popup(point);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ArrangeControls() { m_splitter->Arrange(); }

// ---------------------------------------------------------------- leaving

// Exit, Ctrl+Q and the close button all come here.
void VOLRA_NOTEBOOK_MAIN_WINDOW::closeEvent(QCloseEvent* event)
{
    m_session.FinishWrites(); // never cut a write
    event->setAccepted(m_lock->CloseNotebook() && MayLeave());
}

bool VOLRA_NOTEBOOK_MAIN_WINDOW::MayLeave()
{
    if (!m_articleChanged)
        return true;
    switch (MessageBox::AskOrCancel(this, m_saveQuestion)) {
    case MessageBox::Answer::Yes: return SaveArticle();
    case MessageBox::Answer::No:
        SetArticleChanged(false);
        m_keeper->Forget();
        return true;
    case MessageBox::Answer::Cancel: return false;
    }
    return false;
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::contextMenuEvent(QContextMenuEvent* event)
{
    m_spelling->AddMenuItems(m_contextMenus->RichEditMenu(), event->globalPos());
    m_contextMenus->Show(*event, *m_titleEdit, *m_bodyEdit, *m_indexList);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnExit() { close(); }

// ---------------------------------------------------------------- index

bool VOLRA_NOTEBOOK_MAIN_WINDOW::RunGuarded(const std::function<void()>& step)
{
    return CommandBoundary::Run(this, m_session.Path(), step);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ClearEditors()
{
    m_titleEdit->clear();
    m_bodyEdit->clear();
    m_bodyEdit->setExtraSelections({});
    m_openedTitle.clear();
    m_shownTitle.clear();
    m_shownBody.reset();
    MarkEditorsStored(true);
    ++m_fills;
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ClearArticleView()
{
    ClearEditors();
    const QSignalBlocker blocker(m_indexList);
    m_indexList->clear();
    SetArticleChanged(false);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::LoadIndex()
{
    ClearArticleView();
    m_watcher->Watch(m_session.Path());
    DamagedArticles damaged;
    FillIndex(m_session.Titles(&damaged));
    SetArticleChanged(false);
    ShowNotebookState();
    TellUnreadableTitles();
    if (!damaged.empty())
        MessageBox::Tell(this, DescribeDamagedArticles(m_session.Path(), damaged));
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ReloadIndex() { LoadIndex(); }

// Such a title is listed by its place, "(unreadable title N)", which still
// opens its article; the status bar says why, as the CLI's list does.
void VOLRA_NOTEBOOK_MAIN_WINDOW::TellUnreadableTitles()
{
    const std::vector<std::size_t> positions = m_session.Kept().UnreadableTitles(m_session.Path());
    if (positions.empty())
        return;
    const QString encoding = m_session.Encoding().Name();
    statusBar()->showMessage(positions.size() == 1
                                 ? tr("The title of article %1 is no %2 text; it is listed as (unreadable title %1).")
                                       .arg(positions.front())
                                       .arg(encoding)
                                 : tr("%1 titles are no %2 text; each is listed as (unreadable title N), N its place.")
                                       .arg(positions.size())
                                       .arg(encoding));
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::FollowWrite()
{
    m_watcher->Watch(m_session.Path()); // the file as this window wrote it
    RelistIndex();
    ShowNotebookState();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ShowNotebookState() { ShowNotebookStateInCaption(*this, m_session); }

void VOLRA_NOTEBOOK_MAIN_WINDOW::EmptyArticleView()
{
    ClearArticleView();
    for (QTextEdit* editor : {static_cast<QTextEdit*>(m_titleEdit), static_cast<QTextEdit*>(m_bodyEdit)})
        editor->document()->clearUndoRedoStacks();
    m_searchWord.clear();
    m_matchingRows.clear();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::FocusBody() { m_bodyEdit->setFocus(); }

QByteArray VOLRA_NOTEBOOK_MAIN_WINDOW::SnapshotEditors() const
{
    return EditorSnapshot::Capture({*m_titleEdit, *m_bodyEdit, *m_indexList},
                                   {m_articleChanged, m_searchWord, m_matchingRows, m_openedTitle});
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::RestoreEditors(const QByteArray& snapshot)
{
    const EditorSnapshot::ViewState state =
        EditorSnapshot::Restore({*m_titleEdit, *m_bodyEdit, *m_indexList}, snapshot);
    m_searchWord = state.searchWord;
    m_matchingRows = state.matchingRows;
    m_openedTitle = state.openedTitle;
    m_indexList->viewport()->update();
    SetArticleChanged(state.articleChanged != 0);
    MarkEditorsStored(!m_articleChanged); // undoing after the unlock never reaches the stored text
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::FillIndex(const QStringList& titles)
{
    const QSignalBlocker blocker(m_indexList);
    m_indexList->clear();
    for (const QString& title : titles)
        m_indexList->addTopLevelItem(new QTreeWidgetItem(QStringList{title}));
}

bool VOLRA_NOTEBOOK_MAIN_WINDOW::IndexHasTitle(const QString& title) const
{
    return !m_indexList->findItems(title, Qt::MatchExactly).isEmpty();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnNotebookChangedOutside()
{
    if (!m_session.IsOpen() || m_session.Writing())
        return; // a write of this window's own is looked at when it ends
    m_session.DropKept();
    RelistIndex();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::RelistIndex()
{
    QStringList titles;
    try {
        titles = m_session.Titles();
    } catch (const std::exception&) {
        return; // unreadable for now: the index stays as it was, and saving says why
    }
    const QTreeWidgetItem* row = SelectedRow();
    const QString selected = row ? row->text(0) : QString();
    FillIndex(titles);
    const QSignalBlocker blocker(m_indexList);
    for (QTreeWidgetItem* item : m_indexList->findItems(selected, Qt::MatchExactly))
        item->setSelected(!selected.isEmpty());
}

bool VOLRA_NOTEBOOK_MAIN_WINDOW::SettleOutsideChange(QString& title)
{
    const std::optional<std::string> onDisk = m_session.Body(title);
    const bool changedOutside =
        onDisk && (title == m_shownTitle && m_shownBody ? *onDisk != *m_shownBody : !IndexHasTitle(title));
    if (!changedOutside)
        return true;
    switch (MessageBox::Choose(this, tr(OutsideChangeQuestion), {tr("Keep both"), tr("Replace"), tr("Cancel")},
                               KeepBoth, CancelSave)) {
    case KeepBoth:
        title = FreeTitle(title);
        m_titleEdit->setPlainText(title);
        return true;
    case Replace: return true;
    default: return false;
    }
}

QString VOLRA_NOTEBOOK_MAIN_WINDOW::FreeTitle(const QString& title)
{
    const QStringList titles = m_session.Titles();
    int number = 2;
    while (titles.contains(title + QString(" (%1)").arg(number)))
        ++number;
    return title + QString(" (%1)").arg(number);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ShowArticleBody(const std::string& body)
{
    ArticleBodyCodec::ShowStoredBody(*m_bodyEdit->document(), body);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ShowArticle(const QString& title, const std::string& body)
{
    m_titleEdit->setPlainText(title);
    m_bodyEdit->setExtraSelections({});
    ShowArticleBody(body);
    m_openedTitle = title;
    m_shownTitle = title;
    m_shownBody = body;
    MarkEditorsStored(true);
    SetArticleChanged(false);
    ++m_fills;
}

// The stored article it was opened from counts as shown (its body as it is
// now), so that saving asks before replacing a version changed elsewhere.
void VOLRA_NOTEBOOK_MAIN_WINDOW::ShowUnsavedArticle(const UnsavedArticle& article,
                                                    const std::optional<std::string>& storedBody)
{
    ClearEditors();
    if (!article.IsNew() && storedBody) {
        m_openedTitle = article.openedTitle;
        m_shownTitle = article.openedTitle;
        m_shownBody = storedBody;
        SelectRowTitled(article.openedTitle);
    }
    m_titleEdit->setPlainText(article.title);
    ShowArticleBody(article.body);
    QTextCursor caret(m_bodyEdit->document());
    caret.setPosition(std::clamp(article.cursor, 0, m_bodyEdit->document()->characterCount() - 1));
    m_bodyEdit->setTextCursor(caret);
    MarkEditorsStored(false);
    SetArticleChanged(true);
}

// ---------------------------------------------------------------- recovery journal

std::optional<UnsavedArticle> VOLRA_NOTEBOOK_MAIN_WINDOW::UnsavedState() const
{
    if (!m_articleChanged || !m_session.IsOpen() || EditorsAtStoredText())
        return std::nullopt;
    UnsavedArticle article;
    article.notebookPath = m_session.Path();
    article.title = m_titleEdit->toPlainText();
    article.body = ArticleBodyCodec::ToStoredBody(*m_bodyEdit->document());
    article.cursor = m_bodyEdit->textCursor().position();
    article.openedTitle = m_openedTitle;
    if (!m_openedTitle.isEmpty() && m_shownBody)
        article.storedDigest = UnsavedArticle::DigestOf(*m_shownBody);
    return article;
}

bool VOLRA_NOTEBOOK_MAIN_WINDOW::EditorsAtStoredText() const
{
    return !m_titleEdit->document()->isModified() && !m_bodyEdit->document()->isModified();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::MarkEditorsStored(bool stored)
{
    m_titleEdit->document()->setModified(!stored);
    m_bodyEdit->document()->setModified(!stored);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::SetArticleChanged(bool changed)
{
    m_articleChanged = changed ? 1 : 0;
    if (isWindowModified() == changed)
        return; // every keystroke comes here
    setWindowModified(changed);
    m_titleEdit->ShowChangedMark(changed);
}

// Only an undo leaves something to redo while both editors are back at
// their stored text; filling an editor empties its undo history.
void VOLRA_NOTEBOOK_MAIN_WINDOW::OnEditorChanged()
{
    SetArticleChanged(true);
    const bool undoneToStored = EditorsAtStoredText()
        && (m_titleEdit->document()->isRedoAvailable() || m_bodyEdit->document()->isRedoAvailable());
    if (undoneToStored)
        m_keeper->Forget();
    else
        m_keeper->Changed();
}

QTreeWidgetItem* VOLRA_NOTEBOOK_MAIN_WINDOW::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_indexList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::SelectRowTitled(const QString& title)
{
    const QSignalBlocker blocker(m_indexList);
    const QList<QTreeWidgetItem*> rows =
        title.isEmpty() ? QList<QTreeWidgetItem*>() : m_indexList->findItems(title, Qt::MatchExactly);
    if (rows.isEmpty()) {
        m_indexList->clearSelection();
        return;
    }
    m_indexList->setCurrentItem(rows.first());
    m_indexList->scrollToItem(rows.first());
}

// The clicked row's article is shown, also after the save question saved
// the previous one and reloaded the index. A save that failed keeps the
// changed article on screen and its row selected.
void VOLRA_NOTEBOOK_MAIN_WINDOW::OnIndexItemChanged()
{
    const QTreeWidgetItem* row = SelectedRow();
    if (!row)
        return;
    const QString title = row->text(0);
    if (!AskToSaveChangedArticle()) {
        SelectRowTitled(m_openedTitle);
        return;
    }
    SelectRowTitled(title);
    RunGuarded([&] {
        const std::optional<std::string> body = m_session.Body(title);
        if (!body)
            return;
        ShowArticle(title, *body);
        if (!m_searchWord.isEmpty())
            HighlightSearchWord(*m_bodyEdit, SearchPattern());
        SetArticleChanged(false);
    });
}

// ---------------------------------------------------------------- article cycle

bool VOLRA_NOTEBOOK_MAIN_WINDOW::AskToSaveChangedArticle()
{
    if (!m_articleChanged)
        return true;
    const MessageBox::Answer answer = MessageBox::Ask(this, m_saveQuestion);
    if (m_lock->IsLocking())
        return false; // a lock cancelled the question: the article goes under the lock, unsaved
    if (answer == MessageBox::Answer::Yes)
        return SaveArticle();
    SetArticleChanged(false);
    m_keeper->Forget();
    return true;
}

// The save question's save: what follows it needs its outcome, so it
// waits for the write (a busy cursor, a progress dialog when it lasts).
bool VOLRA_NOTEBOOK_MAIN_WINDOW::SaveArticle()
{
    if (!StartSaveArticle())
        return false;
    m_session.FinishWrites();
    return !m_articleChanged;
}

// A save that does not happen says so and leaves the article on screen,
// still marked as changed.
bool VOLRA_NOTEBOOK_MAIN_WINDOW::StartSaveArticle()
{
    m_session.TellEndedWrites(); // the questions below compare with the notebook as last written
    const std::string body = ArticleBodyCodec::ToStoredBody(*m_bodyEdit->document());
    if (m_titleEdit->toPlainText().isEmpty())
        m_titleEdit->setPlainText(NOTEBOOK_CORE::MakeTimeStamp());
    QString title = m_titleEdit->toPlainText();

    if (!m_session.IsOpen() && !ChooseNotebookForSave()) {
        MessageBox::Tell(this, tr(NothingSavedText));
        SetArticleChanged(true);
        return false;
    }
    const std::optional<QString> storable = TitleInCodePage(this, m_session.Encoding(), title);
    if (!storable) {
        SetArticleChanged(true);
        return false;
    }
    if (*storable != title) {
        title = *storable;
        m_titleEdit->setPlainText(title);
    }
    const QString typedTitle = title;
    bool settled = false;
    if (!RunGuarded([&] { settled = !NOTEBOOK_CORE::FileExists(m_session.Path()) || SettleOutsideChange(title); })
        || !settled || !MayStoreUnderTitle(title) || (title == typedTitle && !SaveAsNewOrRename(title))) {
        SetArticleChanged(true);
        return false;
    }
    StartArticleWrite(title, body, title != typedTitle);
    return true;
}

// An article saved under the title of another stored one would replace that
// article's text: only after the user agreed. Saving the article opened from
// that very title replaces it without a question.
bool VOLRA_NOTEBOOK_MAIN_WINDOW::MayStoreUnderTitle(const QString& title)
{
    if (title == m_openedTitle)
        return true;
    bool taken = false;
    if (!RunGuarded([&] { taken = m_session.Titles().contains(title); }))
        return false;
    return !taken || MessageBox::Ask(this, ReplaceQuestion(title), MessageBox::Answer::No) == MessageBox::Answer::Yes;
}

// An article shown under one title and saved under another, free one is
// appended as a new article; the user may rename the shown one instead.
// False for Cancel, or when the rename was refused.
bool VOLRA_NOTEBOOK_MAIN_WINDOW::SaveAsNewOrRename(const QString& title)
{
    if (m_openedTitle.isEmpty() || title == m_openedTitle)
        return true;
    QStringList titles;
    if (!RunGuarded([&] { titles = m_session.Titles(); }))
        return false;
    if (!titles.contains(m_openedTitle) || titles.contains(title))
        return true;
    enum { NewArticle, Rename, Cancel };
    const QString question = tr("Save as a new article %1, or rename %2?").arg(Quoted(title), Quoted(m_openedTitle));
    switch (MessageBox::Choose(this, question, {tr("New article"), tr("Rename"), tr("Cancel")}, NewArticle, Cancel)) {
    case NewArticle: return true;
    case Rename: return RenameStoredArticle(m_openedTitle, title);
    default: return false;
    }
}

// With no notebook open the article goes into a new one, which gets its
// password first. The editors keep the article until it is saved.
bool VOLRA_NOTEBOOK_MAIN_WINDOW::ChooseNotebookForSave()
{
    if (!ChoseInDialog(&NotebookFileDialogs::ShowSaveDialog))
        return false;
    m_session.AdoptPassword(AskFirstPassword());
    return !m_lock->IsLocking(); // a password question cancelled by a lock gives no password to save under
}

QString VOLRA_NOTEBOOK_MAIN_WINDOW::AskFirstPassword()
{
    PASSWORD_SETTING_WINDOW dialog(this);
    dialog.m_notebookPath = m_session.Path();
    ModalDialog::Run(dialog);
    WarnWhenUnprotected(dialog.m_newPassword);
    return dialog.m_newPassword;
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::WarnWhenUnprotected(const QString& password)
{
    if (password.isEmpty())
        MessageBox::Tell(this, tr(UnprotectedText));
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnNewArticle()
{
    if (!AskToSaveChangedArticle())
        return;
    SetSearchWord({});
    ClearEditors();
    SetArticleChanged(false);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnDeleteSelectedArticle()
{
    if (!AskToSaveChangedArticle())
        return;
    const QTreeWidgetItem* row = SelectedRow();
    if (!row || MessageBox::Ask(this, DeleteQuestion(row->text(0)), MessageBox::Answer::No) != MessageBox::Answer::Yes)
        return;
    SetSearchWord({});
    const QString title = row->text(0);
    std::optional<std::string> body; // for the undo
    if (!RunGuarded([&] { body = m_session.Body(title); }))
        return;
    ClearEditors();
    SetArticleChanged(false);
    {
        const QSignalBlocker blocker(m_indexList);
        delete m_indexList->takeTopLevelItem(m_indexList->indexOfTopLevelItem(SelectedRow()));
        m_indexList->clearSelection(); // no row stands for the emptied editors
    }
    m_session.StartDeleteArticle(title, [this, title, body](bool deleted, std::exception_ptr failure) {
        EndDeleteArticle(title, deleted ? body : std::nullopt, failure);
    });
}

// The editors stay with whatever the user went on to.
void VOLRA_NOTEBOOK_MAIN_WINDOW::EndDeleteArticle(const QString& title, std::optional<std::string> body,
                                                  std::exception_ptr failure)
{
    FollowWrite();
    if (failure) {
        CommandBoundary::Ended(this, m_session.Path(), failure);
        return;
    }
    if (body)
        m_deleteUndo->Deleted(title, std::move(*body));
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::UndoDelete()
{
    RunGuarded([&] {
        const QString title = m_deleteUndo->Undo();
        if (title.isEmpty())
            return;
        LoadIndex();
        ShowStoredArticle(title);
    });
}

// The title the article commands (rename, history) work on: the article on
// screen, else the selected row's, once a change on screen was settled;
// empty when there is none (the user was told) or the save question was cancelled.
QString VOLRA_NOTEBOOK_MAIN_WINDOW::ChosenArticleTitle()
{
    const QTreeWidgetItem* row = SelectedRow();
    const QString title = !m_shownTitle.isEmpty() ? m_shownTitle : row ? row->text(0) : QString();
    if (!m_session.IsOpen() || title.isEmpty()) {
        MessageBox::Tell(this, tr(SelectArticleText));
        return {};
    }
    return AskToSaveChangedArticle() ? title : QString();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnReplaceInNotebook()
{
    const std::optional<NotebookReplaceCommand::Outcome> outcome = NotebookReplaceCommand::Run(m_session, *this, this);
    if (!outcome)
        return;
    statusBar()->showMessage(outcome->message);
    if (outcome->before)
        m_replaceUndo->Offer(*outcome->before);
    else
        m_replaceUndo->Withdraw();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnRenameArticle()
{
    const QString title = ChosenArticleTitle();
    if (title.isEmpty())
        return;
    const QString typed = RenameArticleDialog::Ask(title, this);
    if (typed.isEmpty() || typed == title)
        return;
    const std::optional<QString> newTitle = TitleInCodePage(this, m_session.Encoding(), typed);
    if (newTitle && RenameStoredArticle(title, *newTitle))
        RunGuarded([&] {
            LoadIndex();
            ShowStoredArticle(*newTitle);
        });
}

// One write; a title another article has is refused, as saving over it
// would ask first.
bool VOLRA_NOTEBOOK_MAIN_WINDOW::RenameStoredArticle(const QString& title, const QString& newTitle)
{
    ArticleRenameOutcome outcome = ArticleRenameOutcome::NotFound;
    if (!RunGuarded([&] { outcome = m_session.RenameArticle(title, newTitle); }))
        return false;
    switch (outcome) {
    case ArticleRenameOutcome::Renamed: return true;
    case ArticleRenameOutcome::TitleTaken:
        MessageBox::Tell(this, tr("An article titled %1 already exists. Choose another title.").arg(Quoted(newTitle)));
        return false;
    case ArticleRenameOutcome::NotFound:
        MessageBox::Tell(this, tr("No article titled %1 is in the notebook any more.").arg(Quoted(title)));
        return false;
    case ArticleRenameOutcome::TitleEmpty: return false;
    }
    return false;
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::ShowStoredArticle(const QString& title)
{
    SelectRowTitled(title);
    if (const std::optional<std::string> body = m_session.Body(title))
        ShowArticle(title, *body);
}

// ---------------------------------------------------------------- file commands

bool VOLRA_NOTEBOOK_MAIN_WINDOW::ChoseInDialog(QString (NotebookFileDialogs::*dialog)())
{
    bool chosen = false;
    RunGuarded([&] { chosen = !(m_fileDialogs.*dialog)().isEmpty(); });
    return chosen;
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnNewFile()
{
    if (AskToSaveChangedArticle() && ChoseInDialog(&NotebookFileDialogs::ShowSaveDialog))
        StartNewNotebook();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::StartNewNotebook()
{
    SetSearchWord({});
    ClearArticleView();
    m_session.AdoptPassword(AskFirstPassword());
    ShowNotebookState();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnOpenFile()
{
    if (AskToSaveChangedArticle() && ChoseInDialog(&NotebookFileDialogs::ShowOpenDialog))
        OpenChosenNotebook();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OpenNotebookFromCommandLine(const QString& path)
{
    m_fileDialogs.AdoptOpenedPath(path);
    OpenChosenNotebook();
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OpenAtStart(const QString& commandLineNotebook)
{
    if (!commandLineNotebook.isEmpty()) {
        OpenNotebookFromCommandLine(commandLineNotebook);
        return;
    }
    const QStringList recent = RecentNotebooks::List();
    if (Preferences::Flag(PreferenceList::kOpenLastNotebook) && !recent.isEmpty())
        OpenRecentNotebook(recent.first());
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OpenRecentNotebook(const QString& path)
{
    if (!AskToSaveChangedArticle())
        return;
    if (!QFileInfo(path).isFile()) {
        RecentNotebooks::Remove(path);
        MessageBox::Tell(this,
                         tr("The notebook %1 is not there any more, or is no file: "
                            "it was taken off Recent Notebooks.")
                             .arg(path));
        return;
    }
    OpenNotebookFromCommandLine(path);
}

// A rewrite in place that was cut off may have torn the notebook: that is
// said before anything else, with the offer to put the whole copy back.
void VOLRA_NOTEBOOK_MAIN_WINDOW::OfferSafetyCopy()
{
    const auto interrupted = InterruptedRewrite::Of(m_session.Core(), m_session.Path());
    if (!interrupted)
        return;
    if (!interrupted->HasSafetyCopy()) {
        MessageBox::Tell(this, interrupted->Description());
        return;
    }
    const QString question = interrupted->Description() + "\n\n"
        + tr("Put that copy back now? The version there now is kept in the history.");
    if (MessageBox::Ask(this, question) == MessageBox::Answer::Yes)
        m_session.Write([&](NOTEBOOK_CORE& core, const QString&) { interrupted->RestoreSafetyCopy(core); });
}

// The caption names no notebook once none is open.
void VOLRA_NOTEBOOK_MAIN_WINDOW::CloseNotebook()
{
    m_keeper->Forget(); // the article was saved or let go at the save question before
    m_deleteUndo->Forget();
    ClearArticleView();
    m_session.Close();
    ShowWindowCaption(*this, m_session.Core().m_productTitle);
}

// Save As copies the open notebook's file as it is; with no notebook open
// there is nothing to copy, and the new file starts like New File.
void VOLRA_NOTEBOOK_MAIN_WINDOW::OnSaveAs()
{
    if (!AskToSaveChangedArticle() || !ChoseInDialog(&NotebookFileDialogs::ShowSaveDialog))
        return;
    if (m_session.PreviousPath().isEmpty()) {
        StartNewNotebook();
        return;
    }
    RunGuarded([&] {
        CopyNotebookForSaveAs();
        SetSearchWord({});
        LoadIndex();
    });
}

// On failure the window stays on the notebook it had open.
void VOLRA_NOTEBOOK_MAIN_WINDOW::CopyNotebookForSaveAs()
{
    const QString target = m_session.Path();
    const QString source = m_session.PreviousPath();
    QFile::remove(target);
    if (QFile::copy(source, target)) {
        // The copy is the user's own to write, also of a notebook kept read-only.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        return;
    }
    m_session.ChoosePrevious();
    m_fileDialogs.UpdateWindowTitle();
    throw FileWriteError(target, "the copy of " + source.toStdString() + " failed");
}

// ---------------------------------------------------------------- tools

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnPasswordSetting()
{
    if (!m_session.IsOpen() || !AskToSaveChangedArticle())
        return;
    RunPasswordSetting(m_session, this, [this](PasswordChangeOutcome outcome) {
        if (outcome != PasswordChangeOutcome::Cancelled)
            FollowWrite();
    });
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnPrint()
{
    const QString message = PrintResultMessage(PrintBody(*m_bodyEdit->document(), this));
    if (!message.isEmpty())
        MessageBox::Tell(this, message);
}

// The earlier versions of the article on screen (or selected); Restore
// saves the chosen body as the article's body now. With no article chosen,
// the deleted articles the kept versions hold, each restored as a live article.
void VOLRA_NOTEBOOK_MAIN_WINDOW::OnArticleHistory()
{
    if (m_session.IsOpen() && m_shownTitle.isEmpty() && !SelectedRow()) {
        OnDeletedArticles();
        return;
    }
    const QString title = ChosenArticleTitle();
    if (title.isEmpty())
        return;
    std::vector<ArticleVersion> versions;
    if (!ReadHistory([&](NOTEBOOK_CORE& core, const QString& path) {
            versions = ArticleVersions(core, path, title, m_session.Password());
        }))
        return;
    if (versions.empty()) {
        MessageBox::Tell(this, tr("No earlier version of this article is kept."));
        return;
    }
    ArticleHistoryDialog dialog(title, versions, this);
    RestoreChosenArticle(dialog);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnDeletedArticles()
{
    if (!AskToSaveChangedArticle())
        return;
    std::vector<DeletedArticle> deleted;
    if (!ReadHistory([&](NOTEBOOK_CORE& core, const QString& path) {
            deleted = DeletedArticles(core, path, m_session.Password());
        }))
        return;
    if (deleted.empty()) {
        MessageBox::Tell(this, tr("No deleted article is kept. Select an article to see its history."));
        return;
    }
    ArticleHistoryDialog dialog(std::move(deleted), this);
    RestoreChosenArticle(dialog);
}

bool VOLRA_NOTEBOOK_MAIN_WINDOW::ReadHistory(const std::function<void(NOTEBOOK_CORE&, const QString&)>& read)
{
    return RunGuarded([&] {
        const LongRun run(this, tr("Reading the notebook's history…")); // every generation is read
        m_session.Read(read);
    });
}

// The restored article is shown as a changed one and saved in the
// background; once written it is shown and its row selected. A write that
// fails leaves it on screen, changed, to be saved again.
void VOLRA_NOTEBOOK_MAIN_WINDOW::RestoreChosenArticle(ArticleHistoryDialog& dialog)
{
    ModalDialog::Run(dialog);
    if (!dialog.m_restored)
        return;
    const DeletedArticle& restored = *dialog.m_restored;
    std::optional<std::string> stored;
    if (!RunGuarded([&] { stored = m_session.Body(restored.title); }))
        return;
    UnsavedArticle article;
    article.notebookPath = m_session.Path();
    article.title = restored.title;
    article.body = restored.body;
    if (stored)
        article.openedTitle = restored.title; // restoring puts it over the article's text
    ShowUnsavedArticle(article, stored);
    StartArticleWrite(restored.title, restored.body, true);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::OnPreferences()
{
    PreferencesDialog dialog(this);
    ModalDialog::Run(dialog);
    m_formatMenu->ShowBarAsPreferred();
}

// ---------------------------------------------------------------- search

void VOLRA_NOTEBOOK_MAIN_WINDOW::SetSearchWord(const QString& word)
{
    m_searchWord = word;
    if (word.isEmpty())
        statusBar()->clearMessage();
    m_indexList->viewport()->update();
}

QString VOLRA_NOTEBOOK_MAIN_WINDOW::AskSearchWord()
{
    SEARCH_WORDS_WINDOW dialog(this);
    ModalDialog::Run(dialog);
    if (!dialog.m_searchWord.isEmpty()) {
        m_searchOptions = dialog.m_searchOptions;
        SearchOptionBoxes::Remember(m_searchOptions);
    }
    return dialog.m_searchWord;
}

TextPattern VOLRA_NOTEBOOK_MAIN_WINDOW::SearchPattern() const { return TextPattern(m_searchWord, m_searchOptions); }

// With no notebook open there is nothing to search: the user is told so,
// and the editors keep what was typed. A notebook that cannot be read is
// reported once and left unlisted: listing it would fail the same way.
void VOLRA_NOTEBOOK_MAIN_WINDOW::OnSearch()
{
    if (!m_session.IsOpen()) {
        MessageBox::Tell(this, tr(NoNotebookToSearchText));
        return;
    }
    if (!AskToSaveChangedArticle())
        return;
    const QString word = AskSearchWord();
    if (word.isEmpty())
        return;
    ClearArticleView();
    SetSearchWord(word);
    m_matchingRows.clear();
    if (RunGuarded(
            [&] { m_matchingRows = FindMatchingRows(m_session.Kept(), m_session.Path(), SearchPattern(), this); })
        && RunGuarded([&] { LoadIndex(); }))
        ReportSearchResult();
}

// A search with no match says so in a box; otherwise the count stays in the
// status bar while the search is active, and the first match is scrolled into view.
void VOLRA_NOTEBOOK_MAIN_WINDOW::ReportSearchResult()
{
    const QString result = SearchResultText(m_searchWord, m_matchingRows.size());
    if (m_matchingRows.isEmpty()) {
        statusBar()->clearMessage();
        MessageBox::Tell(this, result);
        return;
    }
    statusBar()->showMessage(result);
    m_indexList->scrollToItem(m_indexList->topLevelItem(int(m_matchingRows.first())));
}

// F3 walks the marks of the article on screen, then goes on to the next
// matching article and its first mark (Shift+F3: backwards, to the last).
void VOLRA_NOTEBOOK_MAIN_WINDOW::GoToMatch(int step)
{
    if (m_searchWord.isEmpty() || SelectSearchMark(*m_bodyEdit, step))
        return;
    GoToMatchingRow(step);
    m_bodyEdit->moveCursor(step > 0 ? QTextCursor::Start : QTextCursor::End);
    SelectSearchMark(*m_bodyEdit, step);
}

void VOLRA_NOTEBOOK_MAIN_WINDOW::GoToMatchingRow(int step)
{
    if (m_searchWord.isEmpty() || m_matchingRows.isEmpty())
        return;
    QTreeWidgetItem* selected = SelectedRow();
    const long from = selected ? m_indexList->indexOfTopLevelItem(selected) : -1;
    long target = step > 0 ? m_matchingRows.first() : m_matchingRows.last();
    for (const long row : m_matchingRows) {
        if (step > 0 && row > from) {
            target = row;
            break;
        }
        if (step < 0 && row < from)
            target = row;
    }
    if (QTreeWidgetItem* item = m_indexList->topLevelItem(int(target))) {
        m_indexList->setCurrentItem(item);
        m_indexList->scrollToItem(item);
    }
}
