#pragma once
// The "last modified" column text of the save-modified dialog, relative to
// the current local time.
#include <windows.h>

#include <optional>
#include <string>

// time: in local time, none when unknown; now: the current local time.
std::string LastModifiedText(const std::optional<SYSTEMTIME>& time, const SYSTEMTIME& now);

// Column widths from the list's client width and which columns have content.
struct ColumnWidths {
    int name = 0, path = 0, time = 0;
};
ColumnWidths ComputeColumnWidths(int clientWidth, bool hasPath, bool hasTime);
