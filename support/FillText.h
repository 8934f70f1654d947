#pragma once
// The one "%s" filler for every program: a format's places filled in turn
// with texts the caller has already made (numbers as std::to_string gives
// them), so no format string ever reads an argument it was not given.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Each "%s" (or "%d") of format in turn by the next value; a place with no
// value left becomes empty. "%%" is one '%'; any other '%' stays as written.
std::string FillText(std::string_view format, std::span<const std::string_view> values);
inline std::string FillText(std::string_view format, std::initializer_list<std::string_view> values) {
    return FillText(format, std::span<const std::string_view>(values.begin(), values.size()));
}
