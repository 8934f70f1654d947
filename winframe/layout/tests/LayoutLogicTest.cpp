// The layout store's pure forms: hex codec, names, ratios, the placement,
// band and pane records in their file forms, the restore order, and the
// checks of places against the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LayoutCodec.h"
#include "LayoutItem.h"
#include "PaneLayout.h"
#include "PlaceChecks.h"

namespace {

// 1280 is 0x500, so its little-endian bytes are 00 05 00 00. Every byte is written as two
// lowercase digits and a space.
TEST(LayoutCodec, HexFormatsLowercaseWithTrailingSpaces) {
    auto value = LayoutInt32(1280);
    EXPECT_EQ(FormatLayoutHex(value.data(), value.size()), "00 05 00 00 ");
    const uint8_t bytes[] = {0xab, 0x0f};
    EXPECT_EQ(FormatLayoutHex(bytes, 2), "ab 0f ");
}

// Parsing keeps the bytes before the first token that is not one hex byte and drops the rest.
TEST(LayoutCodec, HexParseTable) {
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"00 05 00 00 ", {0, 5, 0, 0}},
        {"00 05 00 00", {0, 5, 0, 0}},       // Wine's writer drops the trailing space
        {"  ff\t1 a0  ", {0xff, 1, 0xa0}},
        {"01 zz 02", {1}},                    // stops at a token that is not hex
        {"01 1ff 02", {1}},                   // above one byte: stops, not cut
        {"01 -1 02", {1}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLayoutHex(c.text), c.bytes) << c.text;
}

// A child id is printed as an unsigned 32-bit hex number: -1 is 0xffffffff and 26 is 0x1a. Band
// keys use the decimal index.
TEST(LayoutCodec, KeyNames) {
    EXPECT_EQ(LayoutChildKey(-1), "Wnd-0xffffffff");
    EXPECT_EQ(LayoutChildKey(-2), "Wnd-0xfffffffe");
    EXPECT_EQ(LayoutChildKey(-6), "Wnd-0xfffffffa");
    EXPECT_EQ(LayoutChildKey(26), "Wnd-0x1a");
    EXPECT_EQ(LayoutBandKey(0), "band0");
    EXPECT_EQ(LayoutBandKey(12), "band12");
}

// The stored width is four little-endian bytes. A missing or five-byte value, an equal width, or
// an implausible width each gives the ratio 1/1, so nothing is scaled. Example: w10240 is 0x2800,
// which is 1280 * 8 and passes, while 10241 fails.
TEST(LayoutCodec, WorkAreaRatioTable) {
    std::vector<uint8_t> w1024 = {0, 4, 0, 0}, w1280 = {0, 5, 0, 0}, zero = {0, 0, 0, 0};
    std::vector<uint8_t> negative = {0xff, 0xff, 0xff, 0xff}, five = {0, 4, 0, 0, 0};
    std::vector<uint8_t> one = {1, 0, 0, 0}, huge = {0xff, 0xff, 0xff, 0x7f}, w160 = {160, 0, 0, 0},
                         w159 = {159, 0, 0, 0}, w10240 = {0, 0x28, 0, 0}, w10241 = {1, 0x28, 0, 0};
    struct Case {
        const std::vector<uint8_t>* stored;
        int current, wantCurrent, wantStored;
    } cases[] = {
        {&w1024, 1280, 1280, 1024},
        {nullptr, 1280, 1, 1},
        {&five, 1280, 1, 1},
        {&w1280, 1280, 1, 1},
        {&zero, 1280, 1, 1},  // a stored 0 would make every coordinate -1
        {&negative, 1280, 1, 1},
        {&one, 1280, 1, 1},  // no screen is 1 pixel wide: everything would land beyond this one
        {&huge, 1280, 1, 1},  // nor 2^31 - 1: everything would be 0
        {&w160, 1280, 1280, 160},  // eight times
        {&w159, 1280, 1, 1},
        {&w10240, 1280, 1280, 10240},
        {&w10241, 1280, 1, 1},
    };
    for (const Case& c : cases) {
        LayoutRatio r = WorkAreaRatio(c.stored, c.current);
        EXPECT_EQ(r.current, c.wantCurrent);
        EXPECT_EQ(r.stored, c.wantStored);
    }
    // Scale multiplies by current over stored: 200 * 1280 / 1024 = 250.
    LayoutRatio x{1280, 1024};
    EXPECT_EQ(x.Scale(200), 250);
}

