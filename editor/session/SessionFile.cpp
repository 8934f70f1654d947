#include "SessionFile.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include <tinyxml/tinyxml.h>

#include "WholeFile.h"
#include "WideText.h"

namespace {

const char kRoot[] = "Tarnwick";
const char kSession[] = "session";
const char kFile[] = "file";
const char kMark[] = "Mark";

// Paths keep their own blanks: the reader does not condense white space, and
// trims only what an indented file puts around the text.
std::string Trimmed(const char* text) {
    std::string value = text ? text : "";
    size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    size_t last = value.find_last_not_of(" \t\r\n");
    return value.substr(first, last - first + 1);
}

// A name the ANSI code page cannot spell, as it is written back: the
// characters the code page has in ANSI (escaped as the library escapes
// text), each other one as a character reference.
std::string WrittenName(const std::wstring& name) {
    std::string text;
    std::wstring run;
    const auto flush = [&] {
        std::string escaped;
        TiXmlBase::EncodeString(ToAnsi(run), &escaped);
        text += escaped;
        run.clear();
    };
    for (size_t i = 0; i < name.size();) {
        const size_t units = IS_HIGH_SURROGATE(name[i]) && i + 1 < name.size() && IS_LOW_SURROGATE(name[i + 1]) ? 2 : 1;
        const std::wstring_view character(name.data() + i, units);
        i += units;
        if (CodePageSpells(character)) {
            run += character;
            continue;
        }
        flush();
        const unsigned long code = units == 2 ? 0x10000 + (((unsigned long)character[0] - 0xD800) << 10) +
                                                    ((unsigned long)character[1] - 0xDC00)
                                              : (unsigned long)character[0];
        char reference[16];
        ::wsprintfA(reference, "&#x%lX;", code);
        text += reference;
    }
    flush();
    return text;
}

// A text the names hold nowhere, for a name to be put in after printing.
std::string Placeholder(const Session& session, size_t index) {
    for (std::string mark = "\x01";; mark += "\x01") {
        const std::string token = mark + std::to_string(index) + mark;
        const auto holds = [&](const SessionEntry& entry) { return entry.path.find(token) != std::string::npos; };
        if (std::none_of(session.files.begin(), session.files.end(), holds)) return token;
    }
}

std::wstring Utf16Text(const std::string& bytes, bool bigEndian) {
    std::wstring text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned char first = (unsigned char)bytes[i], second = (unsigned char)bytes[i + 1];
        text += (wchar_t)(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return text;
}

// True when the XML declaration at the start names UTF-8 as the encoding.
bool DeclaresUtf8(const std::string& bytes) {
    if (bytes.compare(0, 5, "<?xml") != 0) return false;
    std::string declaration = bytes.substr(0, bytes.find("?>"));
    ::CharLowerBuffA(declaration.data(), (DWORD)declaration.size());
    const size_t at = declaration.find("encoding");
    if (at == std::string::npos) return false;
    const size_t quote = declaration.find_first_of("\"'", at);
    return quote != std::string::npos && (declaration.compare(quote + 1, 5, "utf-8") == 0 ||
                                          declaration.compare(quote + 1, 4, "utf8") == 0);
}

// The file's text in UTF-8, whatever it was written in: a byte-order mark
// or the declaration names it; without either it is the ANSI code page the
// editor writes.
std::string AsUtf8(const std::string& bytes) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) return ToAnsi(Utf16Text(bytes, false), CP_UTF8);
    if (bytes.compare(0, 2, "\xFE\xFF") == 0) return ToAnsi(Utf16Text(bytes, true), CP_UTF8);
    if (DeclaresUtf8(bytes)) return bytes;
    return ToAnsi(ToWide(bytes, CP_ACP), CP_UTF8);
}

int IntAttribute(const TiXmlElement* element, const char* name, bool* present) {
    int value = 0;
    if (element->QueryIntAttribute(name, &value) == TIXML_SUCCESS) {
        *present = true;
        return value;
    }
    return 0;
}

}  // namespace

