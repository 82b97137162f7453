// Every dialog on a screen of twice the density: twice the size of its template at normal density
// in device pixels, each control's text and picture twice as large as the same dialog draws them
// at normal density and whole, and the About box's icon drawn at the screen's resolution. Run by
// ctest on an Xvfb of 192 dpi and with QT_SCALE_FACTOR=2 (CMakeLists.txt); elsewhere the cases skip.
#include "acceptance/ProgramSession.h"
#include "acceptance/RatioAskedFor.h"
#include "support/DialogLayoutFaults.h"

#include "mfc/DialogTemplate.h"
#include "mfc/DialogUnits.h"
#include "mfc/FrameResources.h"
#include "resources/BeamStatisticsIds.h"
#include "resources/CommandIds.h"
#include "resources/DialogIds.h"
#include "resources/PowerDialogIds.h"
#include "text/FontMapping.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr qreal kDensity = 2.0;
constexpr int kNormalDpi = 96;
constexpr int kPointsPerInch = 72;
// Darker than any face the style draws: text (its anti-aliased edges too), arrows, swatches and
// icons. Frames are left out by looking inside them.
constexpr int kInkGrey = 160;
constexpr int kFrameWidth = 2;

struct DialogCase {
    const char* name;
    // The key of the window whose menu holds the command; empty for the sample's Rectangular one.
    const char* windowKey;
    // A menu item that makes the command available, answered Yes to its question; empty for none.
    std::vector<std::string> before;
    std::vector<std::string> menu;
    UINT templateId;
    // Modeless: it stays open beside the windows when the menu command returns.
    bool modeless;
};

std::ostream& operator<<(std::ostream& out, const DialogCase& dialog)
{
    return out << dialog.name;
}

const std::vector<DialogCase> kDialogs = {
    {"About", "", {}, {"Help", "About Tessarine..."}, IDD_ABOUTBOX, false},
    {"Timing", "", {}, {"Options", "Timing..."}, IDD_TIMING, false},
    {"ZoomAngle", "", {}, {"Options", "Zoom Angle..."}, IDD_ZOOM_ANGLE, false},
    {"Colors", "", {}, {"Options", "Colors..."}, IDD_COLORS, false},
    {"Sensitivity", "", {}, {"Data Collection", "Sensitivity..."}, IDD_SENSITIVITY, false},
    {"AzimuthScans", "", {}, {"Data Collection", "3D Azimuth Scans..."}, IDD_AZIMUTH_SCANS, false},
    {"Phi", "", {}, {"Data Collection", "Phi..."}, IDD_PHI_ANGLE, false},
    {"ReferencePower", "", {}, {"Data Collection", "Reference Power..."}, IDD_REFERENCE_POWER, false},
    {"IntegralParameters", "", {"Data Collection", "MFD Mode"}, {"Data Collection", "Integral Parameters..."}, IDD_INTEGRAL_PARAMETERS, false},
    {"ClipLevels", "F6", {}, {"Options", "Clip Level ..."}, IDD_CLIP_LEVELS, false},
    {"BeamStatisticsParameters", "F7", {}, {"Options", "Parameters..."}, IDD_BEAM_STAT_PARAMS, false},
    {"TimeStatisticsAxes", "F8", {}, {"Options", "Axes..."}, IDD_TIME_STAT_AXES, false},
    {"TimeStatisticsTiming", "F8", {}, {"Options", "Timing..."}, IDD_TIME_STAT_TIMING, false},
    {"TimeStatisticsParameters", "F8", {}, {"Options", "Parameters..."}, IDD_TIME_STAT_PARAMS, false},
    {"PowerParameters", "F9", {}, {"Options", "Parameters..."}, IDD_POWER_PARAMETERS, false},
    {"Replay", "", {}, {"Data Collection", "Replay 3D Data..."}, IDD_REPLAY, true},
    {"CrossSections", "", {}, {"Data Collection", "Computed Cross Sections..."}, IDD_CROSS_SECTIONS, true},
};

