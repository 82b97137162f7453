#include "SampleFrame.h"

#include "document/FixedRecord.h"
#include "document/RecordFields.h"
#include "mfc/StringTable.h"
#include "views/ProfileSettings.h"

#include <cstdio>

namespace {

constexpr std::uint16_t kRectangularViewKind = 4;
constexpr std::uint16_t kFramePlacementSize = 28;
constexpr std::uint16_t kViewPlacementSize = 60;
constexpr std::uint32_t kWindowPlacementLength = 44;
constexpr std::uint32_t kShowNormal = 1;

class SampleView final : public CView {
public:
    explicit SampleView(CDocument& document)
    {
        m_pDocument = &document;
        document.AddView(this);
    }
};

} // namespace

SampleFrame::SampleFrame() : document_(new CBrimlow32Doc)
{
    new SampleView(*document_);
}

SampleFrame::~SampleFrame()
{
    document_->OnCloseDocument();
}

// The main window at 0,0, 1280 by 960, without automatic backup.
BOOL SampleFrame::SavePlacement(CRecordArchive* ar)
{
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

// Not collecting, high resolution, a normal window of 900 by 600 at the client's corner; the
// view's default settings.
BOOL SampleFrame::SaveViewState(CView* /*view*/, CRecordArchive* ar)
{
    unsigned char bytes[kViewPlacementSize] = {};
    FieldWriter out(bytes);
    out(std::uint32_t{0});
    out(std::uint32_t{0});
    out(std::uint32_t{0});
    out(kWindowPlacementLength);
    out(std::uint32_t{0});
    out(kShowNormal);
    const std::int32_t rectangle[8] = {0, 0, 0, 0, 0, 0, 900, 600};
    out(rectangle);
    return WriteTypeHeader(ar, kRectangularViewKind) && WriteRecord(ar, bytes, sizeof bytes) != 0 &&
           WriteFixedRecord(ar, CProfileSettings{}) != 0;
}

int SampleFrame::ShowMessage(UINT textId, UINT /*captionId*/, UINT /*style*/)
{
    std::fprintf(stderr, "%s\n", LoadString(textId).c_str());
    return 0;
}
