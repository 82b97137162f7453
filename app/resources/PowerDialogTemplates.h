#pragma once

#include "mfc/DialogTemplate.h"

// The Power Parameters dialog's template, one row of the program's dialog table (constant-initialised,
// so the table may copy it during its own initialisation).
extern const DialogTemplate kPowerParametersTemplate;
