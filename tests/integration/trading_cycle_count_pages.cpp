/*
 * Plays the counting and declaring part of the trading cycle on the real pages, with clicks and
 * keys, and hands back what they show for the walk to compare. figuresBefore() asks the services
 * for the starting figures, and has to run before the cycle changes them. A stock take goes
 * through createStockTake(), selectAndPrepare(), typeCount() for each count, then finish(), each
 * step leaving the page in the state the next one needs. The remaining methods open the
 * declarations, the reports and the home. A page that never comes is recorded as a failure and
 * mostly returned as null or empty, so callers test the result.
 */
#include "trading_cycle_count_pages.h"

#include "components/data_list/paginator/zavo_expansion_row.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/loading_overlay.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_number_form.h"
#include "drm_detail_shown.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/drm/drm_detail_page.h"
#include "pages/home/home_page.h"
#include "pages/intrastat/intrastat_add_view.h"
#include "pages/intrastat/intrastat_detail_page.h"
#include "pages/intrastat/intrastat_list_modal.h"
#include "pages/inventory/inventory_detail_page.h"
#include "pages/inventory/inventory_list_page.h"
#include "pages/inventory/inventory_new_view.h"
#include "pages/inventory/views/inventory_details_view.h"
#include "pages/inventory/views/inventory_movements_view.h"
#include "pages/inventory/views/inventory_selection_view.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/stat/reports/stat_report_filters.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "pages/stat/reports/third_party_palmares_page.h"
#include "pages/tax/tax_dashboard_page.h"
#include "pages/waste/waste_declaration_list_page.h"
#include "services/dashboard/dashboard_service.h"
#include "services/drm/drm_service.h"
#include "services/intrastat/intrastat_service.h"
#include "services/stat/stat_service.h"
#include "services/waste/waste_service.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/components/zavo_elevated_button.h"
#include "trading_cycle_walk.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QXmlStreamReader>

#include <nlohmann/json.hpp>

namespace zavo::testing {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

namespace {

// Selecting the old text first makes the keys replace it. No Enter is sent: the caller presses it
// where the field needs it.
void typeOver(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Undoes the display format so that the number can be compared: "1 234,5" gives 1234.5. A text
// that is no number gives 0.
double shownNumber(ZavoNumberForm *field)
{
    return QString(field->text())
        .remove(QLatin1Char(' '))
        .replace(QLatin1Char(','), QLatin1Char('.'))
        .toDouble();
}

// The keyboard focus often sits on an inner line edit and not on the field itself, so a focused
// descendant counts too.
bool focusIsIn(QWidget *field)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && (focused == field || field->isAncestorOf(focused));
}

// The loading dialog of a request seen, then gone with its answer.
bool waitLoadingOverlay()
{
    // Remembers that the overlay was up. Testing only that it is gone would succeed at once,
    // before the request has even shown it.
    bool seen = false;
    return waitUntil(
        [&seen] {
            seen = seen || LoadingOverlay::isShown();
            return seen && !LoadingOverlay::isShown();
        },
        15s);
}

} // namespace

// Writes a number as a user would type it: 12.5 becomes "12.500", then "12.5"; 100 becomes
// "100.000", then "100." and "100". The point stops the loop, so the zeros of 100 itself stay. In
// French the point becomes a comma.
QString TradingCycleCountPages::typedNumber(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return uiIsFrench() ? text.replace(QLatin1Char('.'), QLatin1Char(',')) : text;
}

// Gives each displayed row as one string, its cells joined by "|". A cell without text leaves an
// empty place, so the columns keep their positions. Rows opened under a line are there as well, as
// the model counts displayed rows.
QStringList TradingCycleCountPages::shownRows(ZavoDataListBase *list)
{
    QStringList rows;
    ZavoDataListModel *model = list->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data(Qt::DisplayRole).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Chooses an entry with the keyboard alone. A failed assertion leaves only this method, not its
// caller, which is why callers check the field's value afterwards when it matters.
void TradingCycleCountPages::chooseByKeys(ZavoDropdownButtonFormField *field, const QVariant &value)
{
    ASSERT_NE(field, nullptr);
    ZavoDropdownButton *button = field->button();
    const auto &entries = button->entries();
    int wanted = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].value == value)
            wanted = i;
    ASSERT_GE(wanted, 0) << "no entry " << value.toString().toStdString();
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([button] { return button->isMenuOpen(); }));
    // Moves one entry at a time towards the wanted one: from entry 0 to entry 3, three Down keys,
    // then the condition ends the loop. The step limit ends it too when the highlight does not
    // move, and the assertion below reports it.
    for (int step = 0; step <= entries.size() && button->menu()->highlighted() != wanted; ++step)
        QTest::keyClick(button->menu(),
                        button->menu()->highlighted() < wanted ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(button->menu()->highlighted(), wanted);
    QTest::keyClick(button->menu(), Qt::Key_Return);
    // Both are needed: the menu closed and the value taken, so that the next field is not driven
    // while this one is still changing.
    ASSERT_TRUE(waitUntil([button, value] {
        return !button->isMenuOpen() && button->value() == value;
    })) << value.toString().toStdString();
}

