/*
 * Checks the tables behind the theme, meaning palette roles, style sheet, fonts and modal sizes,
 * and then the switch that puts them in force. The first groups ask ZavoTheme for values from a
 * given spec or scale and leave the application as it is. The ThemeSwitch cases call apply, which
 * sets the application's palette and style sheet and emits changed, so they disconnect and clear
 * the sheet at their end.
 */
#include "theme/interface_font.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using zavo::Scale;
using zavo::TextStyle;
using zavo::ThemeMode;
using zavo::ThemeSpec;
using zavo::ZavoTheme;

// Keeps the alpha, unlike QColor::rgb(), so a translucent colour cannot pass for the opaque one
// expected.
QRgb rgb(const QColor &c)
{
    return c.rgba();
}

struct RoleCase
{
    QPalette::ColorRole role;
    QRgb light, dark;
};

class PaletteRoles : public ::testing::TestWithParam<RoleCase>
{};

TEST_P(PaletteRoles, ComeFromTheThemeTables)
{
    const auto c = GetParam();
    EXPECT_EQ(rgb(ZavoTheme::palette(ThemeSpec::light()).color(QPalette::Active, c.role)), c.light);
    EXPECT_EQ(rgb(ZavoTheme::palette(ThemeSpec::dark()).color(QPalette::Active, c.role)), c.dark);
    // Windows that are not active use their own colour group; the dark colours must hold there
    // too, or a window would change its look on losing the focus.
    EXPECT_EQ(rgb(ZavoTheme::palette(ThemeSpec::dark()).color(QPalette::Inactive, c.role)), c.dark);
}

