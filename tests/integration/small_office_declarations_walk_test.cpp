// The pages no side-bar entry lands on and the small office walks did not
// open, on a small office's 1024x768 screen and a laptop's 1366x768, in French
// and in both themes: a month's excise declaration, an Intrastat declaration
// a draft production order (the figures of its grids' fields) and every
// inner tab of the settings (the CRM configuration among them), the records
// of the EDI tasks' and remote volumes' lists; the
// statistics reports on the small office's screen. No text is cut or covered,
// every button and field can be scrolled to whole, what a card scrolls shows
// on its fill, and the declarations' icons stand out from theirs.
//
// With ZAVO_SCREENSHOT_DIR set, each page is saved in both themes.
#include "../ui/manufacturing_field_fit.h"
#include "app_routes.h"
#include "manufacturing_walk_fixture.h"
#include "painted_cell_fit.h"
#include "services/intrastat/intrastat_service.h"
#include "small_office_walk.h"

#include <algorithm>
#include <utility>

namespace zavo::testing {
namespace {

const QSize kScreens[] = {QSize(1024, 768), QSize(1366, 768)};

// A partner's country: its flag (26 wide, 8 pixels either side), then its code.
std::optional<double> flagAndCodeWidth(const ZavoDataCell &cell, const QFont &font)
{
    if (!cell.text.isEmpty() || cell.payload.typeId() != QMetaType::QString)
        return std::nullopt;
    return 8 + 26 + 8 + QFontMetricsF(font).horizontalAdvance(cell.payload.toString());
}

// A settings record's two lines, 8 pixels either side: its title in bold over
// its subtitle at 85 % of the list's size, which its tooltip repeats.
std::optional<double> twoLinesWidth(const ZavoDataCell &cell, const QFont &font)
{
    const QString subtitle = cell.payload.toString();
    if (cell.text.isEmpty() || cell.payload.typeId() != QMetaType::QString
        || cell.tooltip != subtitle)
        return std::nullopt;
    QFont title = font;
    title.setBold(true);
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    return 8
           + std::max(QFontMetricsF(title).horizontalAdvance(cell.text),
                      QFontMetricsF(small).horizontalAdvance(subtitle))
           + 8;
}

// A delegation's holders: each name in bold on a chip 12 pixels wider, the
// chips 4 pixels apart.
std::optional<double> holderChipsWidth(const ZavoDataCell &cell, const QFont &font)
{
    if (cell.payload.typeId() != QMetaType::QStringList)
        return std::nullopt;
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(bold);
    const QStringList names = cell.payload.toStringList();
    double width = 4.0 * std::max<qsizetype>(0, names.size() - 1);
    for (const QString &name : names)
        width += metrics.horizontalAdvance(name) + 12;
    return width;
}

// A text each row repeats, the delegations' scope, against its cell's room.
QStringList cutScopes(QWidget *window)
{
    QStringList cut;
    forEachShownListCell(window, [&cut](const ShownListCell &shown) {
        const ZavoDataCell *cell = shown.cell();
        if (!cell || cell->text != QStringLiteral("Client + Commande"))
            return;
        const QRect room = shown.delegate->contentRect(shown.rect(), shown.column, shown.model->columnCount());
        if (const double needed = *shown.delegate->naturalContentWidth(*cell); needed > room.width())
            cut << QStringLiteral("row %1: \"%2\" needs %3 px in %4")
                       .arg(shown.row)
                       .arg(cell->text)
                       .arg(needed)
                       .arg(room.width());
    });
    return cut;
}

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
            // The partners' countries are painted after their flags.
            expectUsable(QString::fromLatin1(location) + suffixOf(size),
                         size,
                         [this](const std::string &where) {
                             for (const QString &cut : paintedCellFit(window.get(), flagAndCodeWidth).cut)
                                 ADD_FAILURE() << where << ": cut " << cut.toStdString();
                         });
            expectIconsStandOut(location, icon);
        }
    }
}

