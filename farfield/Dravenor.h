#pragma once

// Every export of the far-field library.
#include "farfield/CrossSection.h"
#include "farfield/EncircledPower.h"
#include "farfield/FarFieldGrid.h"
#include "farfield/PrincipalAxes.h"
