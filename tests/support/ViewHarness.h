#pragma once

#include "document/TavDoc.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CMDIFrameWnd.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "resources/CommandIds.h"
#include "resources/FrameResources.h"
#include "resources/StringTable.h"
#include "support/ScriptedMessageBox.h"
#include "support/TemporaryFolder.h"
#include "views/common/TavView.h"
#include "views/common/ViewFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdlib>
#include <string>
#include <vector>

// Test commands, each handled at the levels its name lists (view, document, child frame,
// application, main frame); the route takes the first of them.
constexpr UINT ID_TEST_EVERY_LEVEL = 40001;
constexpr UINT ID_TEST_FROM_DOCUMENT = 40002;
constexpr UINT ID_TEST_FROM_CHILD_FRAME = 40003;
constexpr UINT ID_TEST_FROM_APPLICATION = 40004;
constexpr UINT ID_TEST_MAIN_FRAME_ONLY = 40005;

// What the handlers of the harness saw, in order.
inline std::vector<std::string>& HarnessLog()
{
    static std::vector<std::string> log;
    return log;
}

// A document that records what the frames ask of it and takes the test commands it handles.
class HarnessDoc : public CTavDoc {
public:
    DECLARE_MESSAGE_MAP()

    void DoDataAcquisition() override { ++acquisitions; }
    LRESULT PollAcquisition(WPARAM wParam, LPARAM lParam) override
    {
        polled.push_back({wParam, lParam});
        return 0;
    }
    void ResetDaq() override {}
    BOOL Supports3DViews() override { return supports3D; }
    BOOL SupportsPowerView() override { return supportsPower; }
    void OnFrameTimer(UINT id) override
    {
        frameTimers.push_back(id);
        CTavDoc::OnFrameTimer(id);
    }
    void PauseFor(UINT ms) override
    {
        ++pauses;
        CTavDoc::PauseFor(ms);
    }
    BOOL AddCollector(int count, UINT periodMs, CWnd* owner) override
    {
        collectorPeriods.push_back(periodMs);
        static_cast<void>(count);
        static_cast<void>(owner);
        return acceptCollectors;
    }

    void OnEveryLevel() { HarnessLog().push_back("document"); }
    void OnFromDocument() { HarnessLog().push_back("document"); }

    int acquisitions = 0;
    int pauses = 0;
    BOOL supports3D = TRUE;
    BOOL supportsPower = TRUE;
    BOOL acceptCollectors = FALSE;
    std::vector<UINT> collectorPeriods;
    std::vector<std::pair<WPARAM, LPARAM>> polled;
    std::vector<UINT> frameTimers;
};

inline const MessageMap& HarnessDoc::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<HarnessDoc, CTavDoc>()
                                      .OnCommand(ID_TEST_EVERY_LEVEL, &HarnessDoc::OnEveryLevel)
                                      .OnCommand(ID_TEST_FROM_DOCUMENT, &HarnessDoc::OnFromDocument)
                                      .Build();
    return map;
}

// A view that records its life: first update, updates, destruction (with or without its
// document), loads, and the test commands.
class ProbeView : public CTavView {
public:
    DECLARE_MESSAGE_MAP()

    explicit ProbeView(WORD kind) : CTavView(kind) {}

    void OnInitialUpdate() override
    {
        const CFrameWnd* frame = GetParentFrame();
        HarnessLog().push_back(std::string("initial update, frame ") +
                               (frame != nullptr && frame->IsWindowVisible() ? "shown" : "hidden") +
                               (SavedStateFollows() ? ", saved state follows" : ""));
        CTavView::OnInitialUpdate();
    }
    void OnUpdate(CView* sender, LPARAM hint, CObject* pHint) override
    {
        HarnessLog().push_back("update " + std::to_string(hint));
        if (closeOnUpdate) {
            GetParentFrame()->SendMessage(WM_CLOSE);
            return;
        }
        CTavView::OnUpdate(sender, hint, pHint);
    }
    BOOL LoadViewState(CRecordArchive* ar) override
    {
        HarnessLog().push_back("load");
        return CTavView::LoadViewState(ar);
    }
    BOOL ConfirmErase() override { return confirmErase; }
    void OnEveryLevel() { HarnessLog().push_back("view"); }

