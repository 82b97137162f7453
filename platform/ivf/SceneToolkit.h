#pragma once

// The scene toolkit (scene database, node kits, the viewers' event and sensor handling) is
// started once per process, at the program's start-up, before any viewer is made.

// Starts the toolkit on the running application, with no timer of its own running while nothing
// is drawn; false, with a message on stderr, when there is no application object to start it on.
// Later calls answer whether it runs.
bool StartSceneToolkit();
bool IsSceneToolkitStarted();
// Stops a started toolkit while its application object lives, after the last viewer has gone.
void StopSceneToolkit();
