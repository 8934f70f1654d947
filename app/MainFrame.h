#pragma once
// The editor's top-level window: an MDI frame with the menu bar, the
// toolbar in a rebar and the status bar. It receives every command, handles
// the application-wide ones and sends the rest to the active document.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <dovari.h>

#include "AppMessages.h"
#include "CommandTable.h"
#include "DockSiteFrame.h"
#include "DocumentIndex.h"
#include "FrameDocument.h"
#include "KeptSessionEntries.h"
#include "OpenFailures.h"
#include "MessageLoop.h"
#include "ProgramLanguageSource.h"
#include "RecentFiles.h"
#include "SchemeFont.h"
#include "SessionFile.h"
#include "SearchHost.h"
#include "TabbedMdiClient.h"
#include "TabbedMdiCommandBar.h"
#include "ToolbarBuilder.h"
#include "UpdateUI.h"
#include "Window.h"
#include "ToolEntry.h"
#include "UniquePackBuf.h"
#include "resource.h"

// The parts the frame owns are only declared here: its constructor and
// destructor, in MainFrame.cpp, see them whole.
class CAppPreferences;
class CConsolePane;
class CDocumentFrame;
class CDockPaneBase;
class CFindInFilesParts;
class CFindInFilesRunner;
class CFindResultsPane;
class CExplorerParts;
class CExplorerPane;
class CSymbolParts;
enum class DocumentEvent;
class CSymbolPane;
class CMainFrameDocumentOwner;
class CRunningTool;
class CMainFrameLayout;
class CTemplatePane;
class CTemplateParts;

class CMainFrame : public CDockSiteFrame, public IMessageLoopFilter, public IIdleHandler, public ISearchHost {
public:
    // The settings outlive the frame.
    explicit CMainFrame(CAppPreferences& settings);
    ~CMainFrame() override;

    CAppPreferences& Settings() const { return m_settings; }
    // What the editor views style from.
    const ILanguageSource& LanguageSource() const { return m_languageSource; }

    // No parent, default position and size, title string 1 and menu 1.
    bool CreateMainWindow();
    // Opens a file in a document window, or activates the one that shows it
    // already; null when it cannot.
    CDocumentFrame* OpenDocument(const char* path, EncodingCode openType, bool addToRecent);
    // Names chosen to open that the code page cannot spell, told in one message.
    void TellUnspelled(const std::vector<std::wstring>& names);
    // The open document of the file a path names, by any of its names (the
    // file's identity, IsSameFile), other than except; null for none.
    CDocumentFrame* FindDocumentFrame(const char* path, const CDocumentFrame* except = nullptr) const;
    // The same for names of path read already.
    CDocumentFrame* FindDocumentFrame(const char* path, FileNames names, const CDocumentFrame* except = nullptr) const;
    // Null path: an untitled document.
    CDocumentFrame* CreateDocumentFrame(const char* path, bool binary);
    // The start's own names (StartFiles), each failure told in one message.
    void OpenStartFiles();
    // Session entries that could not be opened and that the user kept: they
    // are written with the open documents until the documents are closed.
    std::vector<SessionEntry> KeptSessionEntries() const { return m_keptSessionEntries.Entries(); }
    // The recent-file list, in the registry under recentRoot (HKEY_CURRENT_USER).
    void AddToRecent(const char* path);
    void ReadRecentFiles();
    void WriteRecentFiles();
    // Writes "MRUSize" too; the write's result.
    Status SetRecentFileCount(int count);
    void OpenRecentFile(UINT id);
    const CRecentFiles& RecentFiles() const { return m_recentFiles; }
    void SetRecentFilesRoot(HKEY root) { m_recentRoot = root; }
    HWND MdiClientWindow() const { return m_mdiClient; }
    CMdiTabOwner& TabOwner() { return m_tabbedClient.TabOwner(); }
    const CMdiTabOwner& TabOwner() const { return m_tabbedClient.TabOwner(); }
    // The bars' child ids: the toolbar and the rebar share one (their parents differ).
    static constexpr int kBarsId = 0xE800;
    static constexpr int kStatusBarId = 0xE801;
    HWND StatusBar() const { return m_statusBar; }
    HWND Rebar() const { return m_rebar; }
    HWND Toolbar() const { return m_toolbar; }
    // The menu bar's menu: the command bar shows it, the frame has none of its own.
    HMENU Menu() const { return m_menu; }
    CTabbedMdiCommandBar& CommandBar() { return m_commandBar; }
    // Rebar band 0 (the command bar) and band 1 (the toolbar).
    bool IsMenuBarVisible() const;
    bool IsToolbarVisible() const;
    PackBuf* ToolBuffer() const { return m_packBuf.get(); }
    // True when any open document has unsaved changes.
    bool HasModifiedDocument() const;

