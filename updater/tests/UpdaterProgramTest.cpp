// The updater as a program: started in a program folder of its own beside
// a fake editor, against the loopback update server. Its message boxes and
// its dialog are found on the desktop, read and answered as a person would.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>
#include <wininet.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CabinetExtract.h"
#include "PackageInstall.h"
#include "TempFolder.h"
#include "TestSeams.h"
#include "UnixShell.h"
#include "WideText.h"
#include "resource.h"

namespace {

const wchar_t kCaption[] = L"软件升级";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ProgramFolderOfTest() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.rfind('\\'));
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Writes a file below the folder, making the folders on its way.
void Put(const TempFolder& folder, const std::string& name, const std::string& content) {
    for (size_t slash = name.find('\\'); slash != std::string::npos; slash = name.find('\\', slash + 1))
        ::CreateDirectoryA(folder.File(name.substr(0, slash)).c_str(), nullptr);
    folder.Write(name, content);
}

// Asked of the window itself: for another process's control the system's
// own text query answers only the text it was created with.
std::wstring WindowTextW(HWND window) {
    wchar_t text[1024] = {};
    ::SendMessageW(window, WM_GETTEXT, 1024, (LPARAM)text);
    return text;
}

// The first top-level window of the process (any process for 0) that
// passes the test, waited for.
HWND WaitForWindow(DWORD process, const std::function<bool(HWND)>& test, DWORD timeoutMs = 20000) {
    struct Search {
        DWORD process;
        const std::function<bool(HWND)>* test;
        HWND found = nullptr;
    } search{process, &test};
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < timeoutMs) {
        ::EnumWindows(
            [](HWND window, LPARAM p) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(p);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                if ((s.process && owner != s.process) || !::IsWindowVisible(window)) return TRUE;
                char cls[32] = {};
                ::GetClassNameA(window, cls, sizeof cls);
                if (std::string(cls) != "#32770" || WindowTextW(window) != kCaption) return TRUE;
                if (!(*s.test)(window)) return TRUE;
                s.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        ::Sleep(50);
    }
    return nullptr;
}

// A message box holds its text in the control 0xFFFF; the update dialog has
// the mirror combo box, the check's window its text.
bool IsBox(HWND window) { return ::GetDlgItem(window, 0xFFFF) != nullptr; }
bool IsUpdateDialog(HWND window) { return ::GetDlgItem(window, IDC_UPDATE_MIRRORS) != nullptr; }
bool IsCheckWindow(HWND window) { return ::GetDlgItem(window, IDC_CHECK_TEXT) != nullptr; }

// An environment variable of the test, and so of the updaters it starts,
// for the length of a scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
        ::SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedEnvironment() { ::SetEnvironmentVariableA(m_name, nullptr); }

private:
    const char* m_name;
};

// Network time-outs of two seconds keep the tests of a silent server short.
constexpr char kShortTimeout[] = "2000";

std::wstring BoxText(HWND box) {
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return text;
}

// Waits for a box, answers it with the button and gives its text.
std::wstring AnswerBox(DWORD process, int button = IDOK) {
    const HWND box = WaitForWindow(process, IsBox);
    if (!box) return L"(no box)";
    const std::wstring text = BoxText(box);
    ::PostMessageA(box, WM_COMMAND, button, 0);
    return text;
}

// Starts the offered update with OK in the update dialog (it belongs to
// the temporary copy, another process) and answers the box that follows
// with OK; gives that box's text.
std::wstring AcceptTheUpdate() {
    const HWND dialog = WaitForWindow(0, IsUpdateDialog);
    if (!dialog) return L"(no update dialog)";
    DWORD copy = 0;
    ::GetWindowThreadProcessId(dialog, &copy);
    ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return AnswerBox(copy);
}

class Process {
public:
    Process(const std::string& command, const std::string& folder) {
        STARTUPINFOA si{sizeof si};
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &m_info))
            ::CloseHandle(m_info.hThread);
    }
    ~Process() {
        if (!m_info.hProcess) return;
        if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(m_info.hProcess, 99);
        ::CloseHandle(m_info.hProcess);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    bool Started() const { return m_info.hProcess != nullptr; }
    DWORD Id() const { return m_info.dwProcessId; }
    // The exit code, or STILL_ACTIVE when it did not end in time.
    DWORD Wait(DWORD timeoutMs = 30000) {
        if (::WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(m_info.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION m_info{};
};

class UpdaterProgram : public ::testing::Test {
protected:
    void SetUp() override {
        m_serverRoot = Env("UPDATER_SERVER_ROOT");
        m_serverLog = Env("UPDATER_SERVER_LOG");
        ASSERT_FALSE(m_serverRoot.empty());
        const std::string bin = ProgramFolderOfTest();
        ASSERT_TRUE(::CopyFileA((bin + "\\vantrel_loopback.exe").c_str(), Updater().c_str(), FALSE));
        ASSERT_TRUE(::CopyFileA((bin + "\\updater_fake_editor.exe").c_str(), m_folder.File("fake_editor.exe").c_str(), FALSE));
        WriteIni("FileName=fake_editor.exe\r\nID=7\r\n");
        ::DeleteFileA((m_serverRoot + "\\status.txt").c_str());
    }

    std::string Updater() const { return m_folder.File("Vantrel.exe"); }
    void WriteIni(const std::string& keys) const { m_folder.Write("vantrel.ini", "[UPDATE]\r\n" + keys); }
    void Reply(const std::string& text) const { std::ofstream(m_serverRoot + "\\reply.txt", std::ios::binary) << text; }
    std::vector<std::string> QueryLines() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadAll(m_serverLog));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("GET /version.asp", 0) == 0) lines.push_back(line);
        return lines;
    }
    Process Run(const std::string& switches) const {
        return Process("\"" + Updater() + "\"" + (switches.empty() ? "" : " " + switches), m_folder.Path());
    }
    // Runs the updater to its end where it has nothing to ask. Under heavy
    // parallel load Wine now and then fails a new process before any of its
    // code runs (STATUS_DLL_INIT_FAILED): such a start is made again.
    DWORD RunQuietly(const std::string& switches) const {
        constexpr DWORD kDllInitFailed = 0xC0000142;
        for (int attempt = 0;; ++attempt) {
            Process updater = Run(switches);
            const DWORD code = updater.Wait();
            if (code != kDllInitFailed || attempt == 2) return code;
        }
    }

    TempFolder m_folder;
    std::string m_serverRoot, m_serverLog;
};

TEST_F(UpdaterProgram, IniFaultsAreNamedInOneBox) {
    WriteIni("ID=7\r\n");
    {
        Process updater = Run("/X");
        EXPECT_EQ(AnswerBox(updater.Id()), L"无效的vantrel.ini，没有找到字段:FileName。");
        EXPECT_EQ(updater.Wait(), 0u);
    }
    WriteIni("FileName=fake_editor.exe\r\nID=0\r\n");
    {
        Process updater = Run("/X");
        EXPECT_EQ(AnswerBox(updater.Id()), L"无效的vantrel.ini，没有找到字段:ID。");
        EXPECT_EQ(updater.Wait(), 0u);
    }
    WriteIni("FileName=missing.exe\r\nID=7\r\n");
    {
        Process updater = Run("/X");
        const std::wstring expected = L"无效的vantrel.ini，没有找到字段:" + ToWide(m_folder.File("missing.exe"), CP_UTF8) + L"。";
        EXPECT_EQ(AnswerBox(updater.Id()), expected);
        EXPECT_EQ(updater.Wait(), 1u) << "an unreadable installed version";
    }
}

TEST_F(UpdaterProgram, TheQueryReachesTheServerEachTimeAndAnOlderPackageIsQuietWhenSilent) {
    Reply("tarnwick_1.2.3.cab\nhttp://127.0.0.1/\n");
    const size_t before = QueryLines().size();
    for (int run = 0; run < 2; ++run) EXPECT_EQ(RunQuietly("/X /S"), 0u) << "silent: nothing to answer";
    const std::vector<std::string> lines = QueryLines();
    ASSERT_EQ(lines.size(), before + 2) << "no cached answer";
    const std::regex query(R"(GET /version\.asp\?id=7&mac=[0-9A-F]*&cpuid=[0-9A-F]{32} HTTP/1\.0)");
    EXPECT_TRUE(std::regex_match(lines.back(), query)) << lines.back();

    Process loud = Run("/X");
    EXPECT_EQ(AnswerBox(loud.Id()), L"没有可用的升级包。");
    EXPECT_EQ(loud.Wait(), 0u);
}

TEST_F(UpdaterProgram, AnErrorPageOrAReplyWithoutLineFeed) {
    std::ofstream(m_serverRoot + "\\status.txt") << "404";
    EXPECT_EQ(RunQuietly("/X /S"), 0u) << "the silent check ends without a box";
    {
        Process asked = Run("/X");
        EXPECT_EQ(AnswerBox(asked.Id()), L"无法检查升级：升级服务器回答状态404。") << "the user who asked is told";
        EXPECT_EQ(asked.Wait(), 0u);
    }
    ::DeleteFileA((m_serverRoot + "\\status.txt").c_str());
    Reply("tarnwick.cab\nhttp://127.0.0.1/\n");
    {
        Process asked = Run("/X");
        EXPECT_EQ(AnswerBox(asked.Id()), L"无法检查升级：升级服务器的回答无法识别。");
        EXPECT_EQ(asked.Wait(), 0u);
    }
    Reply("tarnwick_9.0.0.cab");
    Process updater = Run("/X /S");
    EXPECT_EQ(AnswerBox(updater.Id()), L"没有可用的升级包。") << "shown even when silent";
    EXPECT_EQ(updater.Wait(), 0u);
}

