/*
 * Turns an editor view into an exported file or into RTF on the clipboard. AskExportPath only
 * picks the path, and ExportView then writes to it. ExportView and CopyAsRtf share a pattern: they
 * colourise the whole text, wrap the component as a StyledText and build an ExportDocument from
 * the view and the main property set. ExportView hands a sink from WriteExportFile to the exporter
 * of the format. CopyAsRtf writes into memory through a CR-LF sink and puts the plain text and the
 * RTF on the clipboard.
 */
#include "ViewExport.h"

#include <commdlg.h>

#include "ClipboardText.h"
#include "ComponentStyledText.h"
#include "EditorView.h"
#include "EncodingFileDialog.h"
#include "HtmlExporter.h"
#include "PathParts.h"
#include "PdfExporter.h"
#include "PropertySets.h"
#include "ResourceText.h"
#include "RtfExporter.h"
#include "TexExporter.h"
#include "UiSeams.h"
#include "resource.h"

namespace {

struct FormatDialog {
    // Pairs of display text and pattern; the literal's own terminator adds the second NUL after
    // the last part, which ends the list for the common dialog.
    const char* filter;  // parts separated by NUL
    const char* extension;
};

FormatDialog DialogOf(ExportFormat format) {
    switch (format) {
    case ExportFormat::Html: return {"Web (*.html;*.htm)\0*.html;*.htm\0", "htm"};
    case ExportFormat::Rtf: return {"RTF (*.rtf)\0*.rtf\0", "rtf"};
    case ExportFormat::Pdf: return {"PDF (*.pdf)\0*.pdf\0", "pdf"};
    // Tex leaves the switch for the shared return below, which also answers any value the switch
    // does not name.
    case ExportFormat::Tex: break;
    }
    return {"TeX (*.tex)\0*.tex\0", "tex"};
}

ExportDocument DocumentOf(const CEditorView& view, const StyledText& text, const CPropertySets& store,
                          const std::string& path) {
    // The system's ANSI code page goes along; the TeX title is read in it.
    return ExportDocument{text, store.Main(), view.GetLexerName(), view.GetEncoding(), path, ::GetACP()};
}

}  // namespace

bool AskExportPath(HWND owner, ExportFormat format, const std::string& documentPath, std::string& path) {
    const FormatDialog dialog = DialogOf(format);
    char name[MAX_PATH] = "";
    std::string folder;
    // A document of a file: its name with the format's extension, in its folder.
    if (!documentPath.empty()) {
        const std::string base = GetPathPart(documentPath.c_str(), PathPart::BaseName);
        // When the base name comes back empty, the whole file name takes its place; for example
        // "demo.cpp" gives "demo.htm".
        const std::string proposed = (base.empty() ? GetPathPart(documentPath.c_str(), PathPart::Name) : base) + "." +
                                     dialog.extension;
        // A proposal too long for the buffer with its NUL is dropped, leaving the name empty
        // rather than cut.
        if (proposed.size() < sizeof name) lstrcpynA(name, proposed.c_str(), sizeof name);
        folder = GetPathPart(documentPath.c_str(), PathPart::Folder);
    }
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = dialog.filter;
    ofn.lpstrFile = name;
    ofn.nMaxFile = MAX_PATH;
    // An untitled document gives nullptr, so the dialog picks its own starting folder.
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrDefExt = dialog.extension;
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    const FileDialogRunner runner = CurrentFileDialogRunner();
    // A runner set by tests stands in for the system dialog; FALSE from either leaves path
    // untouched.
    if (!(runner ? runner(&ofn) : ::GetSaveFileNameA(&ofn))) return false;
    path = name;
    return true;
}

bool ExportView(CEditorView& view, const CPropertySets& store, ExportFormat format, const std::string& path) {
    // Lexes the range 0 to -1, the whole text, so that every position the exporters read carries
    // its style.
    view.Send(SCI_COLOURISE, 0, -1);
    const ComponentStyledText text(view.Component());
    const ExportDocument document = DocumentOf(view, text, store, path);
    // The article's fonts cannot set every character (Chinese, control
    // characters): as Save As to ANSI does for what it would lose, say so
    // and let the user choose.
    if (format == ExportFormat::Tex) {
        // Counted before any file is opened. Answering No returns true, so the caller reports no
        // save error and nothing is written.
        const size_t unsettable = CountTexUnsettable(document);
        if (unsettable > 0 && ShowMessage(view.Window(), FormatText(IDS_EXPORT_TEX_UNSETTABLE, {path, std::to_string(unsettable)}),
                                          MB_YESNO | MB_ICONWARNING) != IDYES)
            return true;
    }
    const ExportFileMode mode = format == ExportFormat::Pdf ? ExportFileMode::Binary : ExportFileMode::Text;
    // Built outside the lambda so that its Replaced count can still be read after the write.
    CHtmlExporter html(document);
    const bool written = WriteExportFile(path, mode, [&](IByteSink& sink) {
        switch (format) {
        case ExportFormat::Html: return html.Write(sink);
        case ExportFormat::Rtf: return CRtfExporter(document, 0, -1).Write(sink);
        case ExportFormat::Pdf: return CPdfExporter(document).Write(sink);
        case ExportFormat::Tex: break;
        }
        // Reached for Tex and for any value the switch does not name.
        return CTexExporter(document).Write(sink);
    });
    // XML has no way to hold them: the page has U+FFFD in their place.
    if (written && format == ExportFormat::Html && html.Replaced() > 0)
        ShowMessage(view.Window(), FormatText(IDS_EXPORT_HTML_REPLACED, {path, std::to_string(html.Replaced())}),
                    MB_OK | MB_ICONINFORMATION);
    return written;
}

void ShowSaveError(HWND owner, const std::string& path) {
    ShowMessage(owner, FillText("Could not save file \"%s\".", {path}), MB_OK | MB_ICONWARNING, "ERROR");
}

bool CopyAsRtf(CEditorView& view, const CPropertySets& store) {
    view.Send(SCI_COLOURISE, 0, -1);
    const auto [start, end] = view.GetSelection();
    const ComponentStyledText text(view.Component());
    const ExportDocument document = DocumentOf(view, text, store, "");
    // The bytes a text-mode file would have held, without the file.
    StringSink bytes;
    CrLfSink textMode(bytes);
    CRtfExporter(document, static_cast<size_t>(start), end).Write(textMode);

    CClipboard clipboard(view.Window());
    // If the clipboard cannot be opened, the RTF already built is discarded.
    if (!clipboard.IsOpen()) return false;
    // The plain text too, so that a target without RTF still gets the selection.
    clipboard.WriteText(view.Component().CodePage(), view.GetTextRange(start, end));
    const UINT format = ::RegisterClipboardFormatA("Rich Text Format");
    // Size + 1 puts the string's NUL on the clipboard too; a failed registration returns 0 and so
    // false.
    return format && clipboard.PutData(format, bytes.bytes.c_str(), bytes.bytes.size() + 1);
}
