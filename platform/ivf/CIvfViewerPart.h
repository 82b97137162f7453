#pragma once

#include <Inventor/SbColor.h>

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;
class SoCamera;
class SoNode;
class SoQtFullViewer;
class ViewerPopupMenu;

// The scene viewer part of a scene view: a viewer of the scene graph placed inside the view's
// window, filling it, with the operations the view calls around it. The viewer exists from
// IvfOnCreate to IvfOnDestroy; the operations do nothing outside that time.
class CIvfViewerPart {
public:
    // Viewers are deleted through their component base, whose destructor is the public one.
    struct ViewerDeleter {
        void operator()(SoQtFullViewer* viewer) const;
    };
    using ViewerPtr = std::unique_ptr<SoQtFullViewer, ViewerDeleter>;

    // Before the menu shows (checks and greys its items); with the item chosen.
    using PopupPrepare = std::function<void(QMenu& menu)>;
    using PopupChosen = std::function<void(const QAction& item)>;

    CIvfViewerPart();
    CIvfViewerPart(const CIvfViewerPart&) = delete;
    CIvfViewerPart& operator=(const CIvfViewerPart&) = delete;
    virtual ~CIvfViewerPart();

    // Creates the viewer inside `window`. Where no viewer can exist (toolkit not started, no
    // display, no GL) it says so on stderr and answers false at once.
    bool IvfOnCreate(QWidget& window);
    void IvfOnDestroy();
    // The window was exposed: the viewer draws again.
    void IvfOnPaint();
    // This view became the active one: keys go to its viewer.
    virtual void IvfOnActivateComponent();
    // Another view became the active one: the viewer gives up the keys.
    virtual void IvfOnDeactivateComponent();
    // Asked before the view routes a command (code and extra as the view's routing takes them);
    // true ends the routing. The viewer's own menu is off and its keys are its own, so it
    // claims no command of the program.
    virtual bool IvfOnCmdMsg(std::uint32_t id, int code, void* extra);

    void IvfSetBackgroundColor(const SbColor& color);
    // The camera the viewer drives (the first camera of the scene graph); null without a viewer.
    SoCamera* IvfGetActiveCamera() const;
    void IvfViewAll();
    void IvfSaveHomePosition();
    bool IvfIsViewing() const;
    void IvfSetViewing(bool viewing);

    // Hands the scene to the viewer; the caller keeps its own reference.
    virtual void IvfSetSceneGraph(SoNode* scene);
    virtual SoNode* IvfGetSceneGraph() const;
    // Takes the scene away from the viewer.
    virtual void IvfReleaseSceneGraph();

    // Shows `menu` on a right click in the viewer in place of the viewer's own menu, through the
    // program's popup menu service. The menu stays the caller's.
    void SetPopupMenu(QMenu* menu, PopupPrepare prepare, PopupChosen chosen);

    // For camera type, draw style, decoration and automatic redraw; null without a viewer.
    SoQtFullViewer* GetViewer() const { return viewer_.get(); }

protected:
    virtual ViewerPtr CreateViewer(QWidget& parent) const = 0;

private:
    ViewerPtr viewer_;
    QPointer<QWidget> viewerWidget_;
    std::unique_ptr<ViewerPopupMenu> popup_;
};
