// Fusion files its small pictures under names that hold the palette's cache
// key, and Qt keeps every name for the life of the process: the style draws
// with one palette for each set of colours, so that a widget with a palette
// of its own (as a style sheet gives) finds the picture of another again.
#include "allocator_census.h"
#include "sanitizer_build.h"
#include "theme/theme_definition.h"
#include "theme/zavo_proxy_style.h"
#include "theme/zavo_theme.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <memory>

namespace zavo::test {
namespace {

using zavo::testing::blocksInUse;

// A palette of its own, as each widget a style sheet colours has.
QPalette ownPalette(QColor button)
{
    QPalette palette = ZavoTheme::palette(ThemeSpec::forMode(ThemeMode::light));
    palette.setColor(QPalette::Button, button);
    return palette;
}

QImage comboImage(const QStyle &style, const QPalette &palette)
{
    QStyleOptionComboBox option;
    option.rect = QRect(0, 0, 160, 28);
    option.palette = palette;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.currentText = QStringLiteral("Palette");
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, nullptr);
    return image;
}

TEST(SharedPalettes, AnotherPaletteOfTheSameColoursFindsFusionsPictureAgain)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the blocks glibc's allocator holds");
    const ZavoProxyStyle zavo;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette blue = ownPalette(QColor(40, 80, 200));
    const QPalette red = ownPalette(QColor(200, 40, 40));
    ASSERT_NE(blue.cacheKey(), ownPalette(QColor(40, 80, 200)).cacheKey());

    // Each picture of the combo box is 160 x 28 pixels, about 18 kB.
    const qint64 picture = 160 * 28 * 4;
    QPixmapCache::clear();
    qint64 before = blocksInUse();
    const QImage first = comboImage(zavo, blue);
    ASSERT_GT(blocksInUse() - before, picture) << "Fusion filed no picture of the combo box";
    before = blocksInUse();
    const int draws = 20;
    for (int i = 0; i < draws; ++i)
        EXPECT_EQ(comboImage(zavo, ownPalette(QColor(40, 80, 200))), first) << i;
    EXPECT_LT(blocksInUse() - before, picture)
        << "the same colours filed their picture again, each of the " << draws << " times";

    before = blocksInUse();
    const QImage other = comboImage(zavo, red);
    EXPECT_GT(blocksInUse() - before, picture) << "other colours drew the first colours' picture";
    EXPECT_NE(other, first);
    // What is drawn is Fusion's own drawing of each palette.
    QPixmapCache::clear();
    EXPECT_EQ(comboImage(*fusion, blue), first);
    EXPECT_EQ(comboImage(*fusion, red), other);
}

} // namespace
} // namespace zavo::test