    // The active MDI child, or null.
    HWND GetActiveMdiChild() const;
    // The document windows in tab order.
    std::vector<HWND> DocumentWindows() const;
    // Calls each document in tab order until a call returns false.
    void ForEachDocument(const std::function<bool(IFrameDocument&)>& call) const;
    // Makes the pane of show command id (ID_PANE_EXPLORER to ID_PANE_FIND_RESULTS2) visible.
    void ShowPane(UINT id);
    // Find-results pane 2 when second is set, else pane 1; null before they exist.
    CFindResultsPane* GetFindResultsPane(bool second) const;
    CFindInFilesRunner* FindInFilesRunner() const;
    // Null before it exists (MainFrameSymbols.cpp, MainFrameExplorer.cpp).
    CSymbolPane* GetSymbolPane() const;
    CExplorerPane* GetExplorerPane() const;
    // The explorer pane shows the file's folder with the file selected.
    void LocateFile(const char* path);
    // A document frame's load, save, activation or end, for the panes.
    void DocumentChanged(CDocumentFrame& document, DocumentEvent event);
    // The document's file is read again for finding it by name.
    void DocumentFileChanged(CDocumentFrame& document);
    // The pane colours of the settings, after the colours page changed them
    // (and the settings' brushes with them).
    void RecolourPanes();
    // True until the start-up session has been restored.
    bool IsStarting() const { return m_starting; }
    // A message shown once the start-up session is restored (the settings
    // files found damaged at start); "" for none.
    void SetStartNotice(std::string text) { m_startNotice = std::move(text); }
    // Null before it exists, or without settings.
    CTemplatePane* GetTemplatePane() const;
    // The command pane (ID_PANE_CONSOLE); null before it exists.
    CConsolePane* ConsolePane() const;
    // The user tools (MainFrameTools.cpp): the Tools menu's items 600 and
    // on from the "TOOL" section, with their shortcuts added to the entries
    // given (at most 80); the number of shortcuts added.
    int BuildToolsMenu(std::vector<ACCEL>* accelerators);
    // The items again, then the keyboard map with their shortcuts.
    void RebuildToolsMenu();
    void RunTool(UINT id);
    // A tool run as a process that the editor still waits for: its
    // process's id, or 0 for none.
    DWORD WaitedToolProcessId() const;
    void EnableSearchButtons(bool enable) override;
    // The find and replace dialogs' view of the documents.
    CViewSearch* ActiveSearch() override;
    void ForEachSearch(const std::function<bool(CViewSearch&)>& call) override;
    bool CloseFindDialogsAfterFind() const override;
    // Part 4 of the status bar; null or "" for none.
    void SetStatusMessage(const char* text);
    // Parts 0-3 from the active document; all parts empty without one.
    void UpdateStatusBar();
    // Asks every document to close (WM_DOC_CLOSE first when markClosing).
    void CloseAllDocuments(bool markClosing);
    // Collects the modified documents and saves them, asking first when ask
    // is set; false when closing must stop (cancelled, or a save failed).
    bool SaveAllDocuments(bool ask);
    // The open documents, in tab order, into a session file; fails when not written.
    Status SaveSession(const std::string& path);
    // Opens the documents of a session file and brings its active one to the top.
    void LoadSession(const std::string& path);
    // Saves what the user chooses, writes "session.xml" and closes every
    // document; false when the user cancelled.
    bool SaveDefaultSession();
    std::string DefaultSessionPath() const;
    // Escape in a document: leaves a screen mode when one is on; true when it did.
    bool HandleEscape();
    // Starts the updater when forced, on the first check ever, or once
    // "UpdateInterval" days have passed since "LastUpdate", and then writes
    // today into "LastUpdate" (MainFrameUpdate.cpp).
    void CheckForUpdate(bool force, bool silent);
    // Window layouts (MainFrameLayout.cpp): "default.ui" restored (or made)
    // at start and written at close; the "\ui" folder's files in the Window
    // menu's layouts submenu.
    void RestoreLayout();
    void SaveLayout();
    void RestoreLayoutFile(const std::string& path);
    void BuildLayoutMenu();
    std::string DefaultLayoutPath() const;
    const CMainFrameLayout* Layout() const { return m_layout.get(); }
    // Screen modes (MainFrameScreenModes.cpp): the hidden title bar (command
    // ID_VIEW_HIDE_TITLE) and the document area over the whole screen
    // (ID_VIEW_FULL_SCREEN); both left before the layout is saved.
    void ToggleFullScreen();
    void ToggleDocumentFullScreen();
    void LeaveScreenModes();
    bool IsTitleBarHidden() const { return m_hideTitleBar; }
    bool IsDocumentFullScreen() const;
    // Font schemes (MainFrameFontSchemes.cpp): the scheme's font for the
    // hex views; every open document restyled from the chosen scheme.
    void LoadStyleFont(int index);
    void RestyleDocuments();
    // The scheme of index (1 to CFontSchemes::kCount) used, kept as the
    // chosen one in the ini (the write's result), and every document restyled.
    Status ChooseFontScheme(int index);
    const SchemeFont& StyleFont() const { return m_schemeFont; }
    int FontScheme() const { return m_fontScheme; }

