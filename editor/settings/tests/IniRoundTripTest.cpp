// tarnwick.ini through a round trip: read by the codec and the section
// readers, then written back by every writer of its keys with what was
// read (the exit's writes, the options pages', the update check's, the
// recent list's, the status bar's, the user variables', the font schemes',
// the favourites' and the keys page's tool writes). A value written as it
// was read leaves the file as it was, byte for byte: its order, comments
// and spacing included.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "FavoriteStore.h"
#include "FileFilter.h"
#include "FontSchemes.h"
#include "IniKeys.h"
#include "PreferencesCodec.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "ToolEntry.h"

namespace {

// Every key the program writes, and the sections it only reads, in an order
// of the user's own (the exit's [SEARCH] first, its keys not in the
// program's order), with comments and spacing the program never writes.
// No blank lines: the platform drops them whenever it rewrites the file,
// which a round trip must not make it do.
const char kHandWritten[] =
    "; tarnwick settings, kept by hand\r\n"
    "[SEARCH]\r\n"
    "SearchMask = 1065\r\n"
    "  FindText=  \xB2\xE9\xD5\xD2 needle\r\n"  // 查找 needle
    "ReplaceText =with  spaces inside\r\n"
    "; the editor's own\r\n"
    "[EDITOR]\r\n"
    "TabSize\t=\t8\r\n"
    "EditorMask= -2145370624\r\n"
    "IndentSize=2\r\n"
    "HighLightColor=15658734\r\n"
    "LineEdgeColor=16767738\r\n"
    "LineTransparent=40\r\n"
    "LineEdgePos=120\r\n"
    "TemplateBack=16777215\r\n"
    "SymbolBack=15794175\r\n"
    "Find1Back=16777215\r\n"
    "Find2Back=14745599\r\n"
    "TemplateFore=0\r\n"
    "SymbolFore=128\r\n"
    "Find1Fore=0\r\n"
    "Find2Fore=8388608\r\n"
    "MRUSize = 20\r\n"
    "StatusBarVisible=0\r\n"
    "[UPDATE]\r\n"
    "UpdateInterval=7\r\n"
    "LastUpdate=20123\r\n"
    "[USER]\r\n"
    "USER=\xD5\xC5\xC8\xFD\r\n"  // 张三
    "COMPANY=Example Ltd\r\n"
    "EMAIL=zhang@example.org\r\n"
    "path=C:\\work\r\n"
    "filter=*.c;*.h\r\n"
    "template=C\r\n"
    "[FONT]\r\n"
    "CurSel=2\r\n"
    "1=font:fixedsys,back:#CCE8CF\r\n"
    "2=font:Courier New,size:10\r\n"
    "[FAVORITE]\r\n"
    "1=C:\\src\r\n"
    "2=D:\\\xCE\xC4\xB5\xB5\r\n"  // D:\文档
    "[TOOL]\r\n"
    "make=make.exe?all|C:\\src|?*.c;*.h|1\r\n"
    "[FILTER]\r\n"
    "C files|*.c;*.h\r\n"
    "; last line\r\n";

class IniRoundTripTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string IniPath() const { return folder.File(ini::kFileName); }

    // What the program writes of every key, each with the value it reads.
    void WriteBackWhatWasRead() {
        CSettingsStore store(IniPath());
        const Preferences read = ReadPreferences(store);
        EXPECT_FALSE(WriteAtExit(store, read).Failed());
        EXPECT_FALSE(WritePaneColours(store, read.colours).Failed());
        EXPECT_FALSE(WriteEditorValues(store, read.editor).Failed());
        EXPECT_FALSE(WriteUpdateInterval(store, read.update).Failed());
        EXPECT_FALSE(WriteLastUpdate(store, read.update).Failed());
        EXPECT_FALSE(WriteRecentCount(store, ReadRecentCount(store)).Failed());
        EXPECT_FALSE(WriteStatusBarVisible(store, ReadStatusBarVisible(store)).Failed());
        EXPECT_FALSE(WriteUserVariables(store, ReadUserVariables(store)).Failed());

        const CFontSchemes fonts(store);
        for (int index = 1; index <= CFontSchemes::kCount; ++index) {
            if (const std::string text = fonts.Text(index); !text.empty()) {
                EXPECT_FALSE(fonts.SetText(index, text).Failed()) << index;
            }
        }
        EXPECT_FALSE(fonts.SetChosen(fonts.Chosen()).Failed());

        const FavoriteStore favorites = FavoriteStore::Over(store);
        EXPECT_FALSE(favorites.Replace(favorites.List()).Failed());

        // As the keys page writes a tool whose keys changed.
        for (const ToolLine& line : ReadToolLines(store)) {
            std::string value;
            ASSERT_TRUE(line.parsed && FormatToolValue(line.entry, value)) << line.text;
            EXPECT_FALSE(store.WriteString(ini::kTool, line.entry.name.c_str(), value.c_str()).Failed());
        }
    }
};

TEST_F(IniRoundTripTest, AHandWrittenIniWithEveryKeyKeepsItsBytes) {
    folder.Write(ini::kFileName, kHandWritten);
    {
        // What the round trip writes back is what the file holds.
        CSettingsStore store(IniPath());
        const Preferences read = ReadPreferences(store);
        EXPECT_EQ("\xB2\xE9\xD5\xD2 needle", read.search.findText);
        EXPECT_EQ("with  spaces inside", read.search.replaceText);
        EXPECT_EQ(1065u, EncodeSearchMask(read));
        EXPECT_EQ(static_cast<uint32_t>(-2145370624), EncodeEditorMask(read));
        EXPECT_EQ(8, read.editor.tabSize);
        EXPECT_EQ(20, ReadRecentCount(store));
        EXPECT_FALSE(ReadStatusBarVisible(store));
        EXPECT_EQ(7, read.update.interval);
        EXPECT_EQ(std::string("C files|*.c;*.h\0", 16), ReadFilterLines(store));
        EXPECT_EQ((std::vector<std::string>{"C:\\src", "D:\\\xCE\xC4\xB5\xB5"}), FavoriteStore::Over(store).List());
    }
    WriteBackWhatWasRead();
    EXPECT_EQ(kHandWritten, folder.Read(ini::kFileName));
}

// The shipped file keeps its bytes through an exit: it holds the [SEARCH]
// keys an exit always writes, with the values an exit writes for them.
TEST_F(IniRoundTripTest, TheShippedIniKeepsItsBytes) {
    const std::string shipped = TW_SHIPPED_INI;
    ASSERT_TRUE(::CopyFileA(shipped.c_str(), IniPath().c_str(), FALSE));
    const std::string before = folder.Read(ini::kFileName);
    ASSERT_FALSE(before.empty());
    const auto exit = [this] {
        CSettingsStore store(IniPath());
        EXPECT_FALSE(WriteAtExit(store, ReadPreferences(store)).Failed());
    };
    exit();
    EXPECT_EQ(before, folder.Read(ini::kFileName));
}

}  // namespace
