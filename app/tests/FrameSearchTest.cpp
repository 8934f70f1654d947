// Find and replace through a real main frame and its documents: the Search
// commands open the dialogs over the active document, Replace All reaches
// every open document, the toolbar's search buttons follow the open dialogs,
// find next in a document reports what it cannot find, and a close asked
// for while a long search runs stops it and is carried out.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "EncodingCodes.h"
#include "FrameTestEnvironment.h"
#include "MainFrame.h"
#include "ResourceText.h"
#include "ScratchRegistry.h"
#include "Threads.h"
#include "UiSeams.h"
#include "resource.h"

namespace {

void Pump() { PumpFrameMessages(); }

FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

// The dialogs the frame owns.
std::vector<HWND> OwnedDialogs(HWND frame) {
    struct Search {
        HWND frame;
        std::vector<HWND> found;
    } search{frame, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM argument) -> BOOL {
            auto* s = reinterpret_cast<Search*>(argument);
            char name[32] = {};
            ::GetClassNameA(window, name, sizeof(name));
            if (std::string(name) == "#32770" && ::GetWindow(window, GW_OWNER) == s->frame) s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string ViewText(CDocumentFrame* document) {
    CEditorView& view = *document->GetEditor();
    const auto length = static_cast<int>(view.Send(SCI_GETLENGTH));
    return view.GetTextRange(0, length);
}

class FrameSearchTest : public ::testing::Test {
protected:
    static SearchPreferences& Search() { return FrameSettings().Values().search; }
    void SetUp() override {
        ClearEditorOptions();
        Search() = SearchPreferences{};
        Search().down = true;
        m_frame = std::make_unique<CMainFrame>(FrameSettings());
        ASSERT_TRUE(m_frame->CreateMainWindow());
        Pump();
    }
    void TearDown() override {
        if (!m_frame) return;
        m_frame->CloseAllDocuments(true);
        m_frame->DestroyWindow();
        Pump();
        m_frame.reset();
    }

    CDocumentFrame* Open(const char* name, const std::string& text) {
        m_files.Write(name, text);
        CDocumentFrame* document = m_frame->OpenDocument(m_files.File(name).c_str(), kEncodingDefault, false);
        Pump();
        return document;
    }
    // The dialog the command opened: the one not there before (the z-order
    // says nothing when another program takes the activation).
    HWND Command(UINT id) {
        const std::vector<HWND> before = OwnedDialogs(*m_frame);
        ::SendMessageA(*m_frame, WM_COMMAND, id, 0);
        Pump();
        for (HWND dialog : OwnedDialogs(*m_frame))
            if (std::find(before.begin(), before.end(), dialog) == before.end()) return dialog;
        return nullptr;
    }
    static void Click(HWND dialog, int id) {
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, id));
        Pump();
    }
    bool ButtonEnabled(UINT id) const {
        return ::SendMessageA(m_frame->Toolbar(), TB_ISBUTTONENABLED, id, 0) != 0;
    }
    std::string NotFound(const char* text) const {
        const std::string format = LoadText(IDS_STRING_NOT_FOUND);
        char message[512];
        snprintf(message, sizeof(message), format.c_str(), text);
        return message;
    }

    ScratchRegistry m_registry;  // the search histories
    RecordedMessageBoxes m_boxes;
    TempFolder m_files;
    std::unique_ptr<CMainFrame> m_frame;
};

}  // namespace

TEST_F(FrameSearchTest, FindOpensOverTheActiveDocumentAndFindsInIt) {
    CDocumentFrame* document = Open("a.txt", "alpha beta gamma beta");
    ASSERT_TRUE(document && document->GetSearch());
    document->GetEditor()->Send(SCI_SETSEL, 6, 10);
    const HWND dialog = Command(ID_SEARCH_FIND);
    ASSERT_TRUE(dialog);
    char text[64] = {};
    ::GetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, text, sizeof(text));
    EXPECT_STREQ(text, "beta") << "the selection is what to find";
    for (UINT id : {ID_SEARCH_FIND, ID_SEARCH_REPLACE, ID_SEARCH_FIND_IN_FILES}) EXPECT_FALSE(ButtonEnabled(id)) << id;

    Click(dialog, IDOK);
    EXPECT_EQ(document->GetEditor()->GetSelection(), std::make_pair(17, 21));
    EXPECT_TRUE(m_boxes.Texts().empty());
    Click(dialog, IDCANCEL);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(ButtonEnabled(ID_SEARCH_FIND));
}

TEST_F(FrameSearchTest, ReplaceAllReachesEveryOpenDocument) {
    CDocumentFrame* first = Open("a.txt", "one two one");
    CDocumentFrame* second = Open("b.txt", "one");
    ASSERT_TRUE(first && second);
    const HWND dialog = Command(ID_SEARCH_REPLACE);
    ASSERT_TRUE(dialog);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "one");
    ::SetDlgItemTextA(dialog, IDC_SEARCH_REPLACE_TEXT, "\xD2\xBB");  // 一
    ::CheckRadioButton(dialog, IDC_SEARCH_SCOPE_FILE, IDC_SEARCH_SCOPE_ALL, IDC_SEARCH_SCOPE_ALL);
    Click(dialog, IDC_SEARCH_REPLACE_ALL);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_EQ(ViewText(first), "\xD2\xBB two \xD2\xBB");
    EXPECT_EQ(ViewText(second), "\xD2\xBB");
    EXPECT_TRUE(ButtonEnabled(ID_SEARCH_REPLACE));
}

