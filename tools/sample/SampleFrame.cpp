/*
 * Presents one measurement document and one attached view as a workspace frame that can be saved
 * without opening a window. The view kind given to the constructor decides the record type, show
 * state and settings that SaveViewState writes, so the three agree. Both save methods pack a
 * fixed-size record in field order, write its type header first and stop at the first write that
 * fails.
 */
#include "SampleFrame.h"

#include "document/FixedRecord.h"
#include "document/RecordFields.h"
#include "mfc/StringTable.h"
#include "views/scene/ModelSettings.h"
#include "views/profile/ProfileSettings.h"
#include "views/common/ViewKind.h"
#include "win32/WindowPlacement.h"
#include "win32/WindowTypes.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::uint32_t kHighResolution = 2;
constexpr std::uint16_t kFramePlacementSize = 28;
constexpr std::uint16_t kViewPlacementSize = 60;

class DocumentView final : public CView {
public:
    explicit DocumentView(CDocument& document)
    {
        m_pDocument = &document;
        document.AddView(this);
    }
};

// The 3D view's own defaults for the rectangular mode, in contour mode at High resolution.
CModel3dSettings ContourSurfaceSettings()
{
    CModel3dSettings settings;
    settings.SetDefaultLevels();
    const float position[] = {-100.0f, 100.0f, 100.0f};
    std::copy(std::begin(position), std::end(position), settings.cameraPosition);
    // The distance from the camera position to the origin, sqrt(3 · 100²) = 173.2051, so it
    // depends on the values in position.
    settings.focalDistance = 173.2051f;
    settings.cameraHeight = 300.0f;
    settings.heightValid = 1;
    settings.contourMode = 1;
    settings.viewMode = kRectangularMode;
    settings.resolution = kHighResolution;
    return settings;
}

} // namespace

SampleFrame::SampleFrame(SampleView view) : view_(view), document_(new CBrimlow32Doc)
{
    // The frame keeps no pointer to the view; the view's constructor registers it with the
    // document through AddView.
    new DocumentView(*document_);
}

SampleFrame::~SampleFrame()
{
    document_->OnCloseDocument();
}

// The main window at 0,0, 1280 by 960, without automatic backup.
BOOL SampleFrame::SavePlacement(CRecordArchive* ar)
{
    // The fields below take 26 of the 28 bytes; the zero initialiser covers the rest.
    unsigned char bytes[kFramePlacementSize] = {};
    FieldWriter out(bytes);
    out(std::uint32_t{0});
    out(std::int32_t{0});
    out(std::int32_t{0});
    out(std::int32_t{1280});
    out(std::int32_t{960});
    out(std::uint32_t{0});
    out(std::uint16_t{10});
    return WriteTypeHeader(ar, RECORD_FRAME) && WriteRecord(ar, bytes, sizeof bytes) != 0;
}

// Not collecting, high resolution, a window of 900 by 600 at the client's corner (normal, or
// maximised for the 3D view); the view's settings.
BOOL SampleFrame::SaveViewState(CView* /*view*/, CRecordArchive* ar)
{
    const bool surface = view_ == SampleView::ContourSurface;
    unsigned char bytes[kViewPlacementSize] = {};
    FieldWriter out(bytes);
    out(std::uint32_t{0});
    out(std::uint32_t{0});
    out(std::uint32_t{0});
    out(kWindowPlacementLength);
    out(std::uint32_t{0});
    out(static_cast<std::uint32_t>(surface ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
    // In WINDOWPLACEMENT order: minimised point, maximised point, then the normal rectangle as
    // left, top, right, bottom.
    const std::int32_t rectangle[8] = {0, 0, 0, 0, 0, 0, 900, 600};
    out(rectangle);
    if (!WriteTypeHeader(ar, surface ? VIEW_3D : VIEW_RECTANGULAR) ||
        WriteRecord(ar, bytes, sizeof bytes) == 0) {
        return FALSE;
    }
    return (surface ? ContourSurfaceSettings().Write(ar) : WriteFixedRecord(ar, CProfileSettings{})) != 0;
}

int SampleFrame::ShowMessage(UINT textId, UINT /*captionId*/, UINT /*style*/)
{
    // No dialog opens, so the run does not wait for an answer, and 0 matches no button.
    std::fprintf(stderr, "%s\n", LoadString(textId).c_str());
    return 0;
}
