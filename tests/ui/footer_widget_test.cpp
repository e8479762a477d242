// The shell's bottom bar: the rights notice by width, the staging marker and
// colour, the version label and its five-tap heart.
#include "components/footer/footer_widget.h"

#include "app_handles.h"
#include "l10n/ui_language.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "theme/style_enums.h"
#include "theme/zavo_theme.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Each test starts from the same process-wide state: preferences in a temporary file, a reset
// configuration, version 2.3.4, US English and the light theme. The configuration, version and
// locale are shared by the whole test program, so TearDown resets or restores them for the tests
// that follow.
class FooterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs against a
        // preferences file that has no directory.
        ASSERT_TRUE(dir.isValid());
        PreferencesStore::useFile(dir.filePath("preferences.ini"));
        AppConfig::resetState();
        savedVersion = packageInfo().version;
        packageInfo().version = "2.3.4";
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ZavoTheme::apply(ThemeMode::light);
    }
    void TearDown() override
    {
        AppConfig::resetState();
        PreferencesStore::useFile(QString());
        packageInfo().version = savedVersion;
        applyUiLocale(std::nullopt);
    }

    static void tap(FooterWidget &footer)
    {
        // With no position given, QTest clicks the centre of the label and delivers the events
        // before it returns, so the callers read the tap count straight away.
        QTest::mouseClick(footer.versionLabel(), Qt::LeftButton);
    }

    // The footer at the bottom of a window of `width` (sizes scale with the window).
    FooterWidget &shownFooter(int width)
    {
        // Replaces the window of an earlier call and deletes that window's footer with it. The
        // returned reference is valid until the next call or the end of the fixture.
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        // Without margins the footer is exactly as wide as the window, which the notice test
        // asserts before it compares texts.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
        auto *footer = new FooterWidget(window.get());
        layout->addWidget(footer);
        window->resize(width, 800);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *footer;
    }
    void resizeWindow(int width)
    {
        window->resize(width, 800);
        // Lets the resize and layout events run, so that the footer has its new width when the
        // caller reads it.
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    QString savedVersion;
    // Destroyed after TearDown has run, so a footer shown here still exists while the locale and
    // version are put back.
    std::unique_ptr<QWidget> window;
};

TEST_F(FooterTest, FiveTapsShowTheHeartAndTheNextOneBringsTheVersionBack)
{
    FooterWidget &footer = shownFooter(1200);
    EXPECT_EQ(footer.versionLabel()->text(), "TREVIK v2.3.4");
    EXPECT_EQ(footer.versionLabel()->palette().color(QPalette::WindowText),
              ZavoTheme::current().primary);

    for (int i = 1; i <= 4; ++i) {
        tap(footer);
        EXPECT_FALSE(footer.showsHeart()) << i;
        EXPECT_EQ(footer.tapCount(), i);
        EXPECT_EQ(footer.versionLabel()->text(), "TREVIK v2.3.4") << i;
    }
    tap(footer);
    EXPECT_TRUE(footer.showsHeart());
    // The count goes back to 0 as the heart appears. The sixth tap only removes the heart and
    // leaves the count at 0; it does not begin the next round.
    EXPECT_EQ(footer.tapCount(), 0);
    EXPECT_EQ(footer.versionLabel()->text(), QString::fromUtf8("❤"));
    EXPECT_EQ(footer.versionLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));

    tap(footer);
    EXPECT_FALSE(footer.showsHeart());
    EXPECT_EQ(footer.tapCount(), 0);
    EXPECT_EQ(footer.versionLabel()->text(), "TREVIK v2.3.4");

    // A second round needs five taps again; a right click is no tap.
    QTest::mouseClick(footer.versionLabel(), Qt::RightButton);
    for (int i = 1; i <= 4; ++i)
        tap(footer);
    // Had the right click above counted, the fourth left tap would have been the fifth and the
    // heart would already show.
    EXPECT_FALSE(footer.showsHeart());
    tap(footer);
    EXPECT_TRUE(footer.showsHeart());
}

TEST_F(FooterTest, TheLongNoticeShowsOnlyWhenTheFooterIsWiderThanTheSmallBreakpoint)
{
    FooterWidget &footer = shownFooter(1200);
    const int sm = int(BreakpointName::SM().width);
    struct Case
    {
        int width;
        bool french;
        QString notice;
    };
    // The cases run in order on one footer, so they also test the switch in both directions: the
    // fourth leaves the long French notice, the fifth must go back to the short one. The limit
    // itself still gets the short notice; one pixel more gets the long one.
    const Case cases[] = {
        {sm - 100, false, FooterWidget::shortNotice()},
        {sm, false, FooterWidget::shortNotice()},
        {sm + 1, false, QString::fromUtf8("© TREVIK - All rights reserved.")},
        {1920, true, QString::fromUtf8("© TREVIK - Tous droits réservés.")},
        {sm, true, FooterWidget::shortNotice()},
    };
    for (const Case &c : cases) {
        applyUiLocale(c.french ? QLocale(QLocale::French, QLocale::France)
                               : QLocale(QLocale::English, QLocale::UnitedStates));
        resizeWindow(c.width);
        ASSERT_EQ(footer.width(), c.width);
        EXPECT_EQ(footer.noticeLabel()->text(), c.notice) << c.width << (c.french ? " fr" : " en");
    }
    // Language changes reach a footer whose width stays the same.
    resizeWindow(1500);
    // The window is already 1500 wide and the notice French from the last case, so the language
    // change alone has to bring the English text.
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication::processEvents();
    EXPECT_EQ(footer.noticeLabel()->text(), QString::fromUtf8("© TREVIK - All rights reserved."));
}

TEST_F(FooterTest, StagingLabelsTheModeInBoldOnTheStagingColour)
{
    FooterWidget footer;
    EXPECT_TRUE(footer.modeLabel()->text().isEmpty());
    EXPECT_EQ(footer.backgroundColour(), ZavoTheme::current().primaryContainer);

    AppConfig::setEnvironment(AppConfig::kStaging);
    // The test calls refresh() after each change of environment, before it reads the label and the
    // colour.
    footer.refresh();
    EXPECT_EQ(footer.modeLabel()->text(), "MODE STAGING");
    EXPECT_EQ(footer.modeLabel()->font().weight(), QFont::Bold);
    EXPECT_EQ(footer.backgroundColour(), QColor::fromRgba(0xFFFDBA74));
    // The footer was not shown; grab() renders it off screen. The pixel proves that the colour is
    // painted, not merely reported by backgroundColour().
    EXPECT_EQ(footer.grab().toImage().pixelColor(2, 2), QColor::fromRgba(0xFFFDBA74));

    AppConfig::setEnvironment(AppConfig::kProduction);
    footer.refresh();
    EXPECT_TRUE(footer.modeLabel()->text().isEmpty());
}

TEST_F(FooterTest, OutsideStagingTheBackgroundFollowsTheTheme)
{
    FooterWidget footer;
    ZavoTheme::apply(ThemeMode::dark);
    // No refresh() here: a change of theme has to reach the footer by itself.
    EXPECT_EQ(footer.backgroundColour(), ThemeSpec::dark().primaryContainer);
    EXPECT_EQ(footer.grab().toImage().pixelColor(2, 2), ThemeSpec::dark().primaryContainer);
    ZavoTheme::apply(ThemeMode::light);
    EXPECT_EQ(footer.grab().toImage().pixelColor(2, 2), ThemeSpec::light().primaryContainer);
}

} // namespace
} // namespace zavo
