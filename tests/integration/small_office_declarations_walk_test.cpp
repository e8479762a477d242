// The pages no side-bar entry lands on and the small office walks did not
// open, on a small office's 1024x768 screen and a laptop's 1366x768, in French
// and in both themes: a month's excise declaration and an Intrastat
// declaration. No text is cut or covered, every button and field can be
// scrolled to whole, what a card scrolls shows on its fill, and the
// declarations' icons stand out from theirs.
//
// With ZAVO_SCREENSHOT_DIR set, each page is saved in both themes.
#include "services/intrastat/intrastat_service.h"
#include "small_office_walk.h"

#include <utility>

namespace zavo::testing {
namespace {

const QSize kScreens[] = {QSize(1024, 768), QSize(1366, 768)};

QString suffixOf(QSize size)
{
    return QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
}

class SmallOfficeDeclarationsWalk : public SmallOfficeWalk
{
protected:
    // November's excise declaration and Intrastat arrivals, as their lists open them.
    void giveTheDetailsTheirRecords()
    {
        extras["/drm/detail"] = nlohmann::json{{"year", 2026}, {"month", 11}};
        if (!awaited(IntrastatService::getByPeriod(2026, 11, "A")).response) {
            const IntrastatCreate create{2026, 11, "A", true, true, QString()};
            ASSERT_TRUE(awaited(IntrastatService::createIntrastat(create)).response);
        }
        extras["/intrastat/detail"] = nlohmann::json{{"year", 2026}, {"month", 11}, {"flow", "A"}};
    }

    // The page's icons stand out from the fill they sit on, in either theme;
    // `shown` names one of them the page must show.
    void expectIconsStandOut(const char *location, const char *shown)
    {
        AppThemeProvider &theme = app()->context().theme();
        for (const bool dark : {false, true}) {
            theme.toggleTheme(dark);
            QTest::qWait(150);
            bool named = !shown;
            for (const ShownMark &mark : iconsAtRest(window.get())) {
                named = named || mark.where.contains(QLatin1String(shown));
                EXPECT_GE(mark.contrast, mark.needed)
                    << location << (dark ? ", dark: " : ", light: ")
                    << describe(mark).toStdString();
            }
            EXPECT_TRUE(named) << location << " shows " << shown;
        }
        theme.toggleTheme(false);
    }
};

TEST_F(SmallOfficeDeclarationsWalk, TheDeclarationsAreWholeOnSmallAndLaptopScreens)
{
    giveTheDetailsTheirRecords();
    if (HasFatalFailure())
        return;
    for (const QSize size : kScreens) {
        resizedTo(size);
        // The Intrastat declaration's banner of missing data, with its warning.
        for (const auto &[location, icon] :
             {std::pair<const char *, const char *>{"/drm/detail", nullptr},
              {"/intrastat/detail", "intrastatBanner"}}) {
            open(QString::fromLatin1(location));
            ASSERT_TRUE(isBuiltPage(router()->currentShellPage())) << location;
            expectUsable(QString::fromLatin1(location) + suffixOf(size), size);
            expectIconsStandOut(location, icon);
        }
    }
}

} // namespace
} // namespace zavo::testing
