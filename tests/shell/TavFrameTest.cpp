/*
 * Exercises the main frame through the ways a user or the system reaches it: menus, keys, toolbar,
 * context menu, sent and posted messages, timers and close. The fixture's constructor registers
 * four view kinds with harness documents and views, which note what reaches them in their own
 * fields and in HarnessLog. Message boxes are captured in boxes, where answers can be queued
 * beforehand. Posted messages take effect only when Deliver runs, so a test that posts, or presses
 * a key, delivers before it looks at the result.
 */
#include "shell/ShellHarness.h"
#include "shell/ViewKindRows.h"

#include "document/UpdateCode.h"
#include "services/PopupMenuService.h"
#include "support/FakeClipboard.h"
#include "support/RecordImage.h"
#include "win32/HelpCommands.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWhatsThis>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Chooses the item of a command in every popup shown.
class ChoosingPopup final : public PopupMenuService {
public:
    // command_ is declared before scope_, so it is set by the time this object is handed over as
    // the popup service, and scope_ is the first to be destroyed.
    explicit ChoosingPopup(UINT command) : command_(command), scope_(*this) {}
    QAction* Exec(QMenu& menu, const QPoint&) override
    {
        for (QAction* action : menu.actions()) {
            if (CommandOfAction(action) == command_) {
                return action;
            }
        }
        // Null is also what a menu gives back when the user dismisses it without choosing.
        return nullptr;
    }

private:
    UINT command_;
    ScopedPopupMenuService scope_;
};

class TavFrameTest : public ::testing::Test, protected ViewHarness {
protected:
    // Kinds left out here, such as VIEW_POINTING, count as unregistered, and tests rely on that.
    TavFrameTest()
    {
        frame = MakeMainFrame<TestFrame>();
        Register<VIEW_TIME_STATISTICS>();
        Register<VIEW_RECTANGULAR>();
        Register<VIEW_NOTES>();
        Register<VIEW_3D>();
        frame->SetViewOptions(RECORD_DOCUMENT, TRUE, TRUE);
    }

    // Takes limit and limit message from the program's own table, so the tests meet its real
    // values. Each kind has its own KindView class, by which the frame tells open views apart when
    // it counts them. The kind must have a row, since the iterator is used unchecked.
    template <WORD Kind>
    void Register()
    {
        const auto row = std::find_if(kViewKindRows.begin(), kViewKindRows.end(),
                                      [](const ViewKindRow& r) { return r.kind == Kind; });
        CDocTemplate* docTemplate = MakeHarnessTemplate<Kind>(row->templateId);
        app.AddDocTemplate(docTemplate);
        frame->RegisterViewKind(Kind, docTemplate, &IsViewOfClass<KindView<Kind>>, row->maxOpen, row->limitMessage);
    }

    // Goes through the rectangular template, so the new document starts with one rectangular view
    // as the active window.
    HarnessDoc* OpenDocument()
    {
        return dynamic_cast<HarnessDoc*>(frame->m_viewKinds[VIEW_RECTANGULAR].docTemplate->OpenDocumentFile(nullptr));
    }

    ProbeView* ActiveView() { return dynamic_cast<ProbeView*>(frame->MDIGetActive()->GetActiveView()); }

    // Shortcuts work only in the active window, so the window is activated before the key is sent.
    // Deliver then runs whatever the key posted.
    void PressKey(const char* key)
    {
        QWidget* window = frame->Widget();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QTest::keySequence(window, QKeySequence(key));
        Deliver();
    }

    // The item of a command in the menu bar shown now.
    QAction* MenuItem(UINT command)
    {
        for (QAction* top : qobject_cast<QMainWindow*>(frame->Widget())->menuBar()->actions()) {
            if (QAction* found = top->menu() != nullptr ? FindItem(*top->menu(), command) : nullptr) {
                return found;
            }
        }
        return nullptr;
    }

