#pragma once
// The owner of internet handles (sessions, connections, requests, FTP finds),
// which close with their own function; the utility library's FTP transfer and
// the updater's download both use it. Users link wininet.
#include <windows.h>
#include <wininet.h>

#include "UniqueHandle.h"

struct InternetHandleTraits {
    using Value = HINTERNET;
    static Value invalid() { return nullptr; }
    static bool valid(Value h) { return h != nullptr; }
    static bool close(Value h) { return ::InternetCloseHandle(h) != FALSE; }
};

using UniqueInternet = Unique<InternetHandleTraits>;
