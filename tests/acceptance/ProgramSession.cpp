/*
 * Drives the program from inside the test process with simulated input and reads back its windows
 * and pixels. Start brings the application up; the input methods then send a click, key or command
 * and end in Settle, which runs the loop in slices until QuietLoopWatch has counted enough quiet
 * waits. While the loop runs, a timer calls AnswerModal, which gives the front entry of answers_
 * to the active modal window, so Expect has to come before the action that opens one. The
 * destructor closes the program and reports unexpected windows and unused answers as failures.
 */
#include "acceptance/ProgramSession.h"

#include "mfc/CMDIChildWnd.h"
#include "mfc/CMenu.h"
#include "mfc/CView.h"
#include "mfc/IdleDispatcher.h"
#include "resources/DialogTemplates.h"
#include "resources/FrameResources.h"
#include "resources/StringTable.h"
#include "support/TestPicture.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Serves both as the period of the modal watch and as the length of one slice of the loop.
constexpr int kWatchIntervalMs = 20;
// Settled: the loop went to wait this many times in a row with nothing for the program between.
constexpr int kQuietWaits = 3;
constexpr int kSettleCeilingMs = 30000;
// About ten seconds of attempts.
constexpr int kAnswerAttempts = 500;

// A menu or button text as a person reads it: no mnemonic marks, no key text after a tab.
QString Readable(QString text)
{
    // "&Open\tCtrl+O" becomes "Open"; a text with no tab is kept at its full length.
    text = text.left(text.indexOf('\t') >= 0 ? text.indexOf('\t') : text.size());
    return text.remove('&');
}

// Returns the first action whose whole text matches, enabled or not; callers check that
// themselves.
QAction* ActionNamed(const QList<QAction*>& actions, const std::string& text)
{
    for (QAction* action : actions) {
        if (!action->isSeparator() && Readable(action->text()) == QString::fromStdString(text)) {
            return action;
        }
    }
    return nullptr;
}

// The first visible button with the text decides. A disabled one gives false, which makes
// AnswerModal try again on a later tick.
bool ClickButtonNamed(QWidget& modal, const QString& text)
{
    for (QAbstractButton* button : modal.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && Readable(button->text()) == text) {
            if (!button->isEnabled()) {
                return false;
            }
            button->click();
            return true;
        }
    }
    return false;
}

// The accept button of a dialog's button box (Save, Open, Print).
// The middle of a window's title bar, left of its buttons.
QPoint TitleBarPoint(const QMdiSubWindow& window)
{
    const int height = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {window.width() / 3, height / 2};
}

// The style places the title bar buttons according to the window's flags and state, so both are
// filled in before it is asked. The point is in the sub-window's own coordinates.
QPoint CloseButtonPoint(const QMdiSubWindow& window)
{
    QStyleOptionTitleBar title;
    title.initFrom(&window);
    title.rect = QRect(0, 0, window.width(), window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    title.titleBarFlags = window.windowFlags();
    title.titleBarState = window.windowState();
    title.subControls = QStyle::SC_All;
    return window.style()->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarCloseButton, &window).center();
}

// The pointer comes over a point of a widget, with no button down.
void HoverOver(QWidget& widget, const QPoint& point)
{
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// False when no enabled accept button exists yet, which AnswerModal takes as a reason to try
// again.
bool ClickAccept(QDialog& dialog)
{
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isEnabled()) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

// Counts the times in a row the loop goes to wait with nothing done since the last wait but
// timers ticking: what a timer does (a repaint, a posted event) counts as work.
class QuietLoopWatch final : public QObject {
public:
    QuietLoopWatch()
    {
        // A filter on the application object sees the events of every object in the main thread,
        // so the application must exist before a watch is made.
        QCoreApplication::instance()->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &QuietLoopWatch::AboutToBlock);
    }
    ~QuietLoopWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    QuietLoopWatch(const QuietLoopWatch&) = delete;
    QuietLoopWatch& operator=(const QuietLoopWatch&) = delete;

    int Waits() const { return waits_; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // Stays set until the next counted wait, however many timer events follow. Returning false
        // lets the event through to its receiver.
        busy_ = busy_ || event->type() != QEvent::Timer;
        return false;
    }

private:
    void AboutToBlock()
    {
        // With events still pending the loop is not really going to sleep, so this wait neither
        // counts nor clears the busy mark.
        if (QAbstractEventDispatcher::instance()->hasPendingEvents()) {
            return;
        }
        waits_ = busy_ ? 0 : waits_ + 1;
        busy_ = false;
    }

    // Starting as busy means the first wait only clears the mark: a count of three takes four
    // waits with nothing between them.
    bool busy_ = true;
    int waits_ = 0;
};

} // namespace

