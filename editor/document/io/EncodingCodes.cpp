/*
 * Checked conversions from stored integers and menu command IDs to encoding and line-end codes,
 * the status-bar names of the codes, and the code page the component needs for an encoding under a
 * given ANSI page.
 */
#include "EncodingCodes.h"

#include "resource.h"

EncodingCode ToEncodingCode(int value, EncodingCode fallback) {
    // Accepts 0-6, so kEncodingDefault and kEncodingBinary pass; 7 or -1 give fallback.
    return value >= kEncodingAnsi && value <= kEncodingBinary ? static_cast<EncodingCode>(value) : fallback;
}

EolCode ToEolCode(int value, EolCode fallback) {
    return value >= kEolCrLf && value <= kEolDefault ? static_cast<EolCode>(value) : fallback;
}

const char* EncodingStatusName(EncodingCode code) {
    switch (code) {
    case kEncodingAnsi: return "ANSI";
    case kEncodingUtf16Be: return "UNICODE BE";
    case kEncodingUtf16Le: return "UNICODE";
    case kEncodingUtf8: return "UTF-8";
    case kEncodingUtf8NoBom: return "UTF-8 NOBOM";
    default: return "";
    }
}

// Only the listed pages pass through; 1252, for example, gives 0.
int ComponentCodePageForAnsi(unsigned ansiCodePage) {
    switch (ansiCodePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 65001:  // ANSI bytes are UTF-8 on a system set to UTF-8
        return static_cast<int>(ansiCodePage);
    default: return 0;
    }
}

int ComponentCodePage(EncodingCode code, unsigned ansiCodePage) {
    // Every Unicode code gives 65001 whatever the ANSI page; ANSI follows
    // ComponentCodePageForAnsi.
    return IsUnicodeEncoding(code) ? 65001 : ComponentCodePageForAnsi(ansiCodePage);
}

std::optional<EolCode> EolModeForCommand(int command) {
    switch (command) {
    case ID_DOC_EOL_CRLF: return kEolCrLf;
    case ID_DOC_EOL_LF: return kEolLf;
    case ID_DOC_EOL_CR: return kEolCr;
    default: return std::nullopt;
    }
}

std::optional<EncodingCode> EncodingForCommand(int command) {
    if (command < ID_DOC_ENC_ANSI || command > ID_DOC_ENC_UTF8_NOBOM) return std::nullopt;
    // The command's offset from ID_DOC_ENC_ANSI is the code, so ID_DOC_ENC_ANSI + 3 gives
    // kEncodingUtf8.
    return static_cast<EncodingCode>(command - ID_DOC_ENC_ANSI);
}