// Without switches it runs a temporary copy and removes it; what a killed
// run left (a copy, old files with no journal to need them) goes too.
TEST_F(UpdaterProgram, WithoutSwitchesItRunsAndRemovesATemporaryCopy) {
    m_folder.Write("vantrel.tmp", "left by a killed run");
    Put(m_folder, "update\\backup\\99\\Tarnwick.exe", "old files of an install whose journal went");
    Reply("tarnwick_1.0.0.cab\nhttp://127.0.0.1/\n");
    const size_t before = QueryLines().size();
    EXPECT_EQ(RunQuietly("/S"), 0u);
    EXPECT_EQ(QueryLines().size(), before + 1) << "the copy asked the server";
    EXPECT_FALSE(Exists(m_folder.File("vantrel.tmp")));
    EXPECT_FALSE(Exists(m_folder.File("update")));
}

TEST_F(UpdaterProgram, AFailedDownloadOffersAnotherMirrorOnlyWhenThereIsOne) {
    struct Case {
        const char* mirrors;
        const wchar_t* box;
        bool okAgain;
    } cases[] = {
        {"http://127.0.0.1:1/|http://127.0.0.1:2/", L"无法下载升级文件，请从其他下载地址下载升级包。", true},
        {"http://127.0.0.1:1/", L"无法下载升级文件，请稍候再试。", false},
    };
    for (const Case& c : cases) {
        Reply(std::string("tarnwick_9.0.0.cab\r\n") + c.mirrors + "\r\nnew things\r\n");
        Process updater = Run("/X");
        const HWND dialog = WaitForWindow(updater.Id(), IsUpdateDialog);
        ASSERT_TRUE(dialog);
        const HWND combo = ::GetDlgItem(dialog, IDC_UPDATE_MIRRORS);
        EXPECT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), std::string(c.mirrors).find('|') != std::string::npos ? 2 : 1);
        EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(WindowTextW(::GetDlgItem(dialog, IDC_UPDATE_NEW_VERSION)), L"9.0.0");
        EXPECT_EQ(WindowTextW(::GetDlgItem(dialog, IDC_UPDATE_OLD_VERSION)), L"1.2.3");
        EXPECT_NE(WindowTextW(::GetDlgItem(dialog, IDC_UPDATE_LOG)).find(L"new things"), std::wstring::npos);
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(AnswerBox(updater.Id()), c.box) << c.mirrors;
        ::Sleep(200);
        EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE, c.okAgain) << c.mirrors;
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, IDC_UPDATE_PROGRESS)));
        // Nothing is under way after a failure: Cancel asks nothing.
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(updater.Wait(10000), 0u) << "no question";
    }
}

TEST_F(UpdaterProgram, AnUpdateClosesTheEditorReplacesTheFilesAndStartsTheMarkedProgram) {
    ASSERT_TRUE(::CopyFileA((Env("UPDATER_FIXTURES") + "\\install.cab").c_str(),
                            (m_serverRoot + "\\tarnwick_9.0.0.cab").c_str(), FALSE));
    Process editor("\"" + m_folder.File("fake_editor.exe") + "\"", m_folder.Path());
    for (int i = 0; i < 100 && !Exists(m_folder.File("started.txt")); ++i) ::Sleep(50);
    ASSERT_TRUE(Exists(m_folder.File("started.txt")));
    m_folder.Write("sub\\dir\\a.txt", "old");

    Reply("tarnwick_9.0.0.cab\nhttp://127.0.0.1/\n");
    // Without switches: the first process holds Vantrel.exe while its copy
    // installs a package that carries a new one.
    Process updater = Run("");
    EXPECT_EQ(AcceptTheUpdate(), L"成功下载升级包，点击确定继续。如果提示保存文件，请先保存。");
    EXPECT_EQ(updater.Wait(90000), 0u);
    EXPECT_EQ(editor.Wait(5000), 0u) << "the editor was asked to close";
    for (int i = 0; i < 100 && !Exists(m_folder.File("marker.txt")); ++i) ::Sleep(50);
    EXPECT_EQ(ReadAll(m_folder.File("marker.txt")), "after the editor") << "unpacked only once the editor had gone";
    EXPECT_EQ(ReadAll(m_folder.File("sub\\dir\\a.txt")), "new a");
    EXPECT_EQ(ReadAll(m_folder.File("Vantrel.exe")), "new updater") << "the running updater was replaced";
    EXPECT_FALSE(Exists(m_folder.File("update\\tarnwick_9.0.0.cab"))) << "the package file went after the install";
    EXPECT_FALSE(Exists(m_folder.File("second.txt.ran")));
}

// Run alone, before the loopback server starts.
TEST_F(UpdaterProgram, NoServerMeansNoNetwork) {
    Reply("tarnwick_9.0.0.cab\nhttp://127.0.0.1/\n");
    Process updater = Run("/X /S");
    EXPECT_EQ(AnswerBox(updater.Id()), L"无法连接到网络，请确认网络连接正常。");
    EXPECT_EQ(updater.Wait(), 0u);
}

TEST(UpdaterExtract, EntriesStayInsideTheFolderAndFailuresAreReported) {
    TempFolder parent;
    const std::string folder = parent.File("program");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    std::ofstream(folder + "\\ok.txt") << "old, and longer than the new text";
    const vantrel::PackageStage result = vantrel::StagePackage(Env("UPDATER_FIXTURES") + "\\escape.cab", folder);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(ReadAll(folder + "\\ok.txt"), "old, and longer than the new text") << "nothing is touched while staging";
    EXPECT_EQ(result.skipped, (std::vector<vantrel::SkippedEntry>{{"..\\evil.txt", vantrel::NameRefusal::kOutside}}))
        << "a skipped entry is named";
    EXPECT_TRUE(vantrel::InstallStagedPackage(result, folder, {"escape.cab", "1.0.0", "2.0.0"}).ok);
    EXPECT_EQ(ReadAll(folder + "\\ok.txt"), "new ok") << "an existing file is replaced";
    EXPECT_FALSE(Exists(parent.File("evil.txt"))) << "no entry lands outside the folder";
    EXPECT_EQ(result.runPath, folder + "\\first.txt") << "the first of two marked entries";

    // A folder in the way of an entry cannot be written over.
    const std::string blocked = parent.File("blocked");
    ::CreateDirectoryA(blocked.c_str(), nullptr);
    ::CreateDirectoryA((blocked + "\\ok.txt").c_str(), nullptr);
    const vantrel::PackageStage failed = vantrel::StagePackage(Env("UPDATER_FIXTURES") + "\\escape.cab", blocked);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error, 0u);
    EXPECT_NE(failed.failedFile.find("ok.txt"), std::string::npos) << failed.failedFile;
}


// A journal another install left is never written over (its old files would
// be lost for good): nothing moves while it is there.
TEST(UpdaterExtract, AnInstallNeverWritesOverAnotherJournal) {
    TempFolder parent;
    const std::string folder = parent.File("program");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    std::ofstream(folder + "\\ok.txt") << "old";
    const vantrel::PackageStage stage = vantrel::StagePackage(Env("UPDATER_FIXTURES") + "\\escape.cab", folder);
    ASSERT_TRUE(stage.ok);
    const std::string journal = vantrel::JournalPath(folder);
    std::ofstream(journal, std::ios::binary) << "an unsettled install's journal";
    const vantrel::InstallResult result = vantrel::InstallStagedPackage(stage, folder, {"escape.cab", "1.0.0", "2.0.0"});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedFile, journal);
    EXPECT_EQ(ReadAll(journal), "an unsettled install's journal");
    EXPECT_EQ(ReadAll(folder + "\\ok.txt"), "old");
}

// What a killed run left in update\ goes at the next start; a download
// another updater is still writing, and the updater's own lists, stay.
TEST(UpdaterExtract, LeftDownloadsGoButOneBeingWrittenStays) {
    TempFolder folder;
    ::CreateDirectoryA(folder.File("update").c_str(), nullptr);
    folder.Write("update\\left.cab", "left by a killed run");
    folder.Write("update\\setaside.txt", "");
    HANDLE writing = ::CreateFileA(folder.File("update\\writing.cab").c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);
    vantrel::DiscardDownloads(folder.Path());
    EXPECT_FALSE(Exists(folder.File("update\\left.cab")));
    EXPECT_TRUE(Exists(folder.File("update\\writing.cab")));
    EXPECT_TRUE(Exists(folder.File("update\\setaside.txt")));
    ::CloseHandle(writing);
}

}  // namespace