    // Searches depth first. An item that opens a submenu is searched for its contents and is never
    // itself the result, whatever command it carries.
    static QAction* FindItem(QMenu& menu, UINT command)
    {
        for (QAction* action : menu.actions()) {
            QAction* found = action->menu() != nullptr ? FindItem(*action->menu(), command)
                                                       : CommandOfAction(action) == command ? action : nullptr;
            if (found != nullptr) {
                return found;
            }
        }
        return nullptr;
    }

    // The popup that holds the item.
    static QMenu* MenuOf(QAction& item)
    {
        // An action may sit in toolbars as well as menus, so widgets that are not menus are passed
        // over.
        for (QWidget* widget : item.associatedWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                return menu;
            }
        }
        return nullptr;
    }

    // Opens the popups that hold the item, as the user does before choosing it.
    static void OpenPopupsOf(QAction& item)
    {
        for (QWidget* widget : item.associatedWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                emit menu->aboutToShow();
            }
        }
    }

    TestFrame* frame = nullptr;
};

} // namespace

TEST_F(TavFrameTest, CommandGoesToTheFirstHandlerOnTheRoute)
{
    OpenDocument();
    const struct {
        UINT command;
        const char* handler;
    } cases[] = {
        {ID_TEST_EVERY_LEVEL, "view"},
        {ID_TEST_FROM_DOCUMENT, "document"},
        {ID_TEST_FROM_CHILD_FRAME, "child frame"},
        {ID_TEST_FROM_APPLICATION, "application"},
        {ID_TEST_MAIN_FRAME_ONLY, "main frame"},
    };
    // The log must hold exactly one name, which shows both who handled the command and that nobody
    // after it did.
    for (const auto& c : cases) {
        HarnessLog().clear();
        frame->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(HarnessLog(), std::vector<std::string>{c.handler}) << c.command;
    }
}

TEST_F(TavFrameTest, ContextMenuCommandReachesOnlyTheViewAndItsDocument)
{
    OpenDocument();
    ProbeView* view = ActiveView();
    const struct {
        UINT command;
        std::vector<std::string> handled;
    } cases[] = {
        {ID_TEST_EVERY_LEVEL, {"view"}},
        {ID_TEST_FROM_DOCUMENT, {"document"}},
        {ID_TEST_FROM_CHILD_FRAME, {}},
        {ID_TEST_MAIN_FRAME_ONLY, {}},
    };
    for (const auto& c : cases) {
        HarnessLog().clear();
        view->PostMessage(WM_COMMAND, c.command);
        Deliver();
        EXPECT_EQ(HarnessLog(), c.handled) << c.command;
    }
}

