/*
 * Supplies a document with predictable measurement answers and a fixture that opens a real
 * statistics view on it. The constructor registers the template and makes the main frame; a test
 * then calls Open, which creates document, frame and view in turn and keeps pointers to them. The
 * helpers after that read the view's table or rebuild it, so they may be called only once Open has
 * run. Changing the document's public fields changes its later answers.
 */
#pragma once

#include "resources/BeamStatisticsIds.h"
#include "resources/DialogTemplates.h"
#include "support/FakeClipboard.h"
#include "support/ScriptedDialogDriver.h"
#include "support/ViewHarness.h"
#include "views/beamstats/BeamData.h"

#include <cstring>
#include <string>

// A measurement with fixed answers: widths, apertures and ratios grow with the clip level (in
// thousandths), widths with the sample number too, the second axis lies at 90 degrees.
class BeamTestDoc : public HarnessDoc {
public:
    int GetScanMode() override { return scanMode; }
    BOOL IsMfdMode() override { return mfdMode; }
    WORD GetUnits() override { return units; }
    int GetMaxUpdateRate() override { return 5; }
    float GetPhi(WORD axis, int) override { return axis == 0 ? 0.0f : 90.0f; }
    // Each axis shifts the width by one unit so that a mixed-up axis shows: axis 1 at clip 135
    // gives 10 + 1 + 0.135 = 11.135.
    float GetClipWidth(WORD axis, WORD clip) override { return width + axis + clip / 1000.0f; }
    float GetNumericalAperture(WORD axis, WORD clip) override { return 0.1234f + axis + clip / 1000.0f; }
    float GetWidthRatio(WORD clip) override { return 1.01f + clip / 1000.0f; }
    float GetCentroidAngle(WORD axis) override { return 0.5f * axis; }
    float GetPeakAngle(WORD) override { return -0.25f; }
    // The value reveals the angle asked for: -12.3 degrees answers 87.7.
    float GetValueAt(WORD, float angle) override { return 100.0f + angle; }
    float GetMfd(WORD axis) override { return 9.2f + axis; }
    float GetEffectiveArea(WORD) override { return 80.1f; }
    char* GetReferenceUnitText() override { return referenceUnit; }
    void GetTimeString(char* buffer) override { std::strcpy(buffer, "12:00:01"); }
    void GetDateString(char* buffer) override { std::strcpy(buffer, "01/02/2026"); }
    int SuspendCount() const { return m_suspendCount; }

    int scanMode = 1;
    BOOL mfdMode = TRUE;
    WORD units = 0;
    float width = 10.0f;
    // An array rather than a literal, because the getter hands out a writable char pointer.
    char referenceUnit[4] = "W";
};

// One Beam Statistics window on a test measurement, with a fake clipboard.
class BeamViewHarness : protected ViewHarness {
protected:
    BeamViewHarness()
    {
        InstallDialogTemplates();
        // The three factories make the document, its frame and its view, so the template builds
        // the test document in place of a real measurement.
        beamTemplate = new CDocTemplate(
            IDR_BEAM_STATISTICS, [] { return new BeamTestDoc; }, [] { return new HarnessViewFrame; },
            [] { return new CBeamData; });
        app.AddDocTemplate(beamTemplate);
        main = MakeMainFrame<CMDIFrameWnd>();
    }

    // Opens the window on a document prepared by `prepare` (before the window is made).
    template <typename Prepare>
    CBeamData* Open(Prepare prepare)
    {
        doc = dynamic_cast<BeamTestDoc*>(beamTemplate->CreateNewDocument());
        prepare(*doc);
        CFrameWnd* frame = beamTemplate->CreateNewFrame(doc, nullptr);
        beamTemplate->InitialUpdateFrame(frame, doc);
        // Fetched after the initial update, which in MFC is the step that makes the view active.
        view = dynamic_cast<CBeamData*>(frame->GetActiveView());
        return view;
    }
    CBeamData* Open()
    {
        return Open([](BeamTestDoc&) {});
    }

    // Rebuilds the table with new choices.
    template <typename Change>
    void Choose(Change change)
    {
        change(view->m_settings);
        // The order matters: the old statistics go first, new ones are made from the changed
        // settings, and the reset then starts the table again with them.
        view->DeleteRollingStats();
        view->CreateRollingStats();
        view->ResetStatistics();
    }

    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < view->m_list.GetItemCount(); ++row) {
            names.push_back(view->m_list.GetItemText(row, 0));
        }
        return names;
    }
    std::vector<std::string> Cells(int row) const
    {
        std::vector<std::string> cells;
        // Starts at 1 because column 0 holds the row name, which RowNames reads.
        for (int c = 1; c < view->m_list.GetColumnCount(); ++c) {
            cells.push_back(view->m_list.GetItemText(row, c));
        }
        return cells;
    }
    std::string Title() const { return view->GetParentFrame()->GetWindowText(); }

    CDocTemplate* beamTemplate = nullptr;
    CMDIFrameWnd* main = nullptr;
    // `doc` and `view` stay null until Open and are replaced if it is called again.
    BeamTestDoc* doc = nullptr;
    CBeamData* view = nullptr;
    FakeClipboard clipboard;
};