// True says only that the tile was clicked; the caller waits for the page behind it. A missing
// tile gives false without a failure recorded here.
bool TradingCycleCountPages::openProductTile(const QString &tile)
{
    router()->go(QStringLiteral("/product/dashboard"));
    ProductDashboardPage *dashboard = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (dashboard = shownPage<ProductDashboardPage>()); }));
    if (!dashboard || !dashboard->tile(tile))
        return false;
    click(dashboard->tile(tile));
    return true;
}

// ---- the figures before the cycle ------------------------------------------

namespace {

// Nothing is returned for a customer absent from the ranking, which differs from one ranked with
// an amount of 0.
std::optional<double> rankedAmount(qint64 customerId)
{
    const auto ranking = awaited(StatService::getThirdPartyPalmares("C", 1000));
    EXPECT_TRUE(ranking.response) << ranking.getErrorMessage().toStdString();
    if (ranking.response)
        for (const auto &item : ranking.response->topThirdPartys)
            if (item.thirdPartyId == customerId)
                return item.totalAmount;
    return std::nullopt;
}

// Adds up the amounts of the family's detail lines; a family without sales is absent from the
// report and gives 0.
double familyAmount(qint64 familyId)
{
    const auto report = awaited(StatService::getCustomerSellsByFamilies(std::nullopt, std::nullopt));
    EXPECT_TRUE(report.response) << report.getErrorMessage().toStdString();
    double total = 0;
    if (report.response)
        for (const auto &family : report.response->sellsByFamilies)
            if (family.customerFamilyId == familyId)
                for (const auto &detail : family.details)
                    total += detail.amountExcludingTax;
    return total;
}

// What the month's arrivals declared before the cycle; the declaration is
// then removed, so that the walk adds the month's declaration as a user does.
IntrastatEntity arrivalsDeclaration()
{
    auto found = awaited(IntrastatService::getByPeriod(2026, 12, QStringLiteral("A")));
    if (!found.response)
        found = awaited(IntrastatService::createIntrastat(
            {2026, 12, QStringLiteral("A"), true, true, QString()}));
    // The response read before the deletion is what the caller gets, so the figures outlive the
    // declaration on the server. When neither reading nor creating worked, an empty entity is
    // returned.
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    if (found.response)
        EXPECT_TRUE(awaited(IntrastatService::deleteIntrastat(found.response->id)).response);
    return found.response.value_or(IntrastatEntity{});
}

// Finds the month's declaration or creates it. Unlike the arrivals it is left in place, and
// recalculatedExcise() can open it later.
DRMEntity exciseDeclaration()
{
    auto found = awaited(DRMService::getByPeriod(2026, 12));
    // Mind the order: the search takes the year then the month, the creation the month then the
    // year.
    if (!found.response)
        found = awaited(DRMService::createDRM({12, 2026, QString()}));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    return found.response.value_or(DRMEntity{});
}

// The first page of the waste list, as the list page asks for it.
QList<WasteDeclaration> wasteDeclarations()
{
    // Page, size and sort have to stay those of the list page, or the result could not be compared
    // with wasteDeclarationsShown() row by row.
    WasteDeclarationFilters filters;
    filters.page = 1;
    filters.take = 14;
    filters.sortBy = SortBy{{QStringLiteral("declaration_code"), QStringLiteral("DESC")}};
    return trading_cycle::must(WasteService::searchDeclarations(filters)).dataList;
}

} // namespace