// A minimized window is stored with the command it would come back at. WPF_RESTORETOMAXIMIZED
// survives only together with a minimized command, and every other flag is dropped.
TEST(LayoutCodec, PlacementForStoreTable) {
    struct Case {
        UINT flags, show, wantFlags, wantShow;
    } cases[] = {
        {0, SW_SHOWNORMAL, 0, SW_SHOWNORMAL},
        {0, SW_SHOWMINIMIZED, 0, SW_SHOWNORMAL},                                    // minimized from normal
        {WPF_RESTORETOMAXIMIZED, SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED, SW_SHOWMAXIMIZED},  // from maximized
        {WPF_RESTORETOMAXIMIZED, SW_SHOWNORMAL, 0, SW_SHOWNORMAL},  // Wine keeps the flag after a restore
        {0, SW_SHOWMAXIMIZED, 0, SW_SHOWMAXIMIZED},
        {WPF_SETMINPOSITION | WPF_ASYNCWINDOWPLACEMENT, SW_SHOWNORMAL, 0, SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        WINDOWPLACEMENT w{};
        w.flags = c.flags;
        w.showCmd = c.show;
        WINDOWPLACEMENT stored = PlacementForStore(w);
        EXPECT_EQ(stored.flags, c.wantFlags) << c.flags << " " << c.show;
        EXPECT_EQ(stored.showCmd, c.wantShow) << c.flags << " " << c.show;
    }
}

// The 44-byte file form holds the length (0x2c), flags, show command, minimized and maximized
// positions, and the normal rectangle 100,50,740,594 (0x64, 0x32, 0x2e4, 0x252).
TEST(LayoutCodec, PlacementRecordMatchesTheFileForm) {
    const char* fixture =
        "2c 00 00 00 00 00 00 00 01 00 00 00 ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff ff "
        "64 00 00 00 32 00 00 00 e4 02 00 00 52 02 00 00 ";
    std::vector<uint8_t> bytes = ParseLayoutHex(fixture);
    ASSERT_EQ(bytes.size(), kPlacementRecordBytes);
    PlacementRecordBytes record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    WINDOWPLACEMENT w = DeserialiseWindowPlacement(record);
    EXPECT_EQ(w.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(w.showCmd, 1u);
    EXPECT_EQ(w.ptMinPosition.x, -1);
    EXPECT_EQ(w.ptMaxPosition.y, -1);
    EXPECT_EQ(w.rcNormalPosition.left, 100);
    EXPECT_EQ(w.rcNormalPosition.bottom, 594);
    // The record written back is byte for byte the one read.
    EXPECT_EQ(SerialiseWindowPlacement(w), record);

    // Here x is scaled by 1280/1024 and y by 1024/768, rounded to nearest. Example: top 50 becomes
    // 66.67, which rounds to 67, and bottom 594 becomes 792.
    ScalePlacement(w, {1280, 1024}, {1024, 768});
    RECT want{125, 67, 925, 792};
    EXPECT_TRUE(::EqualRect(&w.rcNormalPosition, &want));
}

// The record is twenty 4-byte fields, so cbSize is written as 80. The text pointer, child window
// and lParam are written as 0, so no handle or pointer reaches the file.
TEST(LayoutCodec, BandRecordIsThe32BitForm) {
    REBARBANDINFOA band{};
    band.cbSize = sizeof band;
    band.fStyle = RBBS_BREAK | RBBS_GRIPPERALWAYS;
    band.clrFore = 0x112233;
    band.clrBack = 0x445566;
    band.lpText = const_cast<char*>("not stored");
    band.hwndChild = (HWND)(INT_PTR)0x1234;
    band.cxMinChild = 10;
    band.cyMinChild = 22;
    band.cx = 300;
    band.wID = 7;
    band.cyChild = 24;
    band.cyMaxChild = 40;
    band.cyIntegral = 1;
    band.cxIdeal = 250;
    band.lParam = 99;
    band.cxHeader = 9;
    BandRecordBytes bytes = SerialiseBand(band);
    // Assembles the little-endian 32-bit value of field i from bytes i*4 to i*4+3.
    auto field = [&](int i) {
        return (uint32_t)bytes[i * 4] | bytes[i * 4 + 1] << 8 | bytes[i * 4 + 2] << 16 | (uint32_t)bytes[i * 4 + 3] << 24;
    };
    EXPECT_EQ(field(0), 80u);
    EXPECT_EQ(field(1), 0x363u);
    EXPECT_EQ(field(5), 0u);  // text
    EXPECT_EQ(field(8), 0u);  // child window
    EXPECT_EQ(field(11), 300u);
    EXPECT_EQ(field(13), 7u);
    EXPECT_EQ(field(17), 250u);
    EXPECT_EQ(field(18), 0u);  // lParam
    EXPECT_EQ(field(19), 9u);

    // Reading fills in the native cbSize and kBandRecordMask, so the result can go straight to
    // RB_SETBANDINFOA. The child window comes back null.
    REBARBANDINFOA back = DeserialiseBand(bytes);
    EXPECT_EQ(back.cbSize, sizeof(REBARBANDINFOA));
    EXPECT_EQ(back.fMask, kBandRecordMask);
    EXPECT_EQ(back.fStyle, band.fStyle);
    EXPECT_EQ(back.clrBack, band.clrBack);
    EXPECT_EQ(back.cyMinChild, 22u);
    EXPECT_EQ(back.cyChild, 24u);
    EXPECT_EQ(back.cxIdeal, 250u);
    EXPECT_EQ(back.wID, 7u);
    EXPECT_EQ(back.hwndChild, nullptr);
    EXPECT_EQ(SerialiseBand(back), bytes);
}

// Sixty bytes in fifteen little-endian fields. They are the pane, target, code, then the place's
// flags, position, ratio, size (0xc8 = 200), length (0x12c = 300) and index. Next come the float
// rectangle (100,100,400,500), then docked and visible.
TEST(PaneRecord, FixtureRecordRoundTrips) {
    const char* fixture =
        "52 00 01 00 a0 00 01 00 04 00 00 00 13 00 00 00 00 00 00 00 00 00 00 00 c8 00 00 00 2c 01 00 00 "
        "02 00 00 00 64 00 00 00 64 00 00 00 90 01 00 00 f4 01 00 00 01 00 00 00 01 00 00 00";
    std::vector<uint8_t> bytes = ParseLayoutHex(fixture);
    ASSERT_EQ(bytes.size(), kPaneRecordBytes);
    PaneRecordBytes raw{};
    std::copy(bytes.begin(), bytes.end(), raw.begin());
    PaneLayoutRecord r = DeserialisePaneRecord(raw);
    EXPECT_EQ(HandleToULong(r.placement.pane), 0x10052u);
    EXPECT_EQ(HandleToULong(r.placement.target), 0x100a0u);
    EXPECT_EQ(r.placement.code, 4u);
    EXPECT_EQ(r.placement.place.flags, 0x13u);
    EXPECT_EQ(r.placement.place.ratio, 0.0f);
    EXPECT_EQ(r.placement.place.size, 200);
    EXPECT_EQ(r.placement.place.length, 300);
    EXPECT_EQ(r.placement.place.index, 2);
    RECT want{100, 100, 400, 500};
    EXPECT_TRUE(::EqualRect(&r.floatRect, &want));
    EXPECT_EQ(r.docked, 1u);
    EXPECT_EQ(r.visible, 1u);
    EXPECT_EQ(SerialisePaneRecord(r), raw);
}

// A docked record with size 200 and length 300, aimed at target 0x100 unless one is given.
PaneLayoutRecord Docked(DWORD flags, LONG position, float ratio, LONG index, UINT_PTR target = 0x100) {
    PaneLayoutRecord r;
    r.placement.target = (HWND)target;
    r.placement.place = {flags, position, ratio, 200, 300, index};
    r.docked = 1;
    r.visible = 1;
    return r;
}

// Every docked key stays below 0xE0000000. A floating record's key carries its target handle in
// the low bits, so floating records sort after all docked ones. Example: target 0x1234 gives
// 0xE0001234.
TEST(PaneRecord, SortKeyTable) {
    struct Case {
        PaneLayoutRecord record;
        uint32_t key;
    } cases[] = {
        {Docked(0x03, 0, 0, 0), 0},
        {Docked(0x13, 0, 0, 1), 1},
        {Docked(0x03, 0, 0, 2), 2},
        {Docked(0x00, 3, 0, 0), 0xC1800000u},
        {Docked(0x10, 3, 0, 1), 0xC1800001u},
        {Docked(0x25, 0, 0, 0), 0x80000000u},
        {Docked(0x02, 1, 0.5f, 0), 0x40000000u | 1u << 23 | 8191u << 9},
        {Docked(0x03, 0, -1.0f, 0), 0},            // a negative ratio counts as 0
        {Docked(0x03, 0x85, 0, 0x205), 0x05u << 23 | 5u},  // cut to 7 and 9 bits
        {Docked(kPlaceFloating, 0, 0, 0, 0x1234), 0xE0001234u},
    };
    for (const Case& c : cases) EXPECT_EQ(PaneSortKey(c.record), c.key) << std::hex << c.key;
}

std::vector<int> Ids(const std::vector<QueuedPaneRecord>& queue) {
    std::vector<int> ids;
    for (const auto& e : queue) ids.push_back(e.id);
    return ids;
}

// The key is computed after the pane handle is set, as a restore computes it.
QueuedPaneRecord Queued(PaneLayoutRecord r, int id, UINT_PTR pane = 0) {
    r.placement.pane = (HWND)pane;
    return {r, PaneSortKey(r), id};
}

// The queue comes in reverse. It must come out left (tab 0, then tab 1), top, right, bottom, then
// floating.
TEST(PaneRecord, RestoreOrderIsLeftTopRightBottomThenFloating) {
    std::vector<QueuedPaneRecord> queue = {
        Queued(Docked(kPlaceFloating, 0, 0, 0, 0x500), -1),
        Queued(Docked(kSideBottom, 0, 0, 0), -2),
        Queued(Docked(kSideRight, 0, 0, 0), -3),
        Queued(Docked(kSideTop, 0, 0, 0), -4),
        Queued(Docked(kSideLeft, 0, 0, 1), -5),
        Queued(Docked(kSideLeft, 0, 0, 0), -6),
    };
    EXPECT_EQ(Ids(OrderPaneRecords(queue)), (std::vector<int>{-6, -5, -4, -3, -2, -1}));
}

// Records that differ only in tab index share a box group, while a different position gives
// another group.
TEST(PaneRecord, BoxGroupingByKeyWithoutTheTabIndex) {
    auto a = Queued(Docked(kSideLeft, 0, 0, 0), -1), b = Queued(Docked(kSideLeft, 0, 0, 2), -2);
    auto c = Queued(Docked(kSideLeft, 1, 0, 0), -3);
    EXPECT_EQ(PaneBoxGroup(a), PaneBoxGroup(b));
    EXPECT_NE(PaneBoxGroup(a), PaneBoxGroup(c));
}

// The keys of a and b differ, because each carries the other's handle. They still form one group
// and come out by tab index, ahead of c.
TEST(PaneRecord, FloatingTwoPaneBoxIsOneGroup) {
    // Each pane of a two-pane box names the other as its target.
    auto a = Queued(Docked(kPlaceFloating, 0, 0, 0, 0x300), -1, 0x200);
    auto b = Queued(Docked(kPlaceFloating, 0, 0, 1, 0x200), -2, 0x300);
    // Another box whose handle differs only in the low bits stays apart.
    auto c = Queued(Docked(kPlaceFloating, 0, 0, 0, 0x201), -3, 0x400);
    std::vector<QueuedPaneRecord> ordered = OrderPaneRecords({b, c, a});
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].id, -1);  // the pair together, in tab order
    EXPECT_EQ(ordered[1].id, -2);
    EXPECT_EQ(PaneBoxGroup(ordered[0]), PaneBoxGroup(ordered[1]));
    EXPECT_NE(PaneBoxGroup(ordered[1]), PaneBoxGroup(ordered[2]));
}

