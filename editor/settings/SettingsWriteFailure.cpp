/*
 * Builds the message shown when a settings file could not be written. The reason comes from the
 * writer's error code or, when there is none, from trying to open the file for writing now.
 */
#include "SettingsWriteFailure.h"

#include <windows.h>

#include "ResourceText.h"
#include "resource.h"

std::string SystemReason(unsigned long error) {
    std::string text = SystemErrorText(error);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? FillText("%d", {std::to_string(error)}) : text;
}

std::string SettingsWriteFailureMessage(const std::string& path, unsigned long error) {
    if (error == ERROR_SUCCESS) {
        // OPEN_EXISTING with write access and shared modes probes the file without creating or
        // truncating it; its error, if any, becomes the reason.
        HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            error = ::GetLastError();
        else
            ::CloseHandle(file);
    }
    // Still nothing: the folder refused the new file beside it.
    if (error == ERROR_SUCCESS) error = ERROR_ACCESS_DENIED;
    return FormatText(IDS_SETTINGS_WRITE_FAILED, {path, SystemReason(error)});
}

std::string SettingsWriteFailureMessage(const Failure& failure) {
    return SettingsWriteFailureMessage(failure.what, failure.error);
}
