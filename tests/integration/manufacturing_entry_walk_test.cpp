// The lines of a production order typed in as the workshop does, by keyboard,
// against the local server: the smoked-salmon draft takes a salmon by its
// code, its lot from the lot list (F4), its weight, the filleting line as a
// resource and two outputs counted in pieces; it is validated, started and
// finished, which makes the produced lots, and its lines are kept as a recipe.
// A lot chosen in one of its warehouses keeps that warehouse, and a lot
// settled there is refused; a code or a lot whose look-up fails stays typed,
// and a code left so is asked about before the order is left.
// A line's bin is rung and pressed by the keys.
//
// With ZAVO_SCREENSHOT_DIR set, the typed draft and the recipe dialog are
// saved in both themes.
#include "manufacturing_walk_fixture.h"

#include "clerk_typist.h"
#include "shell_ways_out.h"

#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "models/product/product_bodies.h"
#include "models/stock/lot_filter.h"
#include "pages/manufacturing/manufacturing_inputs_grid.h"
#include "pages/manufacturing/manufacturing_outputs_grid.h"
#include "services/product/product_service.h"

namespace zavo::testing {
namespace {

using Field = ManufacturingField;
constexpr qint64 kPiecesUnit = 2;

class ManufacturingEntryWalk : public ManufacturingDetailWalk
{
protected:
    // The workshop counts these products in pieces.
    void countInPieces(const QString &code)
    {
        const auto product = awaited(ProductService::getProduct(code));
        ASSERT_TRUE(product.response) << product.getErrorMessage().toStdString();
        auto update = ProductUpdate::fromProduct(*product.response, false);
        ASSERT_TRUE(update);
        update->defaultBuyUnitId = kPiecesUnit;
        const auto saved = awaited(ProductService::updateProduct(*update));
        ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    static void type(const QString &text)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }

    static bool focusedAt(ManufacturingLineGrid *grid, int line, Field field)
    {
        const auto focused = grid->focusedField();
        return focused && focused->line == line && focused->field == field;
    }

    // A click on a cell of a line (subRow 0: its second row).
    static void clickCell(ManufacturingLineGrid *grid, int item, int subRow, int pageColumn)
    {
        const ZavoDataListModel *model = grid->list()->model();
        const int row = subRow < 0 ? model->displayRowOfItem(item) : model->displayRowOfSubRow(item, subRow);
        ASSERT_GE(row, 0);
        ZavoDataListView *table = grid->list()->table();
        const QRect rect = table->visualRect(model->index(row, pageColumn));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static QString cellText(ManufacturingLineGrid *grid, int item, int subRow, int pageColumn)
    {
        const ZavoDataListModel *model = grid->list()->model();
        const int row = subRow < 0 ? model->displayRowOfItem(item) : model->displayRowOfSubRow(item, subRow);
        const ZavoDataCell *cell = row < 0 ? nullptr : model->cell(row, pageColumn);
        return cell ? cell->text : QString();
    }

    // A draft of smoked salmon made for one walk and opened: the walks of
    // this suite share the folder.
    ManufacturingProductionDetailPage *openOwnDraft()
    {
        auto body = ManufacturingProductionCreate::create();
        body.manufacturingBomId = kSmokedSalmon;
        body.plannedDate = ZavoDateTime::currentLocal();
        if (!awaited(ManufacturingService::createProduction(body)).response)
            return nullptr;
        return openOrder(ManufacturingStatus::draft);
    }

    int errorToasts() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        int count = 0;
        for (ZavoToast *toast : host ? host->toasts() : QList<ZavoToast *>())
            count += toast->kind() == ToastKind::error;
        return count;
    }

    bool waitForNoDialog()
    {
        return waitUntil([&] { return topLayer() == nullptr && !LoadingOverlay::isShown(); }, 10s);
    }