// Counts its own destructions through the pointer it is given, so the test can see when the last
// reference goes.
class CountedItem : public CLayoutItem {
public:
    explicit CountedItem(int* deleted) : m_deleted(deleted) {}
    ~CountedItem() override { ++*m_deleted; }
    bool Store(CLayoutStore&) override { return true; }
    bool Restore(CLayoutStore&, LayoutRatio, LayoutRatio) override { return true; }
    bool RestoreDefault() override { return true; }

private:
    int* m_deleted;
};

class TestContainer : public CLayoutContainer {};

// Adopt takes the new container's reference without adding one, while AddChild adds a reference,
// so each child's count is 2. Ids count down from -1, and Children lists them ascending. After the
// creator's Release, the container holds the only reference. A CLayoutItemPtr built from a raw
// pointer adds one and drops it at scope end. Clearing root deletes the container, which releases
// both children, so the count becomes 2.
TEST(LayoutItems, ChildIdsCountDownAndTheLastReleaseDeletes) {
    int deleted = 0;
    auto* container = new TestContainer;
    CLayoutItemPtr root = CLayoutItemPtr::Adopt(container);
    auto* first = new CountedItem(&deleted);
    auto* second = new CountedItem(&deleted);
    EXPECT_EQ(container->AddChild(first), -1);
    EXPECT_EQ(container->AddChild(second), -2);
    EXPECT_EQ(first->RefCount(), 2);
    first->Release();
    second->Release();
    EXPECT_EQ(deleted, 0);
    std::vector<int> ids;
    for (const auto& [id, child] : container->Children()) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{-2, -1}));  // ascending
    {
        CLayoutItemPtr extra(first);
        EXPECT_EQ(first->RefCount(), 2);
    }
    EXPECT_EQ(deleted, 0);
    root = CLayoutItemPtr();
    EXPECT_EQ(deleted, 2);
}

