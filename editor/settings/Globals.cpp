/*
 * Storage for the process-wide objects; handles start null and structs at their defaults.
 */
#include "Globals.h"

HINSTANCE g_instance = nullptr;
CPropertySets* g_propertySets = nullptr;
HIMAGELIST g_smallImages = nullptr;
GuiFont g_guiFont;
HFONT g_outputFont = nullptr;
HDC g_screenDC = nullptr;
PaneBackColor g_paneBackColor;
