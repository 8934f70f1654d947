// What each fold command leaves shown and folded, line by line, over runs of
// commands on small texts: fold levels from the C++ lexer, from the Python
// lexer's indentation, and set by hand (headers without children, blank
// lines that head folds, deep nesting). The states were recorded from the
// line-by-line walks the commands once made; the commands must keep them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageFixture.h"
#include "resource.h"

namespace {

// One step of a run: the command, and the state of every line after it.
// Commands: "-" none (the text as set), "A" fold all, "U" unfold all, "F<n>"
// fold level n, "E<n>" unfold level n, then for line l: "c<l>" a click in
// the fold margin, "s<l>" with shift, "k<l>" with control, "b<l>" with both,
// "t<l>" toggle at the caret on l, "x<l>" line l edited to its other text.
// A state has one character per line: a header is 'E' (expanded) or 'C'
// (collapsed), in lower case when hidden; another line is '|', or '.' when
// hidden.
struct Step {
    // The command Run decodes, or "-" to check the state as set before any command.
    const char* command;
    // The expected State() string; it covers the empty line after the final newline too, so
    // FlatBlocks' 15 lines give 16 characters.
    const char* state;
};

// One text with its run of steps; name becomes the suffix of the test's name.
struct FoldRun {
    const char* name;
    // The root properties text; null: no lexer, the levels set by hand.
    const char* properties;
    // Document lines without their ends; Text() appends "\n" to each.
    std::vector<std::string> lines;
    // Line l's other text for "x<l>", as pairs of line and text.
    std::vector<std::pair<int, std::string>> edits;
    // With no lexer: each line's level above SC_FOLDLEVELBASE, plus 'h' for
    // a header and 'w' for a blank line's white flag ("2hw").
    std::vector<std::string> levels;
    // Run in order on one view, so each step starts from the state the previous one left.
    std::vector<Step> steps;
};

// Turns a hand-set spec into a fold level: std::stoi reads only the leading digits, so "2hw" gives
// SC_FOLDLEVELBASE + 2 with the header and white flags or-ed in.
int LevelOf(const std::string& spec) {
    int level = SC_FOLDLEVELBASE + std::stoi(spec);
    if (spec.find('h') != std::string::npos) level |= SC_FOLDLEVELHEADERFLAG;
    if (spec.find('w') != std::string::npos) level |= SC_FOLDLEVELWHITEFLAG;
    return level;
}

// A fixture per FoldRun; m_lines follows the edits so Edit can tell which of a line's two texts it
// holds now.
class FoldRecord : public testing::TestWithParam<FoldRun> {
protected:
    void SetUp() override {
        const FoldRun& run = GetParam();
        // With properties the lexer computes the levels from the text; with none the run's level
        // list supplies them after the text is set.
        if (run.properties) {
            v.source.Load(run.properties);
            v.View().ApplyLanguage(0, nullptr);
        }
        // A copy, because Edit changes it while the run's own lines stay the originals that
        // Original returns.
        m_lines = run.lines;
        v.SetText(Text());
        // Set after the text is in place; with Blank(40) and 40 specs the 41st, empty line gets no
        // spec and keeps the level the component gave it.
        for (size_t line = 0; line < run.levels.size(); ++line)
            v.Send(SCI_SETFOLDLEVEL, line, LevelOf(run.levels[line]));
    }
    // Every line with "\n" appended, so the document always ends in one empty line.
    std::string Text() const {
        std::string text;
        for (const std::string& line : m_lines) text += line + "\n";
        return text;
    }
    // Modifiers are Scintilla SCMOD_ flags, handed with the line to the fixture's margin click.
    void Click(int line, int modifiers) const { v.ClickFoldMargin(line, modifiers); }
    // Each "x<l>" flips line l between its original text and its edit: when the line already holds
    // the edit, the original goes back. Only the text up to the line end is replaced, so line ends
    // and line count never change.
    void Edit(int line) {
        for (const auto& [at, text] : GetParam().edits) {
            if (at != line) continue;
            const sptr_t start = v.Send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line));
            v.Send(SCI_SETTARGETRANGE, static_cast<uptr_t>(start), v.Send(SCI_GETLINEENDPOSITION, static_cast<uptr_t>(line)));
            const std::string other = m_lines[static_cast<size_t>(line)] == text ? Original(line) : text;
            v.Send(SCI_REPLACETARGET, other.size(), reinterpret_cast<sptr_t>(other.c_str()));
            m_lines[static_cast<size_t>(line)] = other;
            // Styling the whole document makes the lexer recompute fold levels for the changed
            // line before the next state is read.
            v.Send(SCI_COLOURISE, 0, -1);
            return;
        }
        // Reached only when the run lists no edit for the line; FAIL records the failure and
        // returns from Edit.
        FAIL() << "no edit for line " << line;
    }
    std::string Original(int line) const { return GetParam().lines[static_cast<size_t>(line)]; }
    void Run(const std::string& command) {
        const char kind = command[0];
        // The digits after the letter; a one-letter command such as "A" or "U" gets 0.
        const int n = command.size() > 1 ? std::stoi(command.substr(1)) : 0;
        switch (kind) {
        case 'A': v.w.Command(ID_VIEW_FOLD_ALL); break;
        case 'U': v.w.Command(ID_VIEW_UNFOLD_ALL); break;
        // Fold and unfold level commands are consecutive ids from their first: "F0" is
        // ID_VIEW_FOLD_LEVEL_FIRST itself, "F3" three past it.
        case 'F': v.w.Command(static_cast<WORD>(ID_VIEW_FOLD_LEVEL_FIRST + n)); break;
        case 'E': v.w.Command(static_cast<WORD>(ID_VIEW_UNFOLD_LEVEL_FIRST + n)); break;
        case 'c': Click(n, 0); break;
        case 's': Click(n, SCMOD_SHIFT); break;
        case 'k': Click(n, SCMOD_CTRL); break;
        case 'b': Click(n, SCMOD_SHIFT | SCMOD_CTRL); break;
        // The caret goes to line n first because the toggle acts at the caret; in FlatBlocks, "t6"
        // on the closing brace inside header 4's fold expands header 4.
        case 't':
            v.Send(SCI_GOTOLINE, static_cast<uptr_t>(n));
            v.w.Command(ID_VIEW_FOLD_TOGGLE);
            break;
        case 'x': Edit(n); break;
        default: FAIL() << "unknown command " << command;
        }
    }
    // One character per document line, read back from the component after each command.
    std::string State() const {
        std::string state;
        const int lines = static_cast<int>(v.Send(SCI_GETLINECOUNT));
        for (int line = 0; line < lines; ++line) {
            const bool visible = v.Visible(line);
            // The header test comes first so a hidden header shows as 'e' or 'c' rather than '.'.
            if (v.IsHeader(line))
                state += v.Expanded(line) ? (visible ? 'E' : 'e') : (visible ? 'C' : 'c');
            else
                state += visible ? '|' : '.';
        }
        return state;
    }

    // The component view with its fold helpers; its w window receives the view commands.
    StyledView v;
    std::vector<std::string> m_lines;
};