// Not a plain reading: it may create the excise declaration and it removes the arrivals one. The
// home is read first, before either happens.
TradingCycleCountPages::Before TradingCycleCountPages::figuresBefore()
{
    Before before;
    before.home = trading_cycle::must(DashboardService::getDashboardHome());
    // A customer not yet ranked counts as 0, so that the whole amount of the cycle shows as the
    // difference.
    before.fishmongerRanked = rankedAmount(trading_cycle::kFishmonger).value_or(0);
    before.fishmongerFamily = familyAmount(kFishmongerFamily);
    before.excise = exciseDeclaration();
    before.arrivals = arrivalsDeclaration();
    before.waste = wasteDeclarations();
    return before;
}

// ---- the stock take ---------------------------------------------------------

namespace {

// True once the page has settled in the given status. The callers follow a stock take by it: "S"
// once created, "P" once prepared, "F" once finished. A null page is simply not shown yet.
bool inventoryShown(InventoryDetailPage *page, const QString &status)
{
    return page && page->isVisible() && !page->isLoading() && !page->isBusy()
           && page->inventory().status == status;
}

} // namespace

// Leaves the new stock take open in status "S", ready for selectAndPrepare(). Null when the tile,
// the list or the form did not come.
InventoryDetailPage *TradingCycleCountPages::createStockTake(const QString &warehouseCode)
{
    if (!openProductTile(QStringLiteral("Inventory")))
        return nullptr;
    InventoryListPage *list = nullptr;
    // The button is used only once the list has its first data, so that the click does not fall in
    // the middle of a load.
    EXPECT_TRUE(waitUntil(
        [&] {
            list = shownPage<InventoryListPage>();
            return list && list->list()->isInitialized() && !list->list()->isLoading();
        },
        10s));
    if (!list)
        return nullptr;
    click(list->addButton());
    InventoryNewView *view = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (view = dialog<InventoryNewView>()) != nullptr; }));
    if (!view)
        return nullptr;
    EXPECT_EQ(view->chosenDate(), ClientClock::today()) << "a stock take of today";
    // The warehouse comes first: the create button is expected to be enabled once it is chosen.
    pick(view->warehouseSelector(), warehouseCode);
    EXPECT_TRUE(view->createButton()->isEnabled());
    click(view->createButton());
    InventoryDetailPage *page = nullptr;
    // The page is looked up at each try, as it replaces the list. After a timeout it is the last
    // one found, possibly null or in another status.
    EXPECT_TRUE(
        waitUntil([&] { return inventoryShown(page = current<InventoryDetailPage>(), "S"); }, 15s));
    return page;
}

// Needs a page in status "S" that is not null, an empty selection and codes without duplicates:
// the list is awaited with exactly as many lines as there are codes.
InventoryMovementsView *TradingCycleCountPages::selectAndPrepare(InventoryDetailPage *page,
                                                                 const QStringList &codes)
{
    InventorySelectionView *selection = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            selection = page->findChild<InventorySelectionView *>();
            return selection && selection->isVisible() && selection->list()->isInitialized()
                   && !selection->list()->isLoading() && !selection->isBusy();
        },
        10s));
    if (!selection)
        return nullptr;
    // Each product has to be found before the next code is typed, or the typing would overlap a
    // search still running.
    for (const QString &code : codes) {
        typeAndEnter(selection->productSelector()->field(), code);
        EXPECT_TRUE(waitUntil(
            [&] {
                for (const Product &product : selection->productsToAdd())
                    if (product.code == code)
                        return true;
                return false;
            },
            10s))
            << code.toStdString();
    }
    click(selection->addButton());
    // The button adds all the products at once; the list is then loaded again, and its total tells
    // that every one of them arrived.
    EXPECT_TRUE(waitUntil(
        [&] {
            return !selection->isBusy() && !selection->list()->isLoading()
                   && selection->list()->totalItems() == codes.size();
        },
        10s));
    // Both sides are sorted, since the order of the list does not matter here. A line without its
    // product gives an empty code, which makes the comparison fail instead of crashing.
    QStringList chosen;
    for (const auto &row : selection->list()->items())
        chosen << (row.item.product ? row.item.product->code : QString());
    chosen.sort();
    QStringList wanted = codes;
    wanted.sort();
    EXPECT_EQ(chosen, wanted) << "the selection lists the products typed";

    // Preparing asks for a confirmation. The page is then looked up again rather than trusted, as
    // the change of status may bring another one.
    click(page->prepareButton());
    answerQuestion(true);
    EXPECT_TRUE(
        waitUntil([&] { return inventoryShown(page = current<InventoryDetailPage>(), "P"); }, 15s));
    // The body of the page depends on the status: counts are typed in an InventoryMovementsView,
    // and another body gives null.
    auto *entry = page ? qobject_cast<InventoryMovementsView *>(page->body()) : nullptr;
    EXPECT_NE(entry, nullptr) << "in progress, the page takes counts";
    if (entry)
        EXPECT_TRUE(waitUntil(
            [entry] {
                return entry->isVisible() && entry->list()->isInitialized()
                       && !entry->list()->isLoading();
            },
            10s));
    return entry;
}

