#include "OpenFailures.h"

#include <map>
#include <utility>

#include "ResourceText.h"
#include "resource.h"

namespace {

// The message is put together in UTF-8, where a name outside the code page
// keeps its characters, and shown in UTF-16.
std::string Utf8(const std::string& ansi) { return ToAnsi(ToWide(ansi), CP_UTF8); }
std::string Utf8(const std::wstring& wide) { return ToAnsi(wide, CP_UTF8); }

// The system's texts end in a line break.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

std::wstring DescribeOpenFailures(const std::vector<OpenFailure>& failures, size_t listed) {
    if (failures.empty()) return std::wstring();
    if (failures.size() == 1) {
        const OpenFailure& only = failures.front();
        return ToWide(FillText(Utf8(LoadText(IDS_OPEN_FILE_FAILED)), {Utf8(only.name), Utf8(only.reason)}), CP_UTF8);
    }
    // The names under each reason, the reasons in the order each first
    // came: one walk of the list, however long (a session of thousands).
    std::vector<std::pair<const std::string*, std::vector<const OpenFailure*>>> groups;
    std::map<std::string, size_t> groupOf;
    for (const OpenFailure& failure : failures) {
        const auto [group, added] = groupOf.emplace(failure.reason, groups.size());
        if (added) groups.emplace_back(&group->first, std::vector<const OpenFailure*>{});
        groups[group->second].second.push_back(&failure);
    }
    std::string text = FillText(Utf8(LoadText(IDS_OPEN_FILES_FAILED)), {std::to_string(failures.size())});
    size_t shown = 0;
    for (const auto& [reason, names] : groups) {
        text += "\n\n" + Utf8(Trimmed(*reason));
        size_t hidden = 0;
        for (const OpenFailure* failure : names) {
            if (shown < listed) {
                text += "\n    " + Utf8(failure->name);
                ++shown;
            } else {
                ++hidden;
            }
        }
        if (hidden) text += "\n    " + FillText(Utf8(LoadText(IDS_OPEN_FILES_MORE)), {std::to_string(hidden)});
    }
    return ToWide(text, CP_UTF8);
}

std::string RefusalReason(OpenRefusal refusal) {
    switch (refusal) {
    case kOpenDeviceName: return LoadText(IDS_NOT_A_DISK_FILE);
    case kOpenPathTooLong: return SystemErrorText(ERROR_FILENAME_EXCED_RANGE);
    case kOpenAllowed: break;
    }
    return std::string();
}

OpenFailure MakeOpenFailure(const std::string& name, std::string reason) { return {ToWide(name), std::move(reason)}; }
