// The runner against the fake ctags (faketool\ctags.exe beside the test) in
// its normal, warning, hanging and stalling modes, stopped, with no ctags at all, and
// against the shipped ctags (tool\ctags.exe); the pane's jobs over many
// files, a few at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>

#include "CtagsRunner.h"
#include "RecordingTagSink.h"
#include "SymbolJobs.h"
#include "TempFolder.h"

namespace {

// The three tags that the fake ctags answers with, in ctags' extended format; SetUp writes them
// beside a.c as a.c.tags. The struct:Task field on "run" becomes that record's scope.
const std::string kTags =
    "main\tZ:\\a.c\t3;\"\tf\tline:3\n"
    "Task\tZ:\\a.c\t5;\"\ts\tline:5\n"
    "run\tZ:\\a.c\t6;\"\tm\tline:6\tstruct:Task\n";

// Each char becomes one wchar_t unchanged, so only ASCII text comes through as itself.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class CtagsRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.Write("a.c", "int x;\n");
        m_folder.Write("a.c.tags", kTags);
        m_fake.command = L"faketool\\ctags";
    }
    // The mode is cleared after each test so that the next test does not start its fake in this
    // test's mode.
    void TearDown() override { ::SetEnvironmentVariableA("TW_FAKE_CTAGS_MODE", nullptr); }
    bool Run(const char* mode, RecordingTagSink& sink, DWORD* exitCode = nullptr) {
        ::SetEnvironmentVariableA("TW_FAKE_CTAGS_MODE", mode);
        return RunCtags(sink, Wide(m_folder.File("a.c")), TagMask{}, "cpp", m_fake, exitCode);
    }

    TempFolder m_folder;
    CtagsProgram m_fake;
};

}  // namespace

TEST_F(CtagsRunnerTest, ReadsTheWholeOutputOfAnEndedProcess) {
    RecordingTagSink sink;
    // 99 is a sentinel: the check below fails if RunCtags leaves exitCode untouched.
    DWORD exitCode = 99;
    ASSERT_TRUE(Run("", sink, &exitCode));
    EXPECT_EQ(0u, exitCode);
    ASSERT_EQ(3u, sink.records.size());
    EXPECT_EQ("main", sink.records[0].name);
    // records[2] is "run", whose struct:Task field comes out as its scope.
    EXPECT_EQ("Task", sink.records[2].scope);
    EXPECT_EQ(6, sink.records[2].line);
}

TEST_F(CtagsRunnerTest, AWarningLineCostsNoTag) {
    RecordingTagSink sink;
    ASSERT_TRUE(Run("warn", sink));
    EXPECT_EQ(3u, sink.records.size());
}

TEST_F(CtagsRunnerTest, AProcessStillRunningAfterItsOutputIsEndedWithCode2) {
    RecordingTagSink sink;
    DWORD exitCode = 0;
    const DWORD start = ::GetTickCount();
    // In hang mode the fake writes its tags and then keeps running. The bounds show that the
    // runner waits at least 900 ms for it to end, then ends it with code 2 and returns within 8 s.
    EXPECT_FALSE(Run("hang", sink, &exitCode));
    const DWORD took = ::GetTickCount() - start;
    EXPECT_EQ(2u, exitCode);
    EXPECT_GE(took, 900u);
    EXPECT_LT(took, 8000u);
    EXPECT_EQ(3u, sink.records.size());  // what came before stays
}

TEST_F(CtagsRunnerTest, AnOutputThatNeverEndsIsStoppedAtTheDeadline) {
    // A 300 ms overall deadline cuts the never-ending output short, and the three tags already
    // read are kept.
    m_fake.overallMs = 300;
    RecordingTagSink sink;
    DWORD exitCode = 0;
    EXPECT_FALSE(Run("stall", sink, &exitCode));
    EXPECT_EQ(2u, exitCode);
    EXPECT_EQ(3u, sink.records.size());
}

