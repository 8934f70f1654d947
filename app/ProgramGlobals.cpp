// The process-wide objects of Globals.h made at start: the property store,
// the image list, the fonts and the screen DC.
#include "ProgramGlobals.h"

#include <scintilla/Scintilla.h>

#include "AppPreferences.h"
#include "DamagedSettings.h"
#include "Globals.h"
#include "PropertySets.h"
#include "ResourceText.h"
#include "UiSeams.h"
#include "resource.h"

bool InitGlobals(const ProgramFolders& folders) {
    g_propertySets = new CPropertySets;
    g_propertySets->Load(folders.Of(kFolderLanguage));

    g_smallImages = ::ImageList_LoadImageA(ResourceModule(), MAKEINTRESOURCEA(IDB_SMALL_IMAGES), 16, 4, 0xFFFFFF,
                                           IMAGE_BITMAP, LR_CREATEDIBSECTION);

    g_screenDC = ::GetDC(nullptr);
    int height = -::MulDiv(9, ::GetDeviceCaps(g_screenDC, LOGPIXELSY), 72);
    g_outputFont = ::CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    ::SelectObject(g_screenDC, g_outputFont);

    Scintilla_RegisterClasses(ResourceModule());
    return true;
}

void FreeGlobals(CAppPreferences& settings) {
    delete g_propertySets;
    g_propertySets = nullptr;
    const std::string& iniPath = settings.Store().Path();
    // The main window is gone: the message stands on its own.
    if (const Status written = WriteSettingsAtExit(iniPath, [&settings] { return settings.WriteAtExit(); });
        written.Failed())
        ShowMessage(nullptr, SettingsWriteFailureMessage(iniPath, written.Error()), MB_OK | MB_ICONWARNING);
    Scintilla_ReleaseResources();
    // Fonts, brush, image list and the screen DC go with the process.
}