namespace {

// The editor's main window whose program runs from folder, or none: other
// test programs on the same Wine server have main frames of their own, so a
// frame found by its class alone may not be this test's editor.
HWND EditorFrameFrom(const std::string& folder) {
    struct Search {
        std::string prefix;
        HWND found = nullptr;
    } search{folder + "\\"};
    ::EnumWindows(
        [](HWND window, LPARAM p) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(p);
            char name[64] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string(name) != "CMainFrame") return TRUE;
            DWORD id = 0;
            ::GetWindowThreadProcessId(window, &id);
            HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
            if (!process) return TRUE;
            char image[MAX_PATH * 2] = {};
            DWORD size = sizeof image;
            const bool named = ::QueryFullProcessImageNameA(process, 0, image, &size) != 0;
            ::CloseHandle(process);
            if (named && ::_strnicmp(image, s.prefix.c_str(), s.prefix.size()) == 0) s.found = window;
            return s.found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The top-level window of the process whose class is cls, or the first
// child of that class below it, waited for.
HWND WaitForProcessWindow(DWORD process, const char* cls, bool child, DWORD timeoutMs = 30000) {
    struct Search {
        DWORD process;
        const char* cls;
        bool child;
        HWND found = nullptr;
    } search{process, cls, child};
    const DWORD start = ::GetTickCount();
    while (!search.found && ::GetTickCount() - start < timeoutMs) {
        ::EnumWindows(
            [](HWND window, LPARAM p) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(p);
                DWORD owner = 0;
                ::GetWindowThreadProcessId(window, &owner);
                if (owner != s.process || !::IsWindowVisible(window)) return TRUE;
                char name[64] = {};
                ::GetClassNameA(window, name, sizeof name);
                if (!s.child) {
                    if (std::string(name) == s.cls) s.found = window;
                    return s.found ? FALSE : TRUE;
                }
                ::EnumChildWindows(
                    window,
                    [](HWND inner, LPARAM q) -> BOOL {
                        auto& t = *reinterpret_cast<Search*>(q);
                        char innerName[64] = {};
                        ::GetClassNameA(inner, innerName, sizeof innerName);
                        if (std::string(innerName) != t.cls || !::IsWindowVisible(inner)) return TRUE;
                        t.found = inner;
                        return FALSE;
                    },
                    p);
                return s.found ? FALSE : TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found) ::Sleep(50);
    }
    return search.found;
}

// The real editor in a program folder of the shipped layout: the updater
// closes it (its save-modified dialog offers no Cancel), replaces its files
// and starts the package's marked program.
TEST_F(UpdaterProgram, TheRunningEditorIsClosedAndItsFilesReplaced) {
    const std::string bin = ProgramFolderOfTest();
    for (const char* name : {"Tarnwick.exe", "dovari.dll"})
        ASSERT_TRUE(::CopyFileA((bin + "\\" + name).c_str(), m_folder.File(name).c_str(), FALSE)) << name;
    WriteIni("FileName=Tarnwick.exe\r\nID=7\r\n");
    m_folder.Write("doc.txt", "hello");
    ASSERT_TRUE(::CopyFileA((Env("UPDATER_FIXTURES") + "\\editor.cab").c_str(),
                            (m_serverRoot + "\\tarnwick_9.0.0.cab").c_str(), FALSE));
    Reply("tarnwick_9.0.0.cab\nhttp://127.0.0.1/\n");

    Process editor("\"" + m_folder.File("Tarnwick.exe") + "\" \"" + m_folder.File("doc.txt") + "\"", m_folder.Path());
    ASSERT_TRUE(editor.Started());
    const HWND view = WaitForProcessWindow(editor.Id(), "languagewnd", true);  // the editor view
    ASSERT_TRUE(view) << "the editor shows the document";
    constexpr UINT kGetModify = 2159;  // the component's "is modified" query
    ::SendMessageA(view, WM_CHAR, 'x', 1);
    ASSERT_NE(::SendMessageA(view, kGetModify, 0, 0), 0) << "the document has an unsaved change";

    Process updater = Run("");
    EXPECT_EQ(AcceptTheUpdate(), L"成功下载升级包，点击确定继续。如果提示保存文件，请先保存。");

    // The editor asks about its unsaved document, without a way to refuse.
    const HWND ask = WaitForProcessWindow(editor.Id(), "#32770", false);
    ASSERT_TRUE(ask) << "the save-modified dialog";
    EXPECT_TRUE(::GetDlgItem(ask, IDNO));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(ask, IDCANCEL))) << "no Cancel while updating";
    ::PostMessageA(ask, WM_COMMAND, IDNO, 0);

    EXPECT_EQ(editor.Wait(30000), 0u) << "the editor ended";
    EXPECT_EQ(updater.Wait(90000), 0u);
    for (int i = 0; i < 100 && !Exists(m_folder.File("marker.txt")); ++i) ::Sleep(50);
    EXPECT_EQ(ReadAll(m_folder.File("marker.txt")), "after the editor");
    // Compared whole but shown short: a fault would print a program file.
    const std::string editorFile = ReadAll(m_folder.File("Tarnwick.exe"));
    const std::string libraryFile = ReadAll(m_folder.File("dovari.dll"));
    EXPECT_TRUE(editorFile == "new editor") << editorFile.substr(0, 40) << " (" << editorFile.size() << " bytes)";
    EXPECT_TRUE(libraryFile == "new library") << libraryFile.substr(0, 40) << " (" << libraryFile.size() << " bytes)";
    EXPECT_EQ(ReadAll(m_folder.File("doc.txt")), "hello") << "No saved nothing";
}

}  // namespace

namespace {

// The files of a folder and below, by path relative to it, with their bytes.
using Snapshot = std::map<std::string, std::string>;

void Collect(const std::string& folder, const std::string& relative, Snapshot& out) {
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA((folder + "\\" + relative + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = data.cFileName;
        if (name == "." || name == "..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            Collect(folder, relative + name + "\\", out);
        else
            out[relative + name] = ReadAll(folder + "\\" + relative + name);
    } while (::FindNextFileA(find, &data));
    ::FindClose(find);
}

// Which of the two versions a folder holds, named for the failure message.
std::string Which(const Snapshot& now, const Snapshot& old, const Snapshot& fresh) {
    if (now == old) return "old";
    if (now == fresh) return "new";
    std::string mixed = "mixed:";
    for (const auto& [name, bytes] : now) {
        const auto o = old.find(name);
        mixed += " " + name + (o != old.end() && o->second == bytes ? "(old)" : "(changed)");
    }
    for (const auto& [name, bytes] : old)
        if (!now.count(name)) mixed += " " + name + "(gone)";
    return mixed;
}

// The names whose bytes differ between two snapshots, or are in one only:
// "" when they are the same (a program file is never printed whole).
std::string Differences(const Snapshot& a, const Snapshot& b) {
    std::string out;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        if (other == b.end()) out += " " + name + "(only before)";
        else if (other->second != bytes) out += " " + name + "(changed)";
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) out += " " + name + "(only after)";
    return out;
}

bool Ended(DWORD process, DWORD timeoutMs) {
    HANDLE handle = ::OpenProcess(SYNCHRONIZE, FALSE, process);
    if (!handle) return true;  // already gone
    const bool ended = ::WaitForSingleObject(handle, timeoutMs) == WAIT_OBJECT_0;
    ::CloseHandle(handle);
    return ended;
}

// The fake editor's window, and with it its process, when one runs.
HWND FakeEditorWindow(DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (HWND window = ::FindWindowA("UpdaterFakeEditor", nullptr)) return window;
        if (::GetTickCount() - start >= timeoutMs) return nullptr;
        ::Sleep(50);
    }
}

// An update over a program folder whose old version is known, with the
// package's files as the new one. Each test runs the whole update as a user
// would and then judges the folder: every file of it (the download folder
// and the fake programs' marks aside) is the whole old or the whole new
// version, nothing outside it changed, and the updater and its temporary
// copy have ended.
class UpdateInstall : public UpdaterProgram {
protected:
    void SetUp() override {
        UpdaterProgram::SetUp();
        if (HasFatalFailure()) return;
        m_folder.Write("lib.dll", "old library");
        m_folder.Write("data\\a.txt", "old a");
        m_folder.Write("zlocked.txt", "old locked");
        m_outside.Write("keep.txt", "outside");
        m_old = Files();
        m_new = m_old;
        m_new["lib.dll"] = "new library";
        m_new["data\\a.txt"] = "new a";
        m_new["data\\b.txt"] = "new b";
        m_new["marker.exe"] = ReadAll(ProgramFolderOfTest() + "\\updater_marker.exe");
    }
    void TearDown() override {
        // A copy that failed to end must not answer the next test's search.
        if (m_copy) {
            if (HANDLE copy = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, m_copy)) {
                if (::WaitForSingleObject(copy, 0) == WAIT_TIMEOUT) ::TerminateProcess(copy, 99);
                ::WaitForSingleObject(copy, 5000);
                ::CloseHandle(copy);
            }
        }
        // An editor the updater started again is ended here.
        if (HWND window = FakeEditorWindow(0)) {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            ::PostMessageA(window, WM_CLOSE, 0, 0);
            Ended(process, 10000);
        }
    }

