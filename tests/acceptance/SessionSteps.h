#pragma once

#include "acceptance/ProgramSession.h"
#include "acceptance/ViewKinds.h"

#include <QImage>
#include <QMdiSubWindow>
#include <cstddef>
#include <string>
#include <vector>

// Steps that many cases share, built on the session's public API.

// The name of the kind a window's caption names; the caption when it names none.
std::string KindOf(const ProgramSession::ViewWindow& window);

// The names of the kinds of the windows shown, sorted.
std::vector<std::string> KindsShown(const ProgramSession& session);

// Sorted names of kinds.
std::vector<std::string> NamesOf(const std::vector<ViewKind>& kinds);

// From the sample's one Rectangular window to windows of these kinds: each opened by its key in
// order, the Rectangular window closed by its close button when it is not among them.
void ShowKinds(ProgramSession& session, const std::vector<ViewKind>& kinds);

// File > Save As of the workspace to `path`, as a data file.
void SaveWorkspaceAs(ProgramSession& session, const std::string& path);

// The whole screen as the X server holds it, read by a program of its own (ImageMagick's
// import); null when it cannot. `scratch` is a file path it may use.
QImage ScreenOfTheXServer(const std::string& scratch);

// Types the note of the acceptance workspaces into every Notes window.
void WriteTheWorkspaceNote(ProgramSession& session);

// A workspace of windows of these kinds, made from the sample with the workspace note in its
// Notes window and saved by the program itself (a session of its own), as `folder`/`name`.kvd.
std::string SavedByTheProgram(const std::vector<ViewKind>& kinds, const std::string& folder, const std::string& name);

// The MDI window of window `index`'s view, as its border and maximise button reach it.
QMdiSubWindow* SubWindowOf(const ProgramSession& session, std::size_t index);

// The inside of the MDI area, at 0, 0.
QRect MdiArea(const ProgramSession& session);

// The main window below its menu bar, in global logical coordinates: what is saved as a bitmap
// and printed.
QRect MainClientArea(const ProgramSession& session);

// Every window stands inside the MDI area, its view no larger than the area.
void ExpectEveryWindowInside(const ProgramSession& session);

// Window `index` shows what its data puts on the screen (DataOnScreen), `note` in a Notes window.
void ExpectShowsItsData(ProgramSession& session, std::size_t index, const std::string& note);

// Window `index` brought to the front shows what its data puts on the screen, the workspace note
// in a Notes window.
void ExpectDrawn(ProgramSession& session, std::size_t index);
