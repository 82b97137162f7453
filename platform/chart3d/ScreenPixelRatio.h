#pragma once

class SoState;

// Device pixels per logical pixel of the window being drawn. A viewer on a screen of higher
// density raises its viewport's pixels per inch by that ratio above the scene library's default,
// so that the texts, gaps and insets given in pixels keep their size on the screen.
float ScreenPixelRatio(SoState* state);