    Snapshot Files() const {
        Snapshot all;
        Collect(m_folder.Path(), "", all);
        Snapshot kept;
        for (auto& [name, bytes] : all) {
            const bool mark = name == "started.txt" || name == "closed.txt" || name == "gone.txt" || name == "marker.txt";
            if (!mark && name.rfind("update\\", 0) != 0) kept[name] = bytes;
        }
        return kept;
    }
    Snapshot Outside() const {
        Snapshot all;
        Collect(m_outside.Path(), "", all);
        all["victim"] = ReadAll("C:\\tarnwick-victim.txt");
        all["evil"] = Exists(m_folder.File("..\\evil.txt")) ? "there" : "";
        return all;
    }

    // Offers the fixture package as version 9.0.0; sent, when given, is how
    // many of its bytes the server sends before it closes.
    void Serve(const char* fixture, int sent = -1) {
        const std::string package = m_serverRoot + "\\tarnwick_9.0.0.cab";
        ASSERT_TRUE(::CopyFileA((Env("UPDATER_FIXTURES") + "\\" + fixture).c_str(), package.c_str(), FALSE));
        ::DeleteFileA((package + ".send").c_str());
        if (sent >= 0) std::ofstream(package + ".send") << sent;
        Reply("tarnwick_9.0.0.cab\nhttp://127.0.0.1/\n");
    }
    size_t PackageRequests() const {
        size_t count = 0;
        std::istringstream in(ReadAll(m_serverLog));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("GET /tarnwick_9.0.0.cab", 0) == 0) ++count;
        return count;
    }

    void StartEditor() {
        m_editor = std::make_unique<Process>("\"" + m_folder.File("fake_editor.exe") + "\"", m_folder.Path());
        for (int i = 0; i < 100 && !Exists(m_folder.File("started.txt")); ++i) ::Sleep(50);
        ASSERT_TRUE(Exists(m_folder.File("started.txt")));
        ::DeleteFileA(m_folder.File("started.txt").c_str());
    }

    // Starts the updater as the editor does, presses the start button
    // (presses times, at once) and answers the box that follows; gives its
    // text and, in copy, the temporary copy's process.
    // meanwhile, when given, runs while that box is up.
    std::wstring Update(Process& updater, DWORD& copy, int presses = 1, const std::function<void()>& meanwhile = {}) {
        const HWND dialog = WaitForWindow(0, IsUpdateDialog);
        if (!dialog) return L"(no update dialog)";
        ::GetWindowThreadProcessId(dialog, &copy);
        m_copy = copy;
        for (int i = 0; i < presses; ++i) ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        const HWND box = WaitForWindow(copy, IsBox, 60000);
        if (!box) return L"(no box)";
        if (meanwhile) meanwhile();
        const std::wstring text = BoxText(box);
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        // Gone before the next box is looked for, so it is not read twice.
        for (int i = 0; i < 100 && ::IsWindow(box); ++i) ::Sleep(50);
        return text;
    }

    // Presses the start button of the update dialog, whose process (the
    // temporary copy) becomes m_copy; gives the dialog.
    HWND PressStart() {
        const HWND dialog = WaitForWindow(0, IsUpdateDialog);
        if (!dialog) return nullptr;
        ::GetWindowThreadProcessId(dialog, &m_copy);
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return dialog;
    }

    // The dialog again, once the update came to its end; closing it ends the
    // run without a question.
    void CloseTheFinishedDialog(DWORD copy, const std::wstring& logHas) {
        const HWND dialog = WaitForWindow(copy, IsUpdateDialog, 30000);
        ASSERT_TRUE(dialog) << "the dialog shows the result";
        EXPECT_NE(WindowTextW(::GetDlgItem(dialog, IDC_UPDATE_LOG)).find(logHas), std::wstring::npos);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    // A refused package leaves the dialog up; Cancel ends the run without a
    // question, as nothing is under way.
    void CancelTheDialog(DWORD copy) {
        const HWND dialog = WaitForWindow(copy, IsUpdateDialog);
        ASSERT_TRUE(dialog);
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(Ended(copy, 10000)) << "closed without a question";
    }

    void ExpectEnded(Process& updater, DWORD copy) {
        EXPECT_EQ(updater.Wait(60000), 0u) << "the updater ended";
        EXPECT_TRUE(Ended(copy, 5000)) << "its temporary copy ended";
        EXPECT_FALSE(Exists(m_folder.File("vantrel.tmp")));
        EXPECT_FALSE(Exists(m_folder.File("update\\staging"))) << "no staging folder is left";
        EXPECT_FALSE(Exists(m_folder.File("update\\backup"))) << "no old files are left";
        EXPECT_FALSE(Exists(m_folder.File("update\\tarnwick_9.0.0.cab"))) << "no package file is left";
        EXPECT_FALSE(Exists(m_folder.File("update\\install.journal"))) << "no install is left open";
    }

    void ExpectEditorRunsAgain() {
        const HWND window = FakeEditorWindow(10000);
        EXPECT_TRUE(window) << "the editor that was closed runs again";
    }

    TempFolder m_outside;
    DWORD m_copy = 0;
    Snapshot m_old, m_new;
    std::unique_ptr<Process> m_editor;
};

const wchar_t kReady[] = L"成功下载升级包，点击确定继续。如果提示保存文件，请先保存。";

TEST_F(UpdateInstall, AGoodPackageInstallsWholeAndRunsItsMarkedProgram) {
    Serve("good.cab");
    StartEditor();
    const Snapshot outside = Outside();
    Process updater = Run("");
    DWORD copy = 0;
    EXPECT_EQ(Update(updater, copy), kReady);
    ExpectEnded(updater, copy);
    EXPECT_EQ(m_editor->Wait(5000), 0u) << "the editor was closed";
    for (int i = 0; i < 100 && !Exists(m_folder.File("marker.txt")); ++i) ::Sleep(50);
    EXPECT_EQ(ReadAll(m_folder.File("marker.txt")), "after the editor");
    EXPECT_EQ(Which(Files(), m_old, m_new), "new");
    EXPECT_EQ(Outside(), outside);
}

// Refused before anything is touched: the editor keeps running and the
// folder is the old version.
TEST_F(UpdateInstall, AnIncompleteOrDamagedPackageIsRefusedWithTheEditorRunning) {
    struct Case {
        const char* what;
        const char* fixture;
        int sent;
        const wchar_t* reason;
    } cases[] = {
        {"cut short on the wire", "good.cab", 150000, L"下载没有完成：收到150000字节"},
        {"a truncated file", "truncated.cab", -1, L"文件大小与升级包记录的大小不符"},
        {"damaged data", "damaged.cab", -1, L"升级包的数据已损坏"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(c.fixture, c.sent);
        StartEditor();
        const Snapshot outside = Outside();
        Process updater = Run("");
        DWORD copy = 0;
        const std::wstring box = Update(updater, copy);
        EXPECT_NE(box.find(c.reason), std::wstring::npos) << ToAnsi(box, CP_UTF8);
        EXPECT_NE(box.find(L"程序仍是原来的版本1.2.3"), std::wstring::npos) << ToAnsi(box, CP_UTF8);
        CancelTheDialog(copy);
        ExpectEnded(updater, copy);
        EXPECT_EQ(m_editor->Wait(0), STILL_ACTIVE) << "the editor was not closed";
        EXPECT_FALSE(Exists(m_folder.File("closed.txt")));
        EXPECT_EQ(Which(Files(), m_old, m_new), "old");
        EXPECT_EQ(Outside(), outside);
        m_editor.reset();
    }
}

TEST_F(UpdateInstall, APackageCannotWriteTheSetAsideList) {
    std::ofstream("C:\\tarnwick-victim.txt") << "not the updater's";
    Serve("setaside.cab");
    StartEditor();
    const Snapshot outside = Outside();
    Process updater = Run("");
    DWORD copy = 0;
    EXPECT_EQ(Update(updater, copy), kReady);
    const std::wstring skipped = AnswerBox(copy);
    EXPECT_NE(skipped.find(L"升级包中的以下文件没有安装"), std::wstring::npos) << ToAnsi(skipped, CP_UTF8);
    EXPECT_NE(skipped.find(L"update\\setaside.txt（是升级程序自己的文件）"), std::wstring::npos)
        << "the skipped entry is named with its reason";
    ExpectEnded(updater, copy);
    EXPECT_EQ(Which(Files(), m_old, m_new), "new") << "the rest of the package installs";
    EXPECT_EQ(ReadAll(m_folder.File("update\\setaside.txt")).find("victim"), std::string::npos);

    // A list that names other files, as if written by a package before: the
    // next start deletes none of them.
    m_folder.Write("update\\setaside.txt", "C:\\tarnwick-victim.txt\r\n" + m_outside.File("keep.txt") + "\r\n" +
                                               m_folder.File("lib.dll") + "\r\n..\\tarnwick-victim.txt\r\n");
    Reply("tarnwick_1.0.0.cab\nhttp://127.0.0.1/\n");
    EXPECT_EQ(RunQuietly("/S"), 0u);
    EXPECT_EQ(Outside(), outside);
    EXPECT_EQ(Which(Files(), m_old, m_new), "new");
    ::DeleteFileA("C:\\tarnwick-victim.txt");
}

TEST_F(UpdateInstall, WithoutAMarkedProgramTheResultIsShownAndTheEditorStartsAgain) {
    Serve("norun.cab");
    StartEditor();
    Process updater = Run("");
    DWORD copy = 0;
    EXPECT_EQ(Update(updater, copy), kReady);
    EXPECT_EQ(m_editor->Wait(10000), 0u) << "the editor was closed";
    CloseTheFinishedDialog(copy, L"升级完成，程序现在是版本9.0.0");
    ExpectEnded(updater, copy);
    ExpectEditorRunsAgain();
    EXPECT_EQ(Which(Files(), m_old, m_new), "new");
}

// A staged file lost after the editor was asked to close (a scanner took it,
// say): the files already put in place go back, and the user is told.
// (Holding an old file open without delete sharing would be the natural
// fault, but Wine 8 renames such a file all the same.)
TEST_F(UpdateInstall, AFailureWhileFilesArePutInPlaceBringsBackTheWholeOldVersion) {
    Serve("lockme.cab");
    StartEditor();
    const Snapshot outside = Outside();
    Process updater = Run("");
    DWORD copy = 0;
    EXPECT_EQ(Update(updater, copy, 1, [this] {
                  EXPECT_TRUE(::DeleteFileA(m_folder.File("update\\staging\\zlocked.txt").c_str()));
              }),
              kReady);
    const std::wstring box = AnswerBox(copy);
    EXPECT_NE(box.find(L"无法安装文件" + ToWide(m_folder.File("zlocked.txt"), CP_UTF8)), std::wstring::npos)
        << ToAnsi(box, CP_UTF8);
    EXPECT_NE(box.find(L"程序仍是原来的版本1.2.3"), std::wstring::npos) << ToAnsi(box, CP_UTF8);
    EXPECT_EQ(box.find(L"错误0"), std::wstring::npos) << "the system's reason, not a zero";
    CloseTheFinishedDialog(copy, L"已恢复原来的文件");
    ExpectEnded(updater, copy);
    ExpectEditorRunsAgain();
    EXPECT_EQ(Which(Files(), m_old, m_new), "old");
    EXPECT_EQ(Outside(), outside);
}

TEST_F(UpdateInstall, ASecondPressStartsNothing) {
    Serve("good.cab");
    StartEditor();
    Process updater = Run("");
    DWORD copy = 0;
    const size_t before = PackageRequests();
    EXPECT_EQ(Update(updater, copy, 2), kReady);
    ExpectEnded(updater, copy);
    EXPECT_EQ(PackageRequests(), before + 1) << "one download";
    EXPECT_EQ(Which(Files(), m_old, m_new), "new");
}

}  // namespace

