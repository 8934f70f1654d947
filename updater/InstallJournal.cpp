/*
 * Turns an InstallPlan into the journal's tab-separated lines and reads such text back in either
 * format. FormatJournal writes a header, one line per plan field or entry, and an end line that
 * counts the entries. ParseJournal checks that count and only then looks for the commit line. For
 * first-format text, FirstFormat keeps the folder taken from the backup line and makes later
 * absolute places relative to it, so only lines after the backup line become relative.
 */
#include "InstallJournal.h"

#include <cstdlib>

#include "UpdaterLogic.h"

namespace vantrel {

namespace {

constexpr std::string_view kHeader = "Vantrel install journal 2";
constexpr std::string_view kFirstHeader = "Vantrel install journal 1";
constexpr std::string_view kPlanEnd = "plan-end";
constexpr char kField = '\t';  // never part of a path or a version
// The updater's folders, as the first format spelt them below its folder.
constexpr std::string_view kFirstStaging = "\\update\\staging\\";
constexpr std::string_view kFirstBackup = "\\update\\backup\\";

// Always yields at least one field: an empty line gives one empty field, so f[0] can be read
// unchecked, and "a\t\tb" gives three fields, the middle one empty.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find(kField, start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool ReadNumber(std::string_view text, unsigned long long& value) {
    // Plain decimal digits only, 1 to 20 of them; a 20-digit value beyond 64 bits comes back from
    // strtoull as ULLONG_MAX.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    value = std::strtoull(std::string(text).c_str(), nullptr, 10);
    return true;
}

// Reads the first format's absolute places as names below the folder its
// backup line names ("<folder>\update\backup\<name>").
class FirstFormat {
public:
    void SetBackup(std::string_view root, InstallPlan& plan) {
        size_t at = std::string_view::npos;
        for (size_t i = 0; i + kFirstBackup.size() <= root.size(); ++i)
            if (StartsNoCase(root.substr(i), kFirstBackup)) at = i;
        const std::string_view name = at == std::string_view::npos ? root : root.substr(at + kFirstBackup.size());
        // In any of these cases the folder stays empty, so Name and Checked later leave every
        // place absolute.
        if (at == std::string_view::npos || at == 0 || name.empty() || name.find('\\') != std::string_view::npos) {
            plan.backupName = std::string(root);  // no folder of its own: refused by its name
            return;
        }
        m_folder = std::string(root.substr(0, at));
        plan.backupName = std::string(name);
    }
    // The name below the folder, or the path as written when it lies elsewhere.
    std::string Name(std::string_view path) const {
        // The backslash must follow the prefix, so "C:\App2\x" is not taken as lying in "C:\App",
        // while "C:\App\bin\x.dll" gives "bin\x.dll".
        if (!m_folder.empty() && path.size() > m_folder.size() + 1 && StartsNoCase(path, m_folder) &&
            path[m_folder.size()] == '\\')
            return std::string(path.substr(m_folder.size() + 1));
        return std::string(path);
    }
    // The name of a place that must be the named one's below the given
    // updater folder; a place elsewhere stands in for the name.
    std::string Checked(const std::string& name, std::string_view place, std::string_view below) const {
        if (name.find(':') != std::string::npos || name.rfind('\\', 0) == 0) return name;  // refused by itself
        const std::string expected = m_folder + std::string(below) + name;
        return !m_folder.empty() && EqualNoCase(place, expected) ? name : std::string(place);
    }

private:
    std::string m_folder;
};

}  // namespace

std::string FormatJournal(const InstallPlan& plan) {
    std::string text(kHeader);
    text += "\npackage\t" + plan.package + "\nfrom\t" + plan.fromVersion + "\nto\t" + plan.toVersion +
            "\nbackup\t" + plan.backupName + "\n";
    if (!plan.run.empty()) text += "run\t" + plan.run + "\n";
    // The name is written last, after a tab; a tab in it would change the field count when the
    // line is read back.
    auto mark = [](const FileMark& m) { return std::to_string(m.size) + "\t" + std::to_string(m.time) + "\t"; };
    for (const std::string& folder : plan.folders) text += "folder\t" + folder + "\n";
    for (const JournalFile& file : plan.inside) text += "inside\t" + mark(file.fresh) + file.name + "\n";
    for (const JournalFile& file : plan.files)
        text += std::string("file\t") + (file.hadOld ? "1" : "0") + "\t" + mark(file.fresh) + file.name + "\n";
    // ParseJournal takes the plan as whole only when this count matches, so a list cut short never
    // reads as a finished plan.
    text += std::string(kPlanEnd) + "\t" + std::to_string(plan.folders.size() + plan.inside.size() + plan.files.size()) +
            "\n";
    return text;
}

