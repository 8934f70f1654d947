#pragma once
// The program's process-wide objects, made at start (ProgramGlobals.h):
// the app hands each part the ones it uses as the part is made.
#include <windows.h>
#include <commctrl.h>

class CPropertySets;

extern CPropertySets* g_propertySets;
// The symbols' images: the symbol trees' and the go-to-symbol dialog's.
extern HIMAGELIST g_smallImages;
// The fixed-pitch font of the command pane, the find results and the hex views.
extern HFONT g_outputFont;
// Holds the output font, for the find results' widths.
extern HDC g_screenDC;
