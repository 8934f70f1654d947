// Everyday editing at growing sizes, driven from outside in our program (from
// its program folder as shipped) and in the peer the same way in the same
// run, interleaved, each run on a fresh start of the program:
// - fold all then unfold all over C files of blocks of 100 lines, from the
//   command to every line shown again and painted;
// - word completion of "a" over distinct words, from the command to the list
//   shown and painted;
// - the open of a 20 MB C++ file with its lexer, from process start until the
//   last line is painted;
// - typing 50 characters in the middle of that file, each keystroke from the
//   character posted until the component holds it, nothing is left to paint
//   and the program answers: the median, the 95th percentile and the second
//   keystroke after the open.
// Each command is timed once the program is done with what the open set
// going in the background (RemoteEditor::WaitUntilIdle).
// Rows at two or three sizes are followed by their growth from one size to
// the next. The peer runs drawing and decoding like ours (GDI, UTF-8) and
// with its defaults, with its lexers in both.
// Usage: editing_bench FOLDER RUNS PEER_EXE|- KIND=FILE..., KIND one of fold,
// words, cpp.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <scintilla/Scintilla.h>

#include "BenchTable.h"
#include "RemoteEditor.h"
#include "resource.h"

namespace {

// The peer's own ids for its Toggle All Folds (a second toggle unfolds) and
// Complete Word commands.
constexpr UINT kPeerToggleAllFolds = 236;
constexpr UINT kPeerCompleteWord = 234;
constexpr int kKeystrokes = 50;
// Our slowest rows before they were mended took minutes.
constexpr DWORD kCommandTimeoutMs = 180000;

// Its lines, the last counted whether or not a line end closes it.
long long LineCount(const std::string& path) {
    const std::string text = ReadAll(path);
    const auto ends = static_cast<long long>(std::count(text.begin(), text.end(), '\n'));
    return ends + (text.empty() || text.back() == '\n' ? 0 : 1);
}

bool IsOurs(const BenchProgram& program) { return program.componentClass == std::string("languagewnd"); }

// Started on file, loaded and painted, and done with what the open set
// going in the background; false when it did not get there.
bool OpenPainted(RemoteEditor& editor, const BenchProgram& program, const std::string& file) {
    return editor.Open(program.exe, program.folder, program.switches, file, -1) &&
           editor.WaitUntilPainted([] { return true; }) && editor.WaitUntilIdle();
}

double FoldAllThenUnfoldAll(const BenchProgram& program, const std::string& file) {
    RemoteEditor editor(program.frameClass, program.componentClass);
    if (!OpenPainted(editor, program, file)) return -1;
    const bool ours = IsOurs(program);
    LARGE_INTEGER start, done;
    ::QueryPerformanceCounter(&start);
    editor.Command(ours ? ID_VIEW_FOLD_ALL : kPeerToggleAllFolds);
    // Asked until the command has run: a sent question is taken before a
    // posted command, and then finds nothing folded yet.
    if (!editor.WaitUntilPainted([&] { return editor.Ask(SCI_GETALLLINESVISIBLE) == 0; }, kCommandTimeoutMs))
        return -1;
    editor.Command(ours ? ID_VIEW_UNFOLD_ALL : kPeerToggleAllFolds);
    if (!editor.WaitUntilPainted([&] { return editor.Ask(SCI_GETALLLINESVISIBLE) == 1; }, kCommandTimeoutMs))
        return -1;
    ::QueryPerformanceCounter(&done);
    return Milliseconds(start, done);
}

double CompleteWord(const BenchProgram& program, const std::string& file) {
    RemoteEditor editor(program.frameClass, program.componentClass);
    if (!OpenPainted(editor, program, file) || !editor.ShowLastLine()) return -1;
    LARGE_INTEGER start, done;
    ::QueryPerformanceCounter(&start);
    editor.Command(IsOurs(program) ? ID_EDIT_COMPLETE_WORD : kPeerCompleteWord);
    if (!editor.WaitUntilPainted([&] { return editor.Ask(SCI_AUTOCACTIVE) == 1; }, kCommandTimeoutMs)) return -1;
    ::QueryPerformanceCounter(&done);
    return Milliseconds(start, done);
}

double OpenUntilLastLinePainted(const BenchProgram& program, const std::string& file) {
    LARGE_INTEGER start, shown;
    ::QueryPerformanceCounter(&start);
    RemoteEditor editor(program.frameClass, program.componentClass);
    if (!editor.Open(program.exe, program.folder, program.switches, file, -1) || !editor.ShowLastLine()) return -1;
    ::QueryPerformanceCounter(&shown);
    return Milliseconds(start, shown);
}

// Each keystroke's milliseconds, none when the file did not open or a
// keystroke was not taken in time.
std::vector<double> TypeInTheMiddle(const BenchProgram& program, const std::string& file) {
    RemoteEditor editor(program.frameClass, program.componentClass);
    if (!OpenPainted(editor, program, file)) return {};
    editor.AskWith(SCI_GOTOLINE, static_cast<WPARAM>(editor.Ask(SCI_GETLINECOUNT) / 2));
    if (!editor.WaitUntilPainted([] { return true; })) return {};
    std::vector<double> keystrokes;
    for (int key = 0; key < kKeystrokes; ++key) {
        const LONG_PTR before = editor.Length();
        LARGE_INTEGER start, done;
        ::QueryPerformanceCounter(&start);
        ::PostMessageA(editor.Component(), WM_CHAR, 'x', 1);
        if (!editor.WaitUntilPainted([&] { return editor.Length() == before + 1; })) return {};
        ::QueryPerformanceCounter(&done);
        keystrokes.push_back(Milliseconds(start, done));
    }
    return keystrokes;
}

// The value below which the given share of the figures lie; negative for none.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

double Column(const std::vector<double>& values, size_t i) { return i < values.size() ? values[i] : -1; }

// Ours and each peer's growth from one size's medians to the next.
void PrintGrowth(const std::string& work, const std::vector<double>& from, const std::vector<double>& to) {
    std::vector<double> growth;
    for (size_t i = 0; i < from.size(); ++i) growth.push_back(from[i] > 0 && to[i] > 0 ? to[i] / from[i] : -1);
    PrintRow(work, "x", growth[0], Column(growth, 1), Column(growth, 2));
}

void FoldRows(int runs, const std::vector<BenchProgram>& programs, const std::vector<std::string>& files) {
    std::vector<double> previous;
    long long previousLines = 0;
    for (const std::string& file : files) {
        const long long lines = LineCount(file);
        const std::vector<double> times = InterleavedMedians(
            runs, programs, [&](const BenchProgram& program) { return FoldAllThenUnfoldAll(program, file); });
        PrintRow("fold all then unfold all, " + Grouped(lines) + " lines", "ms", times[0], Column(times, 1),
                 Column(times, 2), 1.0);
        if (!previous.empty())
            PrintGrowth("fold all then unfold all: growth from " + Grouped(previousLines) + " to " + Grouped(lines) +
                            " lines",
                        previous, times);
        previous = times;
        previousLines = lines;
    }
}

void CompletionRows(int runs, const std::vector<BenchProgram>& programs, const std::vector<std::string>& files) {
    std::vector<double> previous;
    long long previousWords = 0;
    for (const std::string& file : files) {
        // Ten words a line and the root alone on the last.
        const long long words = (LineCount(file) - 1) * 10;
        const std::vector<double> times = InterleavedMedians(
            runs, programs, [&](const BenchProgram& program) { return CompleteWord(program, file); });
        PrintRow("word completion over " + Grouped(words) + " distinct words", "ms", times[0], Column(times, 1),
                 Column(times, 2), 1.0);
        if (!previous.empty())
            PrintGrowth("word completion: growth from " + Grouped(previousWords) + " to " + Grouped(words) + " words",
                        previous, times);
        previous = times;
        previousWords = words;
    }
}

void CppRows(int runs, const std::vector<BenchProgram>& programs, const std::string& file) {
    const std::string name = std::to_string((FileSize(file) + 500000) / 1000000) + " MB C++ file (" +
                             Grouped(LineCount(file)) + " lines)";
    const std::vector<double> open = InterleavedMedians(
        runs, programs, [&](const BenchProgram& program) { return OpenUntilLastLinePainted(program, file); });
    PrintRow("open a " + name + " with its lexer until the last line is painted", "ms", open[0], Column(open, 1),
             Column(open, 2), 0.5);

    // Every keystroke of the timed runs, and each run's second one.
    std::vector<std::vector<double>> keystrokes(programs.size()), second(programs.size());
    std::vector<int> started(programs.size());
    InterleavedMedians(runs, programs, [&](const BenchProgram& program) {
        const size_t which = static_cast<size_t>(&program - programs.data());
        const std::vector<double> typed = TypeInTheMiddle(program, file);
        if (started[which]++ == 0 || typed.empty()) return -1.0;  // the warm-up
        keystrokes[which].insert(keystrokes[which].end(), typed.begin(), typed.end());
        second[which].push_back(typed[1]);
        return typed[1];
    });
    std::vector<double> median, p95, secondMedian;
    for (size_t i = 0; i < programs.size(); ++i) {
        median.push_back(Percentile(keystrokes[i], 0.5));
        p95.push_back(Percentile(keystrokes[i], 0.95));
        secondMedian.push_back(Percentile(second[i], 0.5));
    }
    const std::string typing = "typing in the middle of the " + name + ", ";
    PrintRow(typing + "median keystroke", "ms", median[0], Column(median, 1), Column(median, 2), 1.0);
    PrintRow(typing + "95th percentile keystroke", "ms", p95[0], Column(p95, 1), Column(p95, 2), 1.0);
    PrintRow(typing + "the second keystroke after the open", "ms", secondMedian[0], Column(secondMedian, 1),
             Column(secondMedian, 2), 1.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::printf("usage: editing_bench FOLDER RUNS PEER_EXE|- KIND=FILE...\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    std::vector<BenchProgram> programs{{"ours", folder + "\\Tarnwick.exe", folder, "", "CMainFrame", "languagewnd"}};
    if (std::string(argv[3]) != "-") {
        programs.push_back(PeerProgram("like peer", argv[3], std::string(kPeerLikeOurs) + " -code.page=65001"));
        programs.push_back(PeerProgram("peer defaults", argv[3], ""));
        if (!PeerHasLexers(programs[2])) return 1;
    } else {
        std::printf("(no peer: only ours is timed)\n");
    }
    std::vector<std::string> fold, words, cpp;
    for (int i = 4; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        const std::string kind = argument.substr(0, equals), path = argument.substr(equals + 1);
        (kind == "fold" ? fold : kind == "words" ? words : cpp).push_back(path);
    }
    FoldRows(runs, programs, fold);
    CompletionRows(runs, programs, words);
    for (const std::string& file : cpp) CppRows(runs, programs, file);
    return 0;
}
