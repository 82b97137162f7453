/*
 * Puts a profile view on a stub document inside a main frame and lets tests change, notify, draw
 * and load it. The document answers the view from public fields: a test changes a field, sends a
 * hint if the view keeps its own copy, and draws into a recording, which the free functions at the
 * end search by text or pen colour. Setup has a fixed order, since the view is found through the
 * frame that opening the document makes active.
 */
#pragma once

#include "document/FixedRecord.h"
#include "document/UpdateCode.h"
#include "mfc/RecordingDC.h"
#include "resources/DialogTemplates.h"
#include "services/PopupMenuService.h"
#include "support/RecordImage.h"
#include "support/ViewHarness.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <gtest/gtest.h>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

// A document whose profile getters answer what the test set.
class ProfileTestDoc : public HarnessDoc {
public:
    static constexpr int kPoints = 181;

    ProfileTestDoc()
    {
        // The points are 1° apart but kept in radians: point 0 is -π/2, point 90 is 0 and point
        // 180 is π/2.
        for (int j = 0; j < kPoints; ++j) {
            theta.push_back(static_cast<float>((j - 90) * 3.14159265358979323846 / 180.0));
        }
        axisTheta[0] = axisTheta[1] = theta;
        SetGaussian(0, 200.0F);
        SetGaussian(1, 200.0F);
    }

    // A profile peaking at 0° with the given height above the zero level.
    void SetGaussian(int axis, float peakCounts)
    {
        // The bell falls to exp(-0.5) at 10°, so a peak of 200 is about 121 there. The zero level
        // is added during the call and has to be set before it; a later change to zero does not
        // move the points or the peak.
        profile[axis].clear();
        for (int j = 0; j < kPoints; ++j) {
            const double angle = j - 90;
            profile[axis].push_back(zero + static_cast<float>(peakCounts * std::exp(-angle * angle / 200.0)));
        }
        peak[axis] = zero + peakCounts;
    }

    BOOL IsMfdMode() override { return mfd; }
    WORD GetUnits() override { return units; }
    int GetScanMode() override { return scanMode; }
    float GetPeakValue(WORD axis) override { return peak[axis]; }
    float GetZeroLevel() override { return zero; }
    float GetCalibration() override { return calibration; }
    char* GetReferenceUnitText() override { return unitText; }
    WORD GetPlotPointCount(WORD axis) override { return static_cast<WORD>(profile[axis].size()); }
    WORD GetPlotNominalPointCount(WORD axis) override { return nominal[axis]; }
    // The pointer leads into the vector itself, so it must not be kept across a refill of the
    // profile. No points give null.
    float* GetProfile(WORD axis) override { return profile[axis].empty() ? nullptr : profile[axis].data(); }
    BOOL IsCrossSectionMode() override { return crossSection; }
    float GetAngleRange(int /*unit*/) override { return 90.0F; }
    float* GetThetaTable() override { return theta.data(); }
    float* GetAxisThetaTable(WORD axis) override { return axisTheta[axis].data(); }
    float GetPhi(WORD axis, int /*unit*/) override { return phi[axis]; }
    int GetMaxUpdateRate() override { return 5; }
    BOOL IsCollecting() override { return collecting; }

    BOOL mfd = FALSE;
    WORD units = 0;
    int scanMode = 1;
    float peak[2] = {};
    float zero = 0.0F;
    float calibration = 1.0F;
    char unitText[12] = "mW";
    std::vector<float> profile[2];
    std::vector<float> theta;
    std::vector<float> axisTheta[2];
    WORD nominal[2] = {};
    BOOL crossSection = FALSE;
    float phi[2] = {0.0F, 90.0F};
    BOOL collecting = FALSE;
};

