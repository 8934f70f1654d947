// The program entry of Tarnwick.exe.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdlib>

#include "Application.h"
#include "MessageLoop.h"
#include "ResourceText.h"
#include "UiSeams.h"
#include "resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    ::OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The resource module is set before the caption text is loaded from it.
    SetResourceModule(instance);
    SetMessageCaption(LoadText(IDS_PRODUCT_NAME));
    g_module.InitControlHosting();
    // Runs the application on the C runtime's parsed arguments; its exit code is returned after
    // module and OLE teardown.
    int exitCode = RunApplication(__argc, __argv);
    g_module.Term();
    ::OleUninitialize();
    return exitCode;
}