ProgramSession::Answer ProgramSession::Answer::Button(const std::string& text)
{
    // The text is captured by value because the answer runs later, from the modal watch timer.
    return {"button " + text, [text](QWidget& modal) { return ClickButtonNamed(modal, QString::fromStdString(text)); }};
}

ProgramSession::Answer ProgramSession::Answer::File(const std::string& path, const std::string& fileType)
{
    return {"file " + path, [path, fileType](QWidget& modal) {
                auto* dialog = qobject_cast<QFileDialog*>(&modal);
                // This is the object name of the name field in Qt's own widget file dialog.
                // Without such a field the answer is refused and tried again.
                auto* name = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
                if (name == nullptr) {
                    return false;
                }
                // The filter is chosen before the name is typed, because a save dialog of Qt can
                // change the suffix of a name already there when its filter changes. A prefix is
                // enough: "Bitmap" would match "Bitmap (*.bmp)".
                if (!fileType.empty()) {
                    const QStringList types = dialog->nameFilters();
                    const auto type = std::find_if(types.begin(), types.end(), [&](const QString& each) {
                        return each.startsWith(QString::fromStdString(fileType));
                    });
                    if (type == types.end()) {
                        return false;
                    }
                    dialog->selectNameFilter(*type);
                }
                name->setText(QString::fromStdString(path));
                QTest::keyClick(name, Qt::Key_Return);
                return true;
            }};
}

ProgramSession::Answer ProgramSession::Answer::PrintToFile(const std::string& pdfPath)
{
    return {"print to " + pdfPath, [pdfPath](QWidget& modal) {
                auto* dialog = qobject_cast<QPrintDialog*>(&modal);
                auto* printers = dialog != nullptr ? dialog->findChild<QComboBox*>("printers") : nullptr;
                if (printers == nullptr) {
                    return false;
                }
                // Qt's print dialog on Unix puts printing to a file after the real printers, so it
                // is the last entry.
                const int toFile = printers->count() - 1;
                printers->setCurrentIndex(toFile);
                auto* name = dialog->findChild<QLineEdit*>("filename");
                if (name == nullptr) {
                    return false;
                }
                name->setText(QString::fromStdString(pdfPath));
                return ClickAccept(*dialog);
            }};
}

