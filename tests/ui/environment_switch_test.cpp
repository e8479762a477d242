// The sign-in band's PROD/STAGING switch: the chosen segment is the filled
// one in both themes, and the other lies on the band's ground.
#include "pages/login/environment_switch.h"

#include "styles/zavo_palette.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zavo {
namespace {

class EnvironmentSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZavoTheme::apply(ThemeMode::light);
        view.setEnvironment(QStringLiteral("prod"));
        view.resize(view.sizeHint());
        view.show();
        QApplication::processEvents();
    }
    void TearDown() override { ZavoTheme::apply(ThemeMode::light); }

    // The ground of a segment, inside its border and clear of its label.
    QColor groundOf(const char *environment)
    {
        QApplication::processEvents();
        const QPushButton *segment = view.segment(QString::fromLatin1(environment));
        const QImage image = view.grab().toImage();
        return image.pixelColor(segment->geometry().center().x(), segment->geometry().top() + 3);
    }

    EnvironmentSwitch view;
};

TEST_F(EnvironmentSwitchTest, TheChosenSegmentIsTheFilledOneInBothThemes)
{
    const QColor brand = QColor::fromRgba(Palette::kBrandButton);
    EXPECT_EQ(groundOf("prod"), brand);
    EXPECT_EQ(groundOf("staging"), QColor(Qt::white));

    ZavoTheme::apply(ThemeMode::dark);
    EXPECT_EQ(groundOf("prod"), brand);
    EXPECT_EQ(groundOf("staging"), ZavoTheme::current().background);
    EXPECT_LT(groundOf("staging").lightness(), brand.lightness());

    view.setEnvironment(QStringLiteral("staging"));
    EXPECT_EQ(groundOf("staging"), brand);
    EXPECT_EQ(groundOf("prod"), ZavoTheme::current().background);

    ZavoTheme::apply(ThemeMode::light);
    EXPECT_EQ(groundOf("prod"), QColor(Qt::white));
}

} // namespace
} // namespace zavo