TEST_F(FrameSearchTest, TheButtonsWaitForTheLastOfSeveralDialogs) {
    ASSERT_TRUE(Open("a.txt", "text"));
    const HWND find = Command(ID_SEARCH_FIND);
    const HWND replace = Command(ID_SEARCH_REPLACE);
    ASSERT_TRUE(find && replace);
    EXPECT_NE(find, replace);
    Click(find, IDCANCEL);
    EXPECT_FALSE(ButtonEnabled(ID_SEARCH_FIND));
    Click(replace, IDCANCEL);
    EXPECT_TRUE(ButtonEnabled(ID_SEARCH_FIND));
}

TEST_F(FrameSearchTest, FindNextInADocument) {
    CDocumentFrame* document = Open("a.txt", "red green red");
    ASSERT_TRUE(document);
    // Nothing to find yet: the find dialog opens instead.
    ::SendMessageA(*m_frame, WM_COMMAND, ID_SEARCH_FIND_NEXT, 0);
    Pump();
    ASSERT_EQ(OwnedDialogs(*m_frame).size(), 1u);
    Click(OwnedDialogs(*m_frame).front(), IDCANCEL);

    Search().findText = "red";
    ::SendMessageA(*m_frame, WM_COMMAND, ID_SEARCH_FIND_NEXT, 0);
    ::SendMessageA(*m_frame, WM_COMMAND, ID_SEARCH_FIND_NEXT, 0);
    EXPECT_EQ(document->GetEditor()->GetSelection(), std::make_pair(10, 13));
    Search().findText = "blue";
    ::SendMessageA(*m_frame, WM_COMMAND, ID_SEARCH_FIND_NEXT, 0);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{NotFound("blue")});
}

namespace {

// Another thread asks for a close once a search has run a while (as the
// window manager's close button, another program or the updater does), and
// presses Esc only when the search still runs after a generous wait, so
// that the test ends either way.
class CloseDuringSearch {
public:
    struct Request {
        const char* what;
        bool toMainWindow;  // else to the document's window
        UINT message;
        WPARAM wParam;
        bool send;  // else posted
        bool endsMainWindow;
    };
    CloseDuringSearch(const Request& request, HWND target, HWND view) {
        m_thread.Start([this, request, target, view] {
            ::Sleep(700);
            if (request.send) {
                DWORD_PTR result = 0;
                ::SendMessageTimeoutA(target, request.message, request.wParam, 0, SMTO_NORMAL, 10000, &result);
            } else {
                ::PostMessageA(target, request.message, request.wParam, 0);
            }
            for (int i = 0; i < 100 && searching; ++i) ::Sleep(50);
            if (!searching) return;
            escPressed = true;
            ::PostMessageA(view, WM_KEYDOWN, VK_ESCAPE, 0);
        });
    }
    ~CloseDuringSearch() { m_thread.Join(); }
    std::atomic<bool> searching{true};
    std::atomic<bool> escPressed{false};

private:
    CThread m_thread;
};

}  // namespace

TEST_F(FrameSearchTest, ACloseAskedForDuringALongSearchStopsItAndIsCarriedOut) {
    const CloseDuringSearch::Request requests[] = {
        {"Close (102) posted to the main window", true, WM_COMMAND, ID_FILE_CLOSE, false, false},
        {"Close (102) sent to the main window", true, WM_COMMAND, ID_FILE_CLOSE, true, false},
        {"the document window's close button", false, WM_SYSCOMMAND, SC_CLOSE, false, false},
        {"WM_CLOSE sent to the document", false, WM_CLOSE, 0, true, false},
        {"Close all sent to the main window", true, WM_COMMAND, ID_FILE_CLOSE_ALL, true, false},
        {"the main window's close button", true, WM_SYSCOMMAND, SC_CLOSE, false, true},
        {"WM_CLOSE sent to the main window", true, WM_CLOSE, 0, true, true},
    };
    Search().regex = true;
    Search().down = true;
    Search().wrap = true;
    // Backtracks over the whole line for every start: it would run for hours.
    Search().findText = "a*a*b";
    for (const auto& request : requests) {
        SCOPED_TRACE(request.what);
        if (!m_frame) {
            m_frame = std::make_unique<CMainFrame>(FrameSettings());
            ASSERT_TRUE(m_frame->CreateMainWindow());
            Pump();
        }
        CDocumentFrame* document = Open("long.txt", std::string(100000, 'a'));
        ASSERT_TRUE(document);
        const HWND window = *document, frame = *m_frame;
        // Closing all asks about changed documents in a dialog of its own:
        // only a document closed alone is changed, and asked about.
        const bool asks = request.wParam != ID_FILE_CLOSE_ALL && !request.endsMainWindow;
        if (asks) document->GetEditor()->Send(SCI_APPENDTEXT, 1, (sptr_t)"c");
        m_boxes.answer = IDNO;
        m_boxes.Clear();
        {
            CloseDuringSearch close(request, request.toMainWindow ? frame : window, document->ViewWindow());
            ::SendMessageA(frame, WM_COMMAND, ID_SEARCH_FIND_NEXT, 0);
            close.searching = false;
            EXPECT_FALSE(close.escPressed) << "the close was not carried out while the search ran";
        }
        Pump();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(!::IsWindow(frame), request.endsMainWindow);
        // Asked to save as any close asks; no notice that the search
        // stopped: the close says all there is to say.
        EXPECT_EQ(m_boxes.Texts(), asks ? std::vector<std::string>{FormatText(IDS_SAVE_CHANGES, {"long.txt"})}
                                        : std::vector<std::string>{});
        if (!::IsWindow(frame)) m_frame.reset();
    }
}
