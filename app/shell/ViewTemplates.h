#pragma once

#include "shell/ViewKindEntry.h"

class CActiveDocTemplate;

// The document template of a view kind: the document, the view frame and the kind's view.
CActiveDocTemplate* MakeViewTemplate(WORD kind, UINT resourceId);
// Tells the kind's windows apart by the kind their view was made for.
ViewClassTest ViewClassOf(WORD kind);
