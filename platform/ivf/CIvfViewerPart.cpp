/*
 * Hosts a viewer in a holder widget inside the view's window and forwards the view's calls to it.
 * IvfOnCreate checks that a viewer can start, has the subclass make one through CreateViewer, and
 * keeps it only if no fatal error was reported and it has a GL widget. Otherwise viewer_ stays
 * null, which the forwarding methods test before use. IvfOnDestroy takes things down in order:
 * popup, scene, viewer, holder.
 */
#include "ivf/CIvfViewerPart.h"

#include "ivf/SceneToolkit.h"
#include "ivf/ViewerPopupMenu.h"

#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtFullViewer.h>
#include <Inventor/nodes/SoNode.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

// Set by the handler while CreateViewer runs and read straight after. The toolkit has one handler
// for the process, so the viewer parts share this flag.
bool g_fatalViewerError = false;

// The toolkit's own handler opens a modal box that never closes in a test; ours reports and
// lets the caller give up.
void ReportFatalViewerError(const SbString message, SoQt::FatalErrors, void*)
{
    std::fprintf(stderr, "scene viewer: %s\n", message.getString());
    g_fatalViewerError = true;
}

// A viewer needs the started toolkit and a windowing platform with GL; the offscreen and
// minimal platforms have none.
bool ViewerCanStart()
{
    if (!IsSceneToolkitStarted()) {
        std::fprintf(stderr, "scene viewer: the scene toolkit was not started\n");
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        std::fprintf(stderr, "scene viewer: the platform \"%s\" has no display for a viewer\n",
                     platform.toLocal8Bit().constData());
        return false;
    }
    return true;
}

}  // namespace

void CIvfViewerPart::ViewerDeleter::operator()(SoQtFullViewer* viewer) const
{
    delete static_cast<SoQtComponent*>(viewer);
}

CIvfViewerPart::CIvfViewerPart() = default;

CIvfViewerPart::~CIvfViewerPart()
{
    // May follow an explicit IvfOnDestroy: the pointers are null by then and the second call finds
    // nothing to do.
    IvfOnDestroy();
}

bool CIvfViewerPart::IvfOnCreate(QWidget& window)
{
    if (viewer_ != nullptr) {
        return true;
    }
    if (!ViewerCanStart()) {
        return false;
    }
    SoQt::setFatalErrorHandler(ReportFatalViewerError, nullptr);
    // Cleared so that an earlier viewer's failure does not condemn this one.
    g_fatalViewerError = false;
    auto* layout = window.layout();
    if (layout == nullptr) {
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // With a holder of its own, a failed attempt is undone by deleting one widget, which also
    // takes it out of the window's layout.
    auto* holder = new QWidget(&window);
    layout->addWidget(holder);
    viewer_ = CreateViewer(*holder);
    if (g_fatalViewerError || viewer_ == nullptr || viewer_->getGLWidget() == nullptr) {
        // The viewer goes before its parent widget, which would otherwise delete the viewer's
        // widgets under it.
        viewer_.reset();
        delete holder;
        return false;
    }
    viewerWidget_ = holder;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(viewer_->getWidget());
    viewer_->setPopupMenuEnabled(FALSE);
    return true;
}

void CIvfViewerPart::IvfOnDestroy()
{
    // The popup's event filter sits on the viewer's GL widget, so it is removed while that widget
    // still exists.
    popup_.reset();
    if (viewer_ != nullptr) {
        viewer_->setSceneGraph(nullptr);
        viewer_.reset();
    }
    // Null when the window has already deleted the holder as its child; the delete then does
    // nothing.
    delete viewerWidget_.data();
}

void CIvfViewerPart::IvfOnPaint()
{
    // Drawn at once: a scheduled redraw does not always reach a window that was just shown.
    if (viewer_ != nullptr) {
        viewer_->render();
    }
}

void CIvfViewerPart::IvfOnActivateComponent()
{
    if (viewer_ != nullptr) {
        viewer_->getGLWidget()->setFocus(Qt::OtherFocusReason);
    }
}

void CIvfViewerPart::IvfOnDeactivateComponent()
{
    // Focus that has since moved to another widget is left alone.
    if (viewer_ != nullptr && viewer_->getGLWidget()->hasFocus()) {
        viewer_->getGLWidget()->clearFocus();
    }
}

bool CIvfViewerPart::IvfOnCmdMsg(std::uint32_t /*id*/, int /*code*/, void* /*extra*/)
{
    return false;
}

void CIvfViewerPart::IvfSetBackgroundColor(const SbColor& color)
{
    if (viewer_ != nullptr) {
        viewer_->setBackgroundColor(color);
    }
}

SoCamera* CIvfViewerPart::IvfGetActiveCamera() const
{
    return viewer_ != nullptr ? viewer_->getCamera() : nullptr;
}

void CIvfViewerPart::IvfViewAll()
{
    if (viewer_ != nullptr) {
        viewer_->viewAll();
    }
}

void CIvfViewerPart::IvfSaveHomePosition()
{
    if (viewer_ != nullptr) {
        viewer_->saveHomePosition();
    }
}

bool CIvfViewerPart::IvfIsViewing() const
{
    return viewer_ != nullptr && viewer_->isViewing();
}

void CIvfViewerPart::IvfSetViewing(bool viewing)
{
    if (viewer_ != nullptr) {
        viewer_->setViewing(viewing ? TRUE : FALSE);
    }
}

void CIvfViewerPart::IvfSetSceneGraph(SoNode* scene)
{
    if (viewer_ != nullptr) {
        viewer_->setSceneGraph(scene);
    }
}

SoNode* CIvfViewerPart::IvfGetSceneGraph() const
{
    return viewer_ != nullptr ? viewer_->getSceneGraph() : nullptr;
}

void CIvfViewerPart::IvfReleaseSceneGraph()
{
    IvfSetSceneGraph(nullptr);
}

void CIvfViewerPart::SetPopupMenu(QMenu* menu, PopupPrepare prepare, PopupChosen chosen)
{
    // Dropping the old filter first keeps one menu per viewer; a null menu just removes it.
    popup_.reset();
    if (viewer_ != nullptr && menu != nullptr) {
        popup_ = std::make_unique<ViewerPopupMenu>(*viewer_->getGLWidget(), menu, std::move(prepare), std::move(chosen));
    }
}
