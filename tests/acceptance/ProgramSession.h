#pragma once

#include "shell/BrimlowApp.h"
#include "support/TemporaryFolder.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IdleDispatcher;
class QMainWindow;
class QMdiSubWindow;
class QWidget;

// The real program, run in this test's process as its `main` runs it: the application object,
// InitInstance on a command line, then its event loop with the idle work (toolbar and status
// updates, first-idle actions) exactly as the program's own loop makes it. It runs on the X
// server of DISPLAY (the test program starts an Xvfb of its own) with real OpenGL, in a temporary folder that is the working folder and holds
// the profile and state folders, so nothing leaks between tests. Each test is its own process
// under ctest (one application object and one QApplication per process): one session per test.
//
// Driving it, as a person does:
//   Start({"file.kvd"})            `QM3761 file.kvd`; false when InitInstance refuses
//   PressKey("F3")                 a key through the main window's shortcuts
//   ChooseMenu({"File", "Save As..."})  a menu item (texts without '&' or the key after a tab),
//                                  after its menu's update handlers ran; false when not there or
//                                  greyed
//   ClickToolButton(ID_NEW_POLAR)  clicks the main toolbar button of a command; false when greyed
//   ClickWindow(i) / DoubleClickWindow(i)  on the title bar of MDI window i (brings it to the front
//                                  / maximises or restores it)
//   CloseWindow(i)                 clicks the close button of MDI window i (its questions follow)
//   Settle() / WaitUntil(cond)     runs the loop (idle work included) until the program has nothing
//                                  left to do / until cond holds (false after 30 s of either); every
//                                  driving call settles after itself
// Modal boxes and dialogs are answered by the real widgets, from answers queued beforehand:
//   Expect(Answer::Button("Yes"))  clicks the button of that text in the next modal window
//   Expect(Answer::File(path, "ASCII"))  types the path into the file dialog, with the first
//                                  file type whose text starts so (any type when empty), and
//                                  presses Return
//   Expect(Answer::PrintToFile(pdf))  prints to a PDF file from the print dialog
// A modal window with no answer waiting is recorded as unexpected and cancelled; Modals() lists
// every one seen (title, text) and the session's end fails the test on an unexpected one.
// Reading back:
//   Windows()                      the MDI windows in creation order: caption, maximised, active,
//                                  placement in the MDI area
//   MainCaption(), StatusPane(i), MainWindow()
//   GrabView(i)                    the pixels of window i's view as the X server shows them (what
//                                  covers it included: ClickWindow(i) first to see it whole)
//   GrabScreen()                   the whole screen; with TAV_ACCEPTANCE_SHOTS=<folder> set, each
//                                  session leaves <folder>/<suite>.<test>.png as its last screen
//   PathOf("name")                 a file in the test's folder; Folder()
//   Ended()                        the main window is gone (after Exit)
class ProgramSession {
public:
    struct Answer {
        std::string what;
        std::function<bool(QWidget& modal)> act;

        static Answer Button(const std::string& text);
        static Answer File(const std::string& path, const std::string& fileType = {});
        static Answer PrintToFile(const std::string& pdfPath);
    };

    struct SeenModal {
        std::string title;
        std::string text;
        bool expected;
    };

    struct ViewWindow {
        std::string caption;
        bool maximized;
        bool minimized;
        bool active;
        QRect placement;
        QWidget* view;
    };

    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    bool Start(const std::vector<std::string>& arguments);

    void PressKey(const std::string& key);
    bool ChooseMenu(const std::vector<std::string>& path);
    bool ClickToolButton(UINT command);
    void Expect(Answer answer);
    bool ClickWindow(std::size_t index);
    bool DoubleClickWindow(std::size_t index);
    bool CloseWindow(std::size_t index);

    bool Settle();
    bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 30000);

    std::vector<ViewWindow> Windows() const;
    std::string MainCaption() const;
    std::string StatusPane(int index) const;
    QMainWindow* MainWindow() const;
    QImage GrabView(std::size_t index) const;
    QImage GrabScreen() const;
    const std::vector<SeenModal>& Modals() const { return modals_; }
    bool Ended() const;

    std::string PathOf(const std::string& name) const { return folder_.Path() + "/" + name; }
    const std::string& Folder() const { return folder_.Path(); }
    CBrimlow32App& App() { return app_; }

private:
    void RunLoopFor(int milliseconds);
    void AnswerModal();
    void FinishIfEnded();
    std::vector<QMdiSubWindow*> SubWindows() const;
    void LeaveScreenShot() const;

    TemporaryFolder folder_;
    std::string previousFolder_;
    std::vector<std::string> argumentText_;
    std::vector<char*> arguments_;
    int argumentCount_ = 0;
    CBrimlow32App app_;
    std::unique_ptr<IdleDispatcher> idle_;
    std::unique_ptr<QTimer> modalWatch_;
    std::deque<Answer> answers_;
    std::vector<SeenModal> modals_;
    QPointer<QWidget> answered_;
    QPointer<QWidget> trying_;
    int attempts_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

// Pixel facts of a grabbed view.
namespace Pixels {
// How many different colours the image holds (up to `limit`).
int DistinctColours(const QImage& image, int limit = 64);
// The share of pixels of one colour, 0..1.
double ShareOf(const QImage& image, QRgb colour);
// How many pixels differ between two pictures, over the area of the first.
long Differing(const QImage& a, const QImage& b);
// A rectangle of logical pixels in the pixels of a picture `ratio` times as dense.
QRect Scaled(const QRect& rect, qreal ratio);
} // namespace Pixels
