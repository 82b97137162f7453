#pragma once

// Makes the program's menus, accelerator tables and toolbars available to the frames. Called once
// at start-up (and by tests).
void InstallFrameResources();