JournalRead ParseJournal(std::string_view text, InstallPlan& plan) {
    // On kNotAJournal or kCutOff the plan keeps whatever the earlier lines set.
    plan = InstallPlan{};
    bool header = false, first = false, ended = false;
    FirstFormat firstFormat;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A line cut off by the end: the start of a header, or of any line
            // of a plan still being written.
            if (!header && !kHeader.starts_with(text.substr(start)) && !kFirstHeader.starts_with(text.substr(start)))
                return JournalRead::kNotAJournal;
            break;
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!header) {
            if (line != kHeader && line != kFirstHeader) return JournalRead::kNotAJournal;
            header = true;
            first = line == kFirstHeader;
            plan.marked = !first;
            continue;
        }
        // After the end line only an exact commit line counts, and other complete lines are
        // skipped; a cut-off commit line leaves committed false.
        if (ended) {
            if (std::string(line) + "\n" == kJournalCommitLine) plan.committed = true;
            continue;
        }
        const std::vector<std::string_view> f = Fields(line);
        // This count is taken before the current line is added, so at the end line it equals the
        // entries read so far.
        const size_t lines = plan.folders.size() + plan.inside.size() + plan.files.size();
        JournalFile file;
        // Lines may come in any order, and a repeated field overwrites the earlier one; a wrong
        // field count or the other format's shape falls through to kNotAJournal.
        if (f[0] == "package" && f.size() == 2) plan.package = f[1];
        else if (f[0] == "from" && f.size() == 2) plan.fromVersion = f[1];
        else if (f[0] == "to" && f.size() == 2) plan.toVersion = f[1];
        else if (f[0] == "backup" && f.size() == 2 && first) firstFormat.SetBackup(f[1], plan);
        else if (f[0] == "backup" && f.size() == 2) plan.backupName = f[1];
        else if (f[0] == "run" && f.size() == 2 && !first) plan.run = f[1];
        else if (f[0] == "folder" && f.size() == 2 && !first) plan.folders.emplace_back(f[1]);
        else if (f[0] == "folder" && f.size() == 3 && first) {
            const std::string name = firstFormat.Name(f[1]);
            plan.folders.push_back(firstFormat.Checked(name, f[2], kFirstStaging));
        } else if (f[0] == "inside" && f.size() == 4 && !first && ReadNumber(f[1], file.fresh.size) &&
                   ReadNumber(f[2], file.fresh.time)) {
            file.name = f[3];
            plan.inside.push_back(file);
        } else if (f[0] == "file" && f.size() == 5 && !first && (f[1] == "0" || f[1] == "1") &&
                   ReadNumber(f[2], file.fresh.size) && ReadNumber(f[3], file.fresh.time)) {
            file.hadOld = f[1] == "1";
            file.name = f[4];
            plan.files.push_back(file);
        } else if (f[0] == "file" && f.size() == 5 && first && (f[1] == "0" || f[1] == "1")) {
            file.hadOld = f[1] == "1";
            const std::string name = firstFormat.Name(f[2]);
            file.name = firstFormat.Checked(name, f[3], kFirstStaging);
            if (file.name == name)
                file.name = firstFormat.Checked(name, f[4], std::string(kFirstBackup) + plan.backupName + "\\");
            plan.files.push_back(file);
        } else if (f[0] == kPlanEnd && f.size() == 2 && f[1] == std::to_string(first ? plan.files.size() : lines)) {
            ended = true;
        } else {
            return JournalRead::kNotAJournal;
        }
    }
    // Empty text also ends here, as kCutOff.
    if (!ended) return JournalRead::kCutOff;
    return JournalRead::kWhole;
}

}  // namespace vantrel