// Chooses the item of a command in the next popup and remembers whether it was enabled.
class ChoosingPopup final : public PopupMenuService {
public:
    explicit ChoosingPopup(UINT command) : command_(command), scope_(*this) {}
    QAction* Exec(QMenu& menu, const QPoint&) override
    {
        for (QAction* action : menu.actions()) {
            if (CommandOfAction(action) == command_) {
                shownEnabled = action->isEnabled();
                return action;
            }
        }
        // QMenu also gives null when the user leaves a menu without choosing.
        return nullptr;
    }
    bool shownEnabled = true;

private:
    UINT command_;
    ScopedPopupMenuService scope_;
};

// A profile view of the given class in a harness main frame, its client area 610 x 410.
template <typename View>
class ProfileViewFixture : public ViewHarness {
protected:
    static constexpr int kClientWidth = 610;
    static constexpr int kClientHeight = 410;

    explicit ProfileViewFixture(UINT resourceId)
    {
        InstallDialogTemplates();
        main = MakeMainFrame<CMDIFrameWnd>();
        auto* docTemplate = new CDocTemplate(
            resourceId, [] { return new ProfileTestDoc; }, [] { return new CViewFrame; }, [] { return new View; });
        app.AddDocTemplate(docTemplate);
        doc = dynamic_cast<ProfileTestDoc*>(docTemplate->OpenDocumentFile(nullptr));
        // A null result here means that the active view is of another class than View.
        view = dynamic_cast<View*>(main->MDIGetActive()->GetActiveView());
        Resize(kClientWidth, kClientHeight);
    }

    void Resize(int width, int height)
    {
        view->Widget()->setFixedSize(width, height);
        // The hint makes the view read the document again, so fields set before a call to Resize
        // take effect with it.
        Hint(UM_PARAMETERS_CHANGED);
    }

    void Hint(UINT code, WORD wParam = 0)
    {
        // The code travels in the low word and wParam in the high word. A null sender means that
        // no view is left out of the update.
        doc->UpdateAllViews(nullptr, static_cast<LPARAM>(MAKELONG(code, wParam)), nullptr);
    }

    // A recording of one panel drawn by draw(view, dc, panel); it lives as long as the test.
    template <typename Draw>
    const RecordingDC& Record(Draw draw, int panel)
    {
        // A deque does not move its elements when it grows at the end, so references returned
        // earlier stay valid; a vector would break them.
        RecordingDC& dc = recordings_.emplace_back();
        (view->*draw)(&dc, panel);
        return dc;
    }

    // Loads settings through a workspace record, as a file can carry any values.
    template <typename Settings>
    void Load(const Settings& settings)
    {
        RecordImage::Writer writer;
        // LoadViewState reads a placement before the settings, so a default one has to go in
        // first.
        CViewPlacement().Write(&writer.ar);
        WriteFixedRecord(&writer.ar, settings);
        RecordImage::Reader reader(writer.Bytes());
        // A failed ASSERT leaves this helper but not the test that called it, which then runs on
        // with the old settings.
        ASSERT_TRUE(view->LoadViewState(&reader.ar));
    }

    CMDIFrameWnd* main = nullptr;
    ProfileTestDoc* doc = nullptr;
    View* view = nullptr;
    std::deque<RecordingDC> recordings_;
};

// What a recording shows, in forms the tables compare.
inline std::vector<std::string> TextsOf(const RecordingDC& dc)
{
    std::vector<std::string> texts;
    for (const auto& text : dc.Only<RecordedText>()) {
        texts.push_back(text.placement.text);
    }
    return texts;
}

inline bool HasText(const RecordingDC& dc, const std::string& wanted)
{
    const auto texts = TextsOf(dc);
    // The whole text has to match, including trailing blanks and the degree sign.
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

inline std::vector<RecordedLine> LinesIn(const RecordingDC& dc, COLORREF color)
{
    std::vector<RecordedLine> lines;
    // The drawing order is kept, which lets a test see from consecutive lines where the pen was
    // lifted.
    for (const auto& line : dc.Only<RecordedLine>()) {
        if (line.pen.color == color) {
            lines.push_back(line);
        }
    }
    return lines;
}