INSTANTIATE_TEST_SUITE_P(
    Themes,
    PaletteRoles,
    ::testing::Values(RoleCase{QPalette::Window, 0xFFFFFFFF, 0xFF121212},     // background
                      RoleCase{QPalette::WindowText, 0xFF000000, 0xFFFFFFFF}, // on background
                      RoleCase{QPalette::Base, 0xFFFFFFFF, 0xFF1E293B},       // text-field fill
                      RoleCase{QPalette::PlaceholderText, 0xFF404040, 0xFFE5E5E5}, // hint
                      RoleCase{QPalette::Button, 0xFFFFFFFF, 0xFF1E293B}, // primary container
                      RoleCase{QPalette::ButtonText, 0xFF171717, 0xFFFFFFFF},
                      RoleCase{QPalette::Highlight, 0xFF476F95, 0xFF476F95}, // primary
                      RoleCase{QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
                      RoleCase{QPalette::AlternateBase, 0xFFF6F6F6, 0xFF334155}, // tertiary container
                      RoleCase{QPalette::Mid, 0xFFD4D4D4, 0xFF525252}));         // outline

TEST(ThemeSpec, TextFieldAndButtonColoursOfBothThemes)
{
    const auto light = ThemeSpec::light(), dark = ThemeSpec::dark();
    EXPECT_EQ(rgb(dark.textFieldEnabledBorder), 0xFF525252u);
    EXPECT_EQ(rgb(dark.textFieldHint), 0xFFE5E5E5u);
    EXPECT_EQ(rgb(light.textFieldEnabledBorder), 0xFFD4D4D4u);
    EXPECT_EQ(rgb(light.textFieldHint), 0xFF404040u);
    EXPECT_EQ(rgb(light.onError), 0xFFFFFFFFu);
    EXPECT_EQ(rgb(dark.onError), 0xFF000000u);
    EXPECT_FALSE(light.iconColor.has_value());
    // The light theme has no icon colour, so only the dark one may be dereferenced.
    EXPECT_EQ(rgb(*dark.iconColor), 0xFFFFFFFFu);

    const Scale design(QSizeF(1920, 1080));
    for (const auto &spec : {light, dark}) {
        // At the design size the factors are 1, so the pixel values in the sheet are the design's
        // own.
        const QString sheet = ZavoTheme::styleSheet(spec, design);
        EXPECT_TRUE(sheet.contains(
            QStringLiteral("border: 1px solid %1").arg(spec.textFieldEnabledBorder.name())));
        EXPECT_TRUE(sheet.contains(QStringLiteral("border-color: #476f95"))) << "focused border";
        EXPECT_TRUE(sheet.contains(QStringLiteral("border-color: #e40f0f"))) << "error border";
        EXPECT_TRUE(sheet.contains(
            QStringLiteral("background-color: %1; color: #FFFFFF").arg(spec.buttonFill.name())))
            << "elevated";
        const QString outlined = spec.outlinedButtonForeground.name();
        // One arg call replaces both %1, so the text and the border must share a colour for this
        // to match.
        EXPECT_TRUE(sheet.contains(
            QStringLiteral("color: %1; border: 1px solid %1").arg(outlined)))
            << "outlined";
        // Every button label reads on what is behind it.
        EXPECT_GE(zavo::contrastRatio(Qt::white, spec.buttonFill), 4.5);
        // An outlined button shows what lies behind it, so its label has to read on each of these
        // three surfaces.
        for (const QColor &page : {spec.background, spec.primaryContainer, spec.dialogBackground})
            EXPECT_GE(zavo::contrastRatio(spec.outlinedButtonForeground, page), 4.5) << page.name().toStdString();
        EXPECT_GE(zavo::contrastRatio(spec.disabledButtonForeground, spec.secondary), 4.5);
        EXPECT_TRUE(sheet.contains(QStringLiteral("padding: 12px 24px"))) << "button padding";
    }
    // The elevated fill stays the brand's blue, a shade darker; the light
    // theme's outlined buttons keep the primary colour.
    EXPECT_EQ(light.buttonFill, dark.buttonFill);
    EXPECT_LT(light.buttonFill.lightness(), QColor(0xFF5E81A2).lightness());
    // Hue is a whole number of degrees, and darkening a colour rounds its channels, hence the
    // tolerance of 3.
    EXPECT_NEAR(light.buttonFill.hue(), QColor(0xFF5E81A2).hue(), 3);
    EXPECT_EQ(rgb(light.outlinedButtonForeground), 0xFF476F95u);
    // Half the design size halves the padding of 12px 24px.
    EXPECT_TRUE(ZavoTheme::styleSheet(light, Scale(QSizeF(960, 540)))
                    .contains(QStringLiteral("padding: 6px 12px")));
}

TEST(ThemeSpec, TranslucentNamedColours)
{
    // rgb() reports the colour as opaque, so the alpha is checked separately. One fifth of 255 is
    // 51.
    EXPECT_EQ(zavo::HalvoAppColors::kError20Op().rgb(), 0xFFE40F0Fu);
    EXPECT_NEAR(zavo::HalvoAppColors::kError20Op().alphaF(), 0.2, 0.005);
    EXPECT_EQ(zavo::HalvoAppColors::kWarning20Op().rgb(), 0xFFFD7F0Bu);
}

TEST(ThemeFonts, SizesScaleByTheUniformFactorAndKeepFractions)
{
    // The factors are 1280 / 1920 = 0.667 and 1024 / 1080 = 0.948. Fonts take the smaller one, so
    // a design size of 14 becomes 9.3333.
    const Scale small(QSizeF(1280, 1024));
    EXPECT_NEAR(ZavoTheme::fontPixelSize(TextStyle::bodyMedium, small), 9.3333, 1e-4);
    EXPECT_NEAR(ZavoTheme::fontPixelSize(TextStyle::displayLarge, Scale(QSizeF(1920, 1080))),
                57,
                1e-9);
    const QFont body = ZavoTheme::font(TextStyle::bodyMedium, small);
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // A QFont holds its pixel size as a whole number, which would turn 9.3333 into 9. The size is
    // therefore read in points and converted back: points × dpi / 72.
    EXPECT_NEAR(body.pointSizeF() * dpi / 72.0, 9.3333, 0.01);
    EXPECT_EQ(body.family(), QStringLiteral("Inter"));
    EXPECT_EQ(ZavoTheme::font(TextStyle::labelSmall, small).weight(), QFont::Medium);
}

TEST(ThemeFonts, InterWhenInstalledThenTheSystemSansFont)
{
    // Held by reference: the check for Inter in first place, after load has run, reads this same
    // list.
    const QStringList &families = zavo::InterfaceFont::families();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(families.last(), "sans-serif");
    EXPECT_TRUE(families.contains(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()));
    // The build machine installs fonts-inter: the text is set in it.
    ASSERT_TRUE(zavo::InterfaceFont::load(zavo::InterfaceFont::defaultFolders()));
    EXPECT_EQ(families.first(), "Inter");
    // QFontInfo names the font really used, whereas QFont::family() only repeats what was asked
    // for.
    EXPECT_EQ(QFontInfo(ZavoTheme::font(TextStyle::bodyMedium, Scale(QSizeF(1920, 1080)))).family(),
              "Inter");
}

TEST(ModalSizes, LeaveTheMarginsOfTheDesign)
{
    const Scale design(QSizeF(1920, 1080));
    EXPECT_EQ(ZavoTheme::getModalContentSize(design), QSizeF(1840, 875));
    // Margins of 300 left and right take 600 off 1840, and 150 above and below take 300 off 875.
    EXPECT_EQ(ZavoTheme::getModalContentSize(design, QMarginsF(300, 150, 300, 150)),
              QSizeF(1240, 575));
    EXPECT_EQ(ZavoTheme::getFullscreenModalStepperContentSize(design), QSizeF(1840, 820));
    const QSizeF half = ZavoTheme::getModalContentSize(Scale(QSizeF(960, 540)));
    EXPECT_DOUBLE_EQ(half.width(), 920);
    // Half of 875, kept with its fraction.
    EXPECT_DOUBLE_EQ(half.height(), 437.5);
}

TEST(ThemeSwitch, ReappliesPaletteAndAnnouncesTheChange)
{
    // Two announcements are expected, one for each switch, so the theme in force before must not
    // already be dark at this scale.
    int announced = 0;
    auto connection = QObject::connect(&ZavoTheme::instance(), &ZavoTheme::changed, [&] {
        ++announced;
    });
    ZavoTheme::apply(ThemeMode::dark, Scale(QSizeF(1920, 1080)));
    EXPECT_TRUE(ZavoTheme::isDark());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF121212u);
    // Made after the switch, so it starts with the new palette.
    QLineEdit field;
    EXPECT_EQ(field.palette().color(QPalette::Base).rgba(), 0xFF1E293Bu);
    ZavoTheme::apply(ThemeMode::light, Scale(QSizeF(1920, 1080)));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFFFFFFFu);
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#d4d4d4")));
    EXPECT_EQ(announced, 2);
    // The lambda holds a reference to a local variable, while the theme instance lives on after
    // the test.
    QObject::disconnect(connection);
    qApp->setStyleSheet(QString());
}

