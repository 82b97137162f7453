#pragma once

#include <cstdint>
#include <string>

// The box text for a print dialog that failed with this error code: the code, then what it means
// when it is one of the common-dialog or printer-dialog codes.
std::string PrintDialogErrorText(std::uint32_t code);
