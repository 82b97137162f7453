#pragma once

// Marks the functions and classes that the shared system-services library exports.
#define TAV_WIN32_API __attribute__((visibility("default")))
