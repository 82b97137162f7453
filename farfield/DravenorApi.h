#pragma once

// Marks the functions that the far-field library exports; everything else stays hidden.
#define DRAVENOR_API __attribute__((visibility("default")))
