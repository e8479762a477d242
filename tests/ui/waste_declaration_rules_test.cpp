// The waste declaration screens' rules that need no server: the line value
// by the buy unit's base, the list's first request and its sortable headers,
// the status chips and the lines tile.
#include "components/data_list/columns/list_cells.h"
#include "components/data_list/columns/waste_declaration_columns.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "models/json/json_fwd.h"
#include "pages/waste/waste_add_or_update_line_page.h"
#include "pages/waste/waste_declaration_detail_page.h"
#include "pages/waste/waste_declaration_list_page.h"
#include "text_walk.h"
#include "theme/components/zavo_card.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"
#include "time_zone_guard.h"

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace zavo;
using Editor = WasteAddOrUpdateLinePage;

TEST(WasteLineValue, IsTheCostPriceTimesTheQuantityOfTheBase)
{
    struct Case
    {
        const char *name;
        // Price and base may be missing on a product, while the three quantities are texts as
        // typed into the fields.
        std::optional<double> price;
        std::optional<QString> base;
        const char *box, *unit, *weight;
        double value;
    };
    // The base picks which of the three texts is multiplied: B takes the box, W the weight, and
    // anything else, a missing base included, the unit. With B, 2,5 boxes at 4 make 10; with W,
    // 1.250 at 2 makes 2.5; with V, 6 units at 0.5 make 3, not the number of boxes or the weight.
    const Case cases[] = {
        {"boxes, decimal comma", 4, QStringLiteral("B"), "2,5", "30", "15", 10},
        {"weight", 2, QStringLiteral("W"), "1", "12", "1.250", 2.5},
        {"units", 0.5, QStringLiteral("U"), "1", "12", "6", 6},
        {"no base: units", 0.5, std::nullopt, "1", "12", "6", 6},
        {"volume base: units", 0.5, QStringLiteral("V"), "1", "12", "6", 6},
        {"price 0", 0, QStringLiteral("B"), "2", "0", "0", 0},
        {"negative price", -3, QStringLiteral("B"), "2", "0", "0", 0},
        {"no price", std::nullopt, QStringLiteral("B"), "2", "0", "0", 0},
        {"unreadable quantity", 4, QStringLiteral("B"), "abc", "0", "0", 0},
        {"not rounded", 0.333, QStringLiteral("W"), "0", "0", "3", 0.999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(Editor::valueOf(c.price, c.base, c.box, c.unit, c.weight), c.value);
    }
    // The comma is a decimal separator and not one for thousands, so this is twelve and not twelve
    // thousand. An empty field counts as 0, like a text that cannot be read.
    EXPECT_DOUBLE_EQ(Editor::quantityOf("12,000"), 12);
    EXPECT_DOUBLE_EQ(Editor::quantityOf(""), 0);
}

TEST(WasteDeclarationList, FirstRequestIsPageOneOfFourteenNewestCodeFirst)
{
    const QVariantMap map = encodeFilterMap(WasteDeclarationListPage::initialFilters());
    // The filters go through the map and back before they are written out, so a key lost on either
    // way would show in the body. Filters that are not set are sent as null and not left out, and
    // the comparison also fixes the order of the keys.
    const auto body = decodeFilterMap<WasteDeclarationFilters>(map);
    EXPECT_EQ(zavo::json::encode(body).dump(),
              R"({"search":null,"status":null,"warehouse_id":null,"product_id":null,)"
              R"("waste_type_id":null,"date_from":null,"date_to":null,"_Page":1,"_Take":14,)"
              R"("_SortBy":{"declaration_code":"DESC"}})");
}

TEST(WasteDeclarationList, HeadersCycleTheSharedSortMapOneColumnAtATime)
{
    QWidget context;
    // The headers and the test hold the same map. A click changes it in place, which is how the
    // test sees the sort without building the columns again.
    const auto filters = std::make_shared<QVariantMap>(
        encodeFilterMap(WasteDeclarationListPage::initialFilters()));
    int sorts = 0;
    const auto headers = ZavoDataListFunctionHelper::buildColumns<WasteDeclaration>(
        &context, WasteDeclarationColumns::getDefaultColumns(&context), filters,
        [&](const QString &) { ++sorts; });
    ASSERT_EQ(headers.size(), 9);
    EXPECT_EQ(headers[0].label, "N° Déclaration");
    // The state was taken from the map when the headers were built, and the initial filters sort
    // this column in descending order.
    EXPECT_EQ(headers[0].sortState, ZavoSortState::descending);
    EXPECT_EQ(headers[1].sortKey, "declaration_date");
    // The status column has no sort key, so it cannot be sorted.
    EXPECT_FALSE(headers[2].sortKey.has_value());
    const auto sortMap = [&] { return ZavoDataListFunctionHelper::sortMapOf(filters); };

    // The cycle runs from DESC to none to ASC. The same header object is clicked twice and gives
    // two different results, so a click goes by the map as it is now and not by the sortState
    // fixed at building.
    headers[0].onSort("declaration_code");
    EXPECT_TRUE(sortMap().isEmpty()) << "DESC goes to none";
    headers[0].onSort("declaration_code");
    EXPECT_EQ(sortMap(), (SortMap{{"declaration_code", "ASC"}}));
    // A column that is not yet sorted starts at ASC, and its entry replaces that of the other
    // column instead of joining it.
    headers[1].onSort("declaration_date");
    EXPECT_EQ(sortMap(), (SortMap{{"declaration_date", "ASC"}})) << "one column only";
    // One call for each of the three clicks, also for the one that only removed the sort, since
    // the list has to be read again then too.
    EXPECT_EQ(sorts, 3);
    EXPECT_EQ(decodeFilterMap<WasteDeclarationFilters>(*filters).sortBy,
              (SortBy{{"declaration_date", "ASC"}}));
}

TEST(WasteDeclarationList, CellsShowTheServersFiguresAndStatusChips)
{
    QWidget context;
    WasteDeclaration declaration;
    declaration.declarationDate = ZavoDateTime::local(2026, 3, 2, 10, 15);
    // A status the chips do not know: its raw text is shown on grey, where DRAFT and VALIDATED
    // below get a French label and a colour of their own.
    declaration.status = "ARCHIVED";
    declaration.warehouseCode = "COLD";
    declaration.totalWasteWeight = 12;
    declaration.totalWasteValue = 10.005;
    const SelectionItem<WasteDeclaration> item{declaration, false};
    const auto columns = WasteDeclarationColumns::getDefaultColumns(&context);
    // Builds the cell on each call from the same declaration, with the column's place in the list
    // as index.
    const auto cell = [&](int i) { return columns[i].cellBuilder(&context, item); };
    EXPECT_EQ(cell(1).text, "02/03/2026");
    EXPECT_EQ(cell(2).chip->text, "ARCHIVED");
    EXPECT_EQ(cell(2).chip->color.rgba(), 0xFF9E9E9E);
    // The validation date was never set, and a dash stands for the missing day.
    EXPECT_EQ(cell(3).text, "—");
    EXPECT_EQ(cell(4).text, "COLD") << "the code without a name";
    // Weights are shown with three decimals, even for a whole number.
    EXPECT_EQ(cell(7).text, "12.000");
    EXPECT_EQ(WasteDeclarationColumns::statusChip("DRAFT").text, "Brouillon");
    EXPECT_EQ(WasteDeclarationColumns::statusChip("DRAFT").color.rgba(), 0xFFFF9800);
    EXPECT_EQ(WasteDeclarationColumns::statusChip("VALIDATED").text, "Validé");
    EXPECT_EQ(WasteDeclarationColumns::statusChip("VALIDATED").color.rgba(), 0xFF4CAF50);
}

// The server stamps a validation in UTC: at half past midnight in Paris on
// 1 June, UTC is still on 31 May. A day written without zone keeps its day.
TEST(WasteDeclarationList, DaysStampedInUtcReadAsTheLocalDay)
{
    // Set before any date is made, because both making a local date and turning a UTC time into a
    // local day depend on the zone.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    QWidget context;
    WasteDeclaration declaration;
    declaration.declarationDate = ZavoDateTime::local(2027, 6, 1);
    // Paris is two hours ahead of UTC in summer, so 22:30 on 31 May becomes 00:30 on 1 June.
    // Formatting the stamp without converting it would show 31/05/2027.
    declaration.validatedDate = ZavoDateTime::parse(std::string_view("2027-05-31T22:30:00.000000Z"));
    const SelectionItem<WasteDeclaration> item{declaration, false};
    const auto columns = WasteDeclarationColumns::getDefaultColumns(&context);
    EXPECT_EQ(columns[1].cellBuilder(&context, item).text, "01/06/2027");
    EXPECT_EQ(columns[3].cellBuilder(&context, item).text, "01/06/2027");
    // The expected text is built with the same default locale, since the month's name depends on
    // the machine the test runs on.
    const QString firstOfJune = QLocale().toString(QDate(2027, 6, 1), QStringLiteral("d MMM yyyy"));
    EXPECT_EQ(list_cells::dayMonthYear(*declaration.validatedDate), firstOfJune);
    EXPECT_EQ(list_cells::dayMonthYear(ZavoDateTime::local(2027, 6, 1)), firstOfJune);
}

TEST(WasteDeclarationPage, LinesTileCountsInFrench)
{
    // French keeps the singular for 0 as well as for 1; the plural starts at 2.
    const std::pair<int, const char *> cases[] = {{0, "0 ligne"}, {1, "1 ligne"}, {2, "2 lignes"},
                                                  {500, "500 lignes"}};
    for (const auto &[count, text] : cases)
        EXPECT_EQ(WasteDeclarationDetailPage::linesText(count), text);
}

// The header's figure icons stand out from the card they sit on (3:1, as a
// graphic must) in both themes, and again after a change of theme.
TEST(WasteDeclarationPage, HeaderIconsReadOnTheirCardInBothThemes)
{
    // One page lives through all three themes, so the icons have to follow a change made after
    // they were built. The return to dark catches a colour that was set once and then kept.
    WasteDeclarationDetailPage page(2024001);
    for (const ThemeMode mode : {ThemeMode::dark, ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        int seen = 0;
        for (KitIconWidget *icon : page.findChildren<KitIconWidget *>()) {
            const QRegularExpression tileText(QStringLiteral("^wasteSummaryTile"));
            // Only icons that share a parent with a summary tile's label are measured. The labels
            // are matched by the start of their object name, so one pattern covers every tile.
            if (icon->parentWidget()->findChildren<QLabel *>(tileText).isEmpty())
                continue;
            ZavoCard *card = nullptr;
            // Climbs from the icon's parent to the nearest card, the surface the icon is actually
            // seen against. The loop ends at the first card or when there are no more parents.
            for (QWidget *up = icon->parentWidget(); up && !card; up = up->parentWidget())
                card = qobject_cast<ZavoCard *>(up);
            ASSERT_NE(card, nullptr);
            ++seen;
            // The card's own background is read again in each round, since it changes with the
            // theme.
            const QColor fill = card->effectiveBackground();
            // At its design size: a few pixels' strokes never reach their colour.
            icon->setIconSize(16);
            icon->resize(icon->sizeHint());
            QImage shot(icon->size(), QImage::Format_RGB32);
            shot.fill(fill);
            // DrawChildren alone leaves out the widget's window background, which would otherwise
            // paint over the card's colour filled in above.
            icon->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
            // The contrast is measured from the rendered pixels, not from the colour the icon was
            // asked to use, so a stroke that comes out too faint fails.
            EXPECT_GE(zavo::testing::contrastRatio(zavo::testing::strongestInk(shot,
                                                                               shot.rect(),
                                                                               fill),
                                                   fill),
                      3.0)
                << (mode == ThemeMode::dark ? "dark" : "light") << ", icon " << int(icon->icon())
                << " on " << fill.name().toStdString();
        }
        // Without this count the test would pass with nothing measured, for instance if the
        // labels' names no longer matched the pattern.
        EXPECT_EQ(seen, 5) << "the five figures of the header";
    }
    // The theme applies to the whole process, so it is set back to light for the tests that run
    // after this one.
    ZavoTheme::apply(ThemeMode::light);
}

} // namespace
