// Reading properties files: the whole file, the byte-order mark, imports and
// the store's Load.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "CaseName.h"
#include "ProgramFolders.h"
#include "PropertySets.h"
#include "TempFolder.h"
#include "Threads.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Writes name -> content below the folder; "%OTHER%" in a content stands for
// a second folder, so that absolute imports can be written.
void WriteFiles(const TempFolder& folder, const Files& files, const std::string& other = "") {
    // Taken by value, so each content can have its "%OTHER%" replaced without touching the
    // caller's list.
    for (auto [name, content] : files) {
        size_t slash = name.rfind('\\');
        // Only the folder just above the file is created, so a name may be at most one folder
        // deep.
        if (slash != std::string::npos) ::CreateDirectoryA(folder.File(name.substr(0, slash)).c_str(), nullptr);
        // Seven is the length of "%OTHER%"; the search restarts at the front after each
        // replacement.
        for (size_t at; (at = content.find("%OTHER%")) != std::string::npos;) content.replace(at, 7, other);
        folder.Write(name, content);
    }
}

// Slots are kept in their order, which is the order the imports finished reading, the deepest
// first.
std::vector<std::string> Listed(const CPropertySets& sets) {
    std::vector<std::string> listed;
    for (const std::string& path : sets.ImportedFiles()) {
        if (!path.empty()) listed.push_back(path);
    }
    return listed;
}

