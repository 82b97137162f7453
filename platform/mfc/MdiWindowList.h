#pragma once

class QMdiArea;
class QMenu;
class QWidget;

// The open child windows as an MDI program's Window menu and keys reach them.
namespace MdiWindowList {

// Puts the list at the end of the menu, in place of the one shown before: the first nine windows
// numbered in the order they were made, the active one checked, then "More Windows..." when there
// are more, which offers every window, numbered so, in a list wide enough for its titles.
// Choosing one brings it to the front (restored when it was minimised).
void Show(QMenu& menu, QMdiArea& client);

// Ctrl+F4 on the window closes the active child (it is asked, as by its close button); Ctrl+F6
// and Ctrl+Shift+F6 bring the next and the previous child to the front.
void InstallWindowKeys(QWidget& window, QMdiArea& client);

// Arranges the children from the top left corner, each one title bar further in, as large as the
// client allows while the stack stays at least two thirds of its size; longer stacks start again.
void Cascade(QMdiArea& client);

} // namespace MdiWindowList
