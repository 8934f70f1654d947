// The cabinet check over real packages (written by gcab) and over copies
// of one with a single fault put in: each fault is found before anything is
// unpacked.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "CabinetCheck.h"
#include "CabinetLayout.h"

using namespace vantrel;

namespace {

// Reads the whole fixture as raw bytes. A fixture that cannot be opened reads as an empty string,
// which the cases below expect to be refused as not a cabinet.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(UPDATER_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes value little-endian over four bytes that must already exist: 0x01020304 at `at` gives the
// bytes 04 03 02 01. Nothing checks that at + 4 fits.
void Put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(CabinetCheck, ASoundPackageListsItsEntries) {
    const CabinetCheck check = CheckCabinet(Fixture("good.cab"));
    ASSERT_EQ(check.fault, kCabinetSound);
    ASSERT_EQ(check.entries.size(), 4u);
    EXPECT_EQ(check.entries[0].name, "lib.dll");
    EXPECT_EQ(check.entries[0].size, std::string("new library").size());
    EXPECT_EQ(check.entries[1].name, "data\\a.txt");
    EXPECT_EQ(check.entries[3].name, "marker.exe");
    EXPECT_TRUE(check.entries[3].attributes & cabinet::kRunAfterExtraction) << "marked to run";
}

// Each copy of the good package carries one fault. The cut copy gets its header size rewritten so
// that the size check passes and the short last block is what fails. The spanning copy only has
// the flags byte overwritten. The longer copy adds 4 bytes the header does not count.
TEST(CabinetCheck, EachFaultIsFound) {
    const std::string good = Fixture("good.cab");
    ASSERT_GT(good.size(), 1000u);
    // Cut, with the header's size made to agree: a block now runs past the end.
    std::string cut = good.substr(0, good.size() - 100);
    Put32(cut, cabinet::header::kCabinetSize, static_cast<uint32_t>(cut.size()));
    std::string spans = good;
    spans[cabinet::header::kFlags] = cabinet::kNextCabinet;
    std::string notCab = good;
    notCab[0] = 'X';
    std::string longer = good + "tail";
    struct Case {
        const char* what;
        std::string bytes;
        CabinetFault fault;
    } cases[] = {
        {"empty", "", kNotACabinet},
        {"an error page", "<html>not found</html>\n", kNotACabinet},
        {"no signature", notCab, kNotACabinet},
        {"truncated file", Fixture("truncated.cab"), kCabinetSizeDiffers},
        {"bytes after the end", longer, kCabinetSizeDiffers},
        {"cut with a matching size", cut, kCabinetCutShort},
        {"damaged last block", Fixture("damaged.cab"), kCabinetBadChecksum},
        {"spans cabinets", spans, kCabinetSpans},
    };
    // A refused package must also list no entries, so nothing can be unpacked from a partly read
    // directory.
    for (const Case& c : cases) {
        const CabinetCheck check = CheckCabinet(c.bytes);
        EXPECT_EQ(check.fault, c.fault) << c.what;
        EXPECT_TRUE(check.entries.empty()) << c.what;
    }
}

// Whole 4-byte words are read little-endian and XORed into the seed. Bytes 5, 6, 7 are left over
// and form 0x050607, with the first left-over byte highest. The third check XORs the seed 0x10
// with 0x0102.
TEST(CabinetCheck, ChecksumTakesTheLastBytesFirstHighest) {
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(CabinetChecksum(bytes, 4, 0), 0x04030201u);
    EXPECT_EQ(CabinetChecksum(bytes, 7, 0), 0x04030201u ^ 0x050607u);
    EXPECT_EQ(CabinetChecksum(bytes, 2, 0x10), 0x10u ^ 0x0102u);
}

}  // namespace
