// Closing every document while both screen modes are on (the title bar
// hidden and the document area over the whole screen), then working on:
// the frame survives, a new document opens in it, and leaving the modes
// gives back the rectangle and the work area from before.
//
// Once, in one newly made Wine prefix, a frame test ended here with an X
// error (BadWindow on X_UnmapWindow) while both modes were on. It has not
// come back in new prefixes since: this test alone, the whole suite in
// parallel, and with the work area set through SPIF_SENDCHANGE's broadcast
// as it was then. Should it come back, TARNWICK_WINEDEBUG=+x11drv,+win shows
// which window's unmap failed (see scripts/wine-env.sh).
#include <gtest/gtest.h>

#include <windows.h>

#include "DocumentFrame.h"
#include "EncodingCodes.h"
#include "FrameTestEnvironment.h"
#include "MainFrame.h"
#include "TempFolder.h"
#include "resource.h"

namespace {

FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

RECT WindowRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

RECT WorkArea() {
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

bool operator==(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

class ScreenModesCloseTest : public RealFrameTest {
protected:
    void SetUp() override {
        ClearEditorOptions();
        RealFrameTest::SetUp();
    }
    void TearDown() override {
        if (m_frame && m_frame->IsWindow()) m_frame->LeaveScreenModes();
        RealFrameTest::TearDown();
    }
    void Command(UINT id) {
        m_frame->SendMessage(WM_COMMAND, id);
        PumpFrameMessages();
    }
    CDocumentFrame* Open(const char* name) {
        m_files.Write(name, "text\n");
        CDocumentFrame* document = m_frame->OpenDocument(m_files.File(name).c_str(), kEncodingDefault, false);
        PumpFrameMessages();
        return document;
    }

    TempFolder m_files;
    RecordedMessageBoxes m_boxes;
};

TEST_F(ScreenModesCloseTest, ClosingAllDocumentsWithBothModesOnLeavesAWorkingFrame) {
    m_frame->SetWindowPos(nullptr, 100, 80, 700, 500, SWP_NOZORDER);
    PumpFrameMessages();
    const RECT before = WindowRect(m_frame->m_hWnd);
    const RECT workArea = WorkArea();
    ASSERT_TRUE(Open("a.txt"));
    ASSERT_TRUE(Open("b.txt"));
    Command(ID_VIEW_HIDE_TITLE);
    Command(ID_VIEW_FULL_SCREEN);
    ASSERT_TRUE(m_frame->IsTitleBarHidden());
    ASSERT_TRUE(m_frame->IsDocumentFullScreen());

    Command(ID_FILE_CLOSE_ALL);
    EXPECT_EQ(nullptr, m_frame->GetActiveMdiChild());
    ASSERT_TRUE(m_frame->IsWindow());

    // And the user goes on: a new document, both modes off again.
    Command(ID_FILE_NEW);
    EXPECT_NE(nullptr, m_frame->GetActiveMdiChild());
    Command(ID_VIEW_FULL_SCREEN);
    Command(ID_VIEW_HIDE_TITLE);
    EXPECT_FALSE(m_frame->IsTitleBarHidden());
    EXPECT_FALSE(m_frame->IsDocumentFullScreen());
    EXPECT_TRUE(WindowRect(m_frame->m_hWnd) == before);
    EXPECT_TRUE(WorkArea() == workArea);
}

}  // namespace
