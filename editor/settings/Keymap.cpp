/*
 * Reads, writes and names keyboard shortcuts. ParseKeymap turns a key file's bytes into ACCEL
 * entries, and EncodeKeymap builds those bytes from the keys page's commands; the two flag
 * converters translate modifiers between the two forms. GetKeyName and FormatAcceleratorText build
 * menu texts from fixed ranges and the table, and ask the keyboard layout only when both fail.
 */
#include "Keymap.h"

#include <cstdio>

#include "WholeFile.h"

namespace {

// Each entry holds the flags in byte 0, an unused byte 1 (written as 0 and skipped on read), the
// key in bytes 2-3 and the command in bytes 4-5.
constexpr size_t kEntrySize = 6;

uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void AppendLe16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

struct KeyNameEntry {
    WORD key;
    const char* name;
};

// Names in the style the menus of the resources use.
const KeyNameEntry kKeyNames[] = {
    {VK_BACK, "Backspace"},  {VK_TAB, "Tab"},        {VK_RETURN, "Enter"},      {VK_PAUSE, "Pause"},
    {VK_CAPITAL, "Caps Lock"}, {VK_ESCAPE, "Esc"},   {VK_SPACE, "Space"},       {VK_PRIOR, "Page Up"},
    {VK_NEXT, "Page Down"},  {VK_END, "End"},        {VK_HOME, "Home"},         {VK_LEFT, "Left"},
    {VK_UP, "Up"},           {VK_RIGHT, "Right"},    {VK_DOWN, "Down"},         {VK_SNAPSHOT, "Print Screen"},
    {VK_INSERT, "Insert"},   {VK_DELETE, "Delete"},  {VK_APPS, "Application"},  {VK_MULTIPLY, "Num *"},
    {VK_ADD, "Num +"},       {VK_SUBTRACT, "Num -"}, {VK_DECIMAL, "Num ."},     {VK_DIVIDE, "Num /"},
    {VK_NUMLOCK, "Num Lock"}, {VK_SCROLL, "Scroll Lock"}, {VK_OEM_1, ";"},      {VK_OEM_PLUS, "="},
    {VK_OEM_COMMA, ","},     {VK_OEM_MINUS, "-"},    {VK_OEM_PERIOD, "."},      {VK_OEM_2, "/"},
    {VK_OEM_3, "`"},         {VK_OEM_4, "["},        {VK_OEM_5, "\\"},          {VK_OEM_6, "]"},
    {VK_OEM_7, "'"},
};

// The keys that have an extended scan code whatever the modifiers say.
bool IsExtendedKey(WORD key) { return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE; }

}  // namespace

// FVIRTKEY is dropped and kHotKeyExtended is never set: FVIRTKEY|FCONTROL|FSHIFT gives
// kHotKeyShift|kHotKeyCtrl (0x03).
uint8_t HotKeyModifiersFromAccel(BYTE flags) {
    uint8_t modifiers = 0;
    if (flags & FSHIFT) modifiers |= kHotKeyShift;
    if (flags & FCONTROL) modifiers |= kHotKeyCtrl;
    if (flags & FALT) modifiers |= kHotKeyAlt;
    return modifiers;
}

BYTE AccelFlagsFromHotKey(uint8_t modifiers) {
    // FVIRTKEY is always set, so each entry's key is taken as a virtual-key code; kHotKeyExtended
    // has no accelerator flag and is lost.
    BYTE flags = (modifiers & kHotKeyAlt) ? (FALT | FVIRTKEY) : FVIRTKEY;
    if (modifiers & kHotKeyCtrl) flags |= FCONTROL;
    if (modifiers & kHotKeyShift) flags |= FSHIFT;
    return flags;
}

bool ParseKeymap(const std::vector<uint8_t>& bytes, std::vector<ACCEL>& entries) {
    // Cleared first, so every false return leaves the list empty.
    entries.clear();
    if (bytes.size() < 4) return false;
    // Signed and checked before the size sum, which is done in 64 bits: a
    // negative count must not wrap 4 + 6N onto the real size.
    const int32_t count = static_cast<int32_t>(ReadLe32(bytes.data()));
    if (count < 0 || count >= kKeymapMaxEntries) return false;
    // A count of 2 needs exactly 4 + 12 = 16 bytes; a file of 15 or 17 bytes is rejected.
    if (static_cast<uint64_t>(bytes.size()) != 4 + kEntrySize * static_cast<uint64_t>(count)) return false;
    entries.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* p = bytes.data() + 4 + kEntrySize * static_cast<size_t>(i);
        ACCEL entry{};
        entry.fVirt = p[0];
        entry.key = ReadLe16(p + 2);
        entry.cmd = ReadLe16(p + 4);
        entries.push_back(entry);
    }
    return true;
}