// Types one count with the keyboard only, following the focus from field to field. The fields must
// be empty, as a previous count leaves them, and the quantities must have at most three decimals:
// typedNumber() would round 1.2345 and the check of the shown value would fail.
void TradingCycleCountPages::typeCount(InventoryMovementsView *entry, const Count &count)
{
    SCOPED_TRACE(count.lotCode.toStdString());
    // Taken before typing, so that the new line is recognised by the total growing by one.
    const int before = int(entry->list()->totalItems());
    typeOver(entry->productField()->field()->lineEdit(), count.productCode);
    QTest::keyClick(focused(), Qt::Key_Return);
    // Enter looks the product up. Waiting for the focus as well matters: the next keys go to
    // whatever widget has it.
    ASSERT_TRUE(waitUntil(
        [&] {
            return entry->resolvedLine() && entry->resolvedLine()->productCode == count.productCode
                   && focusIsIn(entry->lotField());
        },
        10s))
        << "a lot-managed product asks for its lot; " << focusName();
    typeOver(entry->lotField()->field()->lineEdit(), count.lotCode);
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return entry->canSubmit() && focusIsIn(entry->boxField()); }, 10s))
        << focusName();
    // Each row names a field, what to type and where Enter must lead: boxes, pieces, weight, then
    // the validate button. The first row sets the type of the others, so its target is cast to
    // QWidget *, which lets the last one name a button.
    for (auto [field, value, next] :
         {std::tuple{entry->boxField(), count.box, static_cast<QWidget *>(entry->unitField())},
          {entry->unitField(), count.unit, entry->weightField()},
          {entry->weightField(), count.weight, entry->validateButton()}}) {
        typeOver(field->lineEdit(), typedNumber(value));
        EXPECT_NEAR(shownNumber(field), value, 1e-9)
            << field->objectName().toStdString() << " shows " << field->text().toStdString();
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([next] { return focusIsIn(next); })) << focusName();
    }
    QTest::keyClick(entry->validateButton(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] { return !entry->list()->isLoading() && entry->list()->totalItems() == before + 1; },
        10s))
        << "the count is stored and listed";
    // The newest count is expected at the head of the list, whatever was counted before.
    const InventoryMovement &head = entry->list()->items().first().item;
    EXPECT_EQ(head.productCode, count.productCode);
    EXPECT_DOUBLE_EQ(head.box, count.box);
    EXPECT_DOUBLE_EQ(head.weight, count.weight);
    // Empty fields are what the next call starts from.
    EXPECT_TRUE(entry->productField()->text().isEmpty()) << "the entry starts again";
}

// Opens the control dialog and waits for its lines. It stays open: the caller closes it.
InventoryDetailsView *TradingCycleCountPages::openControl(InventoryMovementsView *entry)
{
    click(entry->controlButton());
    InventoryDetailsView *control = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            control = dialog<InventoryDetailsView>();
            return control && !control->isLoading() && !control->lines().isEmpty();
        },
        10s));
    return control;
}

// Returns the text of the question and leaves it open, so the caller has to answer it before doing
// anything else on the page.
QString TradingCycleCountPages::askToFinish(InventoryDetailPage *page)
{
    click(page->terminateButton());
    QLabel *message = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            // The dialog may not be there at the first tries, so the layer is tested before its
            // label is looked for.
            message = topLayer() ? topLayer()->findChild<QLabel *>("zavoDialogMessage") : nullptr;
            return message && message->isVisible();
        },
        10s));
    return message ? message->text() : QString();
}

