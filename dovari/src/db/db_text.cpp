#include "db/db_text.h"

#include <windows.h>

#include <cstring>
#include <cwctype>

#include "WideText.h"

namespace dovari::db {

std::wstring WideFromAnsi(std::string_view ansi)
{
    return ToWide(ansi, CP_ACP);
}

std::string AnsiFromWide(std::wstring_view wide)
{
    return ToAnsi(wide, CP_ACP);
}

std::string Utf8FromWide(std::wstring_view wide)
{
    return ToAnsi(wide, CP_UTF8);
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

size_t BoundaryBefore(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    size_t at = 0;
    while (at < limit) {
        const bool lead = IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size();
        const size_t step = lead ? 2 : 1;
        if (at + step > limit)
            break;
        at += step;
    }
    return at;
}

int CopyCut(std::string_view text, char* buffer, int size)
{
    if (buffer == nullptr || size < 1)
        return 0;
    const size_t count = BoundaryBefore(text, static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

} // namespace dovari::db
