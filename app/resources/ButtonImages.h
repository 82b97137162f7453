#pragma once

// Makes the pictures of the toolbar buttons available to the toolbars, each under its command id.
// Called by InstallFrameResources.
void InstallButtonImages();
