#pragma once

#include "document/BrimlowDoc.h"
#include "document/UpdateCode.h"
#include "document/dialogs/BeamInfoDlg.h"
#include "instrument/InstrumentFixture.h"
#include "mfc/CWinApp.h"
#include "resources/DialogTemplates.h"
#include "resources/StringTable.h"
#include "support/FakeMainFrame.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

// A collecting view: records the wParam of every UM_NEW_SCAN it receives.
class ScanReceiver final : public CWnd {
public:
    ScanReceiver() { CreateWindowHandle(); }
    std::vector<WPARAM> newScans;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_NEW_SCAN) {
            newScans.push_back(wParam);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The profile a raw scan must give: a centred mean of width 2h + 1 over raw 0..3240 (narrower
// towards both ends), the mean of raw 3441..3640 as baseline, and the first 3241 samples reversed.
inline std::vector<float> ExpectedProfile(const std::vector<double>& raw, unsigned smoothing)
{
    const int last = CBrimlow32Doc::kProfilePoints - 1;
    const int half = smoothing > 2 ? static_cast<int>(smoothing / 2) : 0;
    std::vector<double> smoothed(raw);
    for (int i = 0; i <= last; ++i) {
        const int width = std::min({half, i, last - i});
        smoothed[i] = std::accumulate(raw.begin() + i - width, raw.begin() + i + width + 1, 0.0) / (2 * width + 1);
    }
    const double baseline = std::max(0.0, std::accumulate(raw.begin() + 3441, raw.begin() + 3641, 0.0) / 200.0);
    std::vector<float> profile(CBrimlow32Doc::kProfilePoints);
    for (int i = 0; i <= last; ++i) {
        profile[i] = static_cast<float>(std::max(0.0, smoothed[last - i] - baseline));
    }
    return profile;
}

// A profile folder, the string table and dialog templates, an application with a main window and
// a scripted message box, around a document that owns no instrument until a test gives it one.
class DocumentEnvironment {
protected:
    DocumentEnvironment()
    {
        ::setenv("XDG_CONFIG_HOME", configFolder_.Path().c_str(), 1);
        InstallStringTable();
        InstallDialogTemplates();
        doc.m_bAutoDelete = FALSE;
        frame.activeDocument = &doc;
    }

    // Runs posted messages.
    static void Deliver() { QCoreApplication::processEvents(); }

    TemporaryFolder configFolder_;
    CWinApp app{"Tessarine Viewer"};
    FakeMainFrame frame{app};
    ScriptedMessageBox boxes;
    CBrimlow32Doc doc;
};

// The document on a simulated card (version 1, head 1 of class 0) on either card path.
class DocumentOnCard : public InstrumentOnEachPath, protected DocumentEnvironment {
protected:
    void SetUp() override
    {
        InstrumentOnEachPath::SetUp();
        ASSERT_EQ(InitWith(1, 1), kInstrumentSuccess);
        doc.m_instrument = context_;
        doc.m_cardPresent = 1;
        doc.m_reinitRequest = 1;
        ASSERT_TRUE(doc.CheckCard());
        ASSERT_EQ(doc.m_settings.headClass, 0);
    }

    void TearDown() override
    {
        doc.m_instrument = nullptr;
        InstrumentOnEachPath::TearDown();
    }

    // The raw samples of the card's last scan as its path delivers them: on the board path the
    // first five hold the fifth sample, read while the bus settles.
    std::vector<double> CardScan() const
    {
        const auto& memory = card_->Memory();
        std::vector<double> raw(memory.begin(), memory.begin() + CBrimlow32Doc::kRawSamples);
        if (OnBoard()) {
            std::fill(raw.begin(), raw.begin() + 5, raw[4]);
        }
        return raw;
    }

    // Runs `ticks` steps of the state machine, then the messages they posted.
    void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            doc.DoDataAcquisition();
        }
        Deliver();
    }
};
