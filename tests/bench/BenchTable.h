#pragma once
// The process benches' common frame: the programs a row compares (ours from
// its program folder as shipped, the peer drawing and decoding like ours,
// the peer as it comes), their runs with one warm-up each and then
// interleaved, so that a slow spell of the machine falls on all of them
// alike, and the rows in the one form scripts/bench.sh gathers into its
// table.
#include <functional>
#include <string>
#include <vector>

// One program as a bench starts it: its switches come first on its command
// line (the peer takes its settings there).
struct BenchProgram {
    std::string label;
    std::string exe;
    std::string folder;
    std::string switches;
    const char* frameClass;
    const char* componentClass;
};

// The switches that make the peer's window do the work ours does: it draws
// with GDI as ours does (no Direct2D) and shows a status bar and a toolbar,
// which ours shows by default. Without the bars the peer skips a paint that
// ours makes after every keystroke (the caret's line and column) and after
// the first edit (Save and Undo enabled, the tab's modified mark): some
// 0.3-0.5 ms each, measured on the 20 MB C++ file's typing rows.
extern const char kPeerLikeOurs[];

// The peer's program with settings of its own on its command line.
BenchProgram PeerProgram(const std::string& label, const std::string& exe, const std::string& switches);

// Whether the peer styles C++ with its own lexer: a C++ file opened in it,
// its component is asked which lexer it runs. Without its lexer library
// (lexilla.dll, and the runtime DLLs it needs beside it) the peer styles
// nothing and would be timed doing less than ours. Prints what it found.
bool PeerHasLexers(const BenchProgram& peer);

// One run's figure, negative when it could not be taken.
using BenchRun = std::function<double(const BenchProgram&)>;

// Medians of each program's runs in the order given, negative for a program
// none of whose runs gave a figure. Each program runs once first, untimed,
// then each round runs every program once, the first of the round turning
// with each round.
std::vector<double> InterleavedMedians(int runs, const std::vector<BenchProgram>& programs, const BenchRun& run);

// A count with its thousands grouped, for the rows' names: "10,000".
std::string Grouped(long long n);

// Prints one row: "row", the work, its unit, ours, the like peer, the peer's
// defaults (or "-"), ours over the like peer, and the goal for that ratio
// (or "-"), separated by tabs.
void PrintRow(const std::string& work, const char* unit, double ours, double like, double defaults = -1,
              double goal = -1);