// The template's size in pixels on a screen of normal density: its dialog units in its font at
// 96 dpi.
QSize TemplateSizeAtNormalDensity(const DialogTemplate& dialogTemplate)
{
    QFont font = FontOfFace(dialogTemplate.fontFace != nullptr ? dialogTemplate.fontFace : "MS Sans Serif");
    const int points = dialogTemplate.fontPoints > 0 ? dialogTemplate.fontPoints : 8;
    font.setPixelSize((points * kNormalDpi + kPointsPerInch / 2) / kPointsPerInch);
    const DialogUnits units(font);
    return {units.ToPixelsX(dialogTemplate.cx), units.ToPixelsY(dialogTemplate.cy)};
}

// The dialog as it draws on a screen of normal density.
QImage AtNormalDensity(QWidget& dialog)
{
    QImage image(dialog.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    dialog.render(&image);
    return image;
}

// The bounds of the dark pixels of a region; empty when it has none.
QRect InkBounds(const QImage& image, const QRect& region)
{
    QRect bounds;
    const QRect inside = region & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < kInkGrey) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// Within a tenth of twice the normal length, or of a logical pixel for a short one.
void ExpectTwice(int shown, int normal, const std::string& what)
{
    const double expected = kDensity * normal;
    EXPECT_LE(std::abs(shown - expected), std::max(expected / 10, kDensity)) << what << ": " << shown << " device pixels, "
                                                                                << normal << " at normal density";
}

// Where a control shows its text or picture, inside its frame: a group box's in its title,
// above its controls, a check box's and a radio button's beside their indicator.
QRect FaceOf(const QWidget& control)
{
    QRect rect = control.geometry();
    if (qobject_cast<const QGroupBox*>(&control) != nullptr) {
        rect.setHeight(control.fontMetrics().height());
    }
    const bool check = qobject_cast<const QCheckBox*>(&control) != nullptr;
    if (check || qobject_cast<const QRadioButton*>(&control) != nullptr) {
        QStyleOptionButton option;
        option.initFrom(&control);
        const auto contents = check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        rect = control.style()->subElementRect(contents, &option, &control).translated(rect.topLeft());
    }
    return rect.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
}

// Every control stands inside the dialog, and what it shows is twice as wide and as tall as at
// normal density, clear of its right edge where it is clear there: nothing cut, nothing left at
// its normal size.
void ExpectControlsTwiceAsLarge(QDialog& dialog, const QImage& shown, const QImage& normal)
{
    for (const QWidget* control : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isHidden()) {
            continue;
        }
        EXPECT_TRUE(dialog.rect().contains(control->geometry()))
            << DialogLayoutFaults::Name(*control) << " reaches past the dialog's edge";
        const QRect face = FaceOf(*control);
        const QRect normalInk = InkBounds(normal, face);
        if (normalInk.isEmpty()) {
            continue;
        }
        const QRect deviceFace = Pixels::Scaled(face, kDensity);
        const QRect shownInk = InkBounds(shown, deviceFace);
        const std::string name = DialogLayoutFaults::Name(*control);
        ExpectTwice(shownInk.width(), normalInk.width(), name + " width");
        ExpectTwice(shownInk.height(), normalInk.height(), name + " height");
        if (normalInk.right() < face.right()) {
            EXPECT_LT(shownInk.right(), deviceFace.right()) << name << " runs into its right edge";
        }
    }
}

// How many pixels of a region differ from a picture of its size by more than anti-aliasing does.
int DifferingPixels(const QImage& image, const QRect& region, const QImage& picture)
{
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = image.pixel(region.left() + x, region.top() + y);
            const QRgb b = picture.pixel(x, y);
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            differing += difference > 64 ? 1 : 0;
        }
    }
    return differing;
}