// To be called once every line has a count: the question is compared in full, in English, and
// would read otherwise with lines left to set to zero.
InventoryDetailsView *TradingCycleCountPages::finish(InventoryDetailPage *page)
{
    EXPECT_EQ(askToFinish(page).toStdString(),
              "Are you sure you want to finish the inventory ?\nThis action is irreversible.")
        << "every line counted, none to set to zero";
    answerQuestion(true);
    EXPECT_TRUE(
        waitUntil([&] { return inventoryShown(page = current<InventoryDetailPage>(), "F"); }, 15s));
    if (!page)
        return nullptr;
    // The status can change before the result is loaded, so the body is awaited separately, until
    // it has lines.
    InventoryDetailsView *details = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            details = qobject_cast<InventoryDetailsView *>(page->body());
            return details && details->isVisible() && !details->isLoading()
                   && !details->lines().isEmpty();
        },
        10s));
    return details;
}

// Returns boxes, pieces and weight as shown, for the first row of that lot; an empty list when no
// row has it.
QStringList TradingCycleCountPages::countedCells(InventoryDetailsView *view, const QString &lotCode)
{
    // Columns: code, label, lot, boxes, pieces, weight, count entries.
    for (int i = 0; i < view->list()->rowCount(); ++i) {
        const QList<ZavoExpansionCell> &cells = view->list()->rowWidget(i)->cells();
        if (cells.size() >= 6 && cells[2].cell.text == lotCode)
            return {cells[3].cell.text, cells[4].cell.text, cells[5].cell.text};
    }
    return {};
}

// ---- the declarations -------------------------------------------------------

DRMDetailPage *TradingCycleCountPages::recalculatedExcise(int year, int month)
{
    // As the day goes: Taxes, then "DRM Managment", open since the demo,
    // which sells wine and spirits, has its alcohol module.
    loadFolderModules();
    // The modules have to be loaded before this page is opened, as it reads them to decide which
    // columns are enabled.
    router()->go(QStringLiteral("/tax"));
    TaxDashboardPage *taxes = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (taxes = current<TaxDashboardPage>()) != nullptr; }));
    if (!taxes)
        return nullptr;
    QTest::qWait(50); // the modules are read a frame after the page shows
    EXPECT_TRUE(taxes->alcohol()) << "the demo installs the alcohol module";
    EXPECT_TRUE(taxes->drmColumn()->isEnabled());
    OverviewTileWidget *excise = nullptr;
    // The tile is recognised by its title, in either language of the interface; without it, or
    // with its column disabled, the method gives up with null.
    for (OverviewTileWidget *tile : taxes->tiles())
        if (tile->title() == tx("DRM Managment", "Gestion DRM"))
            excise = tile;
    if (!excise || !taxes->drmColumn()->isEnabled())
        return nullptr;
    excise->run();
    EXPECT_TRUE(waitUntil([&] {
        return router()->location().startsWith(QStringLiteral("/drm/list"));
    })) << router()->location().toStdString();
    // The month is opened by the year and month given to the route, without looking for its row in
    // the list.
    router()->push(QStringLiteral("/drm/detail"),
                   std::any(nlohmann::json{{"year", year}, {"month", month}}));
    DRMDetailPage *detail = shownDrmDetail(router());
    if (!detail)
        return nullptr;
    // Set up after the page has come and before the click, so that it counts the load brought by
    // the recalculation and not the first one.
    QSignalSpy loaded(detail, &DRMDetailPage::loaded);
    EXPECT_TRUE(detail->recalculateButton()->isEnabled());
    click(detail->recalculateButton());
    answerQuestion(true);
    // The overlay has to appear and go before the count of loads is read, or the check would run
    // ahead of the answer.
    EXPECT_TRUE(waitLoadingOverlay());
    EXPECT_EQ(loaded.size(), 1) << "the recalculated month is shown";
    EXPECT_TRUE(waitUntil([&] { return !detail->lines()->isLoading(); }));
    return detail;
}