namespace {

// The files of a snapshot that the two versions name: what a program writes
// beside them (an editor's settings) is not part of either.
Snapshot VersionFiles(const Snapshot& all, const Snapshot& old, const Snapshot& fresh) {
    Snapshot kept;
    for (const auto& [name, bytes] : all)
        if (old.count(name) || fresh.count(name)) kept[name] = bytes;
    return kept;
}

// An install stopped for good at a point (the test seam) and its updater
// ended there, as a kill or a power cut would.
class CutInstall : public UpdateInstall {
protected:
    // Runs the update of the fixture up to holdAt and ends the installing copy.
    void CutAt(const std::string& holdAt, const char* fixture = "good.cab") {
        Serve(fixture);
        StartEditor();
        if (HasFatalFailure()) return;
        ScopedEnvironment hold(vantrel::kTestHoldVariable, holdAt);
        HANDLE held = ::CreateEventA(nullptr, TRUE, FALSE, vantrel::kTestHeldEvent);
        ASSERT_TRUE(held);
        Process updater = Run("");
        DWORD copy = 0;
        EXPECT_EQ(Update(updater, copy), kReady);
        const bool reached = ::WaitForSingleObject(held, 30000) == WAIT_OBJECT_0;
        ::CloseHandle(held);
        ASSERT_TRUE(reached) << "the install reached " << holdAt;
        HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, copy);
        ASSERT_TRUE(process);
        ::TerminateProcess(process, 99);
        ::WaitForSingleObject(process, 10000);
        ::CloseHandle(process);
        EXPECT_EQ(updater.Wait(), 0u) << "the first process ends with its copy";
        EXPECT_TRUE(Exists(m_folder.File("update\\install.journal")));
        m_editor.reset();
    }

    void ExpectSettled(const char* version) {
        EXPECT_EQ(Which(VersionFiles(Files(), m_old, m_new), m_old, m_new), version);
        for (const char* left : {"update\\install.journal", "update\\staging", "update\\backup", "update\\tarnwick_9.0.0.cab",
                                 "vantrel.tmp"})
            EXPECT_FALSE(Exists(m_folder.File(left))) << left;
    }

    // The settle alone, as the editor's start asks for it; gives its box.
    std::wstring Settle() {
        Process settle = Run("/R");
        const std::wstring box = AnswerBox(0);
        EXPECT_EQ(settle.Wait(), 0u);
        return box;
    }

    // The folder with its update\ folder, every file with its bytes.
    Snapshot Everything(const std::string& folder) const {
        Snapshot all;
        Collect(folder, "", all);
        return all;
    }

    // The one folder of old files below update\backup.
    std::string BackupFolder() const {
        WIN32_FIND_DATAA data;
        HANDLE find = ::FindFirstFileA(m_folder.File("update\\backup\\*").c_str(), &data);
        std::string found;
        if (find == INVALID_HANDLE_VALUE) return found;
        do
            if (data.cFileName[0] != '.') found = m_folder.File(std::string("update\\backup\\") + data.cFileName);
        while (::FindNextFileA(find, &data));
        ::FindClose(find);
        return found;
    }
};

const wchar_t kRestored[] = L"上次升级没有完成，已恢复原来的文件。程序现在是版本1.2.3。";

// Killed at several points while its files are put in place, the update is
// undone (or, once committed, finished, with the program it marks run) by
// the next start of the updater, silent or not, before it asks the server
// anything.
TEST_F(CutInstall, TheNextStartLeavesExactlyOneVersion) {
    // good.cab over the old folder: the new folder data (with a.txt and
    // b.txt) moves in first, in one move; then lib.dll replaces an old file
    // (two moves: the old one aside, the new one in); marker.exe is new.
    struct Case {
        const char* holdAt;
        bool mixed;  // the folder was neither version when the updater died
        const char* version;
        const wchar_t* box;
    } cases[] = {
        {"step:1", true, "old", kRestored},
        {"step:2", true, "old", kRestored},
        {"step:3", true, "old", kRestored},
        {"step:4", false, "old", kRestored},
        {"committed", false, "new", L"上次升级在中断前已安装全部文件，现已完成。程序现在是版本9.0.0。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holdAt);
        for (const auto& [name, bytes] : m_old) m_folder.Write(name, bytes);
        for (const char* added : {"data\\b.txt", "marker.exe", "marker.txt"}) ::DeleteFileA(m_folder.File(added).c_str());
        CutAt(c.holdAt);
        if (HasFatalFailure()) return;
        const std::string cut = Which(Files(), m_old, m_new);
        if (c.mixed) EXPECT_EQ(cut.rfind("mixed", 0), 0u) << cut;
        EXPECT_TRUE(Exists(m_folder.File("update\\staging")) || std::string(c.holdAt) == "committed");

        Reply("tarnwick_1.0.0.cab\nhttp://127.0.0.1/\n");
        Process next = Run("/S");
        EXPECT_EQ(AnswerBox(0), c.box);
        EXPECT_EQ(next.Wait(), 0u);
        ExpectSettled(c.version);
        if (std::string(c.holdAt) == "committed") {
            for (int i = 0; i < 100 && !Exists(m_folder.File("marker.txt")); ++i) ::Sleep(50);
            EXPECT_TRUE(Exists(m_folder.File("marker.txt"))) << "the program the package marks runs";
        }
    }
}

// The process a process started, by its program's file name.
DWORD ChildNamed(DWORD parent, const char* name) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{sizeof entry};
    DWORD found = 0;
    for (BOOL more = ::Process32First(snapshot, &entry); more && !found; more = ::Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && ::lstrcmpiA(entry.szExeFile, name) == 0) found = entry.th32ProcessID;
    ::CloseHandle(snapshot);
    return found;
}

// The settle itself killed while it puts files back: the next start
// finishes it from where the files stand.
TEST_F(CutInstall, AKilledSettleIsFinishedByTheNextStart) {
    CutAt("step:3");
    if (HasFatalFailure()) return;
    {
        ScopedEnvironment hold(vantrel::kTestHoldVariable, "undone:1");
        HANDLE held = ::CreateEventA(nullptr, TRUE, FALSE, vantrel::kTestHeldEvent);
        ASSERT_TRUE(held);
        Process settle = Run("/R");
        const bool reached = ::WaitForSingleObject(held, 30000) == WAIT_OBJECT_0;
        ::CloseHandle(held);
        ASSERT_TRUE(reached) << "the settle put one file back";
        HANDLE copy = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, ChildNamed(settle.Id(), "vantrel.tmp"));
        ASSERT_TRUE(copy);
        ::TerminateProcess(copy, 99);
        ::WaitForSingleObject(copy, 10000);
        ::CloseHandle(copy);
        EXPECT_EQ(settle.Wait(), 0u);
    }
    EXPECT_EQ(Which(Files(), m_old, m_new).rfind("mixed", 0), 0u) << "killed half way back";
    EXPECT_EQ(Settle(), kRestored);
    ExpectSettled("old");
}