std::string SessionToXml(const Session& session) {
    TiXmlDocument document;
    auto* root = new TiXmlElement(kRoot);
    document.LinkEndChild(root);
    auto* sessionElement = new TiXmlElement(kSession);
    root->LinkEndChild(sessionElement);
    sessionElement->SetAttribute("index", session.index);
    std::vector<std::pair<std::string, std::string>> late;  // placeholder -> written name
    if (session.maximized) sessionElement->SetAttribute("maximized", 1);
    for (const SessionEntry& entry : session.files) {
        auto* file = new TiXmlElement(kFile);
        sessionElement->LinkEndChild(file);
        if (entry.hasViewState) {
            file->SetAttribute("firstVisibleLine", entry.firstVisibleLine);
            file->SetAttribute("xOffset", entry.xOffset);
            file->SetAttribute("startPos", entry.startPos);
            file->SetAttribute("endPos", entry.endPos);
        }
        // A name with character references goes in after printing: the
        // library would escape their '&'.
        const bool referenced = !entry.unspelled.empty();
        if (referenced) late.push_back({Placeholder(session, late.size()), WrittenName(entry.unspelled)});
        file->LinkEndChild(new TiXmlText(referenced ? late.back().first : entry.path));
        for (int line : entry.marks) {
            auto* mark = new TiXmlElement(kMark);
            mark->SetAttribute("line", line);
            file->LinkEndChild(mark);
        }
    }
    // Printed without indentation: an indented text node would carry the
    // layout's blanks into the path.
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    std::string xml = printer.CStr();
    for (const auto& [placeholder, name] : late) {
        std::string printed;
        TiXmlBase::EncodeString(placeholder, &printed);
        const size_t at = xml.find(printed);
        if (at != std::string::npos) xml.replace(at, printed.size(), name);
    }
    return xml;
}

Status WriteSessionFile(const std::string& path, const Session& session) {
    // By the editor's one write rule: flushed, and a link or a private
    // file's mode is kept.
    const std::string text = SessionToXml(session);
    return WriteWholeFile(path, text.data(), text.size(), WrittenBytes::kStayPut);
}

bool ReadSessionFile(const std::string& path, Session& session) {
    session = Session{};
    TiXmlBase::SetCondenseWhiteSpace(false);
    // A session is a few kilobytes; anything past this is no session.
    constexpr size_t kLargestSession = 64 * 1024 * 1024;
    const Expected<std::string> bytes = ReadWholeFile(path, kLargestSession);
    if (!bytes || bytes->size() > kLargestSession) return false;
    // Parsed as UTF-8, so that a character reference keeps its whole code
    // point; each name then goes back to the ANSI code page.
    const std::string text = AsUtf8(*bytes);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) return false;
    const TiXmlElement* root = document.FirstChildElement(kRoot);
    const TiXmlElement* sessionElement = root ? root->FirstChildElement(kSession) : nullptr;
    if (!sessionElement) return false;
    if (sessionElement->QueryIntAttribute("index", &session.index) != TIXML_SUCCESS) session.index = -1;
    int maximized = 0;
    session.maximized = sessionElement->QueryIntAttribute("maximized", &maximized) == TIXML_SUCCESS && maximized;
    for (const TiXmlElement* file = sessionElement->FirstChildElement(kFile); file;
         file = file->NextSiblingElement(kFile)) {
        SessionEntry entry;
        const TiXmlNode* first = file->FirstChild();
        if (first && first->ToText()) {
            const std::wstring name = ToWide(Trimmed(first->Value()), CP_UTF8);
            if (CodePageSpells(name))
                entry.path = ToAnsi(name);
            else
                entry.unspelled = name;
        }
        entry.firstVisibleLine = IntAttribute(file, "firstVisibleLine", &entry.hasViewState);
        entry.xOffset = IntAttribute(file, "xOffset", &entry.hasViewState);
        entry.startPos = IntAttribute(file, "startPos", &entry.hasViewState);
        entry.endPos = IntAttribute(file, "endPos", &entry.hasViewState);
        for (const TiXmlElement* mark = file->FirstChildElement(kMark); mark; mark = mark->NextSiblingElement(kMark)) {
            int line = 0;
            if (mark->QueryIntAttribute("line", &line) == TIXML_SUCCESS) entry.marks.push_back(line);
        }
        session.files.push_back(std::move(entry));
    }
    return true;
}