// The icon static shows the program's icon drawn from its SVG at the screen's resolution: closer
// to that drawing than the icon of normal density enlarged is.
void ExpectIconSharp(const QDialog& dialog, const QImage& shown, const QImage& normal)
{
    const QLabel* icon = nullptr;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        icon = label->pixmap(Qt::ReturnByValue).isNull() ? icon : label;
    }
    ASSERT_NE(icon, nullptr) << "no icon";
    const QPixmap pixmap = icon->pixmap(Qt::ReturnByValue);
    const QSize logicalSize = pixmap.size() / pixmap.devicePixelRatio();
    const QRect contents = icon->contentsRect().translated(icon->pos());
    const QRect placed(contents.topLeft() + QPoint((contents.width() - logicalSize.width()) / 2,
                                                   (contents.height() - logicalSize.height()) / 2),
                       logicalSize);
    const QRect devicePlaced = Pixels::Scaled(placed, kDensity);
    ASSERT_TRUE(shown.rect().contains(devicePlaced));

    const IconResource* resource = FindResource<IconResource>(IDR_MAINFRAME);
    ASSERT_NE(resource, nullptr);
    QSvgRenderer svg(QString::fromLatin1(resource->path));
    QImage drawing(devicePlaced.size(), QImage::Format_RGB32);
    drawing.fill(dialog.palette().color(QPalette::Window));
    QPainter painter(&drawing);
    svg.render(&painter);
    painter.end();
    const QImage enlarged = normal.copy(placed).scaled(devicePlaced.size());
    const int sharpness = DifferingPixels(shown, devicePlaced, drawing);
    const int enlargedSharpness = DifferingPixels(enlarged, enlarged.rect(), drawing);
    EXPECT_LT(sharpness * 4, enlargedSharpness)
        << sharpness << " pixels differ from the icon's drawing, " << enlargedSharpness << " of the enlarged icon";
}

void ExpectTwiceTheNormalDialog(QDialog& dialog, const DialogCase& dialogCase)
{
    ASSERT_EQ(dialog.devicePixelRatioF(), kDensity);
    const DialogTemplate* dialogTemplate = FindResource<DialogTemplate>(dialogCase.templateId);
    ASSERT_NE(dialogTemplate, nullptr);
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage normal = AtNormalDensity(dialog);
    const QSize templateSize = TemplateSizeAtNormalDensity(*dialogTemplate);
    ExpectTwice(shown.width(), templateSize.width(), "dialog width");
    ExpectTwice(shown.height(), templateSize.height(), "dialog height");
    ExpectControlsTwiceAsLarge(dialog, shown, normal);
    if (dialogCase.templateId == IDD_ABOUTBOX) {
        ExpectIconSharp(dialog, shown, normal);
    }
}

QDialog* ShownModelessDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

class HighDensityDialogs : public ::testing::TestWithParam<DialogCase> {};

TEST_P(HighDensityDialogs, EachDialogIsTwiceItsNormalSizeAndWhole)
{
    if (RatioAskedFor() != 2) {
        GTEST_SKIP() << "runs on a screen of twice the density (see CMakeLists.txt)";
    }
    const DialogCase& dialogCase = GetParam();
    ProgramSession session;
    ASSERT_TRUE(session.Start({TAV_SAMPLE}));
    if (*dialogCase.windowKey != '\0') {
        session.PressKey(dialogCase.windowKey);
        session.Settle();
    }
    if (!dialogCase.before.empty()) {
        session.Expect(ProgramSession::Answer::Button("Yes"));
        ASSERT_TRUE(session.ChooseMenu(dialogCase.before));
    }
    if (dialogCase.modeless) {
        ASSERT_TRUE(session.ChooseMenu(dialogCase.menu));
        QDialog* dialog = ShownModelessDialog();
        ASSERT_NE(dialog, nullptr);
        ExpectTwiceTheNormalDialog(*dialog, dialogCase);
        return;
    }
    bool looked = false;
    session.Expect({"a look", [&](QWidget& modal) {
                        auto* dialog = qobject_cast<QDialog*>(&modal);
                        if (dialog == nullptr) {
                            return false;
                        }
                        looked = true;
                        ExpectTwiceTheNormalDialog(*dialog, dialogCase);
                        dialog->reject();
                        return true;
                    }});
    ASSERT_TRUE(session.ChooseMenu(dialogCase.menu));
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(AtTwiceTheDensity, HighDensityDialogs, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

} // namespace
