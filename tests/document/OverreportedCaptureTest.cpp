#include "document/BrimlowDoc.h"
#include "instrument/Oskavel.h"
#include "mfc/CWinApp.h"
#include "support/FakeMainFrame.h"

#include <algorithm>
#include <gtest/gtest.h>

// A capture that reports more samples than the buffer it was given holds. Defined in this test
// program, it takes the place of the instrument library's own.
extern "C" int Oskavel_CapReadData(InstrumentContext* /*context*/, unsigned short* samples, int count)
{
    std::fill_n(samples, count, static_cast<unsigned short>(100));
    return count + 1000;
}

TEST(MeasurePeakAtGain, LooksNoFurtherThanTheBufferWhateverTheLibraryReports)
{
    CWinApp app("Tessarine Viewer");
    FakeMainFrame frame(app);
    CBrimlow32Doc doc;
    EXPECT_FLOAT_EQ(doc.MeasurePeakAtGain(0, 10), 100.0f);
}