// A sign-in sets the user's theme and settings that change no look: applying
// the theme in force again must not repolish every widget of the window.
TEST(ThemeSwitch, TheThemeInForceAppliedAgainRestylesNothing)
{
    const Scale scale(QSizeF(1920, 1080));
    // Applied before anything is counted, so that the second call finds the same mode and scale in
    // force.
    ZavoTheme::apply(ThemeMode::dark, scale);
    QLineEdit field;
    field.show();
    int announced = 0;
    auto connection = QObject::connect(&ZavoTheme::instance(), &ZavoTheme::changed, [&] {
        ++announced;
    });
    int polished = 0;
    // Counts the two events a widget gets when it is styled anew. The count is kept outside
    // through a pointer, and returning false lets the widget handle them as usual.
    struct PolishCounter : QObject
    {
        int *count;
        explicit PolishCounter(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
                ++*count;
            return false;
        }
    } counter(&polished);
    // Installed after the field is shown, so its first polish is not counted.
    field.installEventFilter(&counter);

    ZavoTheme::apply(ThemeMode::dark, scale);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(polished, 0);
    EXPECT_TRUE(ZavoTheme::isDark());

    // Another scale or mode is applied in full.
    ZavoTheme::apply(ThemeMode::dark, Scale(QSizeF(1280, 720)));
    EXPECT_EQ(announced, 1);
    ZavoTheme::apply(ThemeMode::light, Scale(QSizeF(1280, 720)));
    EXPECT_EQ(announced, 2);
    EXPECT_GT(polished, 0);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFFFFFFFu);
    QObject::disconnect(connection);
    qApp->setStyleSheet(QString());
}

} // namespace