    void validateAs(ManufacturingProductionDetailPage *page, const QString &status)
    {
        if (status != page->production().status)
            chooseStatus(page, status);
        ASSERT_TRUE(page->validateButton()->isEnabled()) << status.toStdString();
        click(page->validateButton());
        closeMessage("OK");
        ASSERT_TRUE(waitUntil([&] { return !page->isBusy() && waitForNoDialog(); }, 10s));
        EXPECT_EQ(page->production().status, status);
    }
};

TEST_F(ManufacturingEntryWalk, ADraftIsTypedByKeyboardFinishedAndKeptAsARecipe)
{
    countInPieces(QStringLiteral("HUIT01"));
    countInPieces(QStringLiteral("HUIT02"));
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    ManufacturingInputsGrid *inputs = page->inputsGrid();
    ManufacturingOutputsGrid *outputs = page->outputsGrid();
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }))
        << "a draft opens in the inputs' code field";
    ASSERT_EQ(page->production().inputs.size(), 2) << "the recipe's salmon and smoker";

    // The recipe's salmon line goes: a salmon is typed in anew.
    clickCell(inputs, 0, 0, 6);
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == 1; }));
    clickCell(inputs, 1, -1, 0);
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    type(QStringLiteral("saum01"));
    EXPECT_EQ(inputs->entryCode(), "SAUM01") << "codes are upper case";
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == 2 && focusedAt(inputs, 1, Field::box); },
                          10s));
    const auto salmon = awaited(ProductService::getProduct(QStringLiteral("SAUM01")));
    ASSERT_TRUE(salmon.response && salmon.response->tariffBase && salmon.response->defaultWarehouse);
    {
        const ManufacturingProductionInput &line = page->production().inputs[1];
        EXPECT_EQ(line.lineType, ManufacturingLineType::component);
        EXPECT_EQ(cellText(inputs, 1, -1, 1), "Saumon Atlantique entier (Composant)");
        EXPECT_DOUBLE_EQ(*line.unitCost, salmon.response->tariffBase->tariff);
        EXPECT_EQ(line.unitId, salmon.response->defaultBuyUnitId);
        EXPECT_EQ(cellText(inputs, 1, 0, 0), salmon.response->defaultBuyUnit->name);
        EXPECT_EQ(cellText(inputs, 1, -1, 5), salmon.response->defaultWarehouse->name);
    }

    // Its lot from the lot list: Shift+Tab reaches the lot field, F4 opens the list.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 1, Field::lot); }));
    QSignalSpy lotTaken(inputs, &ManufacturingInputsGrid::lotChoiceFinished);
    press(Qt::Key_F4);
    ASSERT_TRUE(waitUntil(
        [&] {
            auto *list = topLayer() ? topLayer()->findChild<ZavoDataListBase *>() : nullptr;
            return list && list->pageRowCount() > 0;
        },
        10s));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return lotTaken.size() == 1; }, 10s));
    ASSERT_TRUE(lotTaken[0][0].toBool());
    const ManufacturingProductionInput &taken = page->production().inputs[1];
    ASSERT_TRUE(taken.lot);
    EXPECT_DOUBLE_EQ(*taken.unitCost, taken.lot->priceExcludingVat) << "the lot's price";
    EXPECT_EQ(cellText(inputs, 1, -1, 4), taken.lot->lotCode);

    // Its weight: box, pieces, then weight; Enter after it reaches the code field.
    ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 1, Field::box); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 1, Field::unit); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 1, Field::weight); }));
    type(QStringLiteral("3"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    EXPECT_DOUBLE_EQ(*page->production().inputs[1].weightPlanned, 3);
    EXPECT_DOUBLE_EQ(*page->production().inputs[1].totalAmount, 3 * taken.lot->priceExcludingVat);

    // The filleting line for 12.5.
    const double beforeResource = page->totals().inputAmount;
    ASSERT_TRUE(fillResource(page, "LINE1", "12,5"));
    confirmResource();
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == 3; }, 10s));
    EXPECT_DOUBLE_EQ(page->totals().inputAmount, beforeResource + 12.5);

    // The outputs: the recipe's one in weight goes, two counted in pieces come.
    clickCell(outputs, 0, 0, 7);
    ASSERT_TRUE(waitUntil([&] { return page->production().outputs.isEmpty(); }));
    clickCell(inputs, 3, -1, 0);
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return outputs->hasEntryCodeFocus(); })) << "empty: on to the outputs";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        type(i == 0 ? QStringLiteral("HUIT01") : QStringLiteral("HUIT02"));
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return focusedAt(outputs, i, Field::box); }, 10s));
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return focusedAt(outputs, i, Field::unit); }));
        type(QStringLiteral("2"));
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return focusedAt(outputs, i, Field::weight); }));
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return outputs->hasEntryCodeFocus(); })) << "the share is computed";
    }
    const double amount = page->totals().inputAmount;
    for (int i = 0; i < 2; ++i) {
        const ManufacturingProductionOutput &line = page->production().outputs[i];
        EXPECT_DOUBLE_EQ(line.costAllocationPercent, 50);
        EXPECT_DOUBLE_EQ(*line.unitCost, amount / 2 * 0.5);
        EXPECT_EQ(cellText(outputs, i, 0, 4), "50,00");
        EXPECT_EQ(cellText(outputs, i, 0, 5), QString::number(amount / 4, 'f', 2).replace('.', ','))
            << "the unit cost shown";
    }
    bothThemes("manufacturing_detail_typed_draft");

    validateAs(page, ManufacturingStatus::draft);
    EXPECT_FALSE(page->validateButton()->isEnabled()) << "saved: nothing left to validate";
    validateAs(page, ManufacturingStatus::inProgress);
    validateAs(page, ManufacturingStatus::finished);

    // The produced lots are in the lot list with their stock.
    for (const ManufacturingProductionOutput &line : page->production().outputs) {
        ASSERT_TRUE(line.lotId);
        LotFilter filter;
        filter.page = 1;
        filter.take = 50;
        filter.productId = line.productId;
        const auto lots = awaited(StockService::getLots(filter));
        ASSERT_TRUE(lots.response) << lots.getErrorMessage().toStdString();
        const Lot *made = nullptr;
        for (const Lot &lot : lots.response->dataList)
            if (lot.id == *line.lotId)
                made = &lot;
        ASSERT_NE(made, nullptr) << "listed";
        double pieces = 0;
        for (const Stock &row : made->stocks.value_or(QList<Stock>()))
            pieces += row.totalUnit;
        EXPECT_DOUBLE_EQ(pieces, 2);
    }

    // The lines kept as the recipe SAUMON2.
    ASSERT_TRUE(nameRecipe(page, "saumon2", "Saumon en huitres"));
    bothThemes("manufacturing_recipe_save_dialog");
    confirmRecipe();
    closeMessage("OK");
    const auto items = awaited(ValueListService::getValueList(QStringLiteral("MANUFACTURING_BOM")));
    ASSERT_TRUE(items.response);
    bool listed = false;
    for (const ValueItem &item : *items.response)
        listed = listed || item.code == QStringLiteral("SAUMON2");
    EXPECT_TRUE(listed) << "the value list holds the new recipe";
}

