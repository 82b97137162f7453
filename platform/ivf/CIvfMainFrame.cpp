#include "ivf/CIvfMainFrame.h"

// The viewers need no room of their own in the frame: the size the frame chose stays.
bool CIvfMainFrame::IvfPreCreateWindow(CREATESTRUCT& /*cs*/, int /*width*/, int /*height*/)
{
    return true;
}

// The frame holds no viewer, so there is nothing to make with it.
void CIvfMainFrame::IvfOnCreate() {}

// The viewers' commands reach them through their views; none is the frame's.
bool CIvfMainFrame::IvfOnCommand(std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/)
{
    return false;
}

// The caption is the document's own (set as it opens and closes); the glue adds nothing to it.
void CIvfMainFrame::IvfOnUpdateFrameTitle(const char* /*title*/) {}

// A true-colour display has no palette to realise.
bool CIvfMainFrame::IvfOnQueryNewPalette()
{
    return false;
}
