// Many documents at once, ours beside the peer in one run: a start with N
// source files named on its command line, from process start until the last
// of them is the shown document, painted, and the window answers; then Close
// all, from the command until no document is left and the program is idle.
// N = 30 and 100 beside the peer with its most buffers (-buffers=100), and
// 300 ours alone; beside each size the growth from the size before it, so
// that a cost that grows faster than the count shows.
// Usage: documents_bench FOLDER [RUNS [PEER_EXE]].
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <scintilla/Scintilla.h>

#include "BenchTable.h"
#include "RemoteEditor.h"
#include "TempFolder.h"
#include "resource.h"

namespace {

// The peer's buffers at most: it opens no more files than that at once.
constexpr int kPeerMostBuffers = 100;

// A source file of its own length: the length tells which file a view holds.
std::string SourceText(int index) {
    std::string text = "// unit " + std::to_string(index) + " of the documents bench\r\n#include <cstdio>\r\n\r\n";
    for (int line = 0; line < 50 + index; ++line)
        text += "static int value" + std::to_string(100000 + line) + " = " + std::to_string(line % 10) + ";\r\n";
    return text;
}

// The id of the program's menu command that reads `text` (without its '&'
// and its shortcut), from the menus of its program file as a user reads
// them; 0 when none does.
UINT MenuCommand(HMENU menu, const std::string& text) {
    for (int i = 0, count = ::GetMenuItemCount(menu); i < count; ++i) {
        char label[256] = {};
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = label;
        item.cch = sizeof label - 1;
        if (!::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item)) continue;
        if (item.hSubMenu) {
            if (const UINT id = MenuCommand(item.hSubMenu, text)) return id;
            continue;
        }
        std::string plain;
        for (const char* c = label; *c && *c != '\t'; ++c)
            if (*c != '&') plain += *c;
        if (plain == text) return item.wID;
    }
    return 0;
}

UINT ProgramMenuCommand(const std::string& exe, const std::string& text) {
    const HMODULE module = ::LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return 0;
    struct Search {
        const std::string* text;
        UINT id;
    } search{&text, 0};
    ::EnumResourceNamesA(module, reinterpret_cast<LPCSTR>(RT_MENU), [](HMODULE m, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (HMENU menu = ::LoadMenuA(m, name)) {
            s->id = MenuCommand(menu, *s->text);
            ::DestroyMenu(menu);
        }
        return s->id == 0;
    }, reinterpret_cast<LONG_PTR>(&search));
    ::FreeLibrary(module);
    return search.id;
}

struct DocumentsFigures {
    double openMs = -1;
    double closeMs = -1;
};

// One start on the files and Close all after it.
DocumentsFigures OpenAndCloseAll(const BenchProgram& program, const std::vector<std::string>& files,
                                 LONG_PTR lastLength, UINT closeAll) {
    DocumentsFigures figures;
    std::string arguments = program.switches;
    for (const std::string& file : files) arguments += (arguments.empty() ? "\"" : " \"") + file + "\"";
    LARGE_INTEGER start, opened, closed;
    ::QueryPerformanceCounter(&start);
    RemoteEditor editor(program.frameClass, program.componentClass);
    if (!editor.Start(program.exe, program.folder, arguments)) return figures;
    // The last file named is opened last and shown: once a view holds its
    // text and the window thread answers, every file is open; once that view
    // is painted, what the opening posted is done too.
    const bool shown = editor.WaitForText(lastLength, 300000) && editor.Painted(300000);
    ::QueryPerformanceCounter(&opened);
    if (!shown) return figures;
    figures.openMs = Milliseconds(start, opened);
    // The command as its menu gives it, waited for: both close every buffer
    // or window within it. Done when the view of the last file is gone or
    // empty (the peer keeps one empty buffer) and the window answers.
    ::QueryPerformanceCounter(&opened);
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutA(editor.Frame(), WM_COMMAND, closeAll, 0, SMTO_NORMAL, 300000, &answer)) return figures;
    const DWORD closeUntil = ::GetTickCount() + 60000;
    bool empty = false;
    while (!empty && ::GetTickCount() < closeUntil) {
        empty = editor.Answers() && (!::IsWindow(editor.Component()) || editor.Length() == 0) && editor.Idle();
        if (!empty) ::Sleep(1);
    }
    ::QueryPerformanceCounter(&closed);
    if (empty) figures.closeMs = Milliseconds(opened, closed);
    return figures;
}