    // The keyboard map (MainFrameKeymap.cpp): the accelerator table from
    // "keymap.key", or from the built-in shortcuts when the file is missing
    // or not valid, followed by the user tools' accelerators (at most 80),
    // and the menus' shortcut texts from it. Called at creation and after
    // every write of the key file.
    void LoadKeymap(const std::vector<ACCEL>& toolAccelerators = {});
    // Each entry's shortcut after a tab in its command's item; a command
    // with several entries shows the last one, one without an item is skipped.
    static void UpdateMenuShortcuts(HMENU menu, const ACCEL* entries, size_t count);
    std::string KeymapPath() const;
    HACCEL Accelerators() const { return m_accelerators; }
    const std::vector<ACCEL>& KeymapEntries() const { return m_keymapEntries; }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnIdle() override;

    TW_BEGIN_MSG_MAP(CMainFrame)
        TW_MESSAGE_HANDLER(WM_COMMAND, OnCommandAmidBatch)
        TW_MESSAGE_HANDLER(WM_CREATE, OnCreate)
        TW_MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        TW_MESSAGE_HANDLER(WM_CLOSE, OnClose)
        TW_MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
        TW_MESSAGE_HANDLER(WM_MENUSELECT, OnMenuSelect)
        TW_MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnClientDoubleClick)
        TW_REGISTERED_MESSAGE_HANDLER(m_instanceMessage, OnInstanceMessage)
        TW_REGISTERED_MESSAGE_HANDLER(m_saveFlushMessage, OnSaveFlushMessage)
        TW_MESSAGE_HANDLER(WM_SYSCOLORCHANGE, OnSendToDescendants)
        TW_MESSAGE_HANDLER(WM_SETTINGCHANGE, OnSendToDescendants)
        TW_MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        TW_MESSAGE_HANDLER(WM_CONTEXTMENU, OnToolbarContextMenu)
        // The frame's own commands; a command none of them takes goes to
        // the active document (OnForwardCommand), and so does the query.
        TW_COMMAND_TABLE(Commands())
        TW_MESSAGE_HANDLER(WM_DROPFILES, OnDropFiles)
        TW_MESSAGE_HANDLER(kToolEndedMessage, OnToolEnded)
        TW_MESSAGE_HANDLER(WM_COMMAND, OnForwardCommand)
        TW_COMMAND_QUERY_HANDLER(OnForwardCommand)
        TW_MESSAGE_HANDLER(WM_RESTORESESSION, OnRestoreSession)
        TW_MESSAGE_HANDLER(WM_OPENHANDEDOVER, OnOpenHandedOver)
        TW_MESSAGE_HANDLER(WM_SIZE, OnSize)
        TW_NOTIFY_CODE_HANDLER(RBN_HEIGHTCHANGE, OnRebarHeightChange)
        TW_NOTIFY_CODE_HANDLER(TBN_DROPDOWN, OnToolbarDropDown)
        TW_MESSAGE_HANDLER(WM_ENDSESSION, OnEndSession)
        TW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        TW_MESSAGE_HANDLER(WM_CLIPBOARDUPDATE, OnClipboardUpdate)
        TW_CHAIN_MSG_MAP_MEMBER(m_updateUI)
        TW_CHAIN_MSG_MAP(CDockSiteFrame)
    TW_END_MSG_MAP()

