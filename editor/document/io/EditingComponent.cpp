/*
 * Implements the component helpers that take more than one message or a struct: reading the direct
 * function and pointer when a window is attached, copying text out, pointing at the text in place
 * without moving the gap, replacing the whole text, and installing a Lexilla lexer. Attach talks
 * to the window; every other call goes through Send, so an observer set on the component still
 * sees the messages it watches.
 */
#include "EditingComponent.h"

#include <algorithm>

#include <scintilla/ILexer.h>

#include <lexilla/Lexilla.h>

#include "LexillaName.h"

void CEditingComponent::Attach(HWND window) {
    m_window = window;
    // Send calls m_function directly, so Attach (or SetDirect) must run before any other member;
    // IsAttached tells whether it has.
    m_function = reinterpret_cast<SciFnDirect>(::SendMessageW(window, SCI_GETDIRECTFUNCTION, 0, 0));
    m_pointer = static_cast<sptr_t>(::SendMessageW(window, SCI_GETDIRECTPOINTER, 0, 0));
}

void CEditingComponent::GetTextRange(size_t start, size_t end, char* buffer) const {
    Sci_TextRangeFull range{};
    range.chrg.cpMin = static_cast<Sci_Position>(start);
    range.chrg.cpMax = static_cast<Sci_Position>(end);
    range.lpstrText = buffer;
    // The component writes end - start bytes and then a NUL, which is why the buffer needs one
    // byte more than the range.
    Send(SCI_GETTEXTRANGEFULL, 0, reinterpret_cast<sptr_t>(&range));
}

std::string CEditingComponent::GetText() const {
    const size_t length = Length();
    // One extra byte takes the component's closing NUL; the resize then drops it, so a 5-byte text
    // gives a 6-byte buffer and a 5-byte string.
    std::string text(length + 1, '\0');
    GetTextRange(0, length, text.data());
    text.resize(length);
    return text;
}

HeldText CEditingComponent::Held() const {
    const size_t length = Length();
    // The gap is clamped to the length. With length 10 and gap 4, the runs are bytes 0-3 and the 6
    // bytes from 4 on.
    const size_t gap = std::min(length, static_cast<size_t>(Send(SCI_GETGAPPOSITION)));
    // A range that ends at the gap, or starts there, is handed out where it lies.
    const auto pointer = [this](size_t start, size_t count) {
        // An empty run is given "" rather than a range pointer for zero bytes.
        return count == 0 ? "" : reinterpret_cast<const char*>(Send(SCI_GETRANGEPOINTER, start, static_cast<sptr_t>(count)));
    };
    return {pointer(0, gap), gap, pointer(gap, length - gap), length - gap};
}

void CEditingComponent::ReplaceAll(const std::string& text) const {
    Send(SCI_TARGETWHOLEDOCUMENT);
    // The length is passed explicitly, so NUL bytes inside text are replaced too rather than
    // ending it.
    Send(SCI_REPLACETARGET, static_cast<uptr_t>(text.size()), reinterpret_cast<sptr_t>(text.data()));
}

void CEditingComponent::SetLexer(const std::string& lexer) const {
    // Scintilla 5 has no lexer languages by name: the lexer object is made
    // here and handed over; the component owns it from then on.
    const std::string name = LexillaNameFor(lexer);
    // An empty or unknown name sends a null lexer, which leaves styling to the container; settings
    // go only to a lexer that was made.
    Scintilla::ILexer5* instance = name.empty() ? nullptr : CreateLexer(name.c_str());
    if (instance)
        for (const LexerSetting& setting : LexillaSettingsFor(name)) instance->PropertySet(setting.key, setting.value);
    Send(SCI_SETILEXER, 0, reinterpret_cast<sptr_t>(instance));
}