std::string Growth(double now, double before) {
    if (now < 0 || before <= 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "x%.2f", now / before);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: documents_bench FOLDER [RUNS [PEER_EXE]]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // The runs write their settings, session and recent list, as a user's
    // starts do: the script hands over a copy of the shipped program folder.
    const BenchProgram ours{"ours", folder + "\\Tarnwick.exe", folder, "", "CMainFrame", "languagewnd"};
    std::vector<BenchProgram> withPeer{ours};
    UINT peerCloseAll = 0;
    if (argc > 3) {
        const std::string buffers = " -buffers=" + std::to_string(kPeerMostBuffers);
        withPeer.push_back(PeerProgram("like peer", argv[3], kPeerLikeOurs + buffers));
        withPeer.push_back(PeerProgram("peer defaults", argv[3], buffers.substr(1)));
        if (!PeerHasLexers(withPeer[2])) return 1;
        peerCloseAll = ProgramMenuCommand(argv[3], "Close All");
        if (!peerCloseAll) {
            std::printf("the peer's menus have no \"Close All\": nothing is timed\n");
            return 1;
        }
        std::printf("the peer's Close All is its command %u\n", peerCloseAll);
    } else {
        std::printf("(no peer: only ours is timed)\n");
    }

    TempFolder scratch;
    std::vector<std::string> files;
    std::vector<LONG_PTR> lengths;
    for (int i = 0; i < 300; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "unit%03d.cpp", i);
        const std::string text = SourceText(i);
        scratch.Write(name, text);
        files.push_back(scratch.File(name));
        lengths.push_back(static_cast<LONG_PTR>(text.size()));
    }

    const auto column = [](const std::vector<double>& values, size_t i) { return i < values.size() ? values[i] : -1; };
    std::vector<double> openBefore, closeBefore;
    int sizeBefore = 0;
    for (const int count : {30, 100, 300}) {
        const bool peer = count <= kPeerMostBuffers && withPeer.size() > 1;
        const std::vector<BenchProgram> programs = peer ? withPeer : std::vector<BenchProgram>{ours};
        const std::vector<std::string> named(files.begin(), files.begin() + count);
        std::vector<std::vector<double>> closes(programs.size());
        const std::vector<double> opens = InterleavedMedians(runs, programs, [&](const BenchProgram& program) {
            const size_t which = static_cast<size_t>(&program - programs.data());
            const DocumentsFigures figures =
                OpenAndCloseAll(program, named, lengths[count - 1], which == 0 ? ID_FILE_CLOSE_ALL : peerCloseAll);
            if (figures.openMs >= 0 && figures.closeMs >= 0) closes[which].push_back(figures.closeMs);
            return figures.closeMs >= 0 ? figures.openMs : -1;
        });
        std::vector<double> close;
        for (const std::vector<double>& values : closes) close.push_back(values.empty() ? -1 : Median(values));
        const std::string files = std::to_string(count) + " files";
        PrintRow("open " + files + " named on one command line", "ms", opens[0], column(opens, 1), column(opens, 2),
                 peer ? 1.0 : -1);
        if (sizeBefore)
            std::printf("  growth from %d to %d files (x%.2f): ours %s, like peer %s\n", sizeBefore, count,
                        static_cast<double>(count) / sizeBefore, Growth(opens[0], column(openBefore, 0)).c_str(),
                        peer ? Growth(column(opens, 1), column(openBefore, 1)).c_str() : "-");
        PrintRow("Close all of " + files, "ms", close[0], column(close, 1), column(close, 2), peer ? 1.0 : -1);
        if (sizeBefore)
            std::printf("  growth from %d to %d files (x%.2f): ours %s, like peer %s\n", sizeBefore, count,
                        static_cast<double>(count) / sizeBefore, Growth(close[0], column(closeBefore, 0)).c_str(),
                        peer ? Growth(column(close, 1), column(closeBefore, 1)).c_str() : "-");
        openBefore = opens;
        closeBefore = close;
        sizeBefore = count;
    }
    return 0;
}
