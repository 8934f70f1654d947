#include "LayoutStateManager.h"

#include <windows.h>

#include "ReplacingFile.h"
#include "ScreenArea.h"
#include "UniqueHandle.h"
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

bool ReadBytes(const char* path, std::string& bytes) {
    UniqueHandle file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart > 64 * 1024 * 1024) return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    return bytes.empty() || (::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                             got == bytes.size());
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

bool CLayoutStateManager::SaveToFile(const std::string& path) {
    // The profile functions write a file of their own: the layout goes into
    // a fresh one in the temporary folder, and from there to path by the one
    // write rule of ReplacingFile.h (whole and flushed first; a link stays a
    // link, a private file keeps its mode).
    char folder[MAX_PATH + 1] = "", temporary[MAX_PATH + 1] = "";
    const DWORD length = ::GetTempPathA(sizeof(folder), folder);
    if (length == 0 || length >= sizeof(folder) || !::GetTempFileNameA(folder, "twl", 0, temporary)) return false;
    std::string bytes;
    bool saved = false;
    {
        CLayoutFile file(temporary);
        saved = Save(file);
        // The profile functions may cache the file: written out before it is read.
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, temporary);
        saved = saved && ReadBytes(temporary, bytes);
    }
    ::DeleteFileA(temporary);
    if (!saved) return false;
    CReplacingFile target;
    return target.Open(path, WrittenBytes::kStayPut) && target.Write(bytes.data(), bytes.size()) && target.Commit();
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
    SaveToFile(path);
}
