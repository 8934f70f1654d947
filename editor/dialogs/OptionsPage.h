#pragma once
// COptionsPage: one page of the options dialog, a child dialog over its own
// template created the first time it is shown. The pages edit the
// preferences and the store handed to them in OptionsContext and reach the
// rest of the editor only through IOptionsHost.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ColorPickerButton.h"
#include "Dialog.h"
#include "Outcome.h"
#include "Preferences.h"
#include "SettingsStore.h"

// A check box that stands for one bit of a flags word.
struct BitControl {
    int id;
    uint32_t bit;
};

// A check box that stands for one switch of a preferences struct.
template <class Part>
struct SwitchControl {
    int id;
    bool Part::*field;
};

// What the pages ask of the editor around them.
class IOptionsHost {
public:
    virtual ~IOptionsHost() = default;
    // Writes "MRUSize" and re-reads the recent-file list with that length;
    // the write's result.
    virtual Status SetRecentFileCount(int count) = 0;
    // Applies the current language again to every open editor document.
    virtual void RestyleDocuments() = 0;
    // Whether an update check can run; its button stays disabled until then.
    virtual bool CanCheckForUpdate() const { return false; }
    virtual void CheckForUpdate(bool /*force*/, bool /*silent*/) {}
    // The keys page's view of the main frame: its menu and accelerator
    // table, the key file's path, and the reload after the file was written.
    virtual HMENU MainMenu() const { return nullptr; }
    virtual std::vector<ACCEL> AcceleratorEntries() const { return {}; }
    virtual std::string KeymapPath() const { return {}; }
    virtual void ReloadKeymap() {}
    // The Tools menu and the tools' shortcuts again from the "TOOL" section.
    virtual void RebuildToolsMenu() {}
    // The chosen font scheme again from the "FONT" section, for every open
    // document; the result of writing it back as the chosen one.
    virtual Status ApplyFontScheme() {
        RestyleDocuments();
        return Status::Done();
    }
    // The pane colours changed: the panes' brushes are made again in them
    // and the panes repaint.
    virtual void RecolourPanes() {}
};

// Lives while the dialog runs.
struct OptionsContext {
    Preferences& preferences;
    CSettingsStore& store;
    IOptionsHost& host;
    // Set by a page whose Apply changed what the documents show; the
    // documents are restyled when the dialog ends.
    bool EditorSettingsChanged = false;
    // The first ini write the pages' Applies could not make, told once by
    // the dialog after them.
    FirstFailure iniFailure;
    // A settings file beside the ini (the key file) that an Apply could not
    // write; told in the one message with the ini's own failures.
    std::string unwrittenFile;
};

class COptionsPage : public CMsgDialog {
public:
    COptionsPage(int templateId, OptionsContext& context) : m_templateId(templateId), m_context(context) {}

    // Stores the controls into the settings. A write that fails is kept in
    // the context, not told here: the dialog tells the Apply's failures
    // once, by TakeApplyFailure.
    virtual void Apply() {}
    virtual void Cancel() {}
    // Creates the page inside the dialog at rect, after `after` in the
    // z-order, without activating it; null on failure.
    HWND Create(HWND dialog, const RECT& rect, HWND after, HWND applyButton);
    void Destroy();
    void Show(int command) { ::ShowWindow(m_hWnd, command); }
    // The caption of the page's template: at most 63 bytes and its NUL.
    std::string GetTitle() const;

    // The message for the settings the Applies since the last call could
    // not write, with the system's reason, which it forgets; "" when all
    // were written. The pages share one context, so any page answers for
    // all of them.
    std::string TakeApplyFailure();

    bool IsCreated() const { return m_created; }
    void SetCreated() { m_created = true; }
    bool IsChanged() const { return m_changed; }

    // Colour buttons draw and open themselves; a colour change, a button
    // click and an edit change count as a change of the page.
    TW_BEGIN_MSG_MAP(COptionsPage)
        TW_REFLECT_COLOR_BUTTONS()
        TW_NOTIFY_CODE_HANDLER(kColorChanged, OnColorChanged)
        TW_COMMAND_CODE_HANDLER(BN_CLICKED, OnControlChanged)
        TW_COMMAND_CODE_HANDLER(EN_CHANGE, OnControlChanged)
    TW_END_MSG_MAP()

protected:
    // The user changed a control. Changes made while the page is being
    // created (its controls being filled in) do not count.
    void SetChanged();
    LRESULT OnControlChanged(WORD, WORD, HWND, bool&) {
        SetChanged();
        return 0;
    }
    LRESULT OnColorChanged(int, NMHDR*, bool&) {
        SetChanged();
        return 0;
    }

    // Helpers of the pages' filling and storing.
    bool IsChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }
    void Check(int id, bool checked) const { ::CheckDlgButton(m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED); }
    void Enable(int id, bool enable) const { ::EnableWindow(::GetDlgItem(m_hWnd, id), enable); }
    // The edit's number, or fallback when it holds none.
    int ReadNumber(int id, int fallback) const;
    // The edit's number kept within [low, high]; fallback when it holds none.
    int ReadNumberInRange(int id, int fallback, int low, int high) const;
    void CheckBits(const BitControl* controls, size_t count, uint32_t word) const;
    // word with each control's bit set from its check box.
    uint32_t StoreBits(const BitControl* controls, size_t count, uint32_t word) const;
    template <class Part, size_t N>
    void CheckSwitches(const SwitchControl<Part> (&controls)[N], const Part& part) const {
        for (const SwitchControl<Part>& control : controls) Check(control.id, part.*control.field);
    }
    // Each switch from its check box.
    template <class Part, size_t N>
    void StoreSwitches(const SwitchControl<Part> (&controls)[N], Part& part) const {
        for (const SwitchControl<Part>& control : controls) part.*control.field = IsChecked(control.id);
    }
    // A write's failure kept for the dialog's one message.
    void Keep(const Status& written) { m_context.iniFailure.Keep(written); }
    // Sets an up-down control's range.
    void SetSpinRange(int id, int low, int high) const;
    std::string ReadText(int id, size_t maxBytes) const;

    const int m_templateId;
    OptionsContext& m_context;

private:
    HWND m_apply = nullptr;
    bool m_created = false;
    bool m_changed = false;
};
