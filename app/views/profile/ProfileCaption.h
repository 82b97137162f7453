#pragma once

#include "win32/WinTypes.h"

#include <string>

class CTavDoc;
struct ProfileScale;

// The caption naming the amplitude scale of a profile plot; empty for units the views do not
// know.
std::string ProfileCaption(const ProfileScale& scale, BOOL normalized, const std::string& unitText);

// The document's reference power unit ("mW"), read from its fixed-size field.
std::string ReferenceUnitText(CTavDoc& document);

// "Phi = ...°" (cross sections: "Phi ´ = ...°") of an axis.
std::string AzimuthText(CTavDoc& document, int axis);
