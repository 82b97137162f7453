#pragma once

#include "support/RecordImage.h"

#include "mfc/CDocTemplate.h"
#include "mfc/CFrameWnd.h"

#include <vector>

// Opens a window of the template's kind on the document as a workspace file does: the window
// hears that its saved state follows, has its first update, then reads the state saved in
// `saved` (a view's SaveViewState, type header first). Null when the view refuses the state.
template <typename View>
View* OpenFromRecord(CDocTemplate& docTemplate, CDocument& document, const std::vector<char>& saved)
{
    CFrameWnd* frame = docTemplate.CreateNewFrame(&document, nullptr);
    if (frame == nullptr) {
        return nullptr;
    }
    View* view = nullptr;
    for (CWnd* child : frame->Children()) {
        if (auto* made = dynamic_cast<View*>(child)) {
            view = made;
            view->ExpectSavedState();
        }
    }
    if (view == nullptr) {
        return nullptr;
    }
    docTemplate.InitialUpdateFrame(frame, &document, TRUE);
    RecordImage::Reader reader(saved);
    unsigned char header[6];
    reader.archive.ReadExactly(header, 6);
    return view->LoadViewState(&reader.ar) ? view : nullptr;
}