TEST_F(TavFrameTest, ContextMenuShowsTheViewsItemsAndPostsTheChoice)
{
    HarnessDoc* doc = OpenDocument();
    // A document that collects is what enables Data Collection; without it the choice would have
    // no effect.
    doc->m_collect = 1;
    ProbeView* view = ActiveView();
    // Must be alive during the click, since it answers for the popup that the right button opens.
    ChoosingPopup popup(ID_DATA_COLLECTION);
    QTest::mouseClick(view->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(view->m_placement.collecting, 0u) << "the choice arrives as a posted message";
    Deliver();
    EXPECT_EQ(view->m_placement.collecting, 1u);
}

TEST_F(TavFrameTest, DisabledCommandDoesNothingByAnyRoad)
{
    OpenDocument();
    ProbeView* view = ActiveView();
    auto* viewFrame = dynamic_cast<CViewFrame*>(frame->MDIGetActive());
    ASSERT_EQ(viewFrame->CreateLocalToolbar(IDR_RECTANGULAR), 0);
    // The document does not collect: Data Collection and Start stay disabled.
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"menu", [&] {
             QAction* item = MenuItem(ID_DATA_COLLECTION);
             ASSERT_NE(item, nullptr);
             OpenPopupsOf(*item);
             EXPECT_FALSE(item->isEnabled());
             // Qt ignores a trigger on a disabled action. Enabling the item by hand lets the
             // command through, so the frame itself has to refuse it.
             item->setEnabled(true);
             item->trigger();
         }},
        {"accelerator", [&] { PressKey("Ctrl+D"); }},
        {"toolbar", [&] {
             QAction* start = viewFrame->BarHost()->findChild<QToolBar*>()->actions().at(0);
             // Toolbar buttons get their state in the idle update, not when a popup opens.
             frame->OnIdleUpdateCmdUI();
             EXPECT_FALSE(start->isEnabled());
             start->setEnabled(true);
             start->trigger();
         }},
        {"context menu", [&] {
             ChoosingPopup popup(ID_DATA_COLLECTION);
             QTest::mouseClick(view->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
             Deliver();
         }},
        {"sent command", [&] { frame->SendMessage(WM_COMMAND, ID_DATA_COLLECTION); }},
        {"posted command", [&] {
             // The two messages go to different windows, so the refusal is tested on the view's
             // route and on the frame's.
             view->PostMessage(WM_COMMAND, ID_DATA_COLLECTION);
             frame->PostMessage(WM_COMMAND, ID_START_COLLECTION);
             Deliver();
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.first);
        road.second();
        // Checked after each way in, so the trace names the one that let the command through.
        EXPECT_EQ(view->m_placement.collecting, 0u);
    }
}

TEST_F(TavFrameTest, EnabledCommandRunsOnceByAccelerator)
{
    HarnessDoc* doc = OpenDocument();
    doc->m_collect = 1;
    PressKey("Ctrl+D");
    // A command run twice would not leave 1 here if it toggles or counts, so this also guards
    // against double delivery.
    EXPECT_EQ(ActiveView()->m_placement.collecting, 1u);
}

TEST_F(TavFrameTest, F1OnAHighlightedMenuItemAsksForItsCommandsPromptAsAPopup)
{
    OpenDocument()->m_collect = 1;
    QAction* item = MenuItem(ID_DATA_COLLECTION);
    ASSERT_NE(item, nullptr);
    QMenu* popup = MenuOf(*item);
    popup->popup(QPoint(0, 0));
    popup->setActiveAction(item);
    QTest::keyClick(popup, Qt::Key_F1);
    // The help context is the command id plus 0x10000, the base MFC uses for commands.
    EXPECT_EQ(frame->helpRequests, (std::vector<std::pair<DWORD, UINT>>{{0x10000 + ID_DATA_COLLECTION, HELP_CONTEXTPOPUP}}));
    // A popup item has no command to ask about.
    QAction* units = MenuItem(ID_UNITS_RELATIVE);
    // Steps up one level: the units item lies in a submenu, the submenu's own action lies in the
    // parent popup, and that parent is the holder.
    QMenu* holder = MenuOf(*MenuOf(*units)->menuAction());
    holder->setActiveAction(MenuOf(*units)->menuAction());
    QTest::keyClick(holder, Qt::Key_F1);
    // Still the single request from the first key press.
    EXPECT_EQ(frame->helpRequests.size(), 1u);
    popup->hide();
}

TEST_F(TavFrameTest, InContextHelpModeAClickShowsThePromptInsteadOfRunningTheCommand)
{
    HarnessDoc* doc = OpenDocument();
    doc->m_collect = 1;
    auto* viewFrame = dynamic_cast<CViewFrame*>(frame->MDIGetActive());
    ASSERT_EQ(viewFrame->CreateLocalToolbar(IDR_RECTANGULAR), 0);
    auto* bar = viewFrame->BarHost()->findChild<QToolBar*>();
    QAction* start = bar->actions().at(0);
    EXPECT_EQ(start->whatsThis().toStdString(), "Start data collection.");
    // Enables the button first, so that a click without effect below is due to the help mode and
    // not to a disabled button.
    frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(start->isEnabled());

    frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
    // The mode swallows this click: it shows the prompt, ends the mode and leaves the command
    // unrun.
    QTest::mouseClick(bar->widgetForAction(start), Qt::LeftButton);
    EXPECT_EQ(ActiveView()->m_placement.collecting, 0u);
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode()) << "one click only";
    // Takes the prompt down so that it does not cover the widgets clicked next.
    QWhatsThis::hideText();

    // Enters the mode a second time by key instead of by command, now for a menu item.
    PressKey("Shift+F1");
    ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
    QAction* item = MenuItem(ID_DATA_COLLECTION);
    EXPECT_EQ(item->whatsThis().toStdString(), "Start or stop data collection in this window");
    OpenPopupsOf(*item);
    QMenu* popup = MenuOf(*item);
    popup->popup(QPoint(0, 0));
    // The click has to land on the item itself, so the popup is opened first and the item's
    // rectangle gives the point.
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(item).center());
    EXPECT_EQ(ActiveView()->m_placement.collecting, 0u);
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    QWhatsThis::hideText();
    popup->hide();

    // The same button and the same click as at the start, so only the mode makes the difference.
    QTest::mouseClick(bar->widgetForAction(start), Qt::LeftButton);
    EXPECT_EQ(ActiveView()->m_placement.collecting, 1u) << "outside the mode the click runs the command";
}