// Configuration and state folders are set under the session's own folder before Start creates the
// application, so that what is looked up through these variables stays apart from the user's own
// profile. The old working folder is kept for the destructor to restore.
ProgramSession::ProgramSession()
{
    ::setenv("XDG_CONFIG_HOME", PathOf("config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", PathOf("state").c_str(), 1);
    std::error_code error;
    previousFolder_ = fs::current_path(error).string();
    fs::current_path(folder_.Path(), error);
    InstallStringTable();
    InstallFrameResources();
    InstallDialogTemplates();
}

ProgramSession::~ProgramSession()
{
    // The picture has to be taken first, while the windows are still on the screen.
    LeaveScreenShot();
    if (started_ && !Ended()) {
        app_.CloseAllDocuments(TRUE);
        if (CWnd* main = app_.m_pMainWnd) {
            main->DestroyWindow();
        }
    }
    // Once the main window pointer is null this runs ExitInstance, unless an earlier slice of the
    // loop already did.
    FinishIfEnded();
    // The watch calls back into this session, so it goes before the answers and records it uses
    // are read for the report.
    modalWatch_.reset();
    idle_.reset();
    if (QCoreApplication::instance() != nullptr) {
        // No loop will run after this to carry out deleteLater calls, so they are carried out
        // here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const SeenModal& modal : modals_) {
        if (!modal.expected) {
            ADD_FAILURE() << "an unanswered modal window: \"" << modal.title << "\" " << modal.text;
        }
    }
    for (const Answer& answer : answers_) {
        ADD_FAILURE() << "no modal window came for the answer: " << answer.what;
    }
    std::error_code error;
    fs::current_path(previousFolder_, error);
}

bool ProgramSession::Start(const std::vector<std::string>& arguments)
{
    argumentText_ = {"QM3761"};
    argumentText_.insert(argumentText_.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of argumentText_, which must not change afterwards. Qt
    // needs argc and argv for as long as the application object lives, hence members instead of
    // locals. The list is appended to and not cleared, so a session is started once.
    for (std::string& each : argumentText_) {
        arguments_.push_back(each.data());
    }
    arguments_.push_back(nullptr);
    argumentCount_ = static_cast<int>(argumentText_.size());
    app_.CreateQtApplication(argumentCount_, arguments_.data());
    // Running before InitInstance, the watch can answer a modal window that opens during the
    // start, while InitInstance is still waiting for it.
    modalWatch_ = std::make_unique<QTimer>();
    QObject::connect(modalWatch_.get(), &QTimer::timeout, [this] { AnswerModal(); });
    modalWatch_->start(kWatchIntervalMs);
    // Set before InitInstance so that the destructor also finishes an application whose start
    // failed.
    started_ = true;
    if (!app_.InitInstance()) {
        return false;
    }
    idle_ = std::make_unique<IdleDispatcher>(app_);
    if (QMainWindow* window = MainWindow()) {
        window->activateWindow();
        EXPECT_TRUE(WaitUntil([window] { return QApplication::activeWindow() == window; }))
            << "the main window never became the active window: keys would go nowhere";
    }
    Settle();
    return true;
}

// Called on each tick of the watch, also from within the loop a modal dialog runs for itself. One
// call deals with one window at most.
void ProgramSession::AnswerModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A window already dealt with may stay active for some ticks while it closes; answered_ keeps
    // it from using up the next answer.
    if (modal == nullptr || modal == answered_ || !modal->isVisible()) {
        return;
    }
    // Attempts are counted per window, so a new one gets the full number.
    if (modal != trying_) {
        trying_ = modal;
        attempts_ = 0;
    }
    const auto* box = qobject_cast<QMessageBox*>(modal);
    // Title and text are read before the answer acts, since acting may close the window.
    SeenModal seen{modal->windowTitle().toStdString(), box != nullptr ? box->text().toStdString() : std::string(),
                   !answers_.empty()};
    if (seen.expected) {
        // A dialog still filling its lists may take its answer a moment later.
        const bool taken = answers_.front().act(*modal);
        // Refusals 1 to 499 return here and leave the answer in the queue; the 500th goes on to
        // the failure and to the closing below.
        if (!taken && ++attempts_ < kAnswerAttempts) {
            return;
        }
        if (!taken) {
            ADD_FAILURE() << "the modal window \"" << seen.title << "\" could not take the answer "
                          << answers_.front().what;
        }
        // The answer is used up even when it was refused, so the next window gets the next answer.
        answers_.pop_front();
        modals_.push_back(seen);
        answered_ = modal;
        if (taken) {
            return;
        }
    } else {
        // Recorded as not expected, which the destructor turns into a failure, and then closed so
        // that the program does not wait for ever.
        modals_.push_back(seen);
        answered_ = modal;
    }
    // Escape's answer: a message box takes its escape button, any other dialog cancels.
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (dialog != nullptr && box == nullptr) {
        dialog->reject();
    } else {
        modal->close();
    }
}

// Answers are used in the order they were given, one for each modal window.
void ProgramSession::Expect(Answer answer)
{
    answers_.push_back(std::move(answer));
}

void ProgramSession::RunLoopFor(int milliseconds)
{
    // An ended program gets one pass over its pending events instead of a timed loop.
    if (Ended()) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinishIfEnded();
        return;
    }
    // A click or key sent from here ran outside the program's event loop, so what it deleted later
    // waits for a loop at that level; the program's own loop would have deleted it on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A timer of its own: a single-shot timer is a child of the event dispatcher, and its making
    // and deleting are events the loop watch would count as the program's work.
    QEventLoop loop;
    QTimer slice;
    slice.setSingleShot(true);
    QObject::connect(&slice, &QTimer::timeout, &loop, &QEventLoop::quit);
    slice.start(milliseconds);
    loop.exec();
    // The main window may have gone during the slice, so the end is handled here and not left to
    // the caller.
    FinishIfEnded();
}

void ProgramSession::FinishIfEnded()
{
    if (started_ && !finished_ && Ended()) {
        // The flag is set before the work, so a nested call cannot run ExitInstance a second time.
        // The idle dispatcher was made on app_ and goes before the application exits.
        finished_ = true;
        idle_.reset();
        app_.ExitInstance();
    }
}