// A folder copied after a kill settles itself, from its own journal, and
// leaves the folder it was copied from as it was.
TEST_F(CutInstall, ACopiedFolderSettlesItselfAndLeavesTheOriginalAlone) {
    CutAt("step:2");
    if (HasFatalFailure()) return;
    TempFolder copy;
    const Snapshot original = Everything(m_folder.Path());
    // The system's copy keeps each file's time, as a copy by hand does.
    for (const auto& [name, bytes] : original) {
        for (size_t slash = name.find('\\'); slash != std::string::npos; slash = name.find('\\', slash + 1))
            ::CreateDirectoryA(copy.File(name.substr(0, slash)).c_str(), nullptr);
        ASSERT_TRUE(::CopyFileA(m_folder.File(name).c_str(), copy.File(name).c_str(), FALSE)) << name;
    }
    ASSERT_EQ(Which(Files(), m_old, m_new).rfind("mixed", 0), 0u);

    Process settle("\"" + copy.File("Vantrel.exe") + "\" /R", copy.Path());
    EXPECT_EQ(AnswerBox(0), kRestored);
    EXPECT_EQ(settle.Wait(), 0u);
    Snapshot settled;
    Collect(copy.Path(), "", settled);
    Snapshot copied;
    for (const auto& [name, bytes] : settled)
        if (m_old.count(name) || m_new.count(name)) copied[name] = bytes;
    EXPECT_EQ(Which(copied, m_old, m_new), "old") << "the copy is settled";
    EXPECT_FALSE(Exists(copy.File("update\\install.journal")));
    EXPECT_EQ(Differences(Everything(m_folder.Path()), original), "") << "the original is left as it was";
}

// Taken away in the wrong place after a kill: an old file's backup, or an
// old file the install never moved. Each is named as what it is, never
// called restored; nothing moves and the journal stays, and no update runs,
// until the file is back; then the settle ends with the old version.
TEST_F(CutInstall, AMissingOldFileIsToldAndTheJournalStaysUntilItIsBack) {
    CutAt("step:3");  // the folder data in, lib.dll aside and the new one in
    if (HasFatalFailure()) return;
    const std::string backup = BackupFolder() + "\\lib.dll";
    ASSERT_EQ(ReadAll(backup), "old library");
    ::DeleteFileA(backup.c_str());
    const Snapshot cut = Everything(m_folder.Path());
    const std::wstring box = Settle();
    EXPECT_EQ(box.find(L"已恢复"), std::wstring::npos) << ToAnsi(box, CP_UTF8);
    EXPECT_NE(box.find(L"原来的文件" + ToWide(m_folder.File("lib.dll"), CP_UTF8) + L"已被升级移开，但它的备份" +
                       ToWide(backup, CP_UTF8) + L"不见了"),
              std::wstring::npos)
        << ToAnsi(box, CP_UTF8);
    EXPECT_EQ(Differences(Everything(m_folder.Path()), cut), "") << "nothing moved; the journal and the staged files stay";

    // No update runs over it: the start says why and ends.
    const size_t queries = QueryLines().size();
    Reply("tarnwick_9.0.0.cab\nhttp://127.0.0.1/\n");
    Process run = Run("/S");
    EXPECT_NE(AnswerBox(0).find(L"不见了"), std::wstring::npos);
    EXPECT_EQ(run.Wait(), 0u);
    EXPECT_EQ(QueryLines().size(), queries) << "the server is not asked";

    Put(m_folder, backup.substr(m_folder.Path().size() + 1), "old library");
    EXPECT_EQ(Settle(), kRestored);
    ExpectSettled("old");

    // An old file the install had not reached yet, gone all the same: with
    // no later step done, the order says it was never moved.
    CutAt("step:1");
    if (HasFatalFailure()) return;
    ::DeleteFileA(m_folder.File("lib.dll").c_str());
    const std::wstring never = Settle();
    EXPECT_NE(never.find(L"原来的文件" + ToWide(m_folder.File("lib.dll"), CP_UTF8) + L"不见了（升级没有移动过它）"),
              std::wstring::npos)
        << ToAnsi(never, CP_UTF8);
    EXPECT_TRUE(Exists(m_folder.File("update\\install.journal")));
    m_folder.Write("lib.dll", "old library");
    EXPECT_EQ(Settle(), kRestored);
    ExpectSettled("old");
}

// Journals that name places outside the program folder (absolute, through
// "..", through a link in it, through a short name of the updater's own
// journal) or that would take away what the install did not make: each is
// set aside and told, and nothing moves, in the folder or outside it.
TEST_F(CutInstall, AJournalThatDoesNotFitTheFolderIsSetAsideAndNothingMoves) {
    const std::string folder = m_folder.Path(), outside = m_outside.Path();
    m_folder.Write("Tarnwick.exe", "old editor");
    Put(m_folder, "language\\cpp.properties", "old language");
    const std::string staging = folder + "\\update\\staging\\", backup = folder + "\\update\\backup\\7\\";
    const std::string first = "Vantrel install journal 1\npackage\tt_9.0.0.cab\nfrom\t1.2.3\nto\t9.0.0\nbackup\t" +
                              folder + "\\update\\backup\\7\n";
    const std::string second = "Vantrel install journal 2\npackage\tt_9.0.0.cab\nfrom\t1.2.3\nto\t9.0.0\nbackup\t7\n";
    const std::string outsideByDots = "..\\" + outside.substr(outside.rfind('\\') + 1) + "\\keep.txt";
    // A backup to move over the outside file, as a journal's plan names it.
    Put(m_folder, "update\\backup\\7\\keep.txt", "from the journal");
    // The outside file's mark, as a forger could read it.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(::GetFileAttributesExA(m_outside.File("keep.txt").c_str(), GetFileExInfoStandard, &data));
    const std::string keepMark = std::to_string(data.nFileSizeLow) + "\t" +
                                 std::to_string((static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                                data.ftLastWriteTime.dwLowDateTime);
    // Wine's own link call makes nothing; a link on the Linux side is one its
    // file system follows, as the system follows a junction.
    ASSERT_EQ(RunUnixShell("ln -s " + ShellQuote(UnixPath(outside)) + " " + ShellQuote(UnixPath(m_folder.File("docs")))), 0);
    char shortName[MAX_PATH] = {};
    m_folder.Write("update\\install.journal", "");
    ::GetShortPathNameA(m_folder.File("update\\install.journal").c_str(), shortName, MAX_PATH);
    const std::string shortJournal = std::string(shortName).substr(std::string(shortName).rfind('\\') + 1);
    struct Case {
        const char* what;
        std::string journal;
        std::wstring reason;
    } cases[] = {
        {"a file outside moved over another",
         first + "file\t1\t" + outside + "\\keep.txt\t" + staging + "keep.txt\t" + backup + "keep.txt\nplan-end\t1\n",
         L"记录的位置" + ToWide(outside, CP_UTF8) + L"\\keep.txt不在程序文件夹内"},
        {"a file outside deleted through ..",
         first + "file\t0\t" + folder + "\\" + outsideByDots + "\t" + staging + outsideByDots + "\t" + backup +
             outsideByDots + "\nplan-end\t1\n",
         L"记录的位置" + ToWide(outsideByDots, CP_UTF8) + L"不在程序文件夹内"},
        {"a tree outside as a new folder", first + "folder\t" + outside + "\t" + staging + "x\nplan-end\t0\n",
         L"不在程序文件夹内"},
        {"the backup folder outside", second + "file\t1\t1\t1\tlib.dll\nplan-end\t1\n", L""},
        {"an outside file through a link",
         first + "file\t0\t" + folder + "\\docs\\keep.txt\t" + staging + "docs\\keep.txt\t" + backup +
             "docs\\keep.txt\nplan-end\t1\n",
         L"docs\\keep.txt不在程序文件夹内"},
        {"an outside file through a link, with its mark",
         second + "file\t0\t" + keepMark + "\tdocs\\keep.txt\nplan-end\t1\n", L"docs\\keep.txt不在程序文件夹内"},
        {"an outside file through a link, spelt with '/'",
         second + "file\t0\t" + keepMark + "\tdocs/keep.txt\nplan-end\t1\n", L"docs/keep.txt不在程序文件夹内"},
        {"the journal through its short name", second + "file\t0\t0\t0\tupdate\\" + shortJournal + "\nplan-end\t1\n",
         L"不在程序文件夹内"},
        {"the editor, as new, in the first format",
         first + "file\t0\t" + folder + "\\Tarnwick.exe\t" + staging + "Tarnwick.exe\t" + backup + "Tarnwick.exe\nplan-end\t1\n",
         L"旧版升级程序的记录无法确认" + ToWide(folder, CP_UTF8) + L"\\Tarnwick.exe是这次升级放入的"},
        {"a folder of the program, as new, in the first format",
         first + "folder\t" + folder + "\\language\t" + staging + "language\nplan-end\t0\n", L"是这次升级放入的"},
        {"the editor, as new", second + "file\t0\t10\t5\tTarnwick.exe\nplan-end\t1\n",
         ToWide(folder, CP_UTF8) + L"\\Tarnwick.exe不是这次升级放入的"},
        {"a folder of the program, as new", second + "folder\tlanguage\nplan-end\t1\n",
         L"language\\cpp.properties不是这次升级放入的"},
        {"not a journal", "Vantrel install journal 2\nrm\t-rf\nplan-end\t0\n", L"记录的内容无法识别"},
    };
    m_folder.Write("vantrel.tmp", "left by a killed run");
    const Snapshot before = Everything(folder), outsideBefore = Outside();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what).find("short") != std::string::npos && shortJournal.find('~') == std::string::npos)
            continue;  // no short name to take
        std::string backupOutside = c.journal;
        if (std::string(c.what) == "the backup folder outside")
            backupOutside.replace(backupOutside.find("backup\t7"), 8, "backup\t..\\..\\..\\" + outside.substr(outside.rfind('\\') + 1));
        m_folder.Write("update\\install.journal", backupOutside);
        const std::wstring box = Settle();
        EXPECT_NE(box.find(L"升级记录与程序文件夹不符"), std::wstring::npos) << ToAnsi(box, CP_UTF8);
        EXPECT_NE(box.find(c.reason), std::wstring::npos) << ToAnsi(box, CP_UTF8);
        EXPECT_EQ(box.find(L"已恢复"), std::wstring::npos);
        EXPECT_NE(box.find(L"升级记录已改名为" + ToWide(m_folder.File("update\\refused.journal"), CP_UTF8)), std::wstring::npos);
        EXPECT_EQ(Differences(Outside(), outsideBefore), "");
        Snapshot now = Everything(folder);
        EXPECT_EQ(now["update\\refused.journal"], backupOutside) << "set aside as it was";
        now.erase("update\\refused.journal");
        Snapshot expected = before;
        expected.erase("update\\install.journal");
        expected.erase("vantrel.tmp");
        EXPECT_EQ(Differences(expected, now), "") << "nothing moved in the folder";
        EXPECT_FALSE(Exists(m_folder.File("vantrel.tmp"))) << "the temporary copy goes";
    }
    RunUnixShell("rm -f " + ShellQuote(UnixPath(m_folder.File("docs"))));
}