// Adds a declaration through the form and returns its page, loaded. The period must be free, which
// arrivalsDeclaration() sees to for the month it removes.
IntrastatDetailPage *TradingCycleCountPages::addedGoodsTrade(int year,
                                                             int month,
                                                             const QString &flow)
{
    router()->go(QStringLiteral("/intrastat/list"));
    IntrastatListModal *list = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            list = current<IntrastatListModal>();
            return list && list->list()->isInitialized() && !list->list()->isLoading();
        },
        10s));
    if (!list)
        return nullptr;
    click(list->addButton());
    IntrastatAddView *form = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (form = dialog<IntrastatAddView>()) != nullptr; }));
    if (!form)
        return nullptr;
    // Reckoned from the client's clock, as the form does, so the check holds on whatever day the
    // test runs.
    const QDate before = IntrastatAddView::previousMonth(ClientClock::today());
    EXPECT_EQ(form->month(), before.month()) << "the form proposes the month before";
    // The proposed period is replaced field by field. The values are checked afterwards because a
    // failure inside chooseByKeys() does not stop this method.
    chooseByKeys(form->yearField(), year);
    chooseByKeys(form->monthField(), month);
    chooseByKeys(form->flowField(), flow);
    EXPECT_EQ(form->month(), month);
    EXPECT_EQ(form->flow(), flow);
    click(form->addButton());
    IntrastatDetailPage *detail = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            detail = current<IntrastatDetailPage>();
            return detail && detail->isVisible() && detail->draft().isLoaded()
                   && detail->list()->isInitialized() && !detail->list()->isLoading();
        },
        10s));
    return detail;
}

// Returns the rows of one partner country with the products under them, opening its lines on the
// way. The declaration must be loaded.
QStringList TradingCycleCountPages::shownLinesOf(IntrastatDetailPage *detail, const QString &country)
{
    // A set, so that each line is tapped once: the identifiers are gathered first, then the lines
    // opened one after the other.
    QSet<qint64> opened;
    for (const IntrastatLine &line : detail->draft().declaration()->lines)
        if (line.partnerCountryCode == country)
            opened.insert(line.id);
    // A tap on a line opens it on its products; the page keeps them open.
    ZavoDataListModel *model = detail->list()->model();
    for (const qint64 lineId : opened) {
        int row = -1;
        const auto &items = detail->list()->items();
        for (int item = 0; item < items.size(); ++item)
            if (items[item].item.id == lineId)
                row = model->displayRowOfItem(item);
        EXPECT_GE(row, 0) << "line " << lineId << " on the page";
        if (row < 0)
            continue;
        clickRow(detail->list(), row);
        EXPECT_TRUE(waitUntil([&] { return detail->expandedLineIds().contains(lineId); }));
    }
    // A line's row, then its products' rows under it.
    QStringList rows;
    // A product row has no country of its own: it follows the last main row met. For FR, product,
    // DE, product, asking for DE keeps the last two.
    bool inside = false;
    const QStringList shown = shownRows(detail->list());
    const auto &modelRows = detail->list()->model()->rows();
    // The texts and the model's rows are two views of the same displayed rows, matched by
    // position; the double limit keeps the index within both.
    for (int r = 0; r < shown.size() && r < modelRows.size(); ++r) {
        // The country cell paints its flag and code, the code kept as its payload.
        if (modelRows[r].isMain()) {
            inside = false;
            for (const ZavoDataCell &cell : modelRows[r].data.cells)
                inside = inside || cell.payload.toString() == country;
        }
        if (inside)
            rows << shown[r];
    }
    return rows;
}

// Fills in the codes the declaration lacks and saves it. The number given to codeField() sets the
// order: type, procedure, nature, transport.
void TradingCycleCountPages::complete(IntrastatDetailPage *detail, const DeclarationCodes &codes)
{
    chooseByKeys(detail->codeField(0), codes.declarationType);
    chooseByKeys(detail->codeField(1), codes.procedure);
    chooseByKeys(detail->codeField(2), codes.nature);
    chooseByKeys(detail->codeField(3), codes.transport);
    for (const auto &[field, text] : {std::pair{detail->psiField(), codes.psi},
                                      std::pair{detail->envelopeField(), codes.envelope}}) {
        // Enter makes the field hand over the typed text; the save button is awaited only after
        // that.
        typeOver(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    ASSERT_TRUE(waitUntil([&] { return detail->saveButton()->isEnabled(); }));
    click(detail->saveButton());
    // The overlay gone is not enough: the stored declaration has to carry the new transport and
    // envelope codes. A missing envelope is compared as an empty text, so an empty code matches
    // it.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto &stored = detail->draft().declaration();
            return !LoadingOverlay::isShown() && stored
                   && stored->modeOfTransportCode == codes.transport
                   && stored->envelopeId.value_or(QString()) == codes.envelope;
        },
        10s))
        << "the saved declaration comes back with its codes";
    EXPECT_FALSE(detail->saveButton()->isEnabled()) << "nothing left to save";
}

