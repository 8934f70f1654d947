/*
 * Holds the parts that every process bench shares. It builds the peer's program entries and checks
 * that the peer styles C++ before anything is timed. It runs the programs interleaved and reduces
 * each program's figures to a median. It prints the tab-separated rows. A negative figure means no
 * measurement was taken, and it prints as "-".
 */
#include "BenchTable.h"

#include <cstdio>

#include <lexilla/SciLexer.h>
#include <scintilla/Scintilla.h>

#include "RemoteEditor.h"
#include "TempFolder.h"

namespace {

// These are the window class names that RemoteEditor looks for in the peer's frame and in its
// editing component.
const char kPeerFrameClass[] = "SciTEWindow";
const char kPeerComponentClass[] = "Scintilla";

std::string Figure(double value) {
    if (value < 0) return "-";
    char text[32];
    // Values of 100 and above are printed without decimals, smaller ones with one decimal: 123.4
    // gives "123" and 12.34 gives "12.3".
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : "%.1f", value);
    return text;
}

}  // namespace

const char kPeerLikeOurs[] = "-technology=0 -statusbar.visible=1 -toolbar.visible=1";

BenchProgram PeerProgram(const std::string& label, const std::string& exe, const std::string& switches) {
    // The folder is the exe's path up to its last backslash, so "C:\p\x.exe" gives "C:\p". With no
    // backslash, the whole exe string is used.
    return {label, exe, exe.substr(0, exe.find_last_of('\\')), switches, kPeerFrameClass, kPeerComponentClass};
}

bool PeerHasLexers(const BenchProgram& peer) {
    TempFolder scratch;
    scratch.Write("lexer-check.cpp", "// checks that the peer styles C++\r\nint main() { return 0; }\r\n");
    RemoteEditor editor(peer.frameClass, peer.componentClass);
    const std::string file = scratch.File("lexer-check.cpp");
    // The lexer is asked for only when the open succeeds. Otherwise it is -1, which never equals
    // SCLEX_CPP.
    const LONG_PTR lexer = editor.Open(peer.exe, peer.folder, peer.switches, file, -1) ? editor.Ask(SCI_GETLEXER) : -1;
    if (lexer == SCLEX_CPP) {
        std::printf("the peer styles C++ with its lexer (lexilla.dll loaded)\n");
        return true;
    }
    std::printf("the peer has no C++ lexer (SCI_GETLEXER answers %ld): lexilla.dll or a DLL it needs did not load; "
                "nothing is timed\n", static_cast<long>(lexer));
    return false;
}

std::vector<double> InterleavedMedians(int runs, const std::vector<BenchProgram>& programs, const BenchRun& run) {
    std::vector<std::vector<double>> figures(programs.size());
    // This is the warm-up run; its figure is discarded.
    for (const BenchProgram& program : programs) run(program);
    for (int round = 0; round < runs; ++round) {
        for (size_t i = 0; i < programs.size(); ++i) {
            // The starting program turns with each round. With three programs the orders are
            // 0,1,2, then 1,2,0, then 2,0,1.
            const size_t which = (i + round) % programs.size();
            const double figure = run(programs[which]);
            // Negative figures are dropped, so a failed run does not count toward the median.
            if (figure >= 0) figures[which].push_back(figure);
        }
    }
    std::vector<double> medians;
    for (const std::vector<double>& values : figures) medians.push_back(values.empty() ? -1 : Median(values));
    return medians;
}

std::string Grouped(long long n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (size_t at = 0; at < digits.size(); ++at) {
        // A comma goes before a digit when the digits left, counting it, are a multiple of three.
        // For "1234567" that happens at positions 1 and 4, giving "1,234,567".
        if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

void PrintRow(const std::string& work, const char* unit, double ours, double like, double defaults, double goal) {
    // The ratio is printed only when ours was measured and the like peer's figure is positive. For
    // example, 12 over 8 prints "1.50".
    const std::string ratio = ours >= 0 && like > 0 ? [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", ours / like);
        return std::string(text);
    }() : "-";
    char goalText[16] = "-";
    if (goal > 0) std::snprintf(goalText, sizeof goalText, "%.1f", goal);
    std::printf("row\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", work.c_str(), unit, Figure(ours).c_str(), Figure(like).c_str(),
                Figure(defaults).c_str(), ratio.c_str(), goalText);
    // The flush sends each row out as soon as it is printed.
    std::fflush(stdout);
}
