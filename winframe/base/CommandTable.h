#pragma once
// Commands in one table per window: each row holds a command id (or a range
// of them), the member that carries it out and the rule that says whether
// it can be carried out now. The window's message map runs the row of a
// WM_COMMAND's id (TW_COMMAND_TABLE) and answers the command query from the
// same row; a window that passes the commands it does not hold on (a frame
// to its active document, a document to its view) passes the query on the
// same way (TW_COMMAND_QUERY_HANDLER). So a menu asks the way a command
// would go, and the state it shows is the rule beside the handler; asking
// carries nothing out. The rule is the menus' and the query's: a command
// that arrives (by its shortcut, say) runs whatever the rule says.
// Control notifications and dialog buttons stay message-map entries.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <span>
#include <type_traits>

#include "MessageMap.h"

// The command query's answer: no window on the command's way holds it, or
// the first that does says whether its rule allows it now. Unhandled is 0,
// which is what a window that does not know the query answers.
enum class CommandState : LRESULT { Unhandled = 0, Disabled = 1, Enabled = 2 };

// A row's members may take the id or not. Context: what they take before
// it (a view hook is handed its view).
template <class Owner, class... Context>
struct CommandRow {
    using Run = void (Owner::*)(Context..., WORD id);
    using RunPlain = void (Owner::*)(Context...);
    // False: not the owner's to carry out now; the command goes on its way
    // as if no row held it (the query still has the row's rule).
    using TryRun = bool (Owner::*)(Context..., WORD id);
    using Rule = bool (Owner::*)(Context..., WORD id) const;
    using RulePlain = bool (Owner::*)(Context...) const;

    // run: a Run, RunPlain or TryRun; enabled: a Rule, a RulePlain or null
    // for always.
    template <class R, class E = std::nullptr_t>
        requires std::is_member_function_pointer_v<R>
    constexpr CommandRow(WORD id, R run, E enabled = nullptr) : CommandRow(id, id, run, enabled) {}
    template <class R, class E = std::nullptr_t>
        requires std::is_member_function_pointer_v<R>
    constexpr CommandRow(WORD first, WORD last, R run, E enabled = nullptr) : first(first), last(last) {
        Take(run);
        Take(enabled);
    }

    bool Holds(WORD id) const { return id >= first && id <= last; }
    bool IsEnabled(const Owner& owner, Context... context, WORD id) const {
        if (enabled) return (owner.*enabled)(context..., id);
        return !enabledPlain || (owner.*enabledPlain)(context...);
    }

    WORD first, last;  // one id: first == last
    Run run = nullptr;
    RunPlain runPlain = nullptr;
    TryRun tryRun = nullptr;
    Rule enabled = nullptr;
    RulePlain enabledPlain = nullptr;

private:
    constexpr void Take(Run member) { run = member; }
    constexpr void Take(RunPlain member) { runPlain = member; }
    constexpr void Take(TryRun member) { tryRun = member; }
    constexpr void Take(Rule member) { enabled = member; }
    constexpr void Take(RulePlain member) { enabledPlain = member; }
    constexpr void Take(std::nullptr_t) {}
};

template <class Owner, class... Context>
using CommandTable = std::span<const CommandRow<Owner, Context...>>;

// The first row that holds id; null for none.
template <class Row>
const Row* FindCommandRow(std::span<const Row> table, WORD id) {
    for (const Row& row : table)
        if (row.Holds(id)) return &row;
    return nullptr;
}

template <class Row>
bool HoldsCommand(std::span<const Row> table, WORD id) {
    return FindCommandRow(table, id) != nullptr;
}

// Carries out the row of id; false when no row holds it or its row declined.
template <class Owner, class... Context>
bool RunCommand(CommandTable<Owner, Context...> table, Owner& owner, WORD id,
                std::type_identity_t<Context>... context) {
    const CommandRow<Owner, Context...>* row = FindCommandRow(table, id);
    if (!row) return false;
    if (row->tryRun) return (owner.*row->tryRun)(context..., id);
    if (row->run)
        (owner.*row->run)(context..., id);
    else
        (owner.*row->runPlain)(context...);
    return true;
}

// What the row of id says, without carrying it out.
template <class Owner, class... Context>
CommandState CommandStateOf(CommandTable<Owner, Context...> table, const Owner& owner, WORD id,
                            std::type_identity_t<Context>... context) {
    const CommandRow<Owner, Context...>* row = FindCommandRow(table, id);
    if (!row) return CommandState::Unhandled;
    return row->IsEnabled(owner, context..., id) ? CommandState::Enabled : CommandState::Disabled;
}

// The command query, a registered message: wParam the command id, the
// answer a CommandState.
inline UINT CommandQueryMessage() {
    static const UINT message = ::RegisterWindowMessageA("TarnwickQueryCommand");
    return message;
}

// An id of 0 (the registration failed) is no query.
inline bool IsCommandQuery(UINT message) { return message != 0 && message == CommandQueryMessage(); }

// Asks a window, and those it passes commands on to, about a command.
inline CommandState QueryCommand(HWND window, WORD id) {
    return window ? static_cast<CommandState>(::SendMessageA(window, CommandQueryMessage(), id, 0))
                  : CommandState::Unhandled;
}

// Every command item of a popup menu and of its submenus enabled or grayed
// as stateOf answers for its id; an item nothing holds (Unhandled) is left
// as it is.
void EnableMenuCommands(HMENU popup, const std::function<CommandState(WORD)>& stateOf);

// In a message map: runs the table's row of a WM_COMMAND's id (any
// notification code, as the menus, accelerators and toolbars send), and
// answers the command query for an id the table holds. A command or query
// the table does not hold goes on to the entries after it.
#define TW_COMMAND_TABLE(table)                                                                    \
    if (uMsg == WM_COMMAND && RunCommand(table, *this, LOWORD(wParam))) {                          \
        lResult = 0;                                                                               \
        return true;                                                                               \
    }                                                                                              \
    if (IsCommandQuery(uMsg)) {                                                                    \
        if (const CommandState state = CommandStateOf(table, *this, LOWORD(wParam));               \
            state != CommandState::Unhandled) {                                                    \
            lResult = static_cast<LRESULT>(state);                                                 \
            return true;                                                                           \
        }                                                                                          \
    }

// The command query for a window that passes commands on by hand.
#define TW_COMMAND_QUERY_HANDLER(func) \
    if (IsCommandQuery(uMsg)) TW_TRY_HANDLER(func(uMsg, wParam, lParam, bHandled))
