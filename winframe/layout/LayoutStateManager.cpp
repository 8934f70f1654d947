#include "LayoutStateManager.h"

#include <windows.h>

#include "ScreenArea.h"
#include "WholeFile.h"
#include "WindowLayoutItems.h"

namespace {

const char kGeneral[] = "General";
const char kMainWindow[] = "MainWindow";
const char kWidthKey[] = "SM_CXSCREEN";
const char kHeightKey[] = "SM_CYSCREEN";

std::vector<uint8_t> ReadValue(CLayoutStore& store, const char* key, bool& found) {
    std::vector<uint8_t> bytes(16);
    size_t length = bytes.size();
    found = store.ReadBinary(key, bytes.data(), length) == kLayoutOk;
    bytes.resize(found ? length : 0);
    return bytes;
}

}  // namespace

bool CLayoutStateManager::Save(CLayoutFile& file) {
    RECT area = PrimaryWorkArea();
    CLayoutFile general;
    general.OpenSectionForWriting(file, kGeneral, 0);
    auto width = LayoutInt32(area.right - area.left), height = LayoutInt32(area.bottom - area.top);
    general.WriteBinary(kWidthKey, width.data(), width.size());
    general.WriteBinary(kHeightKey, height.data(), height.size());
    CLayoutFile main;
    main.OpenSectionForWriting(file, kMainWindow, 0);
    return m_root->Store(main);
}

void CLayoutStateManager::Restore(CLayoutFile& file) {
    RECT area = PrimaryWorkArea();
    CLayoutFile general;
    general.OpenSectionForReading(file, kGeneral, 0);
    bool found = false;
    std::vector<uint8_t> width = ReadValue(general, kWidthKey, found);
    LayoutRatio x = WorkAreaRatio(found ? &width : nullptr, area.right - area.left);
    std::vector<uint8_t> height = ReadValue(general, kHeightKey, found);
    LayoutRatio y = WorkAreaRatio(found ? &height : nullptr, area.bottom - area.top);
    CLayoutFile main;
    main.OpenSectionForReading(file, kMainWindow, 0);
    if (!m_root->Restore(main, x, y)) m_root->RestoreDefault();
}

Status CLayoutStateManager::SaveToFile(const std::string& path) {
    // The profile functions write a file of their own: the layout goes into
    // a fresh one in the temporary folder, and from there to path by the one
    // write rule of ReplacingFile.h (whole and flushed first; a link stays a
    // link, a private file keeps its mode).
    char folder[MAX_PATH + 1] = "", temporary[MAX_PATH + 1] = "";
    const DWORD length = ::GetTempPathA(sizeof(folder), folder);
    if (length == 0) return LastFailure();
    if (length >= sizeof(folder)) return Failure{0, "the temporary folder's path is too long"};
    if (!::GetTempFileNameA(folder, "twl", 0, temporary)) return LastFailure(folder);
    std::string bytes;
    Status saved;
    {
        CLayoutFile file(temporary);
        if (!Save(file)) saved = Failure{0, "the layout was not stored whole"};
        // The profile functions may cache the file: written out before it is read.
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, temporary);
        if (saved) {
            Expected<std::string> read = ReadWholeFile(temporary);
            if (read) bytes = std::move(*read);
            else saved = read.AsStatus();
        }
    }
    ::DeleteFileA(temporary);
    if (!saved) return saved;
    return WriteWholeFile(path, bytes.data(), bytes.size(), WrittenBytes::kStayPut);
}

void CLayoutStateManager::RestoreOrCreate(const std::string& path) {
    if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        CLayoutFile file(path);
        Restore(file);
        return;
    }
    m_root->RestoreDefault();
    HANDLE created = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created != INVALID_HANDLE_VALUE) ::CloseHandle(created);
    // One that cannot be written now is written at exit, which tells why not.
    IgnoreFailure(SaveToFile(path));
}
