// The bi-directional bar: where its value bar stands and which colour it
// takes for a value against a maximum, and that it paints what it computes.
#include "components/bi_directional_bar.h"

#include <QImage>

#include <gtest/gtest.h>

namespace zavo {
namespace {

TEST(BiDirectionalBarGeometry, TheValueBarGrowsFromTheCentreOnItsSide)
{
    struct Case
    {
        const char *name;
        double value;
        double maximum;
        qreal left;
        qreal length;
        QRgb colour;
    };
    const qreal width = 200;
    const Case cases[] = {
        {"half of the maximum", 5, 10, 100, 50, BiDirectionalBar::kPositiveColour},
        {"-5 against 10: a quarter of the width, ending at the centre",
         -5,
         10,
         50,
         50,
         BiDirectionalBar::kNegativeColour},
        {"a zero maximum counts as 1", 0.5, 0, 100, 50, BiDirectionalBar::kPositiveColour},
        {"a negative maximum by its absolute value",
         5,
         -10,
         100,
         50,
         BiDirectionalBar::kPositiveColour},
        {"beyond the maximum fills its half exactly",
         30,
         10,
         100,
         100,
         BiDirectionalBar::kPositiveColour},
        {"below minus the maximum fills the left half",
         -30,
         10,
         0,
         100,
         BiDirectionalBar::kNegativeColour},
        {"zero draws no bar", 0, 10, 100, 0, BiDirectionalBar::kPositiveColour},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto g = BiDirectionalBar::geometry(c.value, c.maximum, width, 12);
        EXPECT_DOUBLE_EQ(g.bar.left(), c.left);
        EXPECT_DOUBLE_EQ(g.bar.width(), c.length);
        EXPECT_DOUBLE_EQ(g.bar.height(), 12);
        EXPECT_EQ(g.barColour.rgba(), c.colour);
        EXPECT_EQ(g.outline, QRectF(0, 0, width, 12));
        EXPECT_EQ(g.centreLine, QRectF(99, 0, 2, 12));
        EXPECT_DOUBLE_EQ(g.radius, 6);
    }
}

TEST(BiDirectionalBarGeometry, PaintsBlueRightAndRedLeftOfTheCentre)
{
    const auto colourAt = [](double value, int x) {
        BiDirectionalBar bar(value, 10, 10);
        bar.resize(200, 10);
        QImage image(bar.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // no background
        return image.pixelColor(x, 5);
    };
    EXPECT_EQ(colourAt(5, 130).rgb(), QColor::fromRgba(BiDirectionalBar::kPositiveColour).rgb());
    EXPECT_EQ(colourAt(5, 70).rgb(), QColor(Qt::white).rgb()) << "nothing left of the centre";
    EXPECT_EQ(colourAt(-5, 70).rgb(), QColor::fromRgba(BiDirectionalBar::kNegativeColour).rgb());
    EXPECT_EQ(colourAt(-5, 130).rgb(), QColor(Qt::white).rgb()) << "nothing right of the centre";
}

} // namespace
} // namespace zavo