// Exports to a fixed path in the test's folder and returns the content, empty if the file cannot
// be opened. The name the page proposes is reported only when the caller passes a place for it.
QByteArray TradingCycleCountPages::exportedXml(IntrastatDetailPage *detail, QString *proposedName)
{
    const QString path = dir.filePath(QStringLiteral("goods_trade.xml"));
    // A file left by an earlier export would end the wait below at once and be read as the new
    // one.
    QFile::remove(path);
    // Stands in for the save dialog and answers at once. It refers to local variables, so it has
    // to be taken away before the method returns.
    Utils::setSavePathPicker(
        [&](QWidget *, const QString &, const QString &name, const QStringList &) {
            if (proposedName)
                *proposedName = name;
            return QtFuture::makeReadyFuture(std::optional<QString>(path));
        });
    click(detail->exportButton());
    // The file exists before its content is written, hence the size as well.
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(path) && QFileInfo(path).size() > 0; }, 10s));
    Utils::setSavePathPicker(nullptr);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Maps each goods code to its country of origin. The code has to come before the origin in the
// file, as the origin goes to the last code read; a code met twice keeps the later origin.
std::map<QString, QString> TradingCycleCountPages::xmlOriginsFrom(const QByteArray &file)
{
    std::map<QString, QString> origins;
    QXmlStreamReader xml(file);
    QString code;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"CN8Code")
            code = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == u"countryOfOriginCode")
            origins[code] = xml.readElementText();
    }
    return origins;
}
// Adds up mass and invoiced amount over the items of one partner country; with no such item both
// are 0.
std::pair<long long, double> TradingCycleCountPages::xmlItemsFrom(const QByteArray &file,
                                                              const QString &country)
{
    long long mass = 0;
    double invoiced = 0;
    QXmlStreamReader xml(file);
    QString partner;
    double itemMass = 0, itemInvoiced = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // Everything is cleared at each item, so that one lacking an element does not take the
        // value of the item before it. The country is tested only at the item's end, which makes
        // the order of the elements inside it indifferent.
        if (xml.isStartElement() && xml.name() == u"Item")
            partner.clear(), itemMass = itemInvoiced = 0;
        else if (xml.isStartElement() && xml.name() == u"MSConsDestCode")
            partner = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == u"netMass")
            itemMass = xml.readElementText().toDouble();
        else if (xml.isStartElement() && xml.name() == u"invoicedAmount")
            itemInvoiced = xml.readElementText().toDouble();
        else if (xml.isEndElement() && xml.name() == u"Item" && partner == country) {
            // Each mass is rounded before it is added: two items of 0.4 give 0, not 1. A
            // comparison has to round in the same way.
            mass += std::llround(itemMass);
            invoiced += itemInvoiced;
        }
    }
    // The reader also stops on malformed XML, and the sums would then cover only the items before
    // the error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return {mass, invoiced};
}

// Reads the rows the list page has loaded, to be compared with wasteDeclarations(). An empty
// result can also mean that the tile or the page did not come.
QList<WasteDeclaration> TradingCycleCountPages::wasteDeclarationsShown()
{
    if (!openProductTile(QStringLiteral("Déchet")))
        return {};
    WasteDeclarationListPage *list = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            list = shownPage<WasteDeclarationListPage>();
            return list && list->list()->isInitialized() && !list->list()->isLoading();
        },
        10s));
    QList<WasteDeclaration> shown;
    if (list)
        for (const auto &row : list->list()->items())
            shown << row.item;
    return shown;
}

// ---- the reports and the home dashboard ------------------------------------

