#pragma once

#include <string>

// Text of the framework's string class: UTF-8 bytes in a std::string.
using CString = std::string;
