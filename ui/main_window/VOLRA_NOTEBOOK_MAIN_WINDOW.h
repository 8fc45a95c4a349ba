// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/NotebookSession.h"
#include "text/SearchOptions.h"
#include "ui/commands/ArticleView.h"
#include "ui/commands/NotebookFileDialogs.h"
#include "ui/main_window/CommandId.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ArticleHistoryDialog;
class BackgroundRun;
class BodyEditor;
class DeletedArticleUndo;
class ContextMenus;
class FormatMenu;
class IndexSplitter;
class EditorCommands;
class NotebookSpelling;
class NotebookWatcher;
class ReplaceUndoOffer;
class SecretClipboard;
class UnsavedTextKeeper;
class WindowLock;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class SingleLineRichEdit;
class TextPattern;

// The program's only main window: the article index on the left, the title
// and body editors on the right, the menus "FILE", "FORMAT" (FormatMenu, with
// NotebookSpelling's "Spelling"),
// "TOOLS" and "INFORMATION".
// It owns the notebook session (which notebook, which password) and is the
// article view its commands work on.
//
// The notebook file is the only store: the window keeps it loaded only while
// the file stays as it was read (core/NotebookCache), and every write reads
// it anew under its lock. A command whose notebook cannot be read,
// deciphered or written tells the user which file failed and leaves the
// window usable.
class VOLRA_NOTEBOOK_MAIN_WINDOW : public QMainWindow, public ArticleView {
    Q_OBJECT

public:
    explicit VOLRA_NOTEBOOK_MAIN_WINDOW(QWidget* parent = nullptr);
    ~VOLRA_NOTEBOOK_MAIN_WINDOW() override;

    // ---- the article view, for the commands ----
    bool AskToSaveChangedArticle() override;
    bool SaveArticle() override;
    bool ArticleChanged() const override { return m_articleChanged != 0; }
    void ReloadIndex() override;
    void FollowWrite() override;
    void ShowArticle(const QString& title, const std::string& body) override;
    void ShowUnsavedArticle(const UnsavedArticle& article, const std::optional<std::string>& storedBody) override;
    void EmptyArticleView() override;
    void FocusBody() override;
    QByteArray SnapshotEditors() const override;
    void RestoreEditors(const QByteArray& snapshot) override;
    void CloseNotebook() override;
    const QString& SaveQuestion() const override { return m_saveQuestion; }

    // The action of a command of the menu bar or of a context menu; each
    // command has exactly one, named CommandObjectName(id).
    QAction* Action(CommandId id) const;
    // Opens a notebook named on the command line as Open File opens a chosen one.
    void OpenNotebookFromCommandLine(const QString& path);
    // At start: the notebook named on the command line, else the one last
    // opened when the user prefers it ("Open the last notebook at start").
    void OpenAtStart(const QString& commandLineNotebook);
    NotebookSession& Session() { return m_session; }
    WindowLock& Lock() { return *m_lock; }
    // The question before a delete names the article; No is its default.
    static QString DeleteQuestion(const QString& title);
    // The word of the active search; empty when none is active.
    const QString& SearchWord() const { return m_searchWord; }

    // ---- test hook: the article on screen counts as unchanged (or changed) ----
    void setArticleChanged(bool changed) { SetArticleChanged(changed); }

public slots:
    void OnNewArticle();
    void OnDeleteSelectedArticle();
    void OnIndexItemChanged();
    void OnNewFile();
    void OnOpenFile();
    void OnSaveAs();
    void OnExit();
    void OnPasswordSetting();
    void OnSearch();
    void OnPrint();
    void OnArticleHistory();
    void OnRenameArticle();
    void OnReplaceInNotebook();
    void OnPreferences();

signals:
    void AboutRequested();
    void DonationRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The editors' menu over the title or body editor, the index's menu over
    // the index, none elsewhere or from the keyboard.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void AddCommand(QMenu* menu, CommandId id, const QString& text, const QKeySequence& shortcut = {});
    void NameControlsForAccessibility();
    // Every command of the menu bar and of the context menus arrives here.
    void RunCommand(CommandId id);
    void ArrangeControls();
    // Enter, Escape, Delete and the context-menu keys in the three controls;
    // true when the key was handled here.
    bool HandleControlKey(QWidget& control, const QKeyEvent& event);
    void ShowContextMenuFromKeyboard(QWidget& control);
    // The save question of leaving the program, with Cancel: true when it may end.
    bool MayLeave();
    void SizeToWorkArea();