std::optional<double> TradingCycleCountPages::rankedOnPage(const QString &code, int count)
{
    // The ranking is first shown with its own filter; that load has to be over before the number
    // of customers is changed.
    router()->push(QStringLiteral("/customer/stat/palmares"));
    ThirdPartyPalmaresPage *page = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            page = current<ThirdPartyPalmaresPage>();
            return page && page->isVisible() && page->loadsApplied() >= 1 && !page->isLoading();
        },
        10s));
    if (!page)
        return std::nullopt;
    // The page counts its loads. With 1 before the filter, only a count of 2 or more shows that
    // the new ranking has arrived and not the old one still on display.
    const int loads = page->loadsApplied();
    click(page->filtersButton());
    StatCountFilterView *view = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (view = dialog<StatCountFilterView>()) != nullptr; }));
    if (!view)
        return std::nullopt;
    typeOver(view->numberField()->lineEdit(), QString::number(count));
    QTest::keyClick(view->numberField()->lineEdit(), Qt::Key_Return);
    click(view->submitButton());
    EXPECT_TRUE(waitUntil([&] { return page->loadsApplied() > loads && !page->isLoading(); }, 10s));
    if (!page->report())
        return std::nullopt;
    const QStringList rows = shownRows(page->list());
    // The party at place i of the report is expected on row i of the list. rows.value(i) gives an
    // empty text past the end, so a missing row fails the check without a crash.
    for (int i = 0; i < page->report()->topThirdPartys.size(); ++i) {
        const auto &party = page->report()->topThirdPartys[i];
        if (party.thirdPartyCode != code)
            continue;
        EXPECT_TRUE(rows.value(i).contains(ThirdPartyPalmaresPage::revenueText(party.totalAmount)))
            << rows.value(i).toStdString();
        return party.totalAmount;
    }
    // The customer is not in the ranking, even with the number asked for; the caller decides
    // whether that is a failure.
    return std::nullopt;
}

// The amount of a family as its page shows it, the counterpart of familyAmount(). A 0 returned for
// want of a page or a family comes with a recorded failure.
double TradingCycleCountPages::familyOnPage(qint64 familyId)
{
    router()->push(QStringLiteral("/customer/stat/sells_by_family"));
    CustomerSellsByFamilyPage *page = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            page = current<CustomerSellsByFamilyPage>();
            return page && page->isVisible() && page->loadsApplied() >= 1 && !page->isLoading()
                   && page->report();
        },
        10s));
    if (!page)
        return 0;
    auto *list = page->list();
    const auto &families = page->report()->sellsByFamilies;
    // The report can be there before the list has its rows; going on too early would miss the
    // family.
    EXPECT_TRUE(waitUntil([&] { return list->items().size() == families.size(); }));
    for (int i = 0; i < list->items().size(); ++i) {
        const auto &family = list->items()[i].item;
        if (family.customerFamilyId != familyId)
            continue;
        double amount = 0;
        for (const auto &detail : family.details)
            amount += detail.amountExcludingTax;
        // The row is built by the page's own builder, so the total can be read without opening the
        // family. The last row under it is the total, and its cell 5 holds the amount.
        const ZavoDataRow row = list->config().rowBuilder(list->items()[i], i);
        EXPECT_TRUE(row.subRows && !row.subRows->isEmpty()
                    && row.subRows->last().cells.value(5).text == statLocalAmount(amount))
            << "the family's total row shows the sum of its customers";
        return amount;
    }
    // Recorded here so that an absent family is not taken for one that sold nothing.
    ADD_FAILURE() << "no family " << familyId << " on the page";
    return 0;
}

TradingCycleCountPages::HomeFigures TradingCycleCountPages::homeShown()
{
    // The walk's shell starts on an empty home: the real one is put back.
    AppRoutes::registerPage("HomePage", nullptr);
    router()->go(QStringLiteral("/dashboard/home"));
    HomePage *home = nullptr;
    // The page alone is not enough: its figures come from the server after it shows.
    EXPECT_TRUE(waitUntil(
        [&] {
            home = current<HomePage>();
            return home && home->isVisible() && home->home().has_value();
        },
        10s));
    HomeFigures figures;
    if (!home)
        return figures;
    // "Invoices", second of the counters; "Amount invoiced", first of the cards.
    EXPECT_TRUE(waitUntil([&] { return !home->cards()[0]->isRolling(); }, 5s));
    // Read after the wait for the card, whose number rolls up to its value: a text taken earlier
    // could be a passing one.
    figures.invoices = home->tiles()[1]->digit()->value();
    figures.invoicedThisMonth = home->cards()[0]->thisMonthText();
    // The plain number goes along with the text, so the walk can reckon a difference without
    // parsing what is displayed.
    figures.invoicedThisMonthValue = home->home()->invoicedAmountThisMonth;
    return figures;
}

} // namespace zavo::testing
