// Swap with the clipboard and the clipboard monitor, on the real clipboard.
#include <gtest/gtest.h>

#include "ClipboardText.h"
#include "Hex.h"
#include "ViewFixture.h"
#include "resource.h"

namespace {

// Another program's window: what it puts on the clipboard is not the view's.
class OtherWindow {
public:
    // A zero-sized hidden STATIC window owns what it writes to the clipboard, so the view treats
    // that text as another program's.
    OtherWindow() : m_window(::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)) {}
    ~OtherWindow() { ::DestroyWindow(m_window); }
    // Not copyable: a copy would destroy the same window twice.
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    operator HWND() const { return m_window; }

    // Opens the clipboard only for the call; a failed ASSERT here returns from this helper alone,
    // not from the test.
    void SetUtf8(const std::string& text) const {
        CClipboard clipboard(m_window);
        ASSERT_TRUE(clipboard.WriteText(SC_CP_UTF8, text));
    }
    std::string GetUtf8() const {
        CClipboard clipboard(m_window);
        std::string text;
        EXPECT_TRUE(clipboard.ReadText(SC_CP_UTF8, text));
        return text;
    }

private:
    HWND m_window;
};

const std::string kEAcute = Hex("C3 A9");

TEST(EditorViewClipboard, SwapKeepsNonAsciiTextInAUtf8Document) {
    ViewWindow w;
    OtherWindow other;
    w.Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    w.SetText("<abc" + kEAcute + ">");
    other.SetUtf8("xyz" + kEAcute + Hex("E4 B8 AD"));
    // Selects bytes 1 to 6, the three letters and the two-byte character: everything between the
    // brackets.
    w.Send(SCI_SETSEL, 1, 6);
    w.Command(ID_EDIT_SWAP_CLIPBOARD);
    // Compared as hex so a wrong byte shows in the failure output.
    EXPECT_EQ(ToHex("<xyz" + kEAcute + Hex("E4 B8 AD") + ">"), ToHex(w.Text()));
    EXPECT_EQ(ToHex("abc" + kEAcute), ToHex(other.GetUtf8()));

    // Pasting it back gives the same characters.
    w.Send(SCI_SETSEL, 1, 1);
    // The clipboard now holds what the swap took out, so pasting at 1 puts it back in front of
    // what the swap brought in.
    w.Send(SCI_PASTE);
    EXPECT_EQ(ToHex("<abc" + kEAcute + "xyz" + kEAcute + Hex("E4 B8 AD") + ">"), ToHex(w.Text()));

    // Line ends come in as the document's, as a paste makes them.
    w.SetText("<ab>");
    // The swap converts the clipboard's lone \n and \r to CRLF: "x\ny\rz" comes in as
    // "x\r\ny\r\nz".
    w.Send(SCI_SETEOLMODE, SC_EOL_CRLF);
    other.SetUtf8("x\ny\rz");
    w.Send(SCI_SETSEL, 1, 3);
    w.Command(ID_EDIT_SWAP_CLIPBOARD);
    EXPECT_EQ("<x\r\ny\r\nz>", w.Text());
    EXPECT_EQ("ab", other.GetUtf8());
}

TEST(EditorViewClipboard, SwapWithABusyClipboardChangesNothing) {
    ViewWindow w;
    OtherWindow other;
    other.SetUtf8("xyz");
    w.SetText("<abc>");
    w.Send(SCI_SETSEL, 1, 4);
    {
        // While the other window holds the clipboard open, the swap cannot open it, and it must
        // leave both the text and the clipboard untouched.
        CClipboard held(other);
        ASSERT_TRUE(held.IsOpen());
        w.Command(ID_EDIT_SWAP_CLIPBOARD);
    }
    EXPECT_EQ("<abc>", w.Text());
    EXPECT_EQ("xyz", other.GetUtf8());
}

TEST(EditorViewClipboard, MonitorInsertsOnlyTextFromElsewhere) {
    ViewWindow w;
    OtherWindow other;
    w.Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    other.SetUtf8("before");
    w.SetText("[]");
    w.Send(SCI_GOTOPOS, 1);

    w.Command(ID_TOOLS_WATCH_CLIPBOARD);
    ASSERT_TRUE(w.view->WatchesClipboard());
    // Lets the clipboard notifications arrive; the one sent on joining carries "before", which
    // must not be inserted.
    PumpMessagesFor(100);
    EXPECT_EQ("[]", w.Text()) << "joining the chain inserts nothing";

    other.SetUtf8("n" + kEAcute);
    PumpMessagesFor(200);
    EXPECT_EQ(ToHex("[n" + kEAcute + "]"), ToHex(w.Text()));
    // Three bytes inserted at 1 leave caret and anchor at 4, after them, with nothing selected.
    EXPECT_EQ(4, w.Send(SCI_GETCURRENTPOS));
    EXPECT_EQ(4, w.Send(SCI_GETANCHOR));

    w.Send(SCI_SETSEL, 0, 1);
    // Copies the view's own "["; the monitor must skip clipboard text the view itself put there.
    w.Send(SCI_COPY);
    PumpMessagesFor(200);
    EXPECT_EQ(ToHex("[n" + kEAcute + "]"), ToHex(w.Text())) << "the view's own copy comes back";

    // The same command again turns the monitor off, so the later change is ignored.
    w.Command(ID_TOOLS_WATCH_CLIPBOARD);
    EXPECT_FALSE(w.view->WatchesClipboard());
    other.SetUtf8("after");
    PumpMessagesFor(200);
    EXPECT_EQ(ToHex("[n" + kEAcute + "]"), ToHex(w.Text()));
}

}  // namespace
