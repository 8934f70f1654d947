/*
 * Turns error codes into text via FormatMessageA, from the system table or a module's table first.
 */
#include "Outcome.h"

namespace {

// The one place the system's texts are taken. from: FORMAT_MESSAGE_FROM_*.
std::string MessageText(DWORD from, HMODULE module, DWORD error) {
    char* text = nullptr;
    const DWORD length =
        ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | from, module, error,
                         MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
    // A zero length means no text; the string takes length characters, excluding the terminator.
    std::string result = length && text ? std::string(text, length) : std::string();
    if (text) ::LocalFree(text);
    while (!result.empty() && (result.back() == '\r' || result.back() == '\n')) result.pop_back();
    return result;
}

}  // namespace

std::string SystemText(DWORD error) { return MessageText(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error); }

std::string SystemText(DWORD error, HMODULE ownTexts) {
    // With both sources flagged, codes missing from ownTexts fall through to the system table.
    return MessageText(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM, ownTexts, error);
}