// The editor started after a kill that put its new file (and not yet its
// library) in place hands the settle to the updater and ends; the updater,
// from its temporary copy, puts the old version back whole and starts the
// editor again with its command line.
TEST_F(CutInstall, TheEditorStartedOverItsOwnNewFileEndsWithOneVersion) {
    const std::string bin = ProgramFolderOfTest();
    for (const char* name : {"Tarnwick.exe", "dovari.dll"})
        ASSERT_TRUE(::CopyFileA((bin + "\\" + name).c_str(), m_folder.File(name).c_str(), FALSE)) << name;
    m_folder.Write("doc.txt", "hello");
    m_old = Files();
    m_new = m_old;
    for (const char* name : {"Tarnwick.exe", "dovari.dll"}) m_new[name] = m_old[name] + "new";
    CutAt("step:2", "realeditor.cab");
    if (HasFatalFailure()) return;
    ASSERT_EQ(ReadAll(m_folder.File("Tarnwick.exe")), m_new["Tarnwick.exe"]) << "the new editor is in place";
    ASSERT_EQ(ReadAll(m_folder.File("dovari.dll")), m_old["dovari.dll"]) << "its library not yet";

    // Its own update check, if it makes one, finds nothing newer.
    Reply("tarnwick_1.0.0.cab\nhttp://127.0.0.1/\n");
    Process editor("\"" + m_folder.File("Tarnwick.exe") + "\" doc.txt", m_folder.Path());
    EXPECT_EQ(AnswerBox(0), kRestored);
    EXPECT_EQ(editor.Wait(10000), 0u) << "the editor that found the journal ended";
    // The updater ends once it has started the editor again.
    for (int i = 0; i < 200 && Exists(m_folder.File("vantrel.tmp")); ++i) ::Sleep(50);
    ExpectSettled("old");
    // Started again, in a process of its own, with the file it was given.
    HWND frame = nullptr;
    for (int i = 0; i < 600 && !frame; ++i) {
        frame = EditorFrameFrom(m_folder.Path());
        if (!frame) ::Sleep(50);
    }
    ASSERT_TRUE(frame) << "the editor runs again";
    DWORD again = 0;
    ::GetWindowThreadProcessId(frame, &again);
    EXPECT_NE(again, editor.Id());
    bool shown = false;
    for (int i = 0; i < 200 && !shown; ++i) {
        ::EnumChildWindows(
            frame,
            [](HWND child, LPARAM found) -> BOOL {
                const bool named = WindowTextW(child).find(L"doc.txt") != std::wstring::npos;
                if (named) *reinterpret_cast<bool*>(found) = true;
                return !named;
            },
            reinterpret_cast<LPARAM>(&shown));
        if (!shown) ::Sleep(50);
    }
    EXPECT_TRUE(shown) << "with its command line";
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ended(again, 30000));
}

