#include "shell/TavFrame.h"

#include "dib/DibApi.h"
#include "document/SuspendedDocument.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMDIChildWnd.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "services/MessageBoxService.h"
#include "services/PrintDialogService.h"
#include "shell/PrintDialogError.h"
#include "win32/MessageBoxStyles.h"

#include <QPrinter>
#include <QWidget>

QPrinter& CTavFrame::Printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>();
    }
    return *m_printer;
}

void CTavFrame::RedrawForPrinting()
{
    const std::vector<CView*> sceneViews = SceneViews();
    if (sceneViews.empty()) {
        UpdateWindow();
        return;
    }
    Widget()->repaint();
    // A repaint of the widgets does not reach a view that its viewer's GL window covers whole:
    // each scene view gets its paint message at once, draws with the background the printing flag
    // asks for, and what is captured next is that frame.
    for (CView* view : sceneViews) {
        view->SendMessage(WM_PAINT);
    }
}

void CTavFrame::OnFilePrint()
{
    CTavDoc* document = GetActiveTavDoc();
    if (document == nullptr) {
        return;
    }
    CMDIChildWnd* child = MDIGetActive();
    const SuspendedDocument suspended(*document);
    QPrinter& printer = Printer();
    const std::optional<PrintChoice> choice = PrintDialogs().ShowPrintDialog(printer);
    if (!choice) {
        if (const std::uint32_t error = PrintDialogs().ExtendedError()) {
            ShowMessageBox(PrintDialogErrorText(error), AfxGetAppName(), MB_OK);
        }
        return;
    }
    const bool wholeChild = choice->selection && child != nullptr && child->Widget() != nullptr;
    QWidget* window = wholeChild ? child->Widget() : Widget();
    const WORD area = wholeChild ? PW_WINDOW : PW_CLIENT;
    m_printing = TRUE;
    RedrawForPrinting();
    // The window stays enabled while it is captured: a disabled window would print greyed. No
    // input reaches it meanwhile, since the loop does not run during the job. All copies are one
    // job: a file printed to holds them all.
    Widget()->raise();
    UpdateWindow();
    const int result = PrintWindow(printer, window, area, PW_BESTFIT, AfxGetAppName(), choice->copies);
    if (result != DIB_ERROR_NONE) {
        DIBError(result);
    }
    m_printing = FALSE;
    Widget()->raise();
    RedrawForPrinting();
}

void CTavFrame::OnUpdateFilePrint(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetActiveDocument() != nullptr ? TRUE : FALSE);
}

void CTavFrame::OnFilePrintSetup()
{
    PrintDialogs().ShowPrintSetup(Printer());
}
