/*
 * Provides the base of each options page: creation as a child of the options dialog, change
 * tracking and the control helpers the pages use to fill and store settings. A page ignores
 * changes until the dialog marks it created, and only then enables the dialog's Apply button.
 * Numbers are read from edit text and clamped, and bit and switch tables map check boxes to
 * settings. TakeApplyFailure turns the failures kept in the shared context into one message and
 * resets them.
 */
#include "OptionsPage.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "DialogTemplateCaption.h"
#include "SettingsWriteFailure.h"

HWND COptionsPage::Create(HWND dialog, const RECT& rect, HWND after, HWND applyButton) {
    // Stored before creation, because SetChanged uses it to enable Apply.
    m_apply = applyButton;
    HWND page = CreateModeless(dialog, m_templateId);
    if (!page) return nullptr;
    ::SetWindowPos(page, after, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOACTIVATE);
    return page;
}

void COptionsPage::Destroy() {
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

std::string COptionsPage::TakeApplyFailure() {
    // Reads the failure and then resets the shared state, so the next Apply round starts with
    // none.
    const Status iniWritten = m_context.iniFailure.Result();
    m_context.iniFailure = FirstFailure();
    std::string file;
    file.swap(m_context.unwrittenFile);
    // When both kinds failed, only the ini failure is reported.
    if (iniWritten.Failed()) return SettingsWriteFailureMessage(iniWritten.Reason());
    // The file's writer keeps no error: the message asks the file itself.
    return file.empty() ? std::string() : SettingsWriteFailureMessage(file, ERROR_SUCCESS);
}

std::string COptionsPage::GetTitle() const {
    return DialogResourceCaption(::GetModuleHandleA(nullptr), m_templateId, 64);
}

void COptionsPage::SetChanged() {
    // Changes made while the page is being created (for example, set-text in its init handler) do
    // not mark it changed.
    if (!m_created) return;
    m_changed = true;
    if (m_apply) ::EnableWindow(m_apply, TRUE);
}

// strtoll skips leading blanks and only trailing spaces are allowed. So " 42 " reads 42, while
// "42x" and "" read as fallback. "99999999999" reads 2147483647.
int COptionsPage::ReadNumber(int id, int fallback) const {
    // Read as text: GetDlgItemInt would wrap a long run of digits.
    const std::string text = ReadText(id, 32);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) return fallback;
    while (*end == ' ') ++end;
    if (*end) return fallback;
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
    // The low bound is -2147483647.
    if (value < -0x7FFFFFFF) return -0x7FFFFFFF;
    return (int)value;
}

// Text longer than maxBytes-1 bytes is cut there.
std::string COptionsPage::ReadText(int id, size_t maxBytes) const {
    std::vector<char> text(maxBytes, '\0');
    ::GetDlgItemTextA(m_hWnd, id, text.data(), (int)maxBytes);
    return text.data();
}

int COptionsPage::ReadNumberInRange(int id, int fallback, int low, int high) const {
    // A fallback outside [low, high] is clamped too.
    return std::clamp(ReadNumber(id, fallback), low, high);
}

void COptionsPage::CheckBits(const BitControl* controls, size_t count, uint32_t word) const {
    for (size_t i = 0; i < count; ++i) Check(controls[i].id, (word & controls[i].bit) != 0);
}

uint32_t COptionsPage::StoreBits(const BitControl* controls, size_t count, uint32_t word) const {
    for (size_t i = 0; i < count; ++i) {
        // Only the controls' bits change; every other bit of word is kept.
        word &= ~controls[i].bit;
        if (IsChecked(controls[i].id)) word |= controls[i].bit;
    }
    return word;
}

// UDM_SETRANGE32 takes the full int range, unlike the 16-bit UDM_SETRANGE.
void COptionsPage::SetSpinRange(int id, int low, int high) const {
    ::SendDlgItemMessageA(m_hWnd, id, UDM_SETRANGE32, (WPARAM)low, (LPARAM)high);
}
