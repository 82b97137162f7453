#include "document/BrimlowDoc.h"

#include "document/MainFrameServices.h"

#include <cstdio>

namespace {

constexpr int kSettingsPanes[] = {1, 2, 3};

} // namespace

void CBrimlow32Doc::UpdateStatusBar()
{
    MainFrameServices* frame = GetMainFrameServices();
    if (frame == nullptr) {
        return;
    }
    const bool showing3DSet = m_replayMode || m_crossSectionMode;
    const char* format = m_settings.mfdMode ? (showing3DSet ? "MFD 3D Gain %d dB" : "MFD Gain %d dB")
                                            : (showing3DSet ? "3D Gain %d dB" : "Gain %d dB");
    char text[64];
    std::snprintf(text, sizeof text, format, showing3DSet ? m_settings.gain3D : m_settings.gain);
    frame->SetStatusPaneText(1, text);
    std::snprintf(text, sizeof text, "%.1f nm", m_settings.wavelength);
    frame->SetStatusPaneText(2, text);
    std::snprintf(text, sizeof text, "\u00B1Angular Limit: %.2f\u00B0", m_settings.angularLimit);
    frame->SetStatusPaneText(3, text);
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
    ClearStatusBar();
    CTavDoc::OnCloseDocument();
}
