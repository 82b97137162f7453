// Logical fonts map to the same pixel sizes whatever the screen's density, so that texts on a
// screen of twice the density are twice their size at normal density. Run as every case, and by
// ctest again on an Xvfb of 192 dpi and with QT_SCALE_FACTOR=2 (CMakeLists.txt).
#include "acceptance/ProgramSession.h"

#include "text/FontMapping.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

struct MappedFont {
    const char* face;
    LONG height;
    LONG weight;
    // The pixel size at normal density.
    int pixels;
};

// The views' label and caption fonts, and faces a person may choose for a list at heights whose
// capitals come out below the readable size unless the outline is snapped to whole pixels.
const MappedFont kFonts[] = {
    {"Small Fonts", 10, FW_BOLD, 12},       {"Arial", 15, FW_BOLD, 13},
    {"Arial", -13, FW_NORMAL, 13},          {"Times New Roman", -8, FW_NORMAL, 12},
    {"Times New Roman", 14, FW_NORMAL, 12}, {"Times New Roman", 20, FW_NORMAL, 17},
};

TEST(FontMapping, PicksTheSamePixelSizeAtEveryDensity)
{
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    for (const MappedFont& mapped : kFonts) {
        LOGFONT logFont{};
        logFont.lfHeight = mapped.height;
        logFont.lfWeight = mapped.weight;
        std::strncpy(logFont.lfFaceName, mapped.face, LF_FACESIZE - 1);
        const auto resolved = ResolveFont(logFont);
        ASSERT_NE(resolved, nullptr);
        EXPECT_EQ(resolved->font.pixelSize(), mapped.pixels) << mapped.face << " " << mapped.height;
    }
}

} // namespace