// EXPECT_EQ rather than ASSERT_EQ, so after a mismatch the remaining steps still run and are
// checked against whatever state the failing one left.
TEST_P(FoldRecord, EachCommandLeavesTheRecordedState) {
    for (const Step& step : GetParam().steps) {
        // The "-" step runs nothing, so the first check is of the levels as they came from the
        // lexer or the level list.
        if (step.command[0] != '-') Run(step.command);
        EXPECT_EQ(step.state, State()) << "after " << step.command;
    }
}

const char kCpp[] = "menu.language=C|c|\nlexer.*.c=cpp\nfold=1\nfold.compact=0\n";
const char kCppCompact[] =
    "menu.language=C|c|\nlexer.*.c=cpp\nfold=1\nfold.compact=1\nfold.at.else=1\nfold.comment=1\n";
const char kPython[] = "menu.language=Python|py|\nlexer.*.py=python\nfold=1\nfold.compact=1\nfold.quotes.python=1\n";
// Python with compact folding off, over blank lines inside and after each block.
const char kPythonLoose[] = "menu.language=Python|py|\nlexer.*.py=python\nfold=1\nfold.compact=0\n";

// That many empty lines, for runs whose levels are set by hand; the document then has one line
// more than the count.
std::vector<std::string> Blank(int count) { return std::vector<std::string>(static_cast<size_t>(count)); }