TEST_F(TavFrameTest, AHighlightedMenuItemShowsItsPromptInTheMessagePaneUntilItIsLeft)
{
    OpenDocument();
    auto* bar = frame->BarHost()->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* item = MenuItem(ID_NEW_NOTES);
    QMenu* popup = MenuOf(*item);
    // Opened from the menu bar, as the user does, so the prompt reaches the main window.
    auto* menuBar = frame->BarHost()->menuBar();
    menuBar->setActiveAction(popup->menuAction());
    ASSERT_TRUE(popup->isVisible());
    popup->setActiveAction(item);
    EXPECT_EQ(bar->currentMessage().toStdString(), "Open a new Notes window");
    popup->hide();
    EXPECT_TRUE(bar->currentMessage().isEmpty()) << "the idle message shows again";
}

TEST_F(TavFrameTest, SecondViewOfAKindAtItsLimitActivatesTheFirst)
{
    HarnessDoc* doc = OpenDocument();
    CMDIChildWnd* rect = frame->MDIGetActive();
    // Takes the activation away from the rectangular window, so that its return below is visible.
    ASSERT_NE(frame->OpenView(VIEW_NOTES), nullptr);
    EXPECT_NE(frame->MDIGetActive(), rect);
    EXPECT_EQ(frame->OpenView(VIEW_RECTANGULAR), nullptr);
    EXPECT_EQ(frame->MDIGetActive(), rect);
    EXPECT_TRUE(boxes.shown.empty()) << "the rectangular view has no limit message";
    EXPECT_EQ(frame->CountViews(nullptr), 2);
    // Pausing goes with showing a message, and none was shown.
    EXPECT_EQ(doc->pauses, 0);
}

TEST_F(TavFrameTest, LimitMessageThenActivation)
{
    HarnessDoc* doc = OpenDocument();
    ProbeView* first3D = dynamic_cast<ProbeView*>(frame->OpenView(VIEW_3D));
    ASSERT_NE(first3D, nullptr);
    ASSERT_NE(frame->OpenView(VIEW_3D), nullptr);
    frame->MDIActivate(frame->GetChildFrames().front());
    EXPECT_EQ(frame->OpenView(VIEW_3D), nullptr);
    // A kind that has a limit message shows it once, and the document is paused once for it.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You may not open more than 5 3D windows");
    EXPECT_EQ(boxes.shown[0].caption, "Process Error");
    EXPECT_EQ(boxes.shown[0].style, MB_ICONSTOP);
    EXPECT_EQ(doc->pauses, 1);
    // The view opened first gets the activation, not the latest of its kind.
    EXPECT_EQ(frame->MDIGetActive()->GetActiveView(), first3D);
}

