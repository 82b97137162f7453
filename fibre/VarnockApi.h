#pragma once

// Marks the functions that the fibre-parameter library exports; everything else stays hidden.
#define VARNOCK_API __attribute__((visibility("default")))
