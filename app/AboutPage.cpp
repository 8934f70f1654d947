/*
 * Shows the folder's ABOUT.HTM in MSHTML's modal HTML dialog, with the version text as the
 * dialog's argument. It answers false when the page is absent, when the library or its
 * ShowHTMLDialog entry cannot be found, or when the moniker or the dialog fails.
 */
#include "AboutPage.h"

#include <mshtmhst.h>
#include <oleauto.h>
#include <urlmon.h>

#include "ComRef.h"
#include "UniqueHandle.h"
#include "WideText.h"

namespace {

constexpr char kAboutFileName[] = "ABOUT.HTM";

// A VARIANT cleared when it goes.
struct OwnedVariant {
    VARIANT value;
    OwnedVariant() { ::VariantInit(&value); }
    ~OwnedVariant() { ::VariantClear(&value); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
};

}  // namespace

bool ShowAboutPage(HWND owner, const std::string& folder, const std::string& version) {
    const std::string page = folder + "\\" + kAboutFileName;
    if (::GetFileAttributesA(page.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    UniqueLibrary library(::LoadLibraryExA("MSHTML.DLL", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!library) return false;
    // The entry point is usable only while library stays loaded, which it does until the end of
    // this function.
    auto* show = reinterpret_cast<SHOWHTMLDIALOGFN*>(::GetProcAddress(library.get(), "ShowHTMLDialog"));
    if (!show) return false;

    const std::wstring url = L"file://" + ToWide(page);
    ComRef<IMoniker> moniker;
    if (FAILED(::CreateURLMoniker(nullptr, url.c_str(), moniker.Put())) || !moniker) return false;

    OwnedVariant argument;
    argument.value.vt = VT_BSTR;
    // The BSTR belongs to argument: VariantClear frees it when argument goes, after the dialog has
    // returned.
    argument.value.bstrVal = ::SysAllocString(ToWide(version).c_str());
    return SUCCEEDED(show(owner, moniker.Get(), &argument.value, nullptr, nullptr));
}