// Lot 30 of the cod lies in two warehouses, settled in one of them.
// A code whose look-up fails is not an unknown one: it stays typed and Enter
// asks again once the server answers.
TEST_F(ManufacturingEntryWalk, ACodeWhoseLookUpFailsStaysTypedAndEnterAsksAgain)
{
    ManufacturingProductionDetailPage *page = openOwnDraft();
    ASSERT_NE(page, nullptr);
    ManufacturingInputsGrid *inputs = page->inputsGrid();
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    const qsizetype before = page->production().inputs.size();
    type(QStringLiteral("saum01"));
    QSignalSpy looked(inputs, &ManufacturingLineGrid::productLookupFinished);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Product/GetByCode", failure);
        looked.clear();
        ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return looked.size() == 1 && waitForNoDialog(); }, 10s));
        EXPECT_EQ(inputs->entryCode().toStdString(), "SAUM01") << "the typed code stays";
        EXPECT_EQ(page->production().inputs.size(), before);
        deleteFaults();
    }
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == before + 1; }, 10s));
    EXPECT_EQ(page->production().inputs.last().product->code, "SAUM01");
}

// A component code typed in the entry row whose look-up cannot be read stays
// typed: it is the clerk's draft, and every way out, which looks it up again
// as it takes the keys from the field, asks before dropping it; "Annuler"
// keeps it typed.
TEST_F(ManufacturingEntryWalk, ACodeTypedAndNotTakenIsAskedAboutByEveryWayOut)
{
    QPointer<ManufacturingProductionDetailPage> page = openOwnDraft();
    ASSERT_NE(page, nullptr);
    ManufacturingInputsGrid *inputs = page->inputsGrid();
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    const qsizetype before = page->production().inputs.size();
    failReads("/Product/GetByCode", ReadFailure::serverError);
    type(QStringLiteral("saum01"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !page->isBusy() && waitForNoDialog(); }, 10s));

    QList<ShellWayOut> waysOut = shellWaysOut(*window);
    waysOut.append({"Escape reaching the page", [&page] { QTest::keyClick(page, Qt::Key_Escape); }});
    for (const ShellWayOut &way : waysOut) {
        SCOPED_TRACE(way.what);
        way.take();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(askedToQuitWithoutSaving(*window));
        answerQuitQuestion(*window, false);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page->isVisible());
        ASSERT_TRUE(waitUntil([&] { return !page->isBusy() && waitForNoDialog(); }, 10s));
        EXPECT_EQ(inputs->entryCode().toStdString(), "SAUM01") << "the typed code stays";
        EXPECT_EQ(page->production().inputs.size(), before);
    }
    deleteFaults();
}