struct ImportCase {
    const char* name;
    Files files;                                                // names relative to the language folder
    std::vector<std::pair<std::string, std::string>> expected;  // key -> value in the main set ("" = unset)
    std::vector<std::string> listed;                            // the imported-file list, relative names
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

// In the nested case sub\a's "import b" resolves against the language folder, not sub, so "where"
// is "root", and b is listed before sub\a because it finishes first. In the cycle case "import A"
// reaches a.properties, which is still being read, so it is refused. In the diamond, b sets c=2
// and then its own import of c sets c=1 again, and c is listed once for each import. A
// 300-character name plus ".properties" exceeds MAX_PATH and is skipped.
const ImportCase kImportCases[] = {
    {"nested imports resolve against the root folder",
     {{"root.properties", "import sub\\a"},
      {"sub\\a.properties", "import b\nfrom.a=1"},
      {"b.properties", "where=root"},
      {"sub\\b.properties", "where=sub"}},
     {{"from.a", "1"}, {"where", "root"}},
     {"b.properties", "sub\\a.properties"}},
    {"missing import skipped and not listed", {{"root.properties", "import nope\nk=1"}}, {{"k", "1"}}, {}},
    {"import inside a false block is read and ends the block",
     {{"root.properties", "if NOPE\nimport sub\n\ta=1"}, {"sub.properties", "s=1"}},
     {{"s", "1"}, {"a", "1"}},
     {"sub.properties"}},
    {"indented import is a key",
     {{"root.properties", "\timport sub"}, {"sub.properties", "s=1"}},
     {{"import sub", "1"}, {"s", ""}},
     {}},
    {"an import's false block stays in the import",
     {{"root.properties", "import sub\n\tafter=1"}, {"sub.properties", "if NOPE\n\tx=1"}},
     {{"after", "1"}, {"x", ""}},
     {"sub.properties"}},
    {"imported file sees earlier keys",
     {{"root.properties", "on=1\nimport sub"}, {"sub.properties", "if on\n\tseen=1"}},
     {{"seen", "1"}},
     {"sub.properties"}},
    {"self import ends", {{"root.properties", "import root\nk=1"}}, {{"k", "1"}}, {}},
    {"import cycle ends",
     {{"root.properties", "import a"}, {"a.properties", "import b\na=1"}, {"b.properties", "import A\nb=1"}},
     {{"a", "1"}, {"b", "1"}},
     {"b.properties", "a.properties"}},
    {"diamond applies the shared file where each import stands",
     {{"root.properties", "import a\nimport b"},
      {"a.properties", "import c"},
      {"b.properties", "c=2\nimport c"},
      {"c.properties", "c=1"}},
     {{"c", "1"}},
     {"c.properties", "a.properties", "c.properties", "b.properties"}},
    {"a file imported again sets its keys again",
     {{"root.properties", "import a\nx=2\nimport a"}, {"a.properties", "x=1\ny=1"}},
     {{"x", "1"}, {"y", "1"}},
     {"a.properties", "a.properties"}},
    {"a key set between two imports of a file under another spelling",
     {{"root.properties", "import a\nx=2\nimport A"}, {"a.properties", "x=1"}},
     {{"x", "1"}},
     {"a.properties", "A.properties"}},
    {"absolute import", {{"root.properties", "import %OTHER%\\y"}}, {{"far", "1"}}, {"%OTHER%"}},
    {"import path too long is skipped",
     {{"root.properties", "import " + std::string(300, 'x') + "\nk=1"}},
     {{"k", "1"}},
     {}},
    {"byte-order mark skipped",
     {{"root.properties",
       "\xEF\xBB\xBF"
       "a=1"}},
     {{"a", "1"}},
     {}},
    {"byte-order mark skipped in an import",
     {{"root.properties", "import sub"},
      {"sub.properties",
       "\xEF\xBB\xBF"
       "s=1"}},
     {{"s", "1"}},
     {"sub.properties"}},
};

class ImportTest : public testing::TestWithParam<ImportCase> {};

// The second folder holds y.properties with far=1 for the absolute-import case. Its path replaces
// "%OTHER%" in the written contents.
TEST_P(ImportTest, Loads) {
    const ImportCase& c = GetParam();
    TempFolder folder;
    TempFolder other;
    other.Write("y.properties", "far=1");
    WriteFiles(folder, c.files, other.Path());

    CPropertySets sets;
    sets.Load(folder.Path());

    // An unset key reads as "", so "" in a case checks that the key was never set.
    for (const auto& [key, value] : c.expected) EXPECT_EQ(sets.Main().Get(key), value) << key;
    std::vector<std::string> expected;
    // Relative names are turned into full paths in the language folder; "%OTHER%" stands for
    // y.properties in the second folder.
    for (const std::string& name : c.listed) {
        expected.push_back(name == "%OTHER%" ? other.File("y.properties") : folder.File(name));
    }
    EXPECT_EQ(Listed(sets), expected);
}

INSTANTIATE_TEST_SUITE_P(Imports, ImportTest, testing::ValuesIn(kImportCases), CaseName());

// Fifty-one flat imports, f0 to f50: each is read at depth one and fills the next empty slot. f0
// to f49 take all fifty slots, and f50 is still applied but has no slot left.
TEST(ImportTest, FilesPastTheFiftiethSlotAreReadButNotListed) {
    TempFolder folder;
    std::string root;
    for (int i = 0; i <= 50; ++i) {
        std::string name = "f" + std::to_string(i);
        root += "import " + name + "\n";
        folder.Write(name + ".properties", "k" + std::to_string(i) + "=1");
    }
    folder.Write("root.properties", root);

    CPropertySets sets;
    sets.Load(folder.Path());

    EXPECT_EQ(sets.Main().Get("k50"), "1");
    EXPECT_EQ(sets.ImportedFiles().front(), folder.File("f0.properties"));
    EXPECT_EQ(sets.ImportedFiles().back(), folder.File("f49.properties"));
}

// Thirty files, each importing the next one twice: 2^30 imports as the
// files stand. Each file is read from disk once, the load applies imports up
// to its cap and says so, and it ends at once with every key set.
TEST(ImportTest, FanOutImportsAreBoundedAndTold) {
    // The first chain of imports reaches f29 after thirty imports, so every key is set on the way
    // back out. The second import in each file is what multiplies the count until the cap of 1000
    // stops it.
    TempFolder folder;
    constexpr int kFiles = 30;
    folder.Write("root.properties", "import f0\n");
    for (int i = 0; i < kFiles; ++i) {
        const std::string next = i + 1 < kFiles ? "import f" + std::to_string(i + 1) + "\n" : "";
        folder.Write("f" + std::to_string(i) + ".properties",
                     next + "k" + std::to_string(i) + "=1\n" + next);
    }
    // Loaded on a thread of its own, so that a load that never ends fails
    // the test rather than hanging it; such a thread is left behind.
    struct Load {
        CPropertySets sets;
        std::string folder;
        HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    };
    // Kept on the heap because the thread may still be using it if the wait times out.
    auto* load = new Load;
    load->folder = folder.Path();
    CThread thread;
    ASSERT_EQ(thread.Start([load] {
        load->sets.Load(load->folder);
        ::SetEvent(load->done);
    }),
              static_cast<DWORD>(ERROR_SUCCESS));
    thread.Leave();
    // On a timeout the ASSERT returns before the delete, so a thread still running keeps a valid
    // Load.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(load->done, 10000)) << "the load ends within 10 s";
    for (int i = 0; i < kFiles; ++i) EXPECT_EQ(load->sets.Main().Get("k" + std::to_string(i)), "1") << i;
    EXPECT_TRUE(load->sets.ImportCapMet());
    // The deepest file first, as each is entered once it has been read.
    EXPECT_EQ(load->sets.ImportedFiles().front(), folder.File("f29.properties"));
    ::CloseHandle(load->done);
    delete load;
}

// Root imports a twice and each a imports b twice: 2 + 4 = 6 imports applied, far under the cap.
// All six are listed in the order b, b, a, b, b, a.
TEST(ImportTest, ALoadUnderTheCapIsNotTold) {
    TempFolder folder;
    WriteFiles(folder, {{"root.properties", "import a\nimport a"}, {"a.properties", "import b\nimport b"},
                        {"b.properties", "b=1"}});
    CPropertySets sets;
    sets.Load(folder.Path());
    EXPECT_FALSE(sets.ImportCapMet());
    EXPECT_EQ(Listed(sets).size(), 6u);
}

// ReadWholeFile fails before any parse, so the one entry set beforehand is all that remains. The
// empty span means no slots exist to fill.
TEST(ReadFileTest, MissingFileLeavesTheSetAlone) {
    TempFolder folder;
    CPropertySet set;
    set.Set("a", "1");
    EXPECT_FALSE(set.ReadFile(folder.File("none.properties"), folder.Path().c_str(), {}));
    ASSERT_EQ(set.Entries().size(), 1u);
}

// With a null importDir, "import " lines would be ordinary keys; this file has none.
TEST(ReadFileTest, ReadsTheWholeFile) {
    // Far past any fixed buffer a reader might keep.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "key" + std::to_string(i) + "=value\n";
    text += "last=1";
    TempFolder folder;
    folder.Write("big.properties", text);

    CPropertySet set;
    EXPECT_TRUE(set.ReadFile(folder.File("big.properties"), nullptr, {}));
    EXPECT_EQ(set.Get("last"), "1");
    // 20000 numbered keys plus "last".
    EXPECT_EQ(set.Entries().size(), 20001u);
}

// Entries holds only the main set's own keys; "PLAT_WIN" is found through the base set below it.
TEST(LoadTest, MissingRootGivesAnEmptyMainSetOverPlatWin) {
    TempFolder folder;
    CPropertySets sets;
    sets.Load(folder.Path());
    EXPECT_TRUE(sets.Main().Entries().empty());
    EXPECT_EQ(sets.Main().Get("PLAT_WIN"), "1");
    EXPECT_EQ(sets.Main().GetInt("PLAT_WIN", 0), 1);
    EXPECT_TRUE(Listed(sets).empty());
}

TEST(LoadTest, ReloadReplacesEverything) {
    TempFolder folder;
    WriteFiles(folder, {{"root.properties", "import a\nold=1"}, {"a.properties", "a=1"}});
    CPropertySets sets;
    sets.Load(folder.Path());
    ASSERT_EQ(sets.Main().Get("old"), "1");

    // Only the root is rewritten; a.properties is still on disk, so it is imported and listed
    // again.
    WriteFiles(folder, {{"root.properties", "import a\nnew=1"}});
    sets.Load(folder.Path());

    EXPECT_EQ(sets.Main().Get("old"), "");
    EXPECT_EQ(sets.Main().Get("new"), "1");
    EXPECT_EQ(Listed(sets), std::vector<std::string>{folder.File("a.properties")});
    // These files define no languages, so the table is empty after the reload.
    EXPECT_TRUE(sets.Languages().empty());
    // The base set is never cleared.
    EXPECT_EQ(sets.Base().Entries().size(), 1u);
}

TEST(LoadTest, ReadsTheSettingsLanguageFolder) {
    TempFolder program;
    ::CreateDirectoryA(program.File("language").c_str(), nullptr);
    program.Write("language\\root.properties", "import sub\na=1");
    program.Write("language\\sub.properties", "s=1");
    const ProgramFolders folders(program.Path());
    CPropertySets sets;
    // The language folder is taken from the program folder, here program\language.
    sets.Load(folders.Of(kFolderLanguage));

    EXPECT_EQ(sets.Main().Get("a"), "1");
    EXPECT_EQ(Listed(sets), std::vector<std::string>{program.File("language\\sub.properties")});
    // Without a program folder there is nothing to read.
    sets.Load(ProgramFolders().Of(kFolderLanguage));
    EXPECT_TRUE(sets.Main().Entries().empty());
}

}  // namespace