// False only when the ceiling passes without enough quiet waits; a program that has ended counts
// as settled.
bool ProgramSession::Settle()
{
    QElapsedTimer clock;
    clock.start();
    // A new watch for each call, so quiet waits from before the last input do not count.
    const QuietLoopWatch quiet;
    while (!Ended() && quiet.Waits() < kQuietWaits && clock.elapsed() < kSettleCeilingMs) {
        RunLoopFor(kWatchIntervalMs);
    }
    const bool settled = Ended() || quiet.Waits() >= kQuietWaits;
    FinishIfEnded();
    return settled;
}

bool ProgramSession::WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the first slice and after each one, so one that already holds
    // returns without running the loop.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        RunLoopFor(kWatchIntervalMs);
    }
    return true;
}

bool ProgramSession::Ended() const
{
    // Before Start the main window pointer says nothing about an end, so started_ is asked as
    // well.
    return started_ && app_.m_pMainWnd == nullptr;
}

QMainWindow* ProgramSession::MainWindow() const
{
    CWnd* main = app_.m_pMainWnd;
    return main != nullptr ? qobject_cast<QMainWindow*>(main->Widget()) : nullptr;
}

void ProgramSession::PressKey(const std::string& key)
{
    const QKeySequence sequence(QString::fromStdString(key));
    // Key and modifiers share one number. Ctrl+F5 is 0x04000000 for Ctrl and 0x01000034 for F5,
    // together 0x05000034; the mask below takes them apart again. Only the first chord of a
    // sequence is sent.
    const int combined = sequence[0];
    // Keys go to the widget with the focus, as from a real keyboard, and to the active window when
    // nothing has it.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    ASSERT_NE(target, nullptr) << "no active window to take " << key;
    QTest::keyClick(target, static_cast<Qt::Key>(combined & ~Qt::KeyboardModifierMask),
                    static_cast<Qt::KeyboardModifiers>(combined & Qt::KeyboardModifierMask));
    Settle();
}

bool ProgramSession::ChooseMenu(const std::vector<std::string>& path)
{
    QMainWindow* window = MainWindow();
    if (window == nullptr || path.empty()) {
        return false;
    }
    QList<QAction*> actions = window->menuBar()->actions();
    QAction* item = nullptr;
    for (const std::string& text : path) {
        item = ActionNamed(actions, text);
        if (item == nullptr || !item->isEnabled()) {
            return false;
        }
        if (QMenu* menu = item->menu()) {
            // The menu is not shown, so the signal is sent by hand: whatever fills or updates the
            // menu on opening does so before its actions are read.
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    // A path that stops at a submenu names nothing to trigger.
    if (item->menu() != nullptr) {
        return false;
    }
    // If the command opens a dialog with a loop of its own, this returns only after AnswerModal
    // has had it closed.
    item->trigger();
    Settle();
    return true;
}

bool ProgramSession::ClickToolButton(UINT command)
{
    QMainWindow* window = MainWindow();
    if (window == nullptr) {
        return false;
    }
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            QWidget* button = bar->widgetForAction(action);
            // Buttons are matched by command number. Actions without a visible widget are passed
            // over, so a button on a hidden toolbar is not clicked.
            if (CommandOfAction(action) != command || button == nullptr || !button->isVisible()) {
                continue;
            }
            if (!button->isEnabled()) {
                return false;
            }
            QTest::mouseClick(button, Qt::LeftButton);
            Settle();
            return true;
        }
    }
    return false;
}

// The order of creation gives each window its index in the other methods; it does not change when
// another window is activated, but later windows move down by one when an earlier one closes.
std::vector<QMdiSubWindow*> ProgramSession::SubWindows() const
{
    std::vector<QMdiSubWindow*> shown;
    QMainWindow* window = MainWindow();
    auto* area = window != nullptr ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
    if (area == nullptr) {
        return shown;
    }
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        // A minimised window is listed even if it counts as hidden.
        if (!sub->isHidden() || sub->isMinimized()) {
            shown.push_back(sub);
        }
    }
    return shown;
}

bool ProgramSession::ClickWindow(std::size_t index)
{
    std::vector<QMdiSubWindow*> subs = SubWindows();
    if (index >= subs.size()) {
        return false;
    }
    // QMdiSubWindow decides what a press does from the part of the frame it last saw the pointer
    // over, so the move has to come before the click.
    HoverOver(*subs[index], TitleBarPoint(*subs[index]));
    QTest::mouseClick(subs[index], Qt::LeftButton, {}, TitleBarPoint(*subs[index]));
    Settle();
    return true;
}

