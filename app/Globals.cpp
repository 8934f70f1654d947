/*
 * Defines the process-wide globals, each starting null.
 */
#include "Globals.h"

CPropertySets* g_propertySets = nullptr;
HIMAGELIST g_smallImages = nullptr;
HFONT g_outputFont = nullptr;
HDC g_screenDC = nullptr;