TEST_F(CtagsRunnerTest, AStopEndsARunBeforeItsDeadlineAndEndsOnlyACtagsThatGoesOn) {
    // Without the stop the stalling run would last until the fake's minute ends, and succeed.
    m_fake.overallMs = 120000;
    const struct {
        const char* mode;
        DWORD exitCode;  // 2: ended by the runner
    } cases[] = {{"", 0}, {"stall", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ::SetEnvironmentVariableA("TW_FAKE_CTAGS_MODE", c.mode);
        const std::atomic<bool> stop{true};
        RecordingTagSink sink;
        DWORD exitCode = 99;
        EXPECT_FALSE(RunCtags(sink, Wide(m_folder.File("a.c")), TagMask{}, "cpp", m_fake, &exitCode, &stop));
        EXPECT_EQ(c.exitCode, exitCode);
    }
}

TEST_F(CtagsRunnerTest, NoCtagsAtAll) {
    // A command that does not exist makes the run fail without any records.
    m_fake.command = L"nowhere\\ctags";
    RecordingTagSink sink;
    EXPECT_FALSE(Run("", sink));
    EXPECT_TRUE(sink.records.empty());
}

TEST_F(CtagsRunnerTest, ManyRequestsRunAFewAtOnceAndEachAnswersOnce) {
    constexpr UINT kParsed = WM_APP + 7;
    constexpr int kFiles = 12;
    const HWND window = ::CreateWindowA("STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    const auto name = [](int i) { return "f" + std::to_string(i) + ".c"; };
    // Each run says when it has begun (its "<file>.read") and then takes
    // long enough for the others to pile up.
    for (int i = 0; i < kFiles; ++i) {
        m_folder.Write(name(i), "int x;\n");
        // The leading line makes each fake run take 300 ms longer, so the later requests queue
        // behind the first MostRunning ones.
        m_folder.Write(name(i) + ".tags", "!sleep 300\n" + kTags);
    }
    const auto begun = [&] {
        int count = 0;
        for (int i = 0; i < kFiles; ++i)
            count += ::GetFileAttributesA(m_folder.File(name(i) + ".read").c_str()) != INVALID_FILE_ATTRIBUTES;
        return count;
    };
    CSymbolJobs jobs(kParsed);
    std::vector<unsigned> ids;
    for (int i = 0; i < kFiles; ++i) {
        SymbolRequest request{Wide(m_folder.File(name(i))), "cpp", TagMask{}, m_fake};
        const Expected<unsigned> started = jobs.Start(request, window);
        ASSERT_TRUE(started);
        ASSERT_NE(0u, *started);
        ids.push_back(*started);
    }
    // MostRunning caps how many runs go at once, and it must be below 12 so that some requests
    // have to wait.
    const int most = static_cast<int>(jobs.MostRunning());
    ASSERT_LT(most, kFiles);
    // Stopped while it waits: it answers at once, without a run.
    jobs.Stop(ids[most]);
    // None taken yet: no more start than may run at once.
    for (int tries = 0; tries < 100 && begun() < most; ++tries) ::Sleep(50);
    ::Sleep(800);
    // With no result taken yet, no run beyond the first `most` has begun, even though those runs
    // have had time to end.
    EXPECT_EQ(begun(), most);

    std::set<unsigned> answered;
    int parsed = 0;
    const DWORD until = ::GetTickCount() + 60000;
    while (answered.size() < ids.size() && ::GetTickCount() < until) {
        MSG msg;
        // Only kParsed messages for this message-only window are pumped, with 10 ms sleeps in
        // between, for up to 60 s.
        if (!::PeekMessageA(&msg, window, kParsed, kParsed, PM_REMOVE)) {
            ::Sleep(10);
            continue;
        }
        // wParam carries the request's id, so a second message for the same id fails here.
        EXPECT_TRUE(answered.insert(static_cast<unsigned>(msg.wParam)).second) << "one answer each";
        // Take gives no result for the request stopped before it ran, which is why parsed ends at
        // kFiles - 1.
        if (std::unique_ptr<SymbolResult> result = jobs.Take(static_cast<unsigned>(msg.wParam))) {
            EXPECT_TRUE(result->parsed);
            EXPECT_EQ(3u, result->tags.records.size());
            ++parsed;
        }
    }
    EXPECT_EQ(answered, std::set<unsigned>(ids.begin(), ids.end()));
    EXPECT_EQ(parsed, kFiles - 1);
    EXPECT_EQ(begun(), kFiles - 1) << "the one stopped never ran";
    // Once every answer has been taken, no worker is left running.
    EXPECT_EQ(0u, jobs.RunningCount());
    ::DestroyWindow(window);
}

TEST(ShippedCtags, FindsFunctionsAndClassesAtTheirLines) {
    TempFolder folder;
    folder.Write("a.cpp", "#define MAX 3\nclass Job {\npublic:\n  void go() {}\n};\nint main() { return 0; }\n");
    RecordingTagSink sink;
    ASSERT_TRUE(RunCtags(sink, Wide(folder.File("a.cpp")), TagMask{}, "cpp"));
    bool sawJob = false, sawMain = false, sawGo = false;
    for (const TagRecord& r : sink.records) {
        // Each flag is overwritten by the last record with its name, so a later record with that
        // name and the wrong data makes the test fail.
        if (r.name == "Job") sawJob = r.category == TagCategory::Class && r.line == 2;
        if (r.name == "main") sawMain = r.category == TagCategory::Function && r.line == 6;
        if (r.name == "go") sawGo = r.scope == "Job" && r.line == 4;
    }
    EXPECT_TRUE(sawJob);
    EXPECT_TRUE(sawMain);
    EXPECT_TRUE(sawGo);
}

TEST(ShippedCtags, KnowsEveryForcedLanguageName) {
    TempFolder folder;
    // Without an extension ctags cannot guess a language, so each run below uses only the language
    // forced from the lexer name.
    folder.Write("noext", "x\n");
    const char* lexers[] = {"cpp",  "csharp", "assembler", "cobol",  "eiffel", "erlang",  "fortran",
                            "java", "javascript", "web",   "php",    "phpscript", "lisp", "lua",
                            "makefile", "pascal", "perl",  "python", "plsql",  "ruby",    "shell",
                            "tcl",  "verilog", "vim",      "yacc",   "vhdl"};
    for (const char* lexer : lexers) {
        // Every lexer name must map to a ctags language, and forcing that language over the file
        // must exit with code 0.
        ASSERT_NE(nullptr, CtagsLanguageOf(lexer)) << lexer;
        RecordingTagSink sink;
        DWORD exitCode = 99;
        EXPECT_TRUE(RunCtags(sink, Wide(folder.File("noext")), TagMask{}, lexer, {}, &exitCode)) << lexer;
        EXPECT_EQ(0u, exitCode) << lexer << " " << CtagsLanguageOf(lexer);
    }
}
