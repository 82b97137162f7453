#pragma once

#include "win32/Win32Api.h"

#include <string>

// The family, among those the install script provides, that stands in for a face the program
// names (Liberation Mono for Courier New, Liberation Sans for Arial ...), matched without regard
// to case; any other face as it is. Asking by these families keeps the layout the same whatever
// else the machine has installed.
TAV_WIN32_API std::string InstalledFontFamily(const std::string& face);
