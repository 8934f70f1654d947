// Closing safely and sessions: the save-modified question, "session.xml"
// at close and start, and the user's own session files.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "AppPreferences.h"
#include "DamagedSettings.h"
#include "EncodingCodes.h"
#include "FileInfo.h"
#include "MainFrame.h"
#include "ModifiedDocument.h"
#include "RecentFiles.h"
#include "RegexSearch.h"
#include "ResourceText.h"
#include "SaveModifiedDialog.h"
#include "TabbedMdiClient.h"
#include "UiSeams.h"
#include "UnspellableName.h"
#include "WideText.h"

namespace {

const char kSessionFilter[] = "Tarnwick session files (*.tws)\0*.tws\0";
// Where the answer to the session's "drop them?" question is remembered,
// below the registry root of the recent-file list: a fingerprint of the
// entries the user chose to keep, so that the same entries missing at the
// next start (a drive that stays away) are not asked about again.
const char kKeptSetKey[] = "Software\\Tarnwick";
const char kKeptSetValue[] = "KeptSessionEntries";
const char kSessionName[] = "session.tws";

// Saves each listed document; false at the first that was not saved, so
// that no unsaved text is dropped by the close that follows.
bool SaveListed(const std::vector<CModifiedDocument>& list) {
    for (const CModifiedDocument& item : list)
        if (::IsWindow(item.window) && ::SendMessageA(item.window, WM_DOC_SAVE, 0, 0) != 0) return false;
    return true;
}

bool AskSessionPath(HWND owner, bool save, char* path) {
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kSessionFilter;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = "tws";
    dialog.Flags = OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    return save ? ::GetSaveFileNameA(&dialog) != 0 : ::GetOpenFileNameA(&dialog) != 0;
}

// The same for the same names in any order and letter case.
std::string KeptSetFingerprint(const std::vector<SessionEntry>& entries) {
    std::vector<std::wstring> names;
    for (const SessionEntry& entry : entries) {
        std::wstring name = EntryName(entry);
        ::CharUpperBuffW(name.data(), (DWORD)name.size());
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    unsigned long long hash = 14695981039346656037ull;
    for (const std::wstring& name : names)
        for (wchar_t c : name + L'\n') {
            hash ^= (unsigned short)c;
            hash *= 1099511628211ull;
        }
    char text[24];
    std::snprintf(text, sizeof(text), "%016llx", hash);
    return text;
}

std::string ReadKeptSet(HKEY root) {
    char text[64] = {};
    DWORD size = sizeof(text) - 1;
    if (::RegGetValueA(root, kKeptSetKey, kKeptSetValue, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::string();
    return text;
}

void WriteKeptSet(HKEY root, const std::string& fingerprint) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(root, kKeptSetKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    if (fingerprint.empty())
        ::RegDeleteValueA(key, kKeptSetValue);
    else
        ::RegSetValueExA(key, kKeptSetValue, 0, REG_SZ, (const BYTE*)fingerprint.c_str(), (DWORD)fingerprint.size() + 1);
    ::RegCloseKey(key);
}

}  // namespace

bool CMainFrame::SaveAllDocuments(bool ask) {
    HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    std::vector<CModifiedDocument> list;
    for (HWND window : DocumentWindowsInZOrder()) {
        CModifiedDocument item;
        item.window = window;
        item.displayName = CWindowHandle(window).GetWindowText();
        if (::SendMessageA(window, WM_DOC_DESCRIBE, 0, (LPARAM)&item)) list.push_back(std::move(item));
    }
    ::SetCursor(previous);
    bool proceed = true;
    if (!list.empty()) {
        INT_PTR answer = IDYES;
        if (ask) {
            // The updater's close leaves no way back.
            CSaveModifiedDialog dialog(list, m_closingForUpdate ? SaveModifiedCancel::Refused
                                                                : SaveModifiedCancel::Offered);
            answer = dialog.Run(m_hWnd);
        }
        if (answer == IDYES) {
            previous = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
            proceed = SaveListed(list);
            ::SetCursor(previous);
        } else {
            // A dialog that could not be shown keeps everything, as Cancel does.
            proceed = answer == IDNO;
        }
    }
    return proceed;
}

std::string CMainFrame::DefaultSessionPath() const {
    const std::string folder = m_settings.Folders().Of(kFolderData);
    return folder.empty() ? std::string() : folder + "\\session.xml";
}

Status CMainFrame::SaveSession(const std::string& path) {
    Session session;
    BOOL maximized = FALSE;
    HWND active = ActiveMdiChild(m_mdiClient, &maximized);
    session.maximized = active && maximized;
    for (HWND window : DocumentWindows()) {
        IFrameDocument* document = FrameDocumentOf(window);
        if (!document) continue;
        SessionEntry entry;
        document->DescribeSession(entry);
        // Untitled documents ("<new>") have nothing to reopen.
        if (entry.path.empty() || entry.path[0] == '<') continue;
        // Counted over the written entries, as the reader counts them.
        if (window == active) session.index = (int)session.files.size();
        session.files.push_back(std::move(entry));
    }
    // After them the entries that could not be opened and that the user
    // kept: a drive or share that was briefly absent loses no workspace.
    for (SessionEntry& entry : m_keptSessionEntries.Entries()) session.files.push_back(std::move(entry));
    return WriteSessionFile(path, session);
}

void CMainFrame::LoadSession(const std::string& path) {
    Session session;
    if (path.empty() || !ReadSessionFile(path, session)) return;
    // Only "session.xml" keeps what it cannot open until the next start; a
    // workspace the user loads keeps its entries itself, in its own file.
    const std::string defaultPath = DefaultSessionPath();
    const bool isDefault = !defaultPath.empty() && IsSameFile(path.c_str(), defaultPath.c_str());
    HWND remembered = nullptr;
    std::vector<OpenFailure> failures;
    std::vector<SessionEntry> notOpened;
    {
        FailureBatch batch(*this, failures);
        DocumentBatch documents(*this, session.files.size() > 1);
        for (size_t i = 0; i < session.files.size() && IsWindow(); ++i) {
            const SessionEntry& entry = session.files[i];
            if (!entry.unspelled.empty()) {
                failures.push_back({entry.unspelled, UnspellableNameReason()});
                notOpened.push_back(entry);
                continue;
            }
            if (entry.path.empty()) continue;
            const size_t told = failures.size();
            if (!OpenDocument(entry.path.c_str(), kEncodingDefault, false)) {
                if (failures.size() > told) notOpened.push_back(entry);
                continue;
            }
            HWND window = GetActiveMdiChild();
            if (IFrameDocument* document = FrameDocumentOf(window)) document->RestoreSession(entry);
            if ((int)i == session.index) remembered = window;
        }
    }
    // Closed while a box of the opens was up: nothing is left to show.
    if (!IsWindow()) return;
    // Maximized, the active document takes the others along as they come forward.
    if (session.maximized)
        if (HWND active = GetActiveMdiChild(); active && !::IsZoomed(active))
            ::SendMessageA(m_mdiClient, WM_MDIMAXIMIZE, (WPARAM)active, 0);
    if (remembered) ActivateDocument(remembered);
    if (failures.empty()) return;
    if (!isDefault) {
        ShowWideMessage(m_hWnd, DescribeOpenFailures(failures), MB_OK | MB_ICONWARNING);
        return;
    }
    // Kept before the question is asked: a close while it is up writes
    // them back, as nobody agreed to drop them.
    std::vector<std::wstring> added;
    for (const SessionEntry& entry : notOpened)
        if (m_keptSessionEntries.Add(entry)) added.push_back(EntryName(entry));
    // The same entries the user kept before are not asked about again.
    const std::string fingerprint = KeptSetFingerprint(notOpened);
    if (fingerprint == ReadKeptSet(m_recentRoot)) {
        SetStatusMessage(FormatText(IDS_SESSION_STILL_MISSING, {std::to_string(failures.size())}).c_str());
        return;
    }
    // One message for all of them; they stay in the session unless the user
    // drops them here.
    const std::wstring text = DescribeOpenFailures(failures) + L"\n\n" + LoadWideText(IDS_SESSION_DROP_MISSING);
    const int answer = ShowWideMessage(m_hWnd, text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING);
    if (!IsWindow()) return;
    if (answer != IDYES) {
        WriteKeptSet(m_recentRoot, fingerprint);
        return;
    }
    WriteKeptSet(m_recentRoot, std::string());
    for (const std::wstring& name : added) m_keptSessionEntries.Remove(name);
}

bool CMainFrame::SaveDefaultSession() {
    if (!SaveAllDocuments(true)) return false;
    std::string path = DefaultSessionPath();
    // Closing goes on regardless; the user learns that the session is lost.
    if (!path.empty()) {
        if (const Status written = WriteSettingsAtExit(path, [&] { return SaveSession(path); }); !written)
            ShowMessage(m_hWnd, SettingsWriteFailureMessage(path, written.Error()), MB_OK | MB_ICONWARNING);
    }
    CloseAllDocuments(true);
    // Closed with the documents: the session just written still holds them.
    m_keptSessionEntries.Clear();
    return true;
}

void CMainFrame::OnCloseAll(WORD id) {
    if (DeferUntilSearchStops(m_hWnd, WM_COMMAND, id)) return;
    SaveDefaultSession();
}

void CMainFrame::OnOpenSessionFile(WORD) {
    char path[MAX_PATH] = {};
    if (AskSessionPath(m_hWnd, false, path)) LoadSession(path);
}

void CMainFrame::OnSaveSessionAs(WORD) {
    char path[MAX_PATH] = {};
    std::strcpy(path, kSessionName);
    if (!AskSessionPath(m_hWnd, true, path)) return;
    if (!SaveSession(path)) {
        ShowMessage(m_hWnd, FormatText(IDS_SESSION_SAVE_FAILED, {path}), MB_OK | MB_ICONERROR);
    }
}
