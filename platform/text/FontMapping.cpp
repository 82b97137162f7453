#include "text/FontMapping.h"

#include "win32/InstalledFontFamily.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr LONG kLargestHeight = 1000;
constexpr int kDefaultPixelSize = 12;
// The Windows faces are bitmap fonts whose smallest sizes still drew capitals about 9 pixels
// tall; a font mapped here is never smaller, whatever height the record asks for.
constexpr int kSmallestCapHeight = 9;

struct WeightStep {
    LONG logical;
    int qt;
};

constexpr WeightStep kWeights[] = {
    {100, QFont::Thin},   {200, QFont::ExtraLight}, {300, QFont::Light},     {400, QFont::Normal},
    {500, QFont::Medium}, {600, QFont::DemiBold},   {700, QFont::Bold},      {800, QFont::ExtraBold},
    {900, QFont::Black},
};

int QtWeight(LONG weight)
{
    if (weight <= 0) {
        return QFont::Normal;
    }
    const auto nearest = std::min_element(std::begin(kWeights), std::end(kWeights), [weight](const auto& a, const auto& b) {
        return std::abs(a.logical - weight) < std::abs(b.logical - weight);
    });
    return nearest->qt;
}

// The font as a screen of normal density measures it: snapped to whole pixels down, as the
// desktop's hinting does there. Qt leaves hinting off on a screen it scales, which would make
// the sizes chosen here depend on the screen's density.
QFont MeasuredAtNormalDensity(QFont font)
{
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

LONG CellHeight(const QFont& font)
{
    const QFontMetrics metrics(MeasuredAtNormalDensity(font));
    return metrics.ascent() + metrics.descent();
}

// The largest pixel size whose cell is not higher than the requested one (1 when none fits).
int PixelSizeForCell(QFont font, LONG cellHeight)
{
    for (int pixels = static_cast<int>(cellHeight); pixels > 1; --pixels) {
        font.setPixelSize(pixels);
        if (CellHeight(font) <= cellHeight) {
            return pixels;
        }
    }
    return 1;
}

int CapHeight(const QFont& font)
{
    return QFontMetrics(MeasuredAtNormalDensity(font)).tightBoundingRect(QStringLiteral("H")).height();
}

// The pixel size, raised until capitals are readable.
int ReadablePixelSize(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    while (CapHeight(font) < kSmallestCapHeight && pixels < kLargestHeight) {
        font.setPixelSize(++pixels);
    }
    return pixels;
}

TEXTMETRIC MetricsOf(const QFont& font, LONG weight)
{
    const QFontMetrics metrics(font);
    LONG widest = 0;
    for (char c = ' '; c <= '~'; ++c) {
        widest = std::max<LONG>(widest, metrics.horizontalAdvance(QChar::fromLatin1(c)));
    }
    return TEXTMETRIC{metrics.ascent() + metrics.descent(), metrics.ascent(), metrics.descent(),
                      metrics.averageCharWidth(), widest, weight > 0 ? weight : FW_NORMAL};
}

} // namespace

QFont FontOfFace(const std::string& face)
{
    const QString family = QString::fromLatin1(InstalledFontFamily(face).c_str());
    QFont font(family);
    font.setFamilies({family, QStringLiteral("DejaVu Sans")});
    return font;
}

std::shared_ptr<const ResolvedFont> ResolveFont(const LOGFONT& logFont)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    if (std::memchr(logFont.lfFaceName, '\0', LF_FACESIZE) == nullptr) {
        return nullptr;
    }
    if (logFont.lfHeight > kLargestHeight || logFont.lfHeight < -kLargestHeight) {
        return nullptr;
    }
    QFont font = FontOfFace(logFont.lfFaceName);
    font.setWeight(QtWeight(logFont.lfWeight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    // Aliased glyphs, as the bitmap fonts drew them, so pixels are deterministic.
    font.setStyleStrategy(QFont::NoAntialias);
    int pixels = kDefaultPixelSize;
    if (logFont.lfHeight > 0) {
        pixels = PixelSizeForCell(font, logFont.lfHeight);
    } else if (logFont.lfHeight < 0) {
        pixels = static_cast<int>(-logFont.lfHeight);
    }
    font.setPixelSize(ReadablePixelSize(font, pixels));
    return std::make_shared<const ResolvedFont>(ResolvedFont{logFont, font, MetricsOf(font, logFont.lfWeight)});
}

LOGFONT LogFontFromQFont(const QFont& font)
{
    LOGFONT logFont{};
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
    logFont.lfHeight = -pixels;
    logFont.lfWeight = font.bold() ? 700 : 400;
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const QByteArray family = font.family().toUtf8();
    std::strncpy(logFont.lfFaceName, family.constData(), LF_FACESIZE - 1);
    return logFont;
}
