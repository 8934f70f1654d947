#pragma once
// What one run of the updater knows: where it lives, what it updates, how it
// was started, the versions and the server's reply, and what the dialog and
// its worker share.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "HttpFetch.h"
#include "PackageInstall.h"
#include "Threads.h"
#include "UpdaterLogic.h"

namespace vantrel {

struct UpdaterContext {
    HINSTANCE instance = nullptr;
    std::string folder;    // the updater's own folder, without a final '\'
    std::string fileName;  // "FileName": the program that is updated
    int productId = 0;     // "ID"
    UpdaterSwitches switches;
    Version installed;
    Version package;
    ServerReply reply;
    std::vector<std::string> mirrors;
    // The update server and the bounds of every request made to it.
    FetchPolicy network;
    // Told of each point the install reaches (the tests' build holds there).
    InstallProbe installProbe;
    // Set by the dialog: the owner of later message boxes.
    HWND dialog = nullptr;
    // The first cabinet entry marked to run, once one is found.
    std::string runPath;
    // Set the moment the start button is pressed, cleared when the user may
    // try again: one worker at a time.
    std::atomic<bool> working{false};
    // The update has come to its end (installed or not): the dialog shows
    // the result and closes without asking.
    std::atomic<bool> finished{false};
    // The last worker ended without installing: nothing is under way, so
    // Cancel closes the dialog without asking.
    std::atomic<bool> failed{false};
    // The user cancelled: the worker stops at its next piece or entry and
    // takes away what it made.
    std::atomic<bool> cancelled{false};
    // The worker is unpacking: after a cancel it is waited for until it has
    // taken the staging folder away.
    std::atomic<bool> unpacking{false};
    // The worker, waited for a moment after a cancel so it can clean up.
    CThread worker;
    // The package file being downloaded, removed on every outcome.
    std::string download;
};

}  // namespace vantrel
