#include "FrameTestEnvironment.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include "AppPreferences.h"
#include "EncodingFileDialog.h"
#include "PreferencesCodec.h"
#include "ProgramGlobals.h"
#include "ResourceText.h"
#include "SymbolPane.h"

namespace {

// The program folder is shared by the tests of a program: a frame that
// closes writes "session.xml" there, and the next frame would restore it at
// its start (and tell which of its files are gone). Each test starts
// without one.
class SessionRemover : public ::testing::EmptyTestEventListener {
public:
    explicit SessionRemover(const TempFolder& folder) : m_path(folder.File("session.xml")) {}
    void OnTestStart(const ::testing::TestInfo&) override { ::DeleteFileA(m_path.c_str()); }

private:
    std::string m_path;
};

CAppPreferences* s_settings = nullptr;

}  // namespace

CAppPreferences& FrameSettings() { return *s_settings; }

void ClearEditorOptions() { DecodeEditorMask(0, FrameSettings().Values()); }

void FrameTestEnvironment::SetUp() {
    ::OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&controls);
    registry = std::make_unique<ScratchRegistry>();
    folder = std::make_unique<TempFolder>();
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionRemover(*folder));
    settings = std::make_unique<CAppPreferences>(ProgramFolders(folder->Path()));
    s_settings = settings.get();
    InitGlobals(settings->Folders());
    g_module.AddMessageLoop(&loop);
    // ID_FILE_OPEN would wait for the user in the open dialog.
    SetFileDialogRunner([](OPENFILENAMEA*) -> BOOL { return FALSE; });
}

void FrameTestEnvironment::TearDown() {
    SetFileDialogRunner(nullptr);
    g_module.RemoveMessageLoop();
    s_settings = nullptr;
    settings.reset();
    folder.reset();
    registry.reset();
    ::OleUninitialize();
}

bool WaitForCtags(const CMainFrame& frame) {
    const CSymbolPane* symbols = frame.GetSymbolPane();
    return PumpMessagesUntil([&] { return !symbols || !symbols->RunsCtags(); }, 15000);
}

void RealFrameTest::SetUp() {
    m_frame = std::make_unique<CMainFrame>(FrameSettings());
    ASSERT_TRUE(m_frame->CreateMainWindow());
    PumpFrameMessages();
}

void RealFrameTest::TearDown() {
    if (m_frame && m_frame->IsWindow()) {
        m_frame->CloseAllDocuments(true);
        m_frame->DestroyWindow();
    }
    PumpFrameMessages();
    m_frame.reset();
}
