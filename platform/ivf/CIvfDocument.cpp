#include "ivf/CIvfDocument.h"

// Each scene view builds and owns its scene, so a new document has no scene of its own to reset.
void CIvfDocument::IvfOnNewDocument() {}