// ---- places checked against the screen ----

const std::vector<RECT> kScreen = {{0, 0, 1280, 1000}};

// A minimum of 116 by 27 makes {50,50,60,60} unusable.
PaneDefaults Defaults() {
    PaneDefaults d;
    d.floatRect = {100, 100, 500, 300};
    d.size = 100;
    d.length = 120;
    d.minimum = {116, 27};
    return d;
}

PaneLayoutRecord Floating(RECT r) {
    PaneLayoutRecord record;
    record.placement.floating.flags = kPlaceFloating;
    record.placement.floating.rect = r;
    record.floatRect = r;
    record.visible = 1;
    return record;
}

// The float rectangle is a usable one on the screen, so only the docked place is in question.
PaneLayoutRecord DockedAt(DWORD flags, LONG position, LONG size, LONG length, LONG index = 0, float ratio = 0.0f) {
    PaneLayoutRecord record;
    record.placement.place = {flags, position, ratio, size, length, index};
    record.floatRect = {200, 200, 600, 400};
    record.docked = 1;
    record.visible = 1;
    return record;
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A usable rectangle that fits the screen is moved onto it, keeping its size. Example: "partly
// off" is 300 by 200, so it moves left to 980 and up to 800, ending at 1280,1000. One larger than
// the screen is cut to the screen. Inverted, empty and too-small rectangles take the default
// 100,100,500,300.
TEST(PlaceChecks, FloatRectanglesOffTheScreenOrUnusableComeOnIt) {
    const struct {
        const char* name;
        RECT stored, want;
    } cases[] = {
        {"good", {300, 200, 700, 500}, {300, 200, 700, 500}},
        {"far off", {-20000, -20000, -19700, -19750}, {0, 0, 300, 250}},
        {"partly off", {1100, 900, 1400, 1100}, {980, 800, 1280, 1000}},
        {"larger than the screen", {-500, -500, 3000, 3000}, {0, 0, 1280, 1000}},
        {"inverted", {700, 500, 300, 200}, {100, 100, 500, 300}},
        {"empty", {0, 0, 0, 0}, {100, 100, 500, 300}},
        {"too small to use", {50, 50, 60, 60}, {100, 100, 500, 300}},
        {"2*10^9", {2000000000, 2000000000, 2000000300, 2000000200}, {980, 800, 1280, 1000}},
    };
    for (const auto& c : cases) {
        PaneLayoutRecord record = Floating(c.stored);
        // Undocked and floating, so both the record's rectangle and the floating place's rectangle
        // are checked.
        record.docked = 0;
        CheckPaneRecord(record, Defaults(), kScreen);
        EXPECT_EQ(Text(record.floatRect), Text(c.want)) << c.name;
        EXPECT_EQ(Text(record.placement.floating.rect), Text(c.want)) << c.name;
    }
    // A docked pane that never floated keeps no float rectangle; a damaged one gets the default.
    PaneLayoutRecord never = DockedAt(kSideLeft, 0, 200, 300);
    never.floatRect = {};
    CheckPaneRecord(never, Defaults(), kScreen);
    EXPECT_EQ(Text(never.floatRect), "0,0,0,0");
    PaneLayoutRecord damaged = DockedAt(kSideLeft, 0, 200, 300);
    damaged.floatRect = {5, 5, 5, 5};
    CheckPaneRecord(damaged, Defaults(), kScreen);
    EXPECT_EQ(Text(damaged.floatRect), "100,100,500,300");
}

// Zero or negative sizes take the defaults 100 and 120, and a ratio beyond 1 or not a number
// becomes 0. An auto-hidden place keeps a length of 1, or gets 1 when it had none. A position or
// index outside 0 to 5 docks the pane alone at position 0. That place is no longer auto-hidden, so
// it takes the docked default length 120.
TEST(PlaceChecks, DockedAndAutoHiddenPlaces) {
    const struct {
        const char* name;
        PaneLayoutRecord stored;
        DWORD flags;
        LONG position, size, length, index;
        float ratio;
    } cases[] = {
        {"good", DockedAt(kSideBottom, 2, 150, 300, 1, 0.25f), kSideBottom, 2, 150, 300, 1, 0.25f},
        {"zero sizes", DockedAt(kSideBottom, 0, 0, 0), kSideBottom, 0, 100, 120, 0, 0.0f},
        {"negative sizes", DockedAt(kSideLeft, 1, -50, -7), kSideLeft, 1, 100, 120, 0, 0.0f},
        {"ratio beyond the slot", DockedAt(kSideLeft, 0, 80, 90, 0, 7.5f), kSideLeft, 0, 80, 90, 0, 0.0f},
        {"ratio not a number", DockedAt(kSideLeft, 0, 80, 90, 0, std::nanf("")), kSideLeft, 0, 80, 90, 0, 0.0f},
        {"auto-hidden", DockedAt(kSideRight | kPlaceAutoHidden | kPlaceAlone | kPlaceActive, 2, 180, 1, 3),
         kSideRight | kPlaceAutoHidden | kPlaceAlone | kPlaceActive, 2, 180, 1, 3, 0.0f},
        {"auto-hidden, negative size", DockedAt(kSideRight | kPlaceAutoHidden | kPlaceAlone, 0, -300, 0),
         kSideRight | kPlaceAutoHidden | kPlaceAlone, 0, 100, 1, 0, 0.0f},
        {"auto-hidden beyond its bar", DockedAt(kSideTop | kPlaceAutoHidden | kPlaceActive, 1000, 160, 1, 0),
         kSideTop | kPlaceAlone, 0, 160, 120, 0, 0.0f},
        {"auto-hidden tab beyond its group", DockedAt(kSideTop | kPlaceAutoHidden, 0, 160, 1, 6), kSideTop | kPlaceAlone,
         0, 160, 120, 0, 0.0f},
        {"auto-hidden before its bar", DockedAt(kSideLeft | kPlaceAutoHidden, -1, 160, 1, 0), kSideLeft | kPlaceAlone, 0,
         160, 120, 0, 0.0f},
    };
    for (const auto& c : cases) {
        PaneLayoutRecord record = c.stored;
        CheckPaneRecord(record, Defaults(), kScreen);
        const DockPlacementForm& p = record.placement.place;
        EXPECT_EQ(p.flags, c.flags) << c.name;
        EXPECT_EQ(p.position, c.position) << c.name;
        EXPECT_EQ(p.size, c.size) << c.name;
        EXPECT_EQ(p.length, c.length) << c.name;
        EXPECT_EQ(p.index, c.index) << c.name;
        EXPECT_EQ(p.ratio, c.ratio) << c.name;
        // Checked twice, the same: a good place passes unchanged.
        PaneLayoutRecord again = record;
        CheckPaneRecord(again, Defaults(), kScreen);
        // The serialised bytes are compared, so every field of the record counts, not only those
        // of the place.
        EXPECT_EQ(SerialisePaneRecord(again), SerialisePaneRecord(record)) << c.name;
    }
}

// A good rectangle passes as it is, and one larger than the screen is cut to it. A 16 by 16
// rectangle is below the minimum, so it takes the fallback 10,10,810,610. One 1000 wide at x -3000
// moves to x 0 and keeps its y.
TEST(PlaceChecks, TheMainWindowFitsTheScreen) {
    const RECT fallback{10, 10, 810, 610};
    EXPECT_EQ(Text(CheckWindowRect({100, 50, 740, 594}, fallback, {116, 27}, kScreen)), "100,50,740,594");
    EXPECT_EQ(Text(CheckWindowRect({0, 0, 5000, 5000}, fallback, {116, 27}, kScreen)), "0,0,1280,1000");
    EXPECT_EQ(Text(CheckWindowRect({65536, 65536, 65552, 65552}, fallback, {116, 27}, kScreen)), "10,10,810,610");
    EXPECT_EQ(Text(CheckWindowRect({-3000, 40, -2000, 740}, fallback, {116, 27}, kScreen)), "0,40,1000,740");
}

}  // namespace
