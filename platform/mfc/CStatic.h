#pragma once

#include "mfc/CWnd.h"

// A static control of a dialog taken over by a window class of the program's own (subclassing).
class CStatic : public CWnd {};