bool ProgramSession::DoubleClickWindow(std::size_t index)
{
    std::vector<QMdiSubWindow*> subs = SubWindows();
    if (index >= subs.size()) {
        return false;
    }
    HoverOver(*subs[index], TitleBarPoint(*subs[index]));
    // On a title bar Qt takes this as maximise, or as restore when the window is already
    // maximised.
    QTest::mouseDClick(subs[index], Qt::LeftButton, {}, TitleBarPoint(*subs[index]));
    Settle();
    return true;
}

bool ProgramSession::CloseWindow(std::size_t index)
{
    std::vector<QMdiSubWindow*> subs = SubWindows();
    if (index >= subs.size()) {
        return false;
    }
    // The close button has to be the part under the pointer before the press, or the press would
    // not close the window.
    HoverOver(*subs[index], CloseButtonPoint(*subs[index]));
    QTest::mouseClick(subs[index], Qt::LeftButton, {}, CloseButtonPoint(*subs[index]));
    Settle();
    return true;
}

std::vector<ProgramSession::ViewWindow> ProgramSession::Windows() const
{
    std::vector<ViewWindow> windows;
    for (QMdiSubWindow* sub : SubWindows()) {
        // A sub-window without a frame or an active view still gets an entry, with a null view, so
        // that indices agree with SubWindows. The view pointer is good only while its window
        // lives.
        auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromWidget(sub));
        CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
        windows.push_back({sub->windowTitle().toStdString(), sub->isMaximized(), sub->isMinimized(),
                           sub == sub->mdiArea()->activeSubWindow(), sub->geometry(),
                           view != nullptr ? view->Widget() : nullptr});
    }
    return windows;
}

std::string ProgramSession::MainCaption() const
{
    QMainWindow* window = MainWindow();
    return window != nullptr ? window->windowTitle().toStdString() : std::string();
}

std::string ProgramSession::StatusPane(int index) const
{
    QMainWindow* window = MainWindow();
    if (window == nullptr) {
        return {};
    }
    // Only labels placed directly in the status bar are panes, not those nested in other widgets.
    // An index out of range gives an empty text.
    const QList<QLabel*> panes = window->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return index >= 0 && index < panes.size() ? panes[index]->text().toStdString() : std::string();
}

QImage ProgramSession::GrabView(std::size_t index) const
{
    const std::vector<ViewWindow> windows = Windows();
    if (index >= windows.size() || windows[index].view == nullptr) {
        return {};
    }
    const QWidget* view = windows[index].view;
    // The area is cut out of the screen, not drawn anew by the widget, so the picture shows what
    // the user sees there, including anything lying over the view.
    const QPoint origin = view->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage ProgramSession::GrabScreen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void ProgramSession::LeaveScreenShot() const
{
    const char* folder = std::getenv("TAV_ACCEPTANCE_SHOTS");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Pictures are left only when the variable names a folder and the program still has a window
    // to show.
    if (folder == nullptr || test == nullptr || !started_ || Ended()) {
        return;
    }
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterised tests contain slashes, which would be read as folders:
    // "Kinds/OpenView" becomes "Kinds-OpenView". The folder is added afterwards and keeps its own.
    std::replace(name.begin(), name.end(), '/', '-');
    GrabScreen().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

namespace Pixels {

int DistinctColours(const QImage& image, int limit)
{
    // The leading colons reach the function outside this namespace; without them the name would
    // mean the one being defined.
    return ::DistinctColours(image, {}, limit);
}

double ShareOf(const QImage& image, QRgb colour)
{
    if (image.isNull()) {
        return 0.0;
    }
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is set to full on both sides, so 0x00FF0000 matches 0xFFFF0000.
            count += (line[x] | 0xFF000000u) == (colour | 0xFF000000u) ? 1 : 0;
        }
    }
    return static_cast<double>(count) / (static_cast<double>(image.width()) * image.height());
}

// Walks the size of the first picture, so the second must be at least as large. Unlike in ShareOf,
// a difference in alpha counts.
long Differing(const QImage& a, const QImage& b)
{
    long differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

QRect Scaled(const QRect& rect, qreal ratio)
{
    // Corner and size are rounded separately. At a ratio of 1.5, a 10 x 7 rectangle at (3, 5)
    // becomes 15 x 11 at (5, 8).
    return {QPoint(qRound(rect.left() * ratio), qRound(rect.top() * ratio)), rect.size() * ratio};
}

} // namespace Pixels
