#pragma once

#include <optional>

// The serial gain register's code for a gain index (1 dB steps) and head class; none for an
// index the head does not accept or a head class without a column.
std::optional<unsigned short> GainCode(int headClass, unsigned gainIndex);
