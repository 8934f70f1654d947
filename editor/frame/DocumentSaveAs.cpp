// The document's save dialog: the encoding dialog over the settings' filter.
#include <shlobj.h>

#include "DocumentFrame.h"
#include "EncodingFileDialog.h"
#include "FileFilter.h"

bool ShowSaveAsDialog(HWND owner, const char* initialName, const std::string& filterLines, SaveAsChoice& choice) {
    const std::string filter = LoadFileFilter(filterLines);
    CEncodingFileDialog dialog(initialName, filter.c_str());
    // A new document has no folder of its own: the user's documents, not the
    // process's current folder (the program's own when it is started there).
    char documents[MAX_PATH] = "";
    if ((!initialName || !*initialName) &&
        SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        dialog.SetInitialFolder(documents);
    if (dialog.Run(owner) != IDOK) return false;
    choice.path = dialog.Path();
    choice.unspelled = dialog.Unspelled();
    choice.lineEnd = dialog.LineEnd();
    choice.encoding = dialog.Encoding();
    return true;
}
