#pragma once

// Makes the program's icon, menus, accelerator tables, toolbars and button pictures available to the
// frames. Called once at start-up (and by tests).
void InstallFrameResources();
