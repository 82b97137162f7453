#pragma once

#include <string>

// Appends printf-style text formatted in the "C" locale (decimal point "."), whatever the
// process locale is. Format strings hold the bytes to write, e.g. Windows-1252 "\xB0" for "°".
void AppendInCLocale(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