    BOOL closeOnUpdate = FALSE;
    BOOL confirmErase = TRUE;

protected:
    void OnDestroy() override
    {
        HarnessLog().push_back(std::string("destroy ") + GetKeyName() + (GetDocument() != nullptr ? " with document" : " without document"));
        CTavView::OnDestroy();
    }
    void OnRButtonUp(UINT /*flags*/, POINT point) override
    {
        CMenu menu;
        menu.LoadMenu(IDR_RECTANGULAR);
        menu.GetSubMenu(3)->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    }
};

inline const MessageMap& ProbeView::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<ProbeView, CTavView>()
                                      .OnCommand(ID_TEST_EVERY_LEVEL, &ProbeView::OnEveryLevel)
                                      .Build();
    return map;
}

// One view class per kind, so that the frame's table tells them apart.
template <WORD Kind>
class KindView : public ProbeView {
public:
    KindView() : ProbeView(Kind) {}
};

// The child frame of the harness: a view frame that also takes some test commands.
class HarnessViewFrame : public CViewFrame {
public:
    DECLARE_MESSAGE_MAP()

    void OnChildFrameCommand() { HarnessLog().push_back("child frame"); }
};

inline const MessageMap& HarnessViewFrame::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<HarnessViewFrame, CViewFrame>()
                                      .OnCommand(ID_TEST_EVERY_LEVEL, &HarnessViewFrame::OnChildFrameCommand)
                                      .OnCommand(ID_TEST_FROM_DOCUMENT, &HarnessViewFrame::OnChildFrameCommand)
                                      .OnCommand(ID_TEST_FROM_CHILD_FRAME, &HarnessViewFrame::OnChildFrameCommand)
                                      .Build();
    return map;
}

// The application of the harness: takes the test commands it handles.
class HarnessApp : public CWinApp {
public:
    DECLARE_MESSAGE_MAP()

    HarnessApp() : CWinApp("Tessarine Viewer") {}
    void OnApplicationCommand() { HarnessLog().push_back("application"); }
};

inline const MessageMap& HarnessApp::ClassMessageMap()
{
    static const MessageMap map = MessageMapBuilder<HarnessApp, CWinApp>()
                                      .OnCommand(ID_TEST_EVERY_LEVEL, &HarnessApp::OnApplicationCommand)
                                      .OnCommand(ID_TEST_FROM_DOCUMENT, &HarnessApp::OnApplicationCommand)
                                      .OnCommand(ID_TEST_FROM_CHILD_FRAME, &HarnessApp::OnApplicationCommand)
                                      .OnCommand(ID_TEST_FROM_APPLICATION, &HarnessApp::OnApplicationCommand)
                                      .Build();
    return map;
}

// A template of the harness for one view kind.
template <WORD Kind>
CDocTemplate* MakeHarnessTemplate(UINT resourceId)
{
    return new CDocTemplate(
        resourceId, [] { return new HarnessDoc; }, [] { return new HarnessViewFrame; },
        [] { return new KindView<Kind>; });
}

// A profile folder, the program's strings and frame resources, the application with its
// templates, and a scripted message box. The main frame is the test's own.
class ViewHarness {
protected:
    ViewHarness()
    {
        ::setenv("XDG_CONFIG_HOME", configFolder_.Path().c_str(), 1);
        InstallStringTable();
        InstallFrameResources();
        HarnessLog().clear();
    }
    ~ViewHarness()
    {
        if (CWnd* main = app.m_pMainWnd) {
            main->DestroyWindow();
        }
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // Makes a main frame the application's main window, shown.
    template <typename Frame>
    Frame* MakeMainFrame()
    {
        auto* frame = new Frame;
        if (!frame->LoadFrame(IDR_MAINFRAME)) {
            return nullptr;
        }
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        return frame;
    }

    // Runs posted messages and the deletions they left.
    static void Deliver()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TemporaryFolder configFolder_;
    HarnessApp app;
    ScriptedMessageBox boxes;
};
