// The commands that open the options dialog, and what its pages ask of the
// main frame.
#include "AppPreferences.h"
#include "DocumentFrame.h"
#include "MainFrame.h"
#include "OptionsPages.h"

namespace {

class CMainFrameOptionsHost : public IOptionsHost {
public:
    explicit CMainFrameOptionsHost(CMainFrame& frame) : m_frame(frame) {}

    Status SetRecentFileCount(int count) override { return m_frame.SetRecentFileCount(count); }

    void RestyleDocuments() override { m_frame.RestyleDocuments(); }

    bool CanCheckForUpdate() const override { return true; }
    void CheckForUpdate(bool force, bool silent) override { m_frame.CheckForUpdate(force, silent); }
    HMENU MainMenu() const override { return m_frame.Menu(); }
    std::vector<ACCEL> AcceleratorEntries() const override { return m_frame.KeymapEntries(); }
    std::string KeymapPath() const override { return m_frame.KeymapPath(); }

    // The Tools menu again, with the shortcuts the keys page wrote into the
    // tools' entries, and the table from the new key file.
    void ReloadKeymap() override { m_frame.RebuildToolsMenu(); }
    void RebuildToolsMenu() override { m_frame.RebuildToolsMenu(); }
    // The settings' brushes in the new colours, and the panes in them.
    void RecolourPanes() override {
        m_frame.Settings().RemakeBrushes();
        m_frame.RecolourPanes();
    }
    // As the font-scheme command of the scheme already chosen does; a
    // failure is the page's to tell, with the Apply's.
    Status ApplyFontScheme() override { return m_frame.ChooseFontScheme(m_frame.FontScheme()); }

private:
    CMainFrame& m_frame;
};

}  // namespace

void CMainFrame::OnOptions(WORD id) {
    CMainFrameOptionsHost host(*this);
    ShowOptions(id, m_settings.Values(), m_settings.Store(), host);
}
