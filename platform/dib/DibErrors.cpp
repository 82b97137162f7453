/*
 * Turns the error codes of saving, capturing and printing into sentences and shows them to the
 * user in a message box. Success has no sentence of its own, so callers test for DIB_ERROR_NONE
 * before asking for a text.
 */
#include "dib/DibApi.h"

#include "services/MessageBoxService.h"

std::string DIBErrorText(int code)
{
    switch (code) {
    case DIB_ERROR_NO_PICTURE:
        return "There is no picture to save.";
    case DIB_ERROR_FILE_OPEN:
        return "The bitmap file could not be created.";
    case DIB_ERROR_FILE_WRITE:
        return "The bitmap file could not be written.";
    case DIB_ERROR_TOO_LARGE:
        return "The picture is too large for a bitmap file.";
    case DIB_ERROR_PRINT_START:
        return "The printer could not start the print job.";
    case DIB_ERROR_PRINT_FAILED:
        return "The print job failed.";
    case DIB_ERROR_PRINT_LAYOUT:
        return "This print layout is not available.";
    case DIB_ERROR_WINDOW_CAPTURE:
        return "The window could not be captured.";
    // Keeps the number visible for a code without a sentence: 9 gives "Unknown bitmap error 9."
    default:
        return "Unknown bitmap error " + std::to_string(code) + ".";
    }
}

void DIBError(int code)
{
    ShowMessageBox(DIBErrorText(code), "Bitmap Error", MB_OK | MB_ICONEXCLAMATION);
}