// A start that finds the journal held (an install under way) says so and
// ends: the editor does not run over a folder being changed.
TEST_F(UpdaterProgram, AStartDuringAnInstallSaysSoAndEnds) {
    const std::string bin = ProgramFolderOfTest();
    for (const char* name : {"Tarnwick.exe", "dovari.dll"})
        ASSERT_TRUE(::CopyFileA((bin + "\\" + name).c_str(), m_folder.File(name).c_str(), FALSE)) << name;
    Put(m_folder, "update\\install.journal", "Vantrel install journal 2\n");
    // Held as an installing updater holds it.
    HANDLE journal = ::CreateFileA(m_folder.File("update\\install.journal").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(journal, INVALID_HANDLE_VALUE);
    Process editor("\"" + m_folder.File("Tarnwick.exe") + "\"", m_folder.Path());
    EXPECT_EQ(AnswerBox(0), L"正在安装升级，程序文件还没有全部放好。请在升级完成后再启动程序。");
    EXPECT_EQ(editor.Wait(10000), 0u);
    ::Sleep(1000);
    EXPECT_FALSE(EditorFrameFrom(m_folder.Path())) << "no editor runs";
    ::CloseHandle(journal);

    // With no updater to settle it, the editor says so and ends.
    ASSERT_TRUE(::DeleteFileA(Updater().c_str()));
    Process alone("\"" + m_folder.File("Tarnwick.exe") + "\"", m_folder.Path());
    const HWND box = WaitForProcessWindow(alone.Id(), "#32770", false);
    ASSERT_TRUE(box);
    EXPECT_NE(BoxText(box).find(L"上次升级没有完成，需要由升级程序" + ToWide(m_folder.File("vantrel.exe"), CP_UTF8)),
              std::wstring::npos)
        << ToAnsi(BoxText(box), CP_UTF8);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(alone.Wait(10000), 0u);
    EXPECT_FALSE(EditorFrameFrom(m_folder.Path())) << "no editor runs";
}

// The shipped updater is built without the tests' seams: no variable of the
// environment can hold an install or change its time-outs.
TEST(UpdaterBuild, TheShippedUpdaterReadsNoTestVariable) {
    const std::string shipped = ReadAll(ProgramFolderOfTest() + "\\Vantrel.exe");
    ASSERT_FALSE(shipped.empty());
    for (const char* seam : {vantrel::kTestHoldVariable, vantrel::kTestTimeoutVariable, vantrel::kTestHeldEvent})
        EXPECT_EQ(shipped.find(seam), std::string::npos) << seam;
    EXPECT_NE(ReadAll(ProgramFolderOfTest() + "\\vantrel_loopback.exe").find(vantrel::kTestHoldVariable), std::string::npos)
        << "the tests' build has them";
}

// A server that does not answer, answers with a redirect loop or sends the
// updater to an address that is not HTTP: the check the user asked for shows its window at once
// and ends within its bound with the reason; the silent check ends on its
// own without a box.
TEST_F(UpdaterProgram, ACheckWithoutAnAnswerEndsWithinItsBoundAndSaysWhy) {
    ScopedEnvironment timeout(vantrel::kTestTimeoutVariable, kShortTimeout);
    Reply("tarnwick_9.0.0.cab\nhttp://127.0.0.1/\n");
    struct Case {
        const char* action;
        const wchar_t* reason;
    } cases[] = {
        {"silent", L"无法检查升级：升级服务器2秒没有回应。"},
        {"loop", L"无法检查升级：升级服务器转向超过5次。"},
        {"redirect ftp://127.0.0.1/version.asp", L"无法检查升级：ftp://127.0.0.1/version.asp不是HTTP或HTTPS地址，已拒绝。"},
        {"empty", L"无法检查升级：升级服务器的回答是空的。"},
        {"gzip", L"无法检查升级：升级服务器的回答经过了编码（gzip），无法识别。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        std::ofstream(m_serverRoot + "\\query.action") << c.action;
        const size_t before = QueryLines().size();
        {
            Process asked = Run("/X");
            // Up while it waits (a quick refusal closes it too soon to see).
            if (std::string(c.action) == "silent")
                EXPECT_TRUE(WaitForWindow(asked.Id(), IsCheckWindow, 5000)) << "a window from the first request";
            EXPECT_EQ(AnswerBox(asked.Id()), c.reason);
            EXPECT_EQ(asked.Wait(5000), 0u);
        }
        EXPECT_LE(QueryLines().size(), before + 6) << "a handful of redirects at most";
        Process silent = Run("/X /S");
        EXPECT_EQ(silent.Wait(20000), 0u) << "the silent check ends on its own";
    }
    // Cancel ends a check that waits.
    std::ofstream(m_serverRoot + "\\query.action") << "silent";
    Process asked = Run("/X");
    const HWND window = WaitForWindow(asked.Id(), IsCheckWindow, 5000);
    ASSERT_TRUE(window);
    ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(asked.Wait(3000), 0u) << "ended at once, without a box";
    ::DeleteFileA((m_serverRoot + "\\query.action").c_str());
}

// The same for the download: a stalled transfer, a trickle, a redirect loop,
// an address that is not HTTP and an error page each end with their reason,
// and nothing of the package is left, on disk or in the internet cache.
TEST_F(UpdateInstall, ADownloadWithoutAnAnswerEndsWithItsReasonAndLeavesNothing) {
    ScopedEnvironment timeout(vantrel::kTestTimeoutVariable, kShortTimeout);
    const std::string package = m_serverRoot + "\\tarnwick_9.0.0.cab";
    struct Case {
        const char* action;  // of the package; "" for none
        const char* mirror;
        const wchar_t* reason;
    } cases[] = {
        {"stall", "http://127.0.0.1/", L"无法下载升级文件：升级服务器2秒没有回应。"},
        {"loop", "http://127.0.0.1/", L"无法下载升级文件：升级服务器转向超过5次。"},
        {"trickle", "http://127.0.0.1/", L"无法下载升级文件：2秒内只收到"},
        {"redirect ftp://127.0.0.1/tarnwick_9.0.0.cab", "http://127.0.0.1/",
         L"无法下载升级文件：ftp://127.0.0.1/tarnwick_9.0.0.cab不是HTTP或HTTPS地址，已拒绝。"},
        {"status 404", "http://127.0.0.1/", L"无法下载升级文件：下载服务器回答状态404。"},
        {"status 500", "http://127.0.0.1/", L"无法下载升级文件：下载服务器回答状态500。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Serve("good.cab");
        ::DeleteFileA((package + ".action").c_str());
        if (*c.action) std::ofstream(package + ".action") << c.action;
        Reply(std::string("tarnwick_9.0.0.cab\n") + c.mirror + "\n");
        Process updater = Run("");
        DWORD copy = 0;
        const std::wstring box = Update(updater, copy);
        EXPECT_EQ(box.rfind(c.reason, 0), 0u) << ToAnsi(box, CP_UTF8);
        EXPECT_NE(box.find(L"无法下载升级文件，请稍候再试。"), std::wstring::npos) << ToAnsi(box, CP_UTF8);
        CancelTheDialog(copy);
        ExpectEnded(updater, copy);
        EXPECT_EQ(Which(Files(), m_old, m_new), "old");
    }
    ::DeleteFileA((package + ".action").c_str());
}

// A mirror the reply names on another host than the update server's.
TEST_F(UpdateInstall, AMirrorOnAnotherHostDownloads) {
    Serve("good.cab");
    Reply("tarnwick_9.0.0.cab\nhttp://localhost/\n");
    StartEditor();
    const size_t before = PackageRequests();
    Process updater = Run("");
    DWORD copy = 0;
    EXPECT_EQ(Update(updater, copy), kReady);
    ExpectEnded(updater, copy);
    EXPECT_EQ(PackageRequests(), before + 1);
    EXPECT_EQ(Which(Files(), m_old, m_new), "new");
}

// An HTTPS mirror is asked over TLS, and its certificate is checked: the
// test server's, which no one signed, is refused with the system's reason.
TEST_F(UpdateInstall, AnHttpsMirrorIsAskedOverTlsWithItsCertificateChecked) {
    const std::string port = Env("UPDATER_TLS_PORT");
    if (port.empty()) GTEST_SKIP() << "no certificate could be made for the HTTPS mirror";
    Serve("good.cab");
    Reply("tarnwick_9.0.0.cab\nhttps://127.0.0.1:" + port + "/\n");
    StartEditor();
    Process updater = Run("");
    DWORD copy = 0;
    const std::wstring box = Update(updater, copy);
    EXPECT_EQ(box.rfind(L"无法下载升级文件：无法验证升级服务器的证书（", 0), 0u) << ToAnsi(box, CP_UTF8);
    CancelTheDialog(copy);
    ExpectEnded(updater, copy);
    EXPECT_EQ(Which(Files(), m_old, m_new), "old");
}

// Entries no package may write are named, each with its reason, and the rest
// installs.
TEST_F(UpdateInstall, EntriesWithNamesNoFileMayHaveAreNamedWithTheirReasons) {
    Serve("names.cab");
    StartEditor();
    Process updater = Run("");
    DWORD copy = 0;
    EXPECT_EQ(Update(updater, copy), kReady);
    const std::wstring skipped = AnswerBox(copy);
    for (const wchar_t* line : {L"con.txt（是设备的名称）", L"nul（是设备的名称）", L"DUP1.txt（与前面的文件同名）",
                                L".txt（路径太长）"})
        EXPECT_NE(skipped.find(line), std::wstring::npos) << ToAnsi(line, CP_UTF8) << "\n" << ToAnsi(skipped, CP_UTF8);
    EXPECT_EQ(skipped.find(L"ok.txt"), std::wstring::npos) << ToAnsi(skipped, CP_UTF8);
    CloseTheFinishedDialog(copy, L"已安装版本9.0.0，但升级包中有4个文件没有安装");
    ExpectEnded(updater, copy);
    EXPECT_EQ(ReadAll(m_folder.File("ok.txt")), "ok");
    EXPECT_EQ(ReadAll(m_folder.File("dup1.txt")), "first") << "the first of the two";
}

TEST_F(UpdateInstall, NoPackageIsLeftInTheInternetCache) {
    const char url[] = "http://127.0.0.1/tarnwick_9.0.0.cab";
    ::DeleteUrlCacheEntryA(url);
    Serve("good.cab");
    StartEditor();
    Process updater = Run("");
    DWORD copy = 0;
    EXPECT_EQ(Update(updater, copy), kReady);
    ExpectEnded(updater, copy);
    EXPECT_EQ(Which(Files(), m_old, m_new), "new");
    char entry[4096];
    DWORD size = sizeof entry;
    EXPECT_FALSE(::GetUrlCacheEntryInfoA(url, reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(entry), &size))
        << "the package was written into the internet cache";
}

// Ten thousand small entries unpack with their progress in the dialog and
// install in seconds (bounded here only against a hang: the speed itself is
// the bench's to measure).
TEST_F(UpdateInstall, TenThousandEntriesInstallWithProgressShown) {
    Serve("many.cab");
    StartEditor();
    Process updater = Run("");
    const HWND dialog = PressStart();
    ASSERT_TRUE(dialog);
    // The log while it unpacks, read until the box comes.
    std::wstring seen;
    HWND box = nullptr;
    const DWORD start = ::GetTickCount();
    while (!box && ::GetTickCount() - start < 120000) {
        const std::wstring log = WindowTextW(::GetDlgItem(dialog, IDC_UPDATE_LOG));
        if (log.find(L"正在解压升级包，共10003个文件") != std::wstring::npos && seen.empty()) seen = log;
        box = WaitForWindow(m_copy, IsBox, 20);
    }
    ASSERT_TRUE(box) << "the package unpacked";
    EXPECT_FALSE(seen.empty()) << "the unpacking was shown";
    EXPECT_EQ(BoxText(box), kReady);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    // Hidden while it installs, then shown again with the result.
    for (int i = 0; i < 200 && ::IsWindowVisible(dialog); ++i) ::Sleep(50);
    EXPECT_TRUE(WaitForWindow(m_copy, IsUpdateDialog, 120000));
    CloseTheFinishedDialog(m_copy, L"升级完成，程序现在是版本9.0.0");
    ExpectEnded(updater, m_copy);
    ExpectEditorRunsAgain();
    EXPECT_EQ(ReadAll(m_folder.File("many\\09999.txt")), "9999");
    EXPECT_EQ(ReadAll(m_folder.File("lib.dll")), "new library");
}

// Cancel while it unpacks: the staging folder and the package file go at
// once, and the program stays as it was.
TEST_F(UpdateInstall, ACancelWhileItUnpacksLeavesNothing) {
    Serve("many.cab");
    StartEditor();
    Process updater = Run("");
    const HWND dialog = PressStart();
    ASSERT_TRUE(dialog);
    bool unpacking = false;
    for (int i = 0; i < 1200 && !unpacking; ++i) {
        unpacking = WindowTextW(::GetDlgItem(dialog, IDC_UPDATE_LOG)).find(L"正在解压升级包") != std::wstring::npos;
        if (!unpacking) ::Sleep(50);
    }
    ASSERT_TRUE(unpacking);
    ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(AnswerBox(m_copy, IDYES), L"升级还没有完成，确定要取消吗?");
    ExpectEnded(updater, m_copy);
    EXPECT_FALSE(Exists(m_folder.File("update"))) << "nothing of the update is left";
    EXPECT_EQ(m_editor->Wait(0), STILL_ACTIVE) << "the editor was not closed";
    EXPECT_EQ(Which(Files(), m_old, m_new), "old");
}

}  // namespace
