// Command tables driven through real windows: the rows carry commands out
// whatever their rules say, the query answers from the same rows without
// carrying anything out, a row that declines and an id no row holds go on
// to the next window, and a menu takes its items' states from the answers.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CommandTable.h"
#include "Window.h"

namespace {

class CTableWindow : public CMsgWindow {
public:
    std::vector<std::string> ran;
    bool allowed = false;  // the rule of 200-209
    bool takes = true;     // whether 300 is this window's now
    HWND next = nullptr;   // where the commands it does not hold go

    // Id 100 has no rule; ids 200 to 209 pass the id and follow Allowed; id 300 may decline
    // through Maybe's return value.
    static CommandTable<CTableWindow> Commands() {
        static const CommandRow<CTableWindow> kCommands[] = {
            {100, &CTableWindow::Plain},
            {200, 209, &CTableWindow::WithId, &CTableWindow::Allowed},
            {300, &CTableWindow::Maybe, &CTableWindow::AllowedFor},
        };
        return kCommands;
    }

    // The table is tried first; a WM_COMMAND or query that no row takes falls through to OnPassOn,
    // which forwards it to next, so windows can form a chain.
    TW_BEGIN_MSG_MAP(CTableWindow)
        TW_COMMAND_TABLE(Commands())
        TW_MESSAGE_HANDLER(WM_COMMAND, OnPassOn)
        TW_COMMAND_QUERY_HANDLER(OnPassOn)
    TW_END_MSG_MAP()

protected:
    WindowClassInfo GetWindowClassInfo() const override { return {"TwTestCommandTable"}; }

private:
    void Plain() { ran.push_back("plain"); }
    void WithId(WORD id) { ran.push_back("id " + std::to_string(id)); }
    bool Maybe(WORD id) {
        if (takes) ran.push_back("maybe " + std::to_string(id));
        return takes;
    }
    bool Allowed() const { return allowed; }
    bool AllowedFor(WORD id) const { return id == 300; }
    LRESULT OnPassOn(UINT message, WPARAM wParam, LPARAM lParam, bool&) {
        // With no next window the message stops here with 0.
        return next ? ::SendMessageA(next, message, wParam, lParam) : 0;
    }
};

HWND Create(CMsgWindow& window) {
    RECT rc{0, 0, 100, 100};
    // Without WS_VISIBLE the window is never shown, which is enough because the tests send
    // messages to it directly.
    return window.Create(nullptr, &rc, "table", WS_OVERLAPPEDWINDOW);
}

TEST(CommandTable, RowsRunWhateverTheRuleAndTheQueryRunsNothing) {
    CTableWindow window;
    ASSERT_TRUE(Create(window));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);
    // MAKEWPARAM(205, 1) puts 205 in the low word as the id and 1 in the high word as the notify
    // code.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(205, 1), 0);
    EXPECT_EQ((std::vector<std::string>{"plain", "id 205"}), window.ran) << "205's rule says disabled";

    EXPECT_EQ(CommandState::Enabled, QueryCommand(window, 100)) << "no rule: always";
    EXPECT_EQ(CommandState::Disabled, QueryCommand(window, 205));
    window.allowed = true;
    EXPECT_EQ(CommandState::Enabled, QueryCommand(window, 209));
    EXPECT_EQ(CommandState::Enabled, QueryCommand(window, 300));
    EXPECT_EQ(CommandState::Unhandled, QueryCommand(window, 210));
    // The queries ran after both commands, so a count still at 2 shows that querying called none
    // of the row methods.
    EXPECT_EQ(2u, window.ran.size()) << "asking carried nothing out";
}

TEST(CommandTable, WhatAWindowDoesNotTakeGoesOnAndSoDoesTheQuery) {
    CTableWindow front, back;
    ASSERT_TRUE(Create(front));
    ASSERT_TRUE(Create(back));
    front.next = back;
    front.takes = false;
    // wParam 300 is id 300 with notify code 0; Maybe returns false, so the front's map goes on to
    // OnPassOn and back runs the command.
    front.SendMessage(WM_COMMAND, 300, 0);
    EXPECT_TRUE(front.ran.empty());
    EXPECT_EQ(std::vector<std::string>{"maybe 300"}, back.ran) << "declined by the front";
    EXPECT_EQ(CommandState::Unhandled, QueryCommand(front, 400)) << "asked of the back too, which holds nothing";
    back.allowed = true;
    // 201 falls in the front's own 200 to 209 row, whose rule reads front.allowed (false), so
    // back.allowed never comes into play.
    EXPECT_EQ(CommandState::Disabled, QueryCommand(front, 201)) << "the front's own row answers first";
}

TEST(CommandTable, AMenuTakesItsStatesFromTheAnswersAndLeavesWhatNothingHolds) {
    CTableWindow window;
    ASSERT_TRUE(Create(window));
    HMENU popup = ::CreatePopupMenu();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING | MF_GRAYED, 100, "plain");
    ::AppendMenuA(popup, MF_STRING, 205, "ruled");
    ::AppendMenuA(popup, MF_STRING | MF_GRAYED, 400, "nobody's");
    ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(sub, MF_STRING, 206, "ruled below");
    ::AppendMenuA(popup, MF_POPUP, (UINT_PTR)sub, "sub");
    EnableMenuCommands(popup, [&](WORD id) { return QueryCommand(window, id); });
    const auto grayed = [](HMENU menu, UINT id) { return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    // 100 has no rule and ends up enabled; 205 and 206 follow the false rule, including the
    // submenu item; 400 is held by no row and keeps its original grayed state.
    EXPECT_FALSE(grayed(popup, 100));
    EXPECT_TRUE(grayed(popup, 205));
    EXPECT_TRUE(grayed(popup, 400)) << "left as it was";
    EXPECT_TRUE(grayed(sub, 206));
    ::DestroyMenu(popup);
}

}  // namespace