// A lot typed on an input line whose look-up, or the read of the lot then
// taken, cannot be read stays typed and is told; Enter takes it once the
// server answers.
TEST_F(ManufacturingEntryWalk, ALotWhoseLookUpFailsStaysTypedAndEnterTakesIt)
{
    const auto keep = keepToastsUp();
    ManufacturingProductionDetailPage *page = openOwnDraft();
    ASSERT_NE(page, nullptr);
    ManufacturingInputsGrid *inputs = page->inputsGrid();
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    ASSERT_EQ(page->production().inputs[0].product->code, "SAUM01");
    ASSERT_FALSE(page->production().inputs[0].lotId);
    const auto lotField = [&] { return qobject_cast<ZavoLotSelector *>(inputs->openEditor()); };
    clickCell(inputs, 0, -1, 4);
    ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 0, Field::lot); }));
    type(QStringLiteral("L2601-SAUM01"));
    QSignalSpy finished(inputs, &ManufacturingInputsGrid::lotChoiceFinished);
    for (const char *route : {"/Stock/Lot/Search", "/Stock/Lot/GetByCode"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            const int told = errorToasts();
            ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 0, Field::lot); }));
            press(Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return errorToasts() > told && waitForNoDialog(); }, 10s))
                << "the failure is told";
            ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 0, Field::lot); }))
                << "the lot field keeps the focus";
            ASSERT_NE(lotField(), nullptr);
            EXPECT_EQ(lotField()->text().toStdString(), "L2601-SAUM01") << "the typed lot stays";
            EXPECT_TRUE(lotField()->field()->isMarked());
            EXPECT_FALSE(page->production().inputs[0].lotId);
            deleteFaults();
        }
    }
    EXPECT_EQ(finished.size(), 4) << "each failed read of the lot taken ends its choice";
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs[0].lotId == 10; }, 10s));
    EXPECT_EQ(cellText(inputs, 0, -1, 4), "L2601-SAUM01");
    ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 0, Field::box); }));
}