protected:
    WindowClassInfo GetWindowClassInfo() const override;
    // The client less the rebar and the status bar.
    RECT DockingRect() override;

private:
    // The frame's command table (MainFrameCommands.cpp) and the rules of its
    // rows: whether a document, or an editor document, is active and what
    // it holds.
    static CommandTable<CMainFrame> Commands();
    bool HasActiveDocument() const;
    bool HasActiveEditor() const;
    bool ActiveEditorHasSelection() const;
    bool CanPaste() const;
    // Not untitled: Hex shows the document's file.
    bool HasActiveFile() const;
    bool HasRecentFile(WORD id) const;
    // A parsed tool that applies to the active document (MainFrameTools.cpp).
    bool CanRunTool(WORD id) const;
    // The menus' state of a command: as the query answers it, and disabled
    // for a document's command while no window of its kind is there.
    CommandState MenuCommandState(WORD id) const;

    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    // A command another thread or program sends while a batch answers:
    // carried out once the batch has ended (DeferAmidBatch).
    LRESULT OnCommandAmidBatch(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnActivate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnClose(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnInitMenuPopup(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnMenuSelect(UINT, WPARAM, LPARAM, bool&) { return 0; }
    LRESULT OnClientDoubleClick(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnInstanceMessage(UINT, WPARAM, LPARAM, bool&);
    // kLastSaveFlushMessageName: the last save's flush time, in microseconds.
    LRESULT OnSaveFlushMessage(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSendToDescendants(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnToolbarContextMenu(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRestoreSession(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnOpenHandedOver(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRebarHeightChange(int, NMHDR*, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnClipboardUpdate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnEndSession(UINT, WPARAM, LPARAM, bool&);
    void OnLayoutFile(WORD id);
    void OnLayoutFromMenu(WORD id);
    void OnScreenMode(WORD id);
    LRESULT OnToolbarDropDown(int, NMHDR*, bool&);
    void OnFontScheme(WORD id);

    void OnFindReplace(WORD id);
    void OnFindInFiles(WORD id);
    // Exports, copy as RTF and the file statistics of the active editor
    // document (MainFrameExport.cpp); false, passing the command on to the
    // active document, when that is no editor document.
    bool OnExport(WORD id);
    bool OnCopyAsRtf(WORD id);
    bool OnFileStatistics(WORD id);
    void OnCloseOthers(WORD id);
    void OnCloseAll(WORD id);
    void OnOpenSessionFile(WORD id);
    void OnSaveSessionAs(WORD id);
    void OnExit(WORD id);
    void OnClipboardCommand(WORD id);
    void OnToggleBar(WORD id);
    void OnToggleStatusBar(WORD id);
    void OnContextHelp(WORD id);
    void OnNextPreviousTab(WORD id);
    void OnTogglePane(WORD id);
    void OnTopmost(WORD id);
    void OnArrangeWindows(WORD id);
    // The Help menu's links, the update check and the about box (MainFrameUpdate.cpp).
    void OnOpenWebLink(WORD id);
    void OnCheckForUpdate(WORD id);
    void OnAbout(WORD id);
    // Starts the updater from the program folder, silently (" /S") when the
    // low word of id is 0; not waited for.
    void LaunchUpdater(UINT id);
    void OnWindowListItem(WORD id);
    // The Language menu (MainFrameLanguage.cpp).
    void FillLanguageMenu();
    void OnLanguage(WORD id);
    void OnLanguageHex(WORD id);
    // The options dialog on the page of the command (MainFrameOptions.cpp).
    void OnOptions(WORD id);
    void OnFileNew(WORD id);
    void OnFileOpen(WORD id);
    void OnSaveAll(WORD id);
    void OnRecentFile(WORD id);
    LRESULT OnDropFiles(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnForwardCommand(UINT, WPARAM, LPARAM, bool&);

    bool CreateBars();
    // Between two opens of a batch: what other threads and programs have
    // sent to the window is answered (AnswerSentMessages)...
    void AnswerSentMessages();
    // ...except what would close, open or load documents: true (the message
    // posted again, to be carried out once the batch has ended) while it does.
    bool DeferAmidBatch(UINT message, WPARAM wParam, LPARAM lParam);
    void UpdateLayout();
    void BringToFront();
    bool IsStatusBarVisible() const;
    void ShowStatusBar(bool show);
    void RebuildWindowList(HMENU windowMenu);
    void ActivateDocument(HWND document);
    void AddTabImages();
    // The document windows, topmost first.
    std::vector<HWND> DocumentWindowsInZOrder() const;
    static FrameDocumentState DescribeOrEmpty(IFrameDocument* document);
    HMENU RecentFilesMenu() const;
    void AttachRecentFiles();
    void CreateFindResultsPanes();
    void CreateSymbolPane();
    void CreateExplorerPane();
    // The template and explorer panes share the symbol pane's tab docking box.
    void GroupLeftPanes();
    // The active document's symbols, once the start-up session is restored.
    void ShowActiveSymbols();
    void CreateTemplatePane();
    void CreateConsolePane();
    // A keystroke for the command pane's view.
    bool IsConsoleKey(const MSG& msg) const;
    void OnTool(WORD id);
    void RunToolCommand(const std::string& text, const ToolEntry& tool, CDocumentFrame* document);
    // Starts the tool's process and waits for it from now on; false with
    // the system's error when it cannot start.
    bool StartWaitedTool(const ToolEntry& tool, const std::string& command, CDocumentFrame* document, int attempt,
                         DWORD* error);
    // The waited-for tool's process has ended; wParam: its serial.
    LRESULT OnToolEnded(UINT, WPARAM, LPARAM, bool&);
    // Asks what to do with the tool still waited for: end it, stop waiting
    // for it, or (when cancel is offered) go on waiting. True unless the
    // user goes on waiting.
    bool AskAboutWaitedTool(bool offerCancel);
    // The tool is no longer waited for; its status text goes.
    void StopWaitingForTool();
    // The tool's document is checked against its file, as its flags say.
    void CheckToolDocument(const CRunningTool& tool);
    bool IsWaitedToolDocument(HWND document) const;
    // Stops every running search and waits for it; before the panes go.
    void StopFindInFiles();
    // The pane of a show command, when it exists.
    CDockPaneBase* PaneOfCommand(UINT id) const;
    bool IsPaneShown(UINT id) const;
    void UpdatePaneChecks();
    void RebuildRecentMenu();

    CAppPreferences& m_settings;
    CProgramLanguageSource m_languageSource;
    CUpdateUI m_updateUI;
    CTabbedMdiCommandBar m_commandBar;
    CTabbedMdiClient m_tabbedClient;
    HMENU m_menu = nullptr;                 // ours: taken from the window at creation
    HMENU m_menuPopups[MENU_POS_WINDOW + 1] = {};
    int m_windowMenuOwnItems = 0;
    HWND m_rebar = nullptr;
    HWND m_toolbar = nullptr;
    HWND m_statusBar = nullptr;
    HWND m_mdiClient = nullptr;
    UniqueImageList m_toolbarImages;
    UniqueImageList m_toolbarDisabledImages;
    UINT m_instanceMessage = 0;
    UINT m_saveFlushMessage = 0;
    HACCEL m_accelerators = nullptr;
    std::vector<ACCEL> m_keymapEntries;  // what m_accelerators was made from
    bool m_hideTitleBar = false;
    // Whether the clipboard holds text, for the Paste button: read again
    // when the clipboard tells its listeners of a change, not on every idle
    // pass (under Wine each look is a request to the server). Without the
    // listener it is read on every idle pass.
    bool m_clipboardListened = false;
    bool m_clipboardHasText = false;
    // Set when the updater asked the editor to close: the save-modified
    // dialog then offers no Cancel, nor does the waited tool's question.
    bool m_closingForUpdate = false;
    void ReportOpenFailure(const char* path, const std::string& reason);
    bool m_starting = true;
    std::string m_startNotice;
    // While a batch of names opens (the start's, a hand-over's, a
    // session's): their failures, for one message.
    std::vector<OpenFailure>* m_openFailures = nullptr;
    // Names a later start handed over, copied out of the shared block and
    // not opened yet; set while they open, so that a box does not nest.
    std::vector<std::string> m_handedOver;
    bool m_openingHandedOver = false;
    CKeptSessionEntries m_keptSessionEntries;
    // The open documents by their files' names (FindDocumentFrame).
    CDocumentIndex m_documentIndex;
    // Gathers into `failures` what the opens made while it lives fail on.
    class FailureBatch {
    public:
        FailureBatch(CMainFrame& frame, std::vector<OpenFailure>& failures)
            : m_frame(frame), m_outer(frame.m_openFailures) {
            frame.m_openFailures = &failures;
        }
        ~FailureBatch() { m_frame.m_openFailures = m_outer; }
        FailureBatch(const FailureBatch&) = delete;
        FailureBatch& operator=(const FailureBatch&) = delete;

    private:
        CMainFrame& m_frame;
        std::vector<OpenFailure>* m_outer;
    };
    // Opens or closes many documents at once (the start's names, a session,
    // a hand-over, the open dialog's choice, Close all) while it lives: the
    // tab strip is laid out, and the recent-file list shown and written,
    // once at its end rather than once for each document.
    class DocumentBatch {
    public:
        // holdDrawing: the MDI client draws nothing until the end either;
        // for several documents that ask no question on the way.
        DocumentBatch(CMainFrame& frame, bool holdDrawing);
        ~DocumentBatch();
        DocumentBatch(const DocumentBatch&) = delete;
        DocumentBatch& operator=(const DocumentBatch&) = delete;

    private:
        CMainFrame& m_frame;
    };
    int m_documentBatches = 0;
    bool m_answeringAmidBatch = false;  // AnswerSentMessages runs
    DWORD m_lastAnswered = 0;           // when it last ran (GetTickCount)
    bool m_batchHoldsDrawing = false;  // the MDI client draws nothing until the batch ends
    bool m_recentChanged = false;  // in a batch: the list changed since it was written
    bool m_statusBarStale = false;  // in a batch: the status bar was not refilled
    UniquePackBuf m_packBuf;
    std::unique_ptr<CMainFrameDocumentOwner> m_documentOwner;
    std::unique_ptr<CMainFrameLayout> m_layout;
    SchemeFont m_schemeFont;
    int m_fontScheme = 1;  // "FONT"/"CurSel"
    CRecentFiles m_recentFiles;
    CSearchButtonsGate m_searchGate;  // the open find, replace and find-in-files dialogs
    // Explorer, template, symbol, command, find results 1 and 2 (ID_PANE_EXPLORER to ID_PANE_FIND_RESULTS2).
    CDockPaneBase* m_paneOfCommand[6] = {};
    std::unique_ptr<CFindInFilesParts> m_findInFiles;
    std::unique_ptr<CSymbolParts> m_symbols;
    std::unique_ptr<CExplorerParts> m_explorer;
    std::unique_ptr<CTemplateParts> m_templates;
    std::unique_ptr<CConsolePane> m_consolePane;
    std::vector<ToolLine> m_tools;  // the Tools menu's items ID_TOOL_FIRST and on, as built
    // A private message: the tool waited for has ended.
    static constexpr UINT kToolEndedMessage = WM_APP + 20;
    std::unique_ptr<CRunningTool> m_waitedTool;
    unsigned m_toolSerial = 0;
    std::string m_toolStatus;  // the status text while the tool runs
    HKEY m_recentRoot = HKEY_CURRENT_USER;
    HMENU m_recentMenu = nullptr;
    std::string m_recentEmptyText = "(empty)";
};