const FoldRun kRuns[] = {
    {"FlatBlocks", kCpp,
     {"int a() {", "    x();", "    y();", "}", "int b() {", "    z();", "}", "", "int c() {", "}",
      "void d() {}", "int e()", "{", "    w();", "}"},
     {{0, "int a();"}, {10, "void d() {"}, {12, "{}"}},
     {},
     {
      {"-", "E|||E|||E|||E|||"},
      {"c8", "E|||E|||C.||E|||"},
      {"c4", "E|||C..|C.||E|||"},
      {"t6", "E|||E|||C.||E|||"},
      {"c8", "E|||E|||E|||E|||"},
      {"U", "E|||E|||E|||E|||"},
      {"c8", "E|||E|||C.||E|||"},
      {"t12", "E|||E|||C.||C..."},
      {"k12", "E|||E|||C.||E|||"},
      {"s8", "E|||E|||E|||E|||"},
      {"F4", "E|||E|||E|||E|||"},
      {"s0", "E|||E|||E|||E|||"},
      {"k4", "E|||C..|E|||E|||"},
      {"E1", "E|||C..|E|||E|||"},
      {"t12", "E|||C..|E|||C..."},
      {"t8", "E|||C..|C.||C..."},
      {"k4", "E|||E|||C.||C..."},
      {"U", "E|||E|||E|||E|||"},
      {"U", "E|||E|||E|||E|||"},
      {"E1", "E|||E|||E|||E|||"},
      {"k4", "E|||C..|E|||E|||"},
      {"U", "E|||E|||E|||E|||"},
      {"U", "E|||E|||E|||E|||"},
      {"c12", "E|||E|||E|||C..."},
      {"s0", "E|||E|||E|||C..."},
      {"U", "E|||E|||E|||E|||"},
      {"k4", "E|||C..|E|||E|||"},
      {"F0", "C...C..|C.||C..."},
      {"c4", "C...E|||C.||C..."},
      {"c1", "C...E|||C.||C..."},
      {"s8", "C...E|||E|||C..."},
      {"c4", "C...C..|E|||C..."},
      {"c8", "C...C..|C.||C..."},
      {"s8", "C...C..|E|||C..."},
      {"x10", "C...C..|E|E|C..."},
      {"s12", "C...C..|E|E|E||."},
      {"c0", "E|||C..|E|E|E||."},
      {"F3", "E|||C..|E|E|E||."},
      {"s0", "E|||C..|E|E|E||."},
      {"U", "E|||E|||E|E|E|||"},
      {"x0", "||||E|||E|E|E|||"},
      {"c12", "||||E|||E|E|C..."},
      {"k12", "||||E|||E|E|E|||"},
      {"s12", "||||E|||E|E|E|||"},
      {"E3", "||||E|||E|E|E|||"},
      {"x10", "||||E|||E|||E|||"}}},
    {"NestedBlocksWithBlankLines", kCppCompact,
     {"/* a", "   comment */", "int f() {", "    if (a) {", "        b();", "", "        c();", "    } else {",
      "        d();", "        if (e) {", "            g();", "            while (h) {", "                i();",
      "            }", "        }", "    }", "", "", "}", "", "int k() {", "    for (;;) {", "    }", "}"},
     {{3, "    if (a)"}, {7, "    }"}, {15, "    } {"}, {18, ""}},
     {},
     {
      {"-", "E|EE|||E|E|E||||||||EE|||"},
      {"k13", "E|EE|||E|E|E||||||||EE|||"},
      {"E3", "E|EE|||E|E|E||||||||EE|||"},
      {"s3", "E|EE|||E|E|E||||||||EE|||"},
      {"U", "E|EE|||E|E|E||||||||EE|||"},
      {"c20", "E|EE|||E|E|E||||||||Ce..."},
      {"k3", "E|EC...E|E|E||||||||Ce..."},
      {"s21", "E|EC...E|E|E||||||||Ce|.."},
      {"k0", "C.EC...E|E|E||||||||Ce|.."},
      {"F0", "C.Cc...e.e.e........Ce|.."},
      {"x15", "C.EC...E|E|E|||E||||Ce|.."},
      {"E4", "C.EC...E|E|E|||E||||Ce|.."},
      {"F0", "C.Cc...e.e.e...e....ce..."},
      {"x3", "C.E||||E|E|E|||E||||Ce..|"},
      {"s7", "C.E||||E|E|E|||E||||Ce..|"},
      {"x15", "C.E||||E|E|E||||||||Ce..|"},
      {"F3", "C.E||||E|E|E||||||||Ce..|"},
      {"E4", "C.E||||E|E|E||||||||Ce..|"},
      {"s2", "C.E||||E|E|E||||||||Ce..|"},
      {"k21", "C.E||||E|E|E||||||||Cc..|"},
      {"c20", "C.E||||E|E|E||||||||EC.||"},
      {"c3", "C.E||||E|E|E||||||||EC.||"},
      {"s3", "C.E||||E|E|E||||||||EC.||"},
      {"s20", "C.E||||E|E|E||||||||EE|||"},
      {"k21", "C.E||||E|E|E||||||||EC.||"},
      {"s11", "C.E||||E|E|E||||||||EC.||"},
      {"k7", "C.E||||C.c.c......||EC.||"},
      {"F2", "C.E||||C.c.c......||EC.||"},
      {"c20", "C.E||||C.c.c......||Cc..."},
      {"U", "E|E||||E|E|E||||||||Ce|.."},
      {"s0", "E|E||||E|E|E||||||||Ce|.."},
      {"A", "C.C....C.e.e......||Cc..."},
      {"k21", "C.C....C.e.e......||Ce|.."},
      {"s3", "C.C....C.e.e......||Ce|.."},
      {"U", "E|E||||E|E|E||||||||Ce|.."},
      {"k14", "E|E||||E|E|E||||||||Ce|.."},
      {"k9", "E|E||||E|C.c...|||||Ce|.."},
      {"k2", "E|C....E|C.c...|||||Ce|.."},
      {"U", "E|E||||E|E|E||||||||Ce|.."},
      {"t14", "E|E||||E|C.e...|||||Ce|.."},
      {"E1", "E|E||||E|E|E||||||||Ce|.."},
      {"s21", "E|E||||E|E|E||||||||Ce|.."},
      {"F1", "E|E||||E|C.e...|||||Ce|.."},
      {"c9", "E|E||||E|E|E||||||||Ce|.."},
      {"s16", "E|E||||E|E|E||||||||Ce|.."},
      {"k4", "E|E||||E|E|E||||||||Ce|.."}}},
    {"PythonIndentation", kPython,
     {"class A:", "    def f(self):", "        x = 1", "", "        if x:", "            y()", "", "",
      "    def g(self):", "        pass", "", "def h():", "    '''doc", "    string'''", "    return 1", "",
      "x = 2"},
     {{2, "            x = 1"}, {5, "        y()"}, {9, "pass"}, {13, "    string"}},
     {},
     {
      {"-", "EE||E|||E||EE|||||"},
      {"k11", "EE||E|||E||Cc...||"},
      {"s4", "EE||E|||E||Cc...||"},
      {"s1", "EE||E|||E||Cc...||"},
      {"t5", "EE||C..|E||Cc...||"},
      {"s1", "EE||E|||E||Cc...||"},
      {"c11", "EE||E|||E||EC.||||"},
      {"U", "EE||E|||E||EE|||||"},
      {"x9", "EE||E||||||EE|||||"},
      {"s17", "EE||E||||||EE|||||"},
      {"A", "Ce..e....||Ce...||"},
      {"x13", "Ce..e....||EE|||||"},
      {"t8", "EE||E||||||EE|||||"},
      {"s8", "EE||E||||||EE|||||"},
      {"E3", "EE||E||||||EE|||||"},
      {"A", "Ce..e....||Ce....."},
      {"c0", "EE||E||||||Ce....."},
      {"U", "EE||E||||||EE|||||"},
      {"s11", "EE||E||||||EE|||||"},
      {"E4", "EE||E||||||EE|||||"},
      {"E3", "EE||E||||||EE|||||"},
      {"s8", "EE||E||||||EE|||||"},
      {"s8", "EE||E||||||EE|||||"},
      {"k1", "EC..c...|||EE|||||"},
      {"E2", "EC..c...|||EE|||||"},
      {"F0", "Cc..c....||Ce....."},
      {"s12", "Cc..c....||Ce|||||"},
      {"U", "EE||E||||||EE|||||"},
      {"s8", "EE||E||||||EE|||||"},
      {"c4", "EE||C..||||EE|||||"},
      {"E1", "EE||C..||||EE|||||"},
      {"k0", "Cc..c....||EE|||||"},
      {"F0", "Cc..c....||Ce....."},
      {"E3", "Cc..c....||Ce....."},
      {"s12", "Cc..c....||Ce|||||"},
      {"x9", "Cc..c...e||Ce|||||"},
      {"U", "EE||E|||E||EE|||||"},
      {"c16", "EE||E|||E||EE|||||"},
      {"U", "EE||E|||E||EE|||||"},
      {"c4", "EE||C..|E||EE|||||"},
      {"k1", "EC..c...E||EE|||||"},
      {"c1", "EE||C..|E||EE|||||"},
      {"s8", "EE||C..|E||EE|||||"},
      {"c1", "EC..c...E||EE|||||"},
      {"U", "EE||E|||E||EE|||||"},
      {"U", "EE||E|||E||EE|||||"}}},
    {"PythonLooseBlankLines", kPythonLoose,
     {"def a():", "    x", "", "", "    if y:", "", "        z", "", "def b():", "    pass", "", ""},
     {{1, "x"}, {4, "    if y"}},
     {},
     {
      {"-", "E|||E|||E||||"},
      {"c0", "C...e..|E||||"},
      {"k11", "C...e..|E||||"},
      {"s0", "E|||E|||E||||"},
      {"t0", "C...e..|E||||"},
      {"k4", "C...c..|E||||"},
      {"F0", "C...c..|C...|"},
      {"E1", "C...c..|C...|"},
      {"x4", "E|||C..|C...|"},
      {"s4", "E|||E|||C...|"},
      {"x1", "|E||E|||C...|"},
      {"s0", "|E||E|||C...|"},
      {"F3", "|E||E|||C...|"},
      {"k8", "|E||E|||E||||"},
      {"k8", "|E||E|||C...|"},
      {"t4", "|E||C..|C...|"},
      {"s0", "|E||C..|C...|"},
      {"k0", "|E||C..|C...|"},
      {"s1", "|E||E|||C...|"},
      {"k8", "|E||E|||E||||"},
      {"x1", "E|||E|||E||||"},
      {"A", "C...e..|C...|"},
      {"t8", "C...e..|E||||"},
      {"k4", "C...c..|E||||"},
      {"E3", "C...c..|E||||"},
      {"k0", "E|||E|||E||||"},
      {"t4", "E|||C..|E||||"},
      {"s0", "E|||E|||E||||"},
      {"F4", "E|||C..|E||||"},
      {"s4", "E|||E|||E||||"},
      {"x1", "|E||E|||E||||"},
      {"F2", "|E||E|||E||||"},
      {"k0", "|E||E|||E||||"},
      {"E3", "|E||E|||E||||"},
      {"b4", "|C..e..|C...|"},
      {"F2", "|C..e..|C...|"},
      {"k3", "|C..e..|C...|"},
      {"c0", "|C..e..|C...|"},
      {"E1", "|C..e..|C...|"},
      {"s4", "|C..e|||C...|"},
      {"c0", "|C..e|||C...|"},
      {"k8", "|C..e|||E||||"},
      {"x1", "E|||E|||E||||"},
      {"E0", "E|||E|||E||||"},
      {"U", "E|||E|||E||||"},
      {"k11", "E|||E|||E||||"}}},
    {"LevelsByHand", nullptr, Blank(40), {},
     {"0h", "1",  "1w", "1w", "1w", "1h", "1",  "1h", "2h", "3h", "4",  "4wh", "4w", "4w",
      "3",  "2",  "0hw", "1", "0",  "0h", "0",  "0h", "1w", "1w", "0",  "1h",  "2",  "2",
      "1",  "0h", "1h", "2h", "3h", "4h", "5h", "6h", "7h", "8h", "9",  "0"},
     {
      {"-", "E||||E|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"E5", "E||||E|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"s35", "E||||E|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"k35", "E||||E|EEE|E||||E||E|E|||E|||EEEEEECcc.||"},
      {"E5", "E||||E|EEE|E||||E||E|E|||E|||EEEEEECcc.||"},
      {"A", "C....e.eee.e....c.|C|C..|E|||Ceeeeeccc.||"},
      {"s7", "C....e.eEE|E||||E.|C|C..|E|||Ceeeeeccc.||"},
      {"k22", "C....e.eEE|E||||E.|C|C..|E|||Ceeeeeccc.||"},
      {"U", "E||||E|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"k5", "E||||C|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"s33", "E||||C|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"k34", "E||||C|EEE|E||||E||E|E|||E|||EEEEECccc.||"},
      {"s36", "E||||C|EEE|E||||E||E|E|||E|||EEEEECceE|||"},
      {"c37", "E||||C|EEE|E||||E||E|E|||E|||EEEEECceC.||"},
      {"k32", "E||||C|EEE|E||||E||E|E|||E|||EEECccccc.||"},
      {"s22", "E||||C|EEE|E||||E||E|E|||E|||EEECccccc.||"},
      {"k15", "E||||C|EEE|E||||E||E|E|||E|||EEECccccc.||"},
      {"s16", "E||||C|EEE|E||||E||E|E|||E|||EEECccccc.||"},
      {"b0", "C....c.eee.e....c.|C|C..|E|||Ceecccccc.||"},
      {"c0", "E||||C|EEE|E||||C||C|C..|E|||Ceecccccc.||"},
      {"c25", "E||||C|EEE|E||||C||C|C..|C..|Ceecccccc.||"},
      {"c29", "E||||C|EEE|E||||C||C|C..|C..|EEECccccc.||"},
      {"k9", "E||||C|EEC.c..||C||C|C..|C..|EEECccccc.||"},
      {"t29", "E||||C|EEC.c..||C||C|C..|C..|Ceecccccc.||"},
      {"A", "C....c.eec.c....c.|C|C..|C..|Ceecccccc.||"},
      {"s30", "C....c.eec.c....c.|C|C..|C..|CeEEEEEEE|||"},
      {"t36", "C....c.eec.c....c.|C|C..|C..|CeEEEEECe.||"},
      {"s16", "C....c.eec.c....e||C|C..|C..|CeEEEEECe.||"},
      {"t25", "C....c.eec.c....e||C|C..|E|||CeEEEEECe.||"},
      {"U", "E||||E|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"t7", "E||||E|Cee.e....e||E|E|||E|||EEEEEEEEE|||"},
      {"c30", "E||||E|Cee.e....e||E|E|||E|||ECeeeeeee.||"},
      {"k7", "E||||E|EEE|E||||E||E|E|||E|||ECeeeeeee.||"},
      {"s31", "E||||E|EEE|E||||E||E|E|||E|||ECeEEEEEE|||"},
      {"c29", "E||||E|EEE|E||||E||E|E|||E|||Cceeeeeee.||"},
      {"c37", "E||||E|EEE|E||||E||E|E|||E|||Cceeeeeec.||"},
      {"E0", "E||||E|EEE|E||||E||E|E|||E|||ECeeeeeec.||"},
      {"s0", "E||||E|EEE|E||||E||E|E|||E|||ECeeeeeec.||"},
      {"c19", "E||||E|EEE|E||||E||E|E|||E|||ECeeeeeec.||"},
      {"k21", "E||||E|EEE|E||||E||E|C..|E|||ECeeeeeec.||"},
      {"c9", "E||||E|EEC.e..||E||E|C..|E|||ECeeeeeec.||"},
      {"E6", "E||||E|EEC.e..||E||E|C..|E|||ECeeeeeec.||"},
      {"c5", "E||||E|EEC.e..||E||E|C..|E|||ECeeeeeec.||"},
      {"U", "E||||E|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"c33", "E||||E|EEE|E||||E||E|E|||E|||EEEECeeee.||"},
      {"U", "E||||E|EEE|E||||E||E|E|||E|||EEEEEEEEE|||"},
      {"A", "C....e.eee.e....c.|C|C..|E|||Ceeeeeeee.||"},
      {"s0", "E||||E|EEE|E||||E||C|C..|E|||Ceeeeeeee.||"},
      {"k7", "E||||E|Ccc.c....c||C|C..|E|||Ceeeeeeee.||"},
      {"s0", "E||||E|EEE|E||||E||C|C..|E|||Ceeeeeeee.||"},
      {"k0", "C....c.ccc.c....c.|C|C..|E|||Ceeeeeeee.||"},
      {"s16", "C....c.ccc.c....e||C|C..|E|||Ceeeeeeee.||"},
      {"c16", "C....c.ccc.c....c.|C|C..|E|||Ceeeeeeee.||"},
      {"s21", "C....c.ccc.c....c.|C|E|||E|||Ceeeeeeee.||"},
      {"F3", "C....c.ccc.c....c.|C|E|||E|||Ceeceeeee.||"},
      {"E3", "E||||C|EEE|C.|||C||C|E|||E|||EEEEEEEEE|||"},
      {"k29", "E||||C|EEE|C.|||C||C|E|||E|||Ccccccccc.||"},
      {"s30", "E||||C|EEE|C.|||C||C|E|||E|||CeEEEEEEE|||"},
      {"F8", "E||||C|EEE|C.|||C||C|E|||E|||CeEEEEEEE|||"},
      {"E8", "E||||C|EEE|C.|||C||C|E|||E|||CeEEEEEEE|||"}}},
    {"BlankHeadersInARow", nullptr, Blank(109), {},
     [] {
         std::vector<std::string> levels{"0h", "1"};
         for (int i = 0; i < 105; ++i) levels.push_back("1wh");
         levels.push_back("1");
         levels.push_back("0");
         return levels;
     }(),
     {
      {"-", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"k22", "E|EEEEEEEEEEEEEEEEEEEECcccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|||"},
      {"A", "C.eeeeeeeeeeeeeeeeeeeeccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc.||"},
      {"k102", "C.eeeeeeeeeeeeeeeeeeeecccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccceEEEE.||"},
      {"U", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"s99", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"U", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"s93", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"U", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"A", "C.eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee.||"},
      {"U", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"s82", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"F4", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"A", "C.eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee.||"},
      {"k105", "C.eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeecc.||"},
      {"k8", "C.eeeeeeccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc.||"},
      {"s78", "C.eeeeeecccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccceEEEEEEEEEEEEEEEEEEEEEEEEEEEE.||"},
      {"s60", "C.eeeeeecccccccccccccccccccccccccccccccccccccccccccccccccccceEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE.||"},
      {"c56", "E|EEEEEECccccccccccccccccccccccccccccccccccccccccccccccceCcceEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"c45", "E|EEEEEECcccccccccccccccccccccccccccccccccccceCccccccccceCcceEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"s19", "E|EEEEEECcccccccccceEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"b24", "C.eeeeeeccccccccccceeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee.||"},
      {"E0", "E|EEEEEECcccccccccceeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee|||"},
      {"s41", "E|EEEEEECcccccccccceeeeeeeeeeeeeeeeeeeeeeeEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"c45", "E|EEEEEECcccccccccceeeeeeeeeeeeeeeeeeeeeeeEEECeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee|||"},
      {"A", "C.eeeeeeccccccccccceeeeeeeeeeeeeeeeeeeeeeeeeeceeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee.||"},
      {"s0", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEECcccccE|||"},
      {"k0", "C.ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc.||"},
      {"s0", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEECcccccE|||"},
      {"c1", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEECcccccE|||"},
      {"b50", "C.eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeecccccce.||"},
      {"s1", "C.eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeecccccce.||"},
      {"k2", "C.ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc.||"},
      {"s0", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEECcccccE|||"},
      {"U", "E|EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE|||"},
      {"k0", "C.ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc.||"},
      {"c0", "E|Ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|||"}}},
};

// One test per FoldRun, named from its name field, as
// Texts/FoldRecord.EachCommandLeavesTheRecordedState/FlatBlocks.
INSTANTIATE_TEST_SUITE_P(Texts, FoldRecord, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<FoldRun>& info) { return std::string(info.param.name); });

}  // namespace
