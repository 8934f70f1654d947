#pragma once
// The process-wide objects reached from every window; the program makes
// them at start (ProgramGlobals.h in the app).
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

class CPropertySets;

struct GuiFont {
    HFONT font = nullptr;
    int height = 0;  // tmHeight
};

struct PaneBackColor {
    COLORREF color = 0xCFE8CC;
    HBRUSH brush = nullptr;
};

extern HINSTANCE g_instance;
extern CPropertySets* g_propertySets;
extern HIMAGELIST g_smallImages;
extern GuiFont g_guiFont;
extern HFONT g_outputFont;
extern HDC g_screenDC;
extern PaneBackColor g_paneBackColor;