TEST_F(ManufacturingEntryWalk, AChosenLotKeepsItsWarehouseAndASettledOneIsRefused)
{
    ManufacturingProductionDetailPage *page = openOwnDraft();
    ASSERT_NE(page, nullptr);
    ManufacturingInputsGrid *inputs = page->inputsGrid();
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    // A code of no product: the error, the field emptied and still focused.
    QSignalSpy looked(inputs, &ManufacturingLineGrid::productLookupFinished);
    type(QStringLiteral("NOPE42"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return looked.size() == 1; }, 10s));
    EXPECT_FALSE(looked[0][0].toBool());
    EXPECT_TRUE(toastOf(ToastKind::error));
    EXPECT_EQ(page->production().inputs.size(), 2);
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    EXPECT_EQ(inputs->entryCode(), "");

    // F4 in the code field opens "Sélection article"; the chosen product is added.
    press(Qt::Key_F4);
    ASSERT_TRUE(waitUntil(
        [&] {
            auto *list = topLayer() ? topLayer()->findChild<ZavoDataListBase *>() : nullptr;
            return list && list->pageRowCount() > 0;
        },
        10s));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return looked.size() == 2 && topLayer() == nullptr; }, 10s));
    EXPECT_TRUE(looked[1][0].toBool());
    ASSERT_EQ(page->production().inputs.size(), 3);
    clickCell(inputs, 2, 0, 6); // the picked line goes again
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == 2; }));

    clickCell(inputs, 2, -1, 0);
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    type(QStringLiteral("CABI01"));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == 3; }, 10s));
    const auto lot = awaited(StockService::getLotById(30));
    ASSERT_TRUE(lot.response && lot.response->stocks);
    qint64 settled = 0;
    qint64 active = 0;
    for (const Stock &row : *lot.response->stocks)
        (row.state == QStringLiteral("0") ? settled : active) = row.warehouseId.value_or(0);
    ASSERT_TRUE(settled && active);

    QSignalSpy finished(inputs, &ManufacturingInputsGrid::lotChoiceFinished);
    inputs->chooseLot(2, lot.response->lotCode, settled);
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 10s));
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_TRUE(toastOf(ToastKind::error)) << "Ce lot est soldé.";
    EXPECT_FALSE(page->production().inputs[2].lotId) << "the line is unchanged";
    EXPECT_EQ(cellText(inputs, 2, -1, 4), "");

    inputs->chooseLot(2, lot.response->lotCode, active);
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }, 10s));
    EXPECT_TRUE(finished[1][0].toBool());
    const ManufacturingProductionInput &line = page->production().inputs[2];
    EXPECT_EQ(line.lotId, 30);
    EXPECT_EQ(line.warehouseId, active);
    ASSERT_TRUE(line.warehouse);
    EXPECT_EQ(line.warehouse->id, active) << "the warehouse the lot is taken from";
    EXPECT_EQ(cellText(inputs, 2, -1, 5), line.warehouse->name);

    // The planned day typed in the information card; its time of day stays.
    const QDateTime before = page->production().plannedDate->toLocal().toQDateTime();
    ZavoDateFormField *planned = page->plannedDateField();
    planned->lineEdit()->setFocus();
    planned->lineEdit()->selectAll();
    QTest::keyClicks(planned->lineEdit(), "15/03/2026");
    press(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] {
        return page->production().plannedDate->toLocal().toQDateTime().date() == QDate(2026, 3, 15);
    }));
    EXPECT_EQ(page->production().plannedDate->toLocal().toQDateTime().time().minute(), before.time().minute());
    chooseStatus(page, ManufacturingStatus::inProgress);
    EXPECT_TRUE(planned->isLocked()) << "only a draft's day is chosen";
}

// On a server of its own: the draft keeps the demo's lines for the walks above.
class ManufacturingBinKeysWalk : public ManufacturingEntryWalk
{};

// From the inputs' code a clerk goes back by Shift+Tab to the last line's
// bin, deletes the line by Space, and saves the draft by Tab to
// "Validation", Enter, and Enter on its message.
TEST_F(ManufacturingBinKeysWalk, AnInputLineIsDeletedByItsBinWithTheKeys)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    ManufacturingInputsGrid *inputs = page->inputsGrid();
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }));
    const QList<ManufacturingProductionInput> before = page->production().inputs;
    ASSERT_EQ(before.size(), 2) << "the recipe's salmon and smoker";

    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Backtab, Qt::ShiftModifier).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return focusedAt(inputs, 1, Field::bin); }))
        << "Shift+Tab from the code rings the last line's bin";
    clerk.key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return inputs->hasEntryCodeFocus(); }))
        << "the last line gone, the keys are back in the code";

    const int toValidate = zavo::test::tabStopsTo(page->validateButton());
    ASSERT_GT(toValidate, 0);
    clerk.keys(Qt::Key_Tab, toValidate).key(Qt::Key_Return).pause(600ms).key(Qt::Key_Return).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !page->isBusy() && waitForNoDialog(); }, 10s));

    const auto stored = awaited(ManufacturingService::getProduction(page->production().id));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    ASSERT_EQ(stored.response->inputs.size(), 1) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(stored.response->inputs[0].productId, before[0].productId);
    EXPECT_EQ(stored.response->inputs[0].resourceId, before[0].resourceId);
    EXPECT_EQ(stored.response->outputs.size(), page->production().outputs.size());
}

} // namespace
} // namespace zavo::testing