    // Runs one step of a command through the command boundary.
    bool RunGuarded(const std::function<void()>& step);
    // Empties the window and lists the open notebook's live titles in
    // document order. Throws when it cannot be read.
    void LoadIndex();
    void TellUnreadableTitles();
    void ClearArticleView();
    void ShowArticleBody(const std::string& body);
    void ClearEditors();
    void FillIndex(const QStringList& titles);
    bool IndexHasTitle(const QString& title) const;
    // Another process changed the notebook: the index is listed anew, the
    // selection and the editors' text stay.
    void OnNotebookChangedOutside();
    // The index listed anew from the kept notebook; the selection and the editors stay.
    void RelistIndex();
    // Before a save: when the article was changed on disk since it was shown
    // (or added there), asks whether to keep both (`title` then becomes a free
    // one), replace it, or cancel; false for cancel.
    bool SettleOutsideChange(QString& title);
    QString FreeTitle(const QString& title);
    QTreeWidgetItem* SelectedRow() const;
    // Selects the first row with the title (none when there is none) without
    // showing its article.
    void SelectRowTitled(const QString& title);
    bool MayStoreUnderTitle(const QString& title);
    // ---- saving in the background (MainWindowSaving.cpp) ----
    // The Save command: asks what it must and starts the write; false when no write started.
    bool StartSaveArticle();
    // What a write of the article started from: the text written, and the view's state then.
    struct ArticleWrite {
        QString title;
        std::string body;
        QString openedTitle;                  // before the write
        std::optional<std::string> shownBody; // before the write
        quint64 fills = 0;
        bool staysShown = false; // shown and selected once written: a copy kept beside another version, a restore
    };
    void StartArticleWrite(const QString& title, const std::string& body, bool staysShown);
    void EndArticleWrite(const ArticleWrite& write, ArticleSaveOutcome outcome, std::exception_ptr failure);
    // The text of a write that failed is shown again as the changed article it is.
    void ReturnFailedArticle(const ArticleWrite& write, bool onScreen);
    bool OfferCopyWithChange(const QString& failure, const QString& title, const std::string& body);
    bool SaveAsNewOrRename(const QString& title);
    QString ChosenArticleTitle();
    // The delete's write ended: the index follows the file, and the undo is offered; a failure brings the row back.
    void EndDeleteArticle(const QString& title, std::optional<std::string> body, std::exception_ptr failure);
    // Ctrl+Z in the index right after a delete: the article is back, shown and selected.
    void UndoDelete();
    void OnDeletedArticles();
    // Reads the notebook's kept versions under a busy cursor, through the command boundary.
    bool ReadHistory(const std::function<void(NOTEBOOK_CORE&, const QString&)>& read);
    void RestoreChosenArticle(ArticleHistoryDialog& dialog);
    bool RenameStoredArticle(const QString& title, const QString& newTitle);
    // Selects the article's row and shows it. Throws when it cannot be read.
    void ShowStoredArticle(const QString& title);
    // Runs one of the file dialogs; true when it gave a notebook.
    bool ChoseInDialog(QString (NotebookFileDialogs::*dialog)());
    bool ChooseNotebookForSave();
    QString AskFirstPassword();
    // A notebook left without password is readable by anyone: say so.
    void WarnWhenUnprotected(const QString& password);
    void StartNewNotebook();
    // ---- opening in the background (MainWindowOpening.cpp) ----
    void OpenChosenNotebook();
    // Loads the chosen notebook on the session's writer; `passwordAsked`: its password was given already.
    void StartLoadingNotebook(bool passwordAsked);
    void EndLoadingNotebook(bool passwordAsked, std::exception_ptr failure);
    // The chosen notebook's password, judged by `accepts`, adopted by the session; false when none was given.
    bool AskNotebookPassword(const std::function<bool(const QString&)>& accepts);
    // The notebook could not be opened: a damaged one is offered salvage, any other failure is told; it is closed.
    void RefuseNotebook(std::exception_ptr failure);
    // The index, then what the notebook brought along (recovered text, conflict copies).
    void ShowLoadedNotebook();
    // TOOLS > Recent Notebooks: a notebook no longer there is taken off the list, with a message.
    void OpenRecentNotebook(const QString& path);
    void OfferSafetyCopy();
    void CopyNotebookForSaveAs();
    void ShowNotebookState();
    // Starts (a word) or ends (empty text) the search state; the index
    // repaints its rows in the colours that follow from it.
    void SetSearchWord(const QString& word);
    // Asks for the word and the options, and remembers the options of a search made.
    QString AskSearchWord();
    TextPattern SearchPattern() const;
    void ReportSearchResult();
    // Selects the next (step 1) or previous (step -1) matching row after the
    // selected one, round the end of the index.
    void GoToMatchingRow(int step);
    // ---- the recovery journal ----
    // The changed article for the journal; none when there is no change to keep.
    std::optional<UnsavedArticle> UnsavedState() const;
    // Whether both editors hold the text they were filled with (also after undoing every change).
    bool EditorsAtStoredText() const;
    void MarkEditorsStored(bool stored);
    // The change is kept in m_articleChanged and shown: an asterisk in the caption and the title field.
    void SetArticleChanged(bool changed);
    // An editor changed: kept in the journal, or the journal goes when the
    // change was undone back to the stored text.
    void OnEditorChanged();
    void GoToMatch(int step);

    NotebookSession m_session;
    QIcon m_hIcon;
    QTreeWidget* m_indexList;
    SingleLineRichEdit* m_titleEdit;
    BodyEditor* m_bodyEdit;
    IndexSplitter* m_splitter;     // holds the three controls
    int m_articleChanged = 0;      // 1 once an editor changed since the last load, clear or save
    QList<long> m_matchingRows;    // index rows that matched the last search
    QString m_searchWord;          // word of the last search; empty: no search active
    SearchOptions m_searchOptions; // how the last search compared
    QString m_openedTitle;         // title of the stored article on screen; empty for a new article
    const QString m_saveQuestion;
    WindowLock* m_lock; // locks the window; owned by it
    NotebookFileDialogs m_fileDialogs;
    std::unique_ptr<EditorCommands> m_editorCommands;
    std::unique_ptr<ContextMenus> m_contextMenus;
    std::unique_ptr<FormatMenu> m_formatMenu;
    std::unique_ptr<BackgroundRun> m_loading; // while a notebook loads
    SecretClipboard* m_secretClipboard;
    bool m_sizedToWorkArea = false;
    NotebookWatcher* m_watcher;
    UnsavedTextKeeper* m_keeper;      // owned by the window
    DeletedArticleUndo* m_deleteUndo; // owned by the window
    ReplaceUndoOffer* m_replaceUndo;  // owned by the status bar
    NotebookSpelling* m_spelling;     // owned by the window
    quint64 m_fills = 0;              // times the editors were filled or emptied, ever
    // The article on screen as it was read from the notebook; none for a new one.
    QString m_shownTitle;
    std::optional<std::string> m_shownBody;
};