std::vector<uint8_t> EncodeKeymap(const std::vector<CommandKeys>& commands) {
    // Four zero bytes hold the count's place until the entries have been written and counted.
    std::vector<uint8_t> out(4, 0);
    uint32_t count = 0;
    for (const CommandKeys& command : commands) {
        if (command.command >= kFirstToolCommand && command.command <= kLastToolCommand) continue;
        size_t written = 0;
        for (const Shortcut& shortcut : command.keys) {
            // The test comes before the increment, so the first 10 shortcuts are written and the
            // 11th ends the loop.
            if (written++ == kMaxShortcutsPerCommand) break;
            out.push_back(AccelFlagsFromHotKey(shortcut.modifiers));
            out.push_back(0);
            AppendLe16(out, shortcut.key);
            AppendLe16(out, command.command);
            ++count;
        }
    }
    // The count is written last, because only now is the number of entries known.
    PutLe32(out.data(), count);
    return out;
}

Status WriteKeymapFile(const std::string& path, const std::vector<CommandKeys>& commands) {
    const std::vector<uint8_t> bytes = EncodeKeymap(commands);
    return WriteWholeFile(path, bytes.data(), bytes.size());
}

Expected<std::vector<uint8_t>> ReadKeymapFile(const std::string& path) {
    // Anything longer than the most entries is no key file; no need to read on.
    const Expected<std::string> whole = ReadWholeFile(path, 4 + kEntrySize * kKeymapMaxEntries);
    if (!whole) return whole.Reason();
    return std::vector<uint8_t>(whole->begin(), whole->end());
}

std::string GetKeyName(WORD key, bool extended) {
    // This check comes before the table, whose VK_RETURN entry would otherwise name the keypad's
    // Enter as plain "Enter".
    if (key == VK_RETURN && extended) return "Num Enter";
    // The virtual-key codes of digits and letters equal their ASCII characters, so 'A' names
    // itself.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
    char numbered[16];
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        std::snprintf(numbered, sizeof(numbered), "Num %d", key - VK_NUMPAD0);
        return numbered;
    }
    if (key >= VK_F1 && key <= VK_F24) {
        // VK_F12 is VK_F1 + 11, which gives "F12".
        std::snprintf(numbered, sizeof(numbered), "F%d", key - VK_F1 + 1);
        return numbered;
    }
    for (const KeyNameEntry& entry : kKeyNames)
        if (entry.key == key) return entry.name;
    // Not in the table: the keyboard layout's name, whatever it is.
    const UINT scan = ::MapVirtualKeyExA(key, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
    char name[64] = {};
    // GetKeyNameText expects the scan code in bits 16-23 and the extended flag in bit 24, as in a
    // key message's lParam.
    const LONG lParam = static_cast<LONG>(scan << 16 | (extended ? 1u << 24 : 0u));
    // A zero scan code means the layout has no key for this code. In that case, or when no name
    // comes back, the code is shown in hex, so 255 gives "0xFF".
    if (scan && ::GetKeyNameTextA(lParam, name, sizeof(name)) > 0) return name;
    char code[16];
    std::snprintf(code, sizeof(code), "0x%02X", key);
    return code;
}

std::string FormatAcceleratorText(WORD key, uint8_t modifiers) {
    // Only key 0 with no modifiers gives an empty text; a modifier on its own still goes on to
    // name key 0.
    if (key == 0 && modifiers == 0) return std::string();
    std::string text;
    if (modifiers & kHotKeyCtrl) text += "Ctrl+";
    if (modifiers & kHotKeyShift) text += "Shift+";
    if (modifiers & kHotKeyAlt) text += "Alt+";
    // 'S' with kHotKeyCtrl|kHotKeyShift gives "Ctrl+Shift+S"; VK_RETURN with kHotKeyExtended gives
    // "Num Enter".
    return text + GetKeyName(key, (modifiers & kHotKeyExtended) || IsExtendedKey(key));
}
