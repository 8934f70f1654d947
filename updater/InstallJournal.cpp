#include "InstallJournal.h"

namespace vantrel {

namespace {

constexpr std::string_view kHeader = "Vantrel install journal 1";
constexpr std::string_view kPlanEnd = "plan-end";
constexpr char kField = '\t';  // never part of a path or a version

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find(kField, start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

}  // namespace

std::string FormatJournal(const InstallPlan& plan) {
    std::string text(kHeader);
    text += "\npackage\t" + plan.package + "\nfrom\t" + plan.fromVersion + "\nto\t" + plan.toVersion +
            "\nbackup\t" + plan.backupRoot + "\n";
    for (const JournalFolder& folder : plan.folders) text += "folder\t" + folder.target + "\t" + folder.staged + "\n";
    for (const JournalFile& file : plan.files)
        text += std::string("file\t") + (file.hadOld ? "1" : "0") + "\t" + file.target + "\t" + file.staged + "\t" +
                file.backup + "\n";
    text += std::string(kPlanEnd) + "\t" + std::to_string(plan.files.size()) + "\n";
    return text;
}

bool ParseJournal(std::string_view text, InstallPlan& plan) {
    plan = InstallPlan{};
    bool header = false, ended = false;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) break;  // a line cut off by the end
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!header) {
            if (line != kHeader) return false;
            header = true;
            continue;
        }
        const std::vector<std::string_view> f = Fields(line);
        if (ended) {
            if (std::string(line) + "\n" == kJournalCommitLine) plan.committed = true;
            continue;
        }
        if (f[0] == "package" && f.size() == 2) plan.package = f[1];
        else if (f[0] == "from" && f.size() == 2) plan.fromVersion = f[1];
        else if (f[0] == "to" && f.size() == 2) plan.toVersion = f[1];
        else if (f[0] == "backup" && f.size() == 2) plan.backupRoot = f[1];
        else if (f[0] == "folder" && f.size() == 3) plan.folders.push_back(JournalFolder{std::string(f[1]), std::string(f[2])});
        else if (f[0] == "file" && f.size() == 5 && (f[1] == "0" || f[1] == "1"))
            plan.files.push_back(JournalFile{std::string(f[2]), std::string(f[3]), std::string(f[4]), f[1] == "1"});
        else if (f[0] == kPlanEnd && f.size() == 2 && f[1] == std::to_string(plan.files.size())) ended = true;
        else return false;
    }
    return ended;
}

}  // namespace vantrel
