/*
 * Writes the gain, wavelength and angular limit into panes 1 to 3 of the main frame's status bar,
 * and blanks the same panes when the document closes. Without a main frame nothing is written.
 */
#include "document/BrimlowDoc.h"

#include "document/MainFrameServices.h"
#include "win32/CLocaleFormat.h"

namespace {

constexpr int kSettingsPanes[] = {1, 2, 3};

} // namespace

void CBrimlow32Doc::UpdateStatusBar()
{
    MainFrameServices* frame = GetMainFrameServices();
    if (frame == nullptr) {
        return;
    }
    // Either mode switches the label and the number together: the "3D" texts go with gain3D, the
    // others with gain.
    const bool showing3DSet = m_replayMode || m_crossSectionMode;
    const char* format = m_settings.mfdMode ? (showing3DSet ? "MFD 3D Gain %d dB" : "MFD Gain %d dB")
                                            : (showing3DSet ? "3D Gain %d dB" : "Gain %d dB");
    frame->SetStatusPaneText(1, FormatInCLocale(format, showing3DSet ? m_settings.gain3D : m_settings.gain).c_str());
    frame->SetStatusPaneText(2, FormatInCLocale("%.1f nm", m_settings.wavelength).c_str());
    frame->SetStatusPaneText(3, FormatInCLocale("\u00B1Angular Limit: %.2f\u00B0", m_settings.angularLimit).c_str());
}

void CBrimlow32Doc::ClearStatusBar()
{
    if (MainFrameServices* frame = GetMainFrameServices()) {
        for (const int pane : kSettingsPanes) {
            frame->SetStatusPaneText(pane, "");
        }
    }
}

void CBrimlow32Doc::OnCloseDocument()
{
    // The panes go first; nothing here touches the document once the base class has closed it.
    ClearStatusBar();
    CTavDoc::OnCloseDocument();
}