// A draft production order, as its list opens it, the code of its new input
// line ready to be typed.
TEST_F(SmallOfficeDeclarationsWalk, ADraftProductionOrderIsWholeOnSmallAndLaptopScreens)
{
    const std::optional<ManufacturingProduction> draft = orderIn(ManufacturingStatus::draft);
    ASSERT_TRUE(draft) << "a draft production order";
    extras["/manufacturing/detail"] = *draft;
    for (const QSize size : kScreens) {
        resizedTo(size);
        open(QStringLiteral("/manufacturing/detail"));
        auto *page = window->findChild<ManufacturingProductionDetailPage *>();
        ASSERT_TRUE(page && waitUntil([page] { return page->isLoaded(); }));
        // Its grids' fields are painted: their figures and codes are read here.
        expectUsable(QStringLiteral("/manufacturing/detail") + suffixOf(size),
                     size,
                     [page](const std::string &where) {
                         for (ManufacturingLineGrid *grid : page->findChildren<ManufacturingLineGrid *>()) {
                             const FieldFit fit = manufacturingFieldFit(grid);
                             EXPECT_GE(fit.fields, 4) << where;
                             for (const QString &cut : fit.cut)
                                 ADD_FAILURE() << where << ": cut " << cut.toStdString();
                         }
                     });
    }
}

// Each settings tab that holds tabs of its own, on each of them past the
// first, which the walk of the settings' tabs shows; the delegations with
// each one's holders whole, two of them side by side, and their scope.
TEST_F(SmallOfficeDeclarationsWalk, EveryInnerTabOfTheSettingsIsWholeOnSmallAndLaptopScreens)
{
    int walked = 0, delegations = 0;
    const auto holdersAndScopes = [&](const std::string &where) {
        const PaintedFit fit = paintedCellFit(window.get(), holderChipsWidth);
        if (fit.measured == 0)
            return;
        ++delegations;
        EXPECT_GE(fit.measured, 2) << where << ": the demo's active delegations";
        for (const QString &cut : fit.cut + cutScopes(window.get()))
            ADD_FAILURE() << where << ": cut " << cut.toStdString();
    };
    for (const QSize size : kScreens) {
        resizedTo(size);
        forEachSettingsTab([&](int tab, QWidget *view) {
            auto *inner = view ? view->findChild<SettingsTabView *>() : nullptr;
            for (int each = 1; inner && each < inner->count(); ++each) {
                click(inner->tabHeader(each));
                settle();
                ++walked;
                expectUsable(QStringLiteral("settings_tab%1_%2").arg(tab).arg(each) + suffixOf(size),
                             size,
                             holdersAndScopes);
            }
        });
    }
    EXPECT_GE(walked, 2 * 5) << "the inner tabs of the users, lists and configuration";
    EXPECT_EQ(delegations, 2) << "the delegations, at each size";
}

// The EDI tasks' and remote volumes' lists show each record's code and name
// whole, in either theme.
TEST_F(SmallOfficeDeclarationsWalk, TheEdiAndVolumeListsShowEachRecordsTwoLinesWhole)
{
    QSet<int> listed;
    for (const QSize size : kScreens) {
        resizedTo(size);
        forEachSettingsTab([&](int tab, QWidget *) {
            if (paintedCellFit(window.get(), twoLinesWidth).measured == 0)
                return;
            listed << tab;
            expectUsable(QStringLiteral("settings_tab%1").arg(tab) + suffixOf(size),
                         size,
                         [this](const std::string &where) {
                             const PaintedFit fit = paintedCellFit(window.get(), twoLinesWidth);
                             EXPECT_GE(fit.measured, 1) << where << ": the demo folder's records";
                             for (const QString &cut : fit.cut)
                                 ADD_FAILURE() << where << ": cut " << cut.toStdString();
                         });
        });
    }
    EXPECT_EQ(listed.size(), 2) << "the EDI tasks and the remote volumes";
}

// The reports of each kind of party and of products on the small office's
// screen, which the wider window's walk reads at 1366x768.
TEST_F(SmallOfficeDeclarationsWalk, TheStatisticsReportsAreWholeOnASmallOfficeScreen)
{
    QStringList reports;
    for (const QString &location : AppRoutes::pageLocations())
        if (location.contains(QLatin1String("/stat/")) && location != QLatin1String("/stat/view")
            && location != QLatin1String("/stat/dashboard"))
            reports << location;
    std::sort(reports.begin(), reports.end());
    ASSERT_GE(reports.size(), 8) << "the reports of customers, suppliers and products";
    const QSize size(1024, 768);
    resizedTo(size);
    for (const QString &location : reports) {
        open(location);
        expectUsable(location + suffixOf(size), size);
    }
}

} // namespace
} // namespace zavo::testing