TEST_F(TavFrameTest, TwentyWindowsInAll)
{
    OpenDocument();
    // One rectangular, fifteen Time Statistics and four Notes windows make 20, the most allowed in
    // all.
    for (int i = 0; i < 15; ++i) {
        ASSERT_NE(frame->OpenView(VIEW_TIME_STATISTICS), nullptr);
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(frame->OpenView(VIEW_NOTES), nullptr);
    }
    EXPECT_EQ(frame->CountViews(nullptr), 20);
    EXPECT_EQ(frame->OpenView(VIEW_NOTES), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You may not open more than 20 windows");
    // Both limits are reached now, the kind's 15 and the total of 20. The message names the kind,
    // so its own limit is tested before the total.
    EXPECT_EQ(frame->OpenView(VIEW_TIME_STATISTICS), nullptr);
    EXPECT_EQ(boxes.shown.back().text, "You may not open more than 15 Time Statistics windows");
}

TEST_F(TavFrameTest, GatesAndUnregisteredKinds)
{
    HarnessDoc* doc = OpenDocument();
    // The document can refuse 3D views although the kind is registered and below its limit.
    doc->supports3D = FALSE;
    EXPECT_EQ(frame->OpenView(VIEW_3D), nullptr);
    // Neither this kind nor 30 is registered; both are refused without a message.
    EXPECT_EQ(frame->OpenView(VIEW_POINTING), nullptr);
    EXPECT_EQ(frame->OpenView(30), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    const struct {
        WORD kind;
        bool enabled;
    } commands[] = {{VIEW_3D, false}, {VIEW_POINTING, false}, {VIEW_RECTANGULAR, false}, {VIEW_NOTES, true}, {0, false}};
    for (const auto& c : commands) {
        // A fresh object for each kind, so no state carries over from the last.
        CCmdUI state(0);
        frame->UpdateOpenViewCmd(&state, c.kind);
        EXPECT_EQ(state.IsEnabled(), c.enabled) << c.kind;
    }
}

TEST_F(TavFrameTest, KeyOfAKindAtItsLimitDoesNothing)
{
    OpenDocument();
    CMDIChildWnd* rect = frame->MDIGetActive();
    PressKey("F12");
    CMDIChildWnd* notes = frame->MDIGetActive();
    ASSERT_NE(notes, rect);
    // F2 belongs to the rectangular kind, which is full. The key honours the disabled state,
    // unlike a direct call of OpenView, which activates the existing window.
    PressKey("F2");
    EXPECT_EQ(frame->MDIGetActive(), notes) << "the disabled command would have activated the first view";
    EXPECT_EQ(frame->CountViews(nullptr), 2);
}

TEST_F(TavFrameTest, ViewFromFileIgnoresLimitsAndLoadsAfterItsFirstUpdate)
{
    // Already holds the one rectangular view its limit allows, so the view from the file goes
    // beyond it.
    HarnessDoc* doc = OpenDocument();
    CViewPlacement stored;
    stored.placement.rcNormalPosition = RECT{40, 50, 340, 350};
    RecordImage::Writer writer;
    stored.Write(&writer.ar);
    RecordImage::Reader reader(writer.Bytes());
    HarnessLog().clear();
    EXPECT_TRUE(frame->OpenViewFromFile(doc, VIEW_RECTANGULAR, &reader.ar));
    EXPECT_EQ(frame->CountViews(nullptr), 2);
    ASSERT_GE(HarnessLog().size(), 2u);
    // The order matters: the first update happens while the frame is hidden, and the saved state
    // is loaded over what it set.
    EXPECT_EQ(HarnessLog().front(), "initial update, frame hidden, saved state follows");
    EXPECT_EQ(HarnessLog().back(), "load");
    // An empty record is enough, since a kind that is not registered fails in any case.
    RecordImage::Reader none({});
    EXPECT_FALSE(frame->OpenViewFromFile(doc, VIEW_POINTING, &none.ar));
}

TEST_F(TavFrameTest, FailingFrameLeavesTheDocument)
{
    // The view factory returns null, which makes the creation of the frame fail.
    auto* failing = new CDocTemplate(IDR_NOTES, [] { return new HarnessDoc; }, [] { return new HarnessViewFrame; },
                                     [] { return nullptr; });
    app.AddDocTemplate(failing);
    // Takes the place of the Notes registration made in the constructor.
    frame->RegisterViewKind(VIEW_NOTES, failing, &IsViewOfClass<KindView<VIEW_NOTES>>, 20, 0);
    auto* kept = new HarnessDoc;
    RecordImage::Reader none({});
    EXPECT_FALSE(frame->OpenViewFromFile(kept, VIEW_NOTES, &none.ar));
    // A document with this flag set deletes itself when its last view goes. It must survive the
    // failure here and yet come out with the flag as it was.
    EXPECT_TRUE(kept->m_bAutoDelete) << "the flag is back";
    EXPECT_TRUE(frame->GetChildFrames().empty());
    // No view was ever attached, so the test still owns the document.
    delete kept;
}

TEST_F(TavFrameTest, MessagesPauseTheActiveDocument)
{
    // Works without any document open. No answer was queued, and IDOK comes back.
    EXPECT_EQ(frame->ShowMessage(10491, 10490, MB_YESNO), IDOK);
    HarnessDoc* doc = OpenDocument();
    frame->ShowMessageText(10491, "Quorvane", MB_OK);
    EXPECT_EQ(doc->pauses, 1);
    EXPECT_EQ(boxes.shown.back().caption, "Quorvane");
}

TEST_F(TavFrameTest, BackupTimerCountsModifiedTicks)
{
    HarnessDoc* doc = OpenDocument();
    frame->m_placement.backupOn = 1;
    frame->m_placement.backupInterval = 3;
    doc->SetModifiedFlag(TRUE);
    // Seven ticks at an interval of three contain two full intervals, so two backups are written
    // and the last tick only begins a new count.
    for (int tick = 1; tick <= 7; ++tick) {
        frame->SendMessage(WM_TIMER, ID_TIMER_BACKUP);
    }
    EXPECT_EQ(frame->savedWorkspaces, (std::vector<std::string>{"BrimlowData.bak", "BrimlowData.bak"}));
    // While the document is modified, the backup ticks start no acquisition.
    EXPECT_EQ(doc->acquisitions, 0);
    doc->SetModifiedFlag(FALSE);
    frame->SendMessage(WM_TIMER, ID_TIMER_BACKUP);
    frame->SendMessage(WM_TIMER, ID_TIMER_PAUSE);
    frame->SendMessage(WM_TIMER, 5);
    EXPECT_EQ(doc->acquisitions, 2);
    // The eight backup ticks arrive as 1 and the pause tick as 4; timer 5 leaves nothing in the
    // list.
    EXPECT_EQ(doc->frameTimers, (std::vector<UINT>{1, 1, 1, 1, 1, 1, 1, 1, 4}));
}

TEST_F(TavFrameTest, BackupOffWritesNothing)
{
    HarnessDoc* doc = OpenDocument();
    frame->m_placement.backupOn = 0;
    doc->SetModifiedFlag(TRUE);
    // Twelve ticks on a modified document, so only the switch can be what holds the backup back.
    for (int tick = 0; tick < 12; ++tick) {
        frame->SendMessage(WM_TIMER, ID_TIMER_BACKUP);
    }
    EXPECT_TRUE(frame->savedWorkspaces.empty());
}

TEST_F(TavFrameTest, PollAcquisitionReachesTheActiveDocument)
{
    HarnessDoc* doc = OpenDocument();
    frame->SendMessage(UM_POLL_ACQUISITION, 3, 4);
    ASSERT_EQ(doc->polled.size(), 1u);
    EXPECT_EQ(doc->polled[0].first, 3u);
}

TEST_F(TavFrameTest, PlacementRecordStartsBackupAndPlacesTheWindow)
{
    // Writes the fields in the order the frame reads them, with the rectangle as four signed
    // values so that positions left of or above the screen can be stored.
    const auto record = [](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           std::uint32_t backupOn) {
        RecordImage::Payload p;
        p.Add<std::uint32_t>(0).Add(left).Add(top).Add(right).Add(bottom).Add(backupOn);
        p.Add<std::uint16_t>(3).Add<std::uint16_t>(0);
        return RecordImage::DataRecord(p.Bytes());
    };
    // Both records lie in one stream, and the second load continues where the first one stopped.
    RecordImage::Reader reader(RecordImage::Join({record(10, 20, 610, 470, 1), record(-9000, -9000, -8000, -8500, 0)}));
    ASSERT_TRUE(frame->LoadPlacement(&reader.ar));
    EXPECT_EQ(frame->backupTimerStarts, 1);
    RECT placed{};
    frame->GetWindowRect(&placed);
    // 610 - 10, the width from the first record.
    EXPECT_EQ(placed.right - placed.left, 600);
    ASSERT_TRUE(frame->LoadPlacement(&reader.ar));
    // The second record has backup off, so no further start is counted.
    EXPECT_EQ(frame->backupTimerStarts, 1);
    RECT kept{};
    frame->GetWindowRect(&kept);
    EXPECT_EQ(kept.left, placed.left) << "a rectangle off every screen is not applied";

    RecordImage::Writer writer;
    ASSERT_TRUE(frame->SavePlacement(&writer.ar));
    RecordImage::Reader saved(writer.Bytes());
    // The record header is six bytes long with the type in the first. Reading it here leaves the
    // archive at the fields that Read expects.
    unsigned char header[6];
    saved.archive.ReadExactly(header, 6);
    EXPECT_EQ(header[0], RECORD_FRAME);
    CFramePlacement read;
    ASSERT_TRUE(read.Read(&saved.ar));
    EXPECT_EQ(read.left, kept.left);
    // The off state comes from the second record: its backup setting was taken over although its
    // rectangle was not.
    EXPECT_EQ(read.backupOn, 0u);
}

TEST_F(TavFrameTest, AnsweringNoToLeavingKeepsTheProgramWithTheBarStateSaved)
{
    frame->m_promptOnExit = TRUE;
    // Queued before the close message, because the question is asked and answered while that
    // message is handled.
    boxes.answers.push_back(IDNO);
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(frame->GetSafeHwnd()));
    // The backup check comes after the question, so answering no means it is never reached.
    EXPECT_EQ(frame->backupChecks, 0);
    // The bar state is written before the question and is therefore saved even though the program
    // stays.
    EXPECT_NE(app.GetProfileString("QUORVANEKELVORY", "BarState", ""), "");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Leaving already?");
    EXPECT_EQ(boxes.shown[0].style, MB_YESNO | MB_ICONEXCLAMATION);
}

TEST_F(TavFrameTest, CloseSequenceSavesSetupAndOffersToClearTheClipboard)
{
    HarnessDoc* doc = OpenDocument();
    static_cast<void>(doc);
    frame->m_saveSetupOnExit = TRUE;
    FakeClipboard clipboard;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A picture on the clipboard gives the closing frame something to ask about.
    clipboard.Put({picture, ""});
    boxes.answers.push_back(IDYES);
    HarnessLog().clear();
    frame->SendMessage(WM_CLOSE);
    Deliver();
    // Saving the setup has to come first, while the document is still there to be saved.
    EXPECT_EQ(HarnessLog(), (std::vector<std::string>{"save as", "destroy DIDORORFILE with document"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Do you want to clear the clipboard?");
    EXPECT_FALSE(clipboard.HasPicture());
    // The application no longer points to the frame once the close is complete.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}
