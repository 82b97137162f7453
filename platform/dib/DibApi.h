#pragma once

#include "dib/Dib.h"
#include "win32/WindowTypes.h"

#include <memory>
#include <string>

class QPrinter;
class QWidget;

// Window capture, bitmap files and window printing. Captures are taken from the window's own
// rendering, with the frame buffers of its OpenGL children put in, so what covers the window on
// the screen does not show.

// Print and capture areas.
constexpr WORD PW_WINDOW = 1;
constexpr WORD PW_CLIENT = 2;
// Print layouts.
constexpr WORD PW_BESTFIT = 1;

// Error codes of SaveDIB and PrintWindow, with texts of their own for DIBError.
enum : int {
    DIB_ERROR_NONE = 0,
    DIB_ERROR_NO_PICTURE = 1,
    DIB_ERROR_FILE_OPEN = 2,
    DIB_ERROR_FILE_WRITE = 3,
    DIB_ERROR_TOO_LARGE = 4,
    DIB_ERROR_PRINT_START = 5,
    DIB_ERROR_PRINT_FAILED = 6,
    DIB_ERROR_PRINT_LAYOUT = 7,
    DIB_ERROR_WINDOW_CAPTURE = 22,
};

// The window as it is drawn: the whole widget (PW_WINDOW) or its client area (PW_CLIENT: a main
// window without its menu bar, a subwindow's contents, else the whole widget). Null without a
// window or picture.
std::unique_ptr<Dib> CopyWindowToDIB(QWidget* window, WORD area);
// Writes the picture as a Windows bitmap file, replacing the file only once all of it is written.
// 0 on success, else an error code; a failed save leaves no file behind.
int SaveDIB(const Dib* dib, const std::string& path);
// Frees the picture; null is accepted.
void DestroyDIB(std::unique_ptr<Dib> dib);
// The text of an error code.
std::string DIBErrorText(int code);
// Shows the text of an error code in a message box.
void DIBError(int code);
// Prints the window's picture as one job named jobName on the printer, scaled to fit the page
// with its proportions kept and centred (PW_BESTFIT, the only layout), one page per copy. 0 on
// success, else an error code.
int PrintWindow(QPrinter& printer, QWidget* window, WORD area, WORD layout, const std::string& jobName,
                int copies = 1);
// A rectangle of the screen in screen coordinates; null when it is empty or cannot be read.
std::unique_ptr<Dib> CopyScreenToDIB(const RECT& screenRect);
// The same picture for the clipboard's device-dependent form: on this platform both forms are
// one image.
std::unique_ptr<Dib> CopyScreenToBitmap(const RECT& screenRect);
