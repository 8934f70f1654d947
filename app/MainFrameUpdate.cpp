// The update check, the about box and the Help menu's links to the maker's
// pages (commands ID_HELP_TOPICS to ID_APP_ABOUT).
#include "MainFrame.h"

#include <ctime>

#include <dovari_common/process_start.h>

#include "AboutPage.h"
#include "PreferencesCodec.h"
#include "AppPreferences.h"
#include "ResourceText.h"
#include "UiSeams.h"
#include "UpdateCheck.h"

void CMainFrame::CheckForUpdate(bool force, bool silent) {
    UpdatePreferences& update = m_settings.Values().update;
    const int32_t day = DayNumber(std::time(nullptr));
    if (!IsUpdateCheckDue(update.lastUpdate, update.interval, day, force)) return;
    // Written whether or not the updater can be started; a day not kept
    // only lets the next start check again.
    update.lastUpdate = day;
    IgnoreFailure(WriteLastUpdate(m_settings.Store(), update));
    LaunchUpdater(silent ? 0 : 1);
}

void CMainFrame::LaunchUpdater(UINT id) {
    const std::string command = UpdaterCommandLine(m_settings.Folders().Program(), LOWORD(id) == 0);
    // Not waited for: the updater asks the editor to close when it installs.
    // A failure to start is not reported.
    dovari_common::RunProcess(command.c_str(), nullptr, false);
}

void CMainFrame::OnCheckForUpdate(WORD id) {
    LaunchUpdater(id);
}

void CMainFrame::OnAbout(WORD) {
    ShowAboutPage(m_hWnd, m_settings.Folders().Program(), AboutVersionText());
}

void CMainFrame::OnOpenWebLink(WORD id) {
    UINT text = IDS_HOME_PAGE;
    int show = SW_SHOW;
    if (id == ID_HELP_FEEDBACK) text = IDS_FEEDBACK_MAIL;
    if (id == ID_HELP_DONATE) {
        text = IDS_DONATE_PAGE;
        show = SW_SHOWMAXIMIZED;
    }
    const std::string link = LoadText(text);
    if (!link.empty()) ShellOpen(m_hWnd, link.c_str(), show);
}
