#pragma once

#include "acceptance/ViewKinds.h"

#include <QImage>
#include <functional>
#include <string>

class QWidget;

// What a window of each kind puts on the screen of its data, read from the pixels of its view as
// the X server shows them (and, for the text kinds, from the text its controls hold).
namespace DataOnScreen {

// The note every workspace of the acceptance cases keeps in its Notes windows.
inline const std::string kWorkspaceNote = "Core 8.2 \u00b5m, written by hand.";

int CountOf(const QImage& image, const std::function<bool(QRgb)>& matches);
int CountColour(const QImage& image, QRgb colour);

// Every band of the clip-level legend, on its grey ground.
bool ShowsLegend(const QImage& image);
// A share of the window in the purple of the lowest band, as the lit surface shows it.
bool ShowsPurpleSurface(const QImage& image);
// The white surface standing on the grey axes, and nothing red of another window's plot.
bool ShowsPolarSurface(const QImage& image);
// The map in the colour of its lowest band over a fifth of the window.
bool ShowsTopographicMap(const QImage& image);

// What the view of a window of this kind is missing of what its data puts on the screen; empty
// when it shows all of it. `note` is the text a Notes window holds.
std::string Missing(const ViewKind& kind, const QImage& picture, const QWidget& view,
                    const std::string& note = kWorkspaceNote);

} // namespace DataOnScreen
