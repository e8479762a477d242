// One piece of goods through the business, against the local server's demo
// folder on its reference day, as an office user works it: fish received from
// the Spanish supplier into lots and its supplier invoice controlled; two
// boxes of the salmon lot sold to the fishmonger, quote, order on today's
// delivery run, delivery note and invoice, the lot and the product falling by
// what was sold, the crates billed and returned; the accounting export of the
// month parsed; a stock take of the cold room with one deliberate gap; the
// month's declarations and the figures of the reports and the home dashboard;
// last, the salmon sent back on a return credit note goes back into its lot.
// Each figure is compared across the places that show it.
#include "components/data_list/zavo_data_list.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/accounting/accounting_dashboard_page.h"
#include "pages/accounting/export_breakdowns_modal.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_invoice_control/arrival_invoice_control_model.h"
#include "pages/arrival/arrival_invoice_control_page.h"
#include "pages/delivery/delivery_today_page.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "pages/drm/drm_detail_page.h"
#include "pages/intrastat/intrastat_detail_page.h"
#include "pages/inventory/inventory_detail_page.h"
#include "pages/inventory/views/inventory_details_view.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "sale_editor_walk.h"
#include "saved_files.h"
#include "services/arrival/arrival_service.h"
#include "services/deposit/deposit_service.h"
#include "services/intrastat/intrastat_service.h"
#include "trading_cycle_count_pages.h"
#include "trading_cycle_trade_pages.h"
#include "trading_cycle_walk.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <map>

namespace zavo::testing {
namespace {

using namespace trading_cycle;
using namespace std::chrono_literals;
using zavo::test::waitUntil;

#define EXPECT_MONEY(value, expected) EXPECT_NEAR((value), (expected), 0.001)

class TradingCycle : public TradePagesWalk
{
protected:
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    void SetUp() override
    {
        TradePagesWalk::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell();
        ASSERT_FALSE(HasFatalFailure());
        loadFolderModules();
    }
    void TearDown() override
    {
        Utils::setSavePathPicker(nullptr);
        TradePagesWalk::TearDown();
    }

    // --- the pages the cycle drives

    ArrivalInvoiceControlPage *invoiceControl()
    {
        router()->go(QStringLiteral("/arrival/invoice-control"));
        return page<ArrivalInvoiceControlPage>();
    }
    QString labelText(QWidget *page, const char *name) const
    {
        auto *label = page->findChild<QLabel *>(name);
        return label ? label->text() : QString();
    }
    void answerYes()
    {
        ASSERT_TRUE(waitDialog());
        const auto buttons = topDialog()->findChildren<QAbstractButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        click(buttons.last());
    }
    // A new line typed on the lines tab: product code, Enter to the boxes, F10.
    void typeLine(SaleDetailPage *page, const QString &code, const QString &boxes)
    {
        key(Qt::Key_F6);
        SaleProductView *lines = page->productView();
        SaleLinePanel *panel = lines->panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(waitUntil([&] { return hasFocusIn(panel->codeInput()); }, 5s)) << focusName();
        typeText(code);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->editor() != nullptr; }, 10s));
        ASSERT_TRUE(
            waitUntil([&] { return hasFocusIn(panel->inputOf(SaleLinePanelInput::label1)); }, 5s))
            << focusName();
        enterUntil(panel->boxInput());
        typeText(boxes);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->editor()->detail().weight > 0; }, 5s));
        editorLineTotal = panel->lineTotalText();
        key(Qt::Key_F10);
        ASSERT_TRUE(
            waitUntil([&] { return !lines->isSaving() && lines->editor() == nullptr; }, 10s));
    }
    // The first line of the order opened with Enter and given its lot, F10.
    void giveFirstLineItsLot(SaleDetailPage *page, const QString &lot)
    {
        key(Qt::Key_F6);
        SaleProductView *lines = page->productView();
        SaleLinePanel *panel = lines->panel();
        ASSERT_NE(panel, nullptr);
        // The lines tab opens on its first line.
        ASSERT_TRUE(
            waitUntil([&] { return lines->editor() && lines->editor()->detail().id != 0; }, 10s))
            << "the first line is selected";
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->isModifying(); }, 5s)) << focusName();
        enterUntil(panel->inputOf(SaleLinePanelInput::lot));
        typeText(lot);
        key(Qt::Key_Return);
        // A lot kept in several warehouses asks which one: Enter takes the first.
        if (waitUntil([&] { return topDialog() != nullptr; }, 1500ms))
            key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->editor()->detail().lotCode == lot; }, 10s))
            << panel->inputOf(SaleLinePanelInput::lot)->text().toStdString();
        key(Qt::Key_F10);
        ASSERT_TRUE(waitUntil([&] { return !lines->isSaving() && !lines->isModifying(); }, 10s))
            << focusName() << " " << toastLine().toStdString();
    }
    QString toastLine() const
    {
        QStringList titles;
        for (ZavoToast *toast : toasts())
            titles << toast->title();
        return titles.join(" | ");
    }
    // The document's "Actions" entry run, its message acknowledged.
    void act(SaleDetailPage *page, const QString &entry, const QString &message, bool dated = false)
    {
        choose(page, entry);
        if (dated)
            enterDialogDate();
        ASSERT_TRUE(waitUntil([&] { return dialogText().contains(message); }, 10s))
            << dialogText().toStdString();
        acknowledge();
    }
    QList<qint64> todaysRunOrders()
    {
        router()->go(QStringLiteral("/delivery/today"));
        auto *today = page<DeliveryTodayPage>();
        EXPECT_NE(today, nullptr);
        if (!today)
            return {};
        EXPECT_TRUE(waitUntil(
            [today] {
                ZavoDataListBase *list = today->ordersList();
                return !today->isLoading() && list && list->isInitialized() && !list->isLoading();
            },
            10s));
        QList<qint64> ids;
        for (const auto &row : today->ordersList()->getPageItems())
            ids.append(row.headerId);
        return ids;
    }
    // The month's accounting export of one side, saved through the export
    // dialog of the accounting dashboard; its lines.
    QStringList exportedLines(bool purchases, bool again = false)
    {
        router()->go("/accounting/dashboard");
        auto *dashboard = page<AccountingDashboardPage>();
        EXPECT_NE(dashboard, nullptr);
        if (!dashboard)
            return {};
        OverviewTileWidget *tile = nullptr;
        for (OverviewTileWidget *candidate : dashboard->tiles())
            if (candidate->title() == tx("Export breakdowns", "Export ventilations"))
                tile = candidate;
        EXPECT_NE(tile, nullptr);
        if (!tile)
            return {};
        QTemporaryDir dir;
        QString savedAs;
        saveOfferedFilesInto(dir, savedAs);
        tile->run();
        ExportBreakdownsView *view = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (view = dialog<ExportBreakdownsView>()) != nullptr; }));
        if (!view)
            return {};
        if (purchases)
            view->typeField()->button()->choose(0);
        EXPECT_EQ(view->exportType(), purchases ? "purchase" : "sale");
        if (again) {
            click(view->reexportBox());
            EXPECT_TRUE(view->reexport());
        }
        for (auto [field, day] :
             {std::pair{view->startField(), "01/12/2026"}, {view->endField(), "31/12/2026"}}) {
            field->lineEdit()->setText(QString::fromLatin1(day));
            field->commitTypedText();
        }
        click(view->exportButton());
        EXPECT_TRUE(waitUntil([&] { return !savedAs.isEmpty() && QFile::exists(savedAs); }, 15s));
        QFile file(savedAs);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines
            = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        EXPECT_TRUE(waitUntil([this] { return topDialog() == nullptr; }))
            << "the export dialog closes";
        Utils::setSavePathPicker(nullptr);
        return lines;
    }

    // Two boxes, 11 kg, out of the salmon lot and the product's stock, and
    // the sale on the lot's sheet.
    static void expectSoldOnce(qint64 lotId, double productBefore, qint64 saleId)
    {
        const Held left = lotStock(lotId, kColdRoom);
        EXPECT_EQ(left.box, 8);
        EXPECT_NEAR(left.weight, 44, 1e-9);
        EXPECT_NEAR(productStock(kSalmon), productBefore - 11, 1e-9);
        bool listed = false;
        for (const LotHistoryEntry &entry : lotSales(lotId))
            listed = listed
                     || (entry.headerId == saleId && entry.box == 2 && entry.weight == 11
                         && entry.impactsStock);
        EXPECT_TRUE(listed) << "the lot lists the sale that took from it";
    }

    QString editorLineTotal;
};

// Hand computation of the cycle:
//   receipt   salmon 10 boxes, 55 kg x 9.00 = 495.00; tuna 4 boxes, 40 kg x 14.00 = 560.00
//             lines 1055.00, into the cold room
//   sale      2 boxes of the salmon lot = 11 kg x 14.52 = 159.72 at 5.5 %, the price
//             tariff 88 and the fishmonger's conditional prices give
//             2 crates x 1.50 = 3.00 at 20 %
//             excluding VAT 162.72; VAT 8.78 + 0.60 = 9.38; total 172.10
//   stock     salmon lot 10 boxes 55 kg -> 8 boxes 44 kg; the count finds one box
//             (10 kg) of tuna missing: 4 boxes 40 kg -> 3 boxes 30 kg
TEST_F(TradingCycle, FishReceivedSoldDeliveredInvoicedExportedCountedAndDeclared)
{
    const Before before = figuresBefore();
    ASSERT_FALSE(HasFatalFailure());

    // The purchase: a new arrival from the arrivals list (F3), the Spanish
    // supplier picked by its code, its two lines typed into the cold room and
    // received into lots.
    startDocumentFromList(QStringLiteral("/arrival/list"), Qt::Key_F3, QStringLiteral("F0017"));
    ASSERT_FALSE(HasFatalFailure());
    ArrivalDetailPage *purchase = shownArrivalEditor(kSpanishSupplier);
    ASSERT_NE(purchase, nullptr);
    const qint64 receiptId = purchase->notifier().object()->id;
    ASSERT_NE(receiptId, 0);
    const QList<ReceivedLine> received = typePurchaseLines(purchase,
                                                           {{"SAUM01", "10", 55, "9.00", "COLD"},
                                                            {"THON01", "4", 40, "14.00", "COLD"}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(received.size(), 2);
    for (const ReceivedLine &line : received) {
        SCOPED_TRACE(line.productCode.toStdString());
        ASSERT_NE(line.lotId, 0) << "a received line has its lot";
        ASSERT_FALSE(line.lotCode.isEmpty()) << "the line's lot field shows it";
        EXPECT_EQ(line.rowLot, line.lotCode) << "so does its row in the list";
        EXPECT_EQ(must(StockService::getLotById(line.lotId)).lotCode, line.lotCode);
    }
    EXPECT_EQ(received[0].box, 10);
    EXPECT_EQ(received[0].weight, 55);
    EXPECT_EQ(received[1].box, 4);
    EXPECT_EQ(received[1].weight, 40);
    leaveArrivalEditor(purchase);
    ASSERT_FALSE(HasFatalFailure());
    const qint64 salmonLot = received[0].lotId;
    const QString salmonLotCode = received[0].lotCode;
    const qint64 tunaLot = received[1].lotId;
    EXPECT_EQ(lotStock(salmonLot, kColdRoom).box, 10);
    EXPECT_EQ(lotStock(salmonLot, kColdRoom).weight, 55);
    EXPECT_EQ(lotStock(tunaLot, kColdRoom).weight, 40);
    const double salmonStock = productStock(kSalmon);
    const double tunaStock = productStock(kTuna);
    const ArrivalHeader receipt = must(ArrivalService::getArrival(receiptId));
    EXPECT_MONEY(receipt.totalAmountLines.value_or(0), 1055.00);

    // Its supplier invoice, controlled on the invoice-control page and posted.
    ArrivalInvoiceControlPage *control = invoiceControl();
    ASSERT_NE(control, nullptr);
    auto *supplier = control->findChild<ZavoSupplierSelector *>("invoiceControlSupplier");
    ASSERT_NE(supplier, nullptr);
    typeAndEnter(supplier->field(), QStringLiteral("F0017"));
    ArrivalInvoiceControlModel &model = control->model();
    QWidget *note = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            return !model.loadingNotes()
                   && (note = control->findChild<QWidget *>(
                           QStringLiteral("invoiceControlNote_%1").arg(receiptId)));
        },
        10s));
    click(note);
    ASSERT_TRUE(
        waitUntil([&] { return model.preview().has_value() && !model.loadingPreview(); }, 10s));
    EXPECT_MONEY(model.preview()->amountExcludingTax, receipt.totalAmountLines.value_or(0));
    EXPECT_MONEY(model.preview()->amount, receipt.totalAmount.value_or(0));
    EXPECT_EQ(labelText(control, "invoiceControlIncluding"),
              QLocale(QLocale::French).toCurrencyString(receipt.totalAmount.value_or(0), "€", 2));
    typeInto(control->findChild<ZavoTextForm *>("invoiceControlNumber"),
             QStringLiteral("CN-2026-1223"));
    auto *post = control->findChild<QPushButton *>("invoiceControlPost");
    ASSERT_TRUE(post && waitUntil([&] { return post->isEnabled(); }));
    click(post);
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return !model.posting() && model.selectedIds().isEmpty(); }, 10s));
    const ArrivalHeader controlled = must(ArrivalService::getArrival(receiptId));
    ASSERT_TRUE(controlled.invoiceId && controlled.invoice);
    EXPECT_MONEY(controlled.invoice->amount, receipt.totalAmount.value_or(0));

    // The sale: a new quote from the sales list (F1), the fishmonger picked by
    // its code, for today; its line typed on the keyboard.
    startDocumentFromList(QStringLiteral("/sale/list"), Qt::Key_F1, QStringLiteral("C0007"));
    ASSERT_FALSE(HasFatalFailure());
    SaleDetailPage *sale = shownSaleEditor(kFishmonger);
    ASSERT_NE(sale, nullptr);
    const qint64 saleId = sale->provider().object()->id;
    EXPECT_EQ(sale->provider().object()->status, "Q");
    EXPECT_EQ(sale->provider().object()->desiredDeliveryDate,
              ZavoDateTime::fromQDateTime(ClientClock::today().startOfDay()))
        << "a new document is for today";
    typeLine(sale, QStringLiteral("SAUM01"), QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(withoutSpaces(editorLineTotal).contains("159.72")) << editorLineTotal.toStdString();

    // Quote, order with the received lot on today's delivery run, delivery note, invoice.
    act(sale,
        "Convert quote into order",
        "The quote has been successfully converted into an order.");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(todaysRunOrders().contains(saleId))
        << "the order goes with today's run of its round";
    sale = open(saleId);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->provider().object()->status, "O");
    giveFirstLineItsLot(sale, salmonLotCode);
    ASSERT_FALSE(HasFatalFailure());
    SaleDetailFilter linesOf;
    linesOf.page = 1;
    linesOf.take = -1;
    linesOf.headerId = saleId;
    const QList<SaleDetail> lines = must(SaleService::getSaleDetails(linesOf)).dataList;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].lotId.value_or(0), salmonLot);
    EXPECT_EQ(lines[0].box, 2);
    EXPECT_EQ(lines[0].weight, 11);
    EXPECT_MONEY(lines[0].priceEntry.value_or(0), 14.52)
        << "the price the tariff gives the customer";
    EXPECT_MONEY(lines[0].amountExcludingTax.value_or(0), 159.72);
    act(sale, "Confirm order", "The order has been successfully confirmed.");
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("delivered");
        expectSoldOnce(salmonLot, salmonStock, saleId);
    }
    const QString deliveryNote = withoutSpaces(
        printedText(PrintService::printSaleDeliveryNote(saleId)));
    EXPECT_TRUE(deliveryNote.contains(salmonLotCode)) << deliveryNote.toStdString();
    EXPECT_TRUE(deliveryNote.contains("Returnablepackaging") && deliveryNote.contains("CRATE"))
        << "the note lists the crates the invoice bills: " << deliveryNote.toStdString();
    act(sale, "Invoice the order", "The order has been successfully invoiced.", true);
    ASSERT_FALSE(HasFatalFailure());
    const SaleHeader invoiced = must(SaleService::getSale(saleId));
    ASSERT_TRUE(invoiced.invoiceId && invoiced.invoice);
    EXPECT_MONEY(invoiced.totalAmount.value_or(0), 172.10);
    EXPECT_MONEY(invoiced.totalAmountVat.value_or(0), 9.38);
    EXPECT_MONEY(invoiced.invoice->amount, 172.10);
    const QString reference = invoiced.invoice->invoiceReference;

    // The invoice as the list and the printed invoice show it.
    SaleInvoiceFilters search;
    search.page = 1;
    search.search = reference;
    const auto found = must(SaleService::searchSaleInvoices(search));
    ASSERT_EQ(found.dataList.size(), 1);
    const SaleInvoice &invoice = found.dataList[0];
    EXPECT_MONEY(invoice.amountExcludingTax, 162.72);
    EXPECT_MONEY(invoice.amountDeposit, 3.00);
    EXPECT_MONEY(invoice.vatAmount, 9.38);
    EXPECT_MONEY(invoice.amount, 172.10);
    const QString printed = withoutSpaces(
        printedText(PrintService::printSaleInvoice(*invoiced.invoiceId)));
    const auto money = [](double value) { return QString::number(value, 'f', 2); };
    // The line with its lot, boxes, pieces, kilos, price per kilo and rate;
    // each VAT rate with its base and amount.
    for (const QString &shown :
         {reference,
          salmonLotCode + "22" + "11" + money(14.52) + "/KG5.5%" + money(159.72),
          "5.5%" + money(159.72) + money(8.78),
          "20%" + money(3.00) + money(0.60),
          "Deposits" + money(invoice.amountDeposit),
          "Totalexcl.VAT" + money(invoice.amountExcludingTax),
          "VAT" + money(invoice.vatAmount),
          "Totalincl.VAT" + money(invoice.amount)})
        EXPECT_TRUE(printed.contains(shown))
            << shown.toStdString() << " in " << printed.toStdString();

    // The lot and the product fell by what was sold once, when it was delivered.
    expectSoldOnce(salmonLot, salmonStock, saleId);

    // The two crates come back, entered and confirmed on the deposit pages.
    const QString cratesBack = returnCrates(QStringLiteral("C0007"),
                                            QStringLiteral("CRATE"),
                                            QStringLiteral("2"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(cratesBack.isEmpty());
    DepositSaleReturn returned;
    for (const DepositSaleReturn &stored : must(DepositService::searchSaleReturn({})).dataList)
        if (stored.code == cratesBack)
            returned = stored;
    ASSERT_NE(returned.id, 0) << cratesBack.toStdString();
    returned = must(DepositService::getSaleReturnById(returned.id));
    EXPECT_EQ(returned.status, "CONFIRMED");
    ASSERT_TRUE(returned.lines && returned.lines->size() == 1);
    EXPECT_EQ(returned.lines->at(0).depositProductId, kCrate);
    EXPECT_EQ(returned.lines->at(0).quantity, 2);
    EXPECT_MONEY(returned.totalAmountExcludingTax, 3.00);
    EXPECT_EQ(returned.partnerDepositAccountingAccount, "419C0007");
    {
        DepositReturnDetailView *shown = openedCustomerReturn(cratesBack);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->currentStatus(), "CONFIRMED") << "the list opens it confirmed";
        EXPECT_FALSE(shown->canModifyLines());
        closeTopDialog();
    }

    // The month's sales export: the invoice balances on the customer's accounts.
    const auto entries = balanceByAccount(entriesOf(exportedLines(false), reference));
    ASSERT_FALSE(entries.empty()) << "the invoice " << reference.toStdString() << " is exported";
    EXPECT_MONEY(entries.at("411C0007"), 172.10);
    EXPECT_MONEY(entries.count("445710") ? entries.at("445710") : 0, -9.38);
    double beforeTax = 0;
    for (const auto &[account, amount] : entries) {
        EXPECT_FALSE(account.isEmpty()) << "every entry has its account";
        if (account != "411C0007" && account != "445710")
            beforeTax += amount;
    }
    EXPECT_MONEY(beforeTax, -162.72);
    EXPECT_MONEY(entries.count("419C0007") ? entries.at("419C0007") : 0, -3.00)
        << "the crates go to the customer's deposit account";

    // The month's purchase export holds the supplier invoice on the supplier's account.
    const QStringList purchases = exportedLines(true);
    QString piece;
    for (const QString &line : purchases)
        if (line.section(';', 2, 2) == "401F0017")
            piece = line.section(';', 3, 3);
    ASSERT_FALSE(piece.isEmpty()) << purchases.join("\n").toStdString();
    const auto supplierEntries = balanceByAccount(entriesOf(purchases, piece));
    EXPECT_MONEY(supplierEntries.at("401F0017"), -controlled.invoice->amount);
    double bought = 0;
    for (const auto &[account, amount] : supplierEntries) {
        EXPECT_FALSE(account.isEmpty()) << "every purchase entry has its account";
        if (account.startsWith('6'))
            bought += amount;
    }
    EXPECT_MONEY(bought, 1055.00);

    // The stock take of the cold room on its pages: created, salmon and tuna
    // chosen, prepared, the count entry typed by keyboard with the sold lot
    // as it stands and one box of tuna found missing; finishing corrects that
    // gap only.
    InventoryDetailPage *stockTake = createStockTake(QStringLiteral("COLD"));
    ASSERT_NE(stockTake, nullptr);
    InventoryMovementsView *countEntry = selectAndPrepare(stockTake, {"SAUM01", "THON01"});
    ASSERT_NE(countEntry, nullptr);
    // What the count expects, as the control dialog shows it before any count.
    InventoryDetailsView *countControl = openControl(countEntry);
    ASSERT_NE(countControl, nullptr);
    const QList<InventoryDetail> counted = countControl->lines();
    const auto quantity = [](double value) { return QString::number(value, 'f', 2); };
    // Boxes, pieces, weight: "counted / expected", as the lines are painted.
    const auto shownAs = [&](const Count &count, const InventoryDetail &line) {
        return QStringList{quantity(count.box) + " / " + quantity(line.theoreticalBox),
                           quantity(count.unit) + " / " + quantity(line.theoreticalUnit),
                           quantity(count.weight) + " / " + quantity(line.theoreticalWeight)}
            .join("; ")
            .toStdString();
    };
    const auto cellsOf = [](InventoryDetailsView *view, const QString &lot) {
        return countedCells(view, lot).join("; ").toStdString();
    };
    std::map<qint64, Held> heldBefore;
    QList<Count> counts;
    bool salmonLotCounted = false;
    for (const InventoryDetail &line : counted) {
        ASSERT_TRUE(line.lotId && line.lot) << "lot-managed goods are counted by lot";
        heldBefore[*line.lotId] = lotStock(*line.lotId, kColdRoom);
        if (*line.lotId == salmonLot) {
            salmonLotCounted = true;
            EXPECT_EQ(line.theoreticalBox, 8);
            EXPECT_NEAR(line.theoreticalWeight, 44, 1e-9) << "the count expects what the sale left";
        }
        EXPECT_EQ(cellsOf(countControl, line.lot->lotCode), shownAs({}, line))
            << "nothing counted yet against what the lot holds";
        const bool gap = *line.lotId == tunaLot;
        counts.append({line.productCode,
                       line.lot->lotCode,
                       line.theoreticalBox - (gap ? 1 : 0),
                       // Pieces are counted from none up, whatever the row says.
                       std::max(0.0, line.theoreticalUnit),
                       line.theoreticalWeight - (gap ? 10 : 0)});
    }
    EXPECT_TRUE(salmonLotCounted);
    ASSERT_TRUE(heldBefore.count(tunaLot));
    closeTopDialog();
    // The tuna lot found a box short, counted first: finishing now would set
    // every other lot to zero, and the question says so before anything is
    // done; Enter shows the control's comparison, Escape twice changes nothing.
    int tunaCount = -1;
    for (int i = 0; i < counted.size(); ++i)
        if (*counted[i].lotId == tunaLot)
            tunaCount = i;
    ASSERT_GE(tunaCount, 0);
    typeCount(countEntry, counts[tunaCount]);
    ASSERT_FALSE(HasFatalFailure());
    const qsizetype uncounted = counted.size() - 1;
    ASSERT_GT(uncounted, 0) << "the salmon's lots are counted after";
    const std::string zeroed
        = uncounted == 1 ? "1 line has no count: its stock will be set to zero."
                         : std::to_string(uncounted)
                               + " lines have no count: their stock will be set to zero.";
    EXPECT_EQ(askToFinish(stockTake).toStdString(),
              "Are you sure you want to finish the inventory ?\n" + zeroed
                  + "\nThis action is irreversible.");
    ModalLayer *question = topLayer();
    QTest::keyClick(focused(), Qt::Key_Return);
    InventoryDetailsView *beforeFinish = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            beforeFinish = topLayer() != question ? dialog<InventoryDetailsView>() : nullptr;
            return beforeFinish && !beforeFinish->isLoading() && !beforeFinish->lines().isEmpty();
        },
        10s))
        << "Enter in the question opens the comparison";
    for (int i = 0; i < counted.size(); ++i)
        EXPECT_EQ(cellsOf(beforeFinish, counts[i].lotCode),
                  shownAs(i == tunaCount ? counts[i] : Count{}, counted[i]));
    QTest::keyClick(focused(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == question; })) << "back to the question";
    QTest::keyClick(focused(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    EXPECT_EQ(current<InventoryDetailPage>()->inventory().status, "P") << "nothing finished";
    for (int i = 0; i < counts.size(); ++i) {
        if (i == tunaCount)
            continue;
        typeCount(countEntry, counts[i]);
        ASSERT_FALSE(HasFatalFailure());
    }
    // The control, then the finished stock take, show each lot counted as
    // typed against what it held: the tuna lot one box and 10 kg short.
    countControl = openControl(countEntry);
    ASSERT_NE(countControl, nullptr);
    for (int i = 0; i < counted.size(); ++i)
        EXPECT_EQ(cellsOf(countControl, counts[i].lotCode), shownAs(counts[i], counted[i]));
    closeTopDialog();
    InventoryDetailsView *finished = finish(stockTake);
    ASSERT_NE(finished, nullptr);
    for (int i = 0; i < counted.size(); ++i) {
        const QStringList cells = countedCells(finished, counts[i].lotCode);
        EXPECT_EQ(cells.join("; ").toStdString(), shownAs(counts[i], counted[i]));
        if (*counted[i].lotId == salmonLot)
            EXPECT_EQ(cells.value(2).toStdString(), "44.00 / 44.00");
        if (*counted[i].lotId == tunaLot)
            EXPECT_EQ(cells.value(0).toStdString(),
                      (quantity(counted[i].theoreticalBox - 1) + " / "
                       + quantity(counted[i].theoreticalBox))
                          .toStdString());
    }
    for (const auto &[lotId, held] : heldBefore) {
        SCOPED_TRACE(lotId);
        const Held now = lotStock(lotId, kColdRoom);
        EXPECT_NEAR(now.weight, held.weight - (lotId == tunaLot ? 10 : 0), 1e-9);
        EXPECT_NEAR(now.box, held.box - (lotId == tunaLot ? 1 : 0), 1e-9);
    }
    EXPECT_NEAR(productStock(kTuna), tunaStock - 10, 1e-9);
    EXPECT_NEAR(productStock(kSalmon), salmonStock - 11, 1e-9) << "the salmon count had no gap";

    // The month's declarations on their pages: no alcohol moved, so the
    // excise one recalculated stays as it was; the goods-trade arrivals gain
    // the Spanish fish and only it; nothing was thrown away, so the waste
    // declarations stay the demo's.
    DRMDetailPage *excisePage = recalculatedExcise(2026, 12);
    ASSERT_NE(excisePage, nullptr);
    const DRMEntity excise = *excisePage->declaration();
    const auto &exciseShown = excisePage->lines()->items();
    ASSERT_EQ(excise.lines.size(), before.excise.lines.size());
    ASSERT_EQ(exciseShown.size(), excise.lines.size()) << "every excise line on the page";
    for (int i = 0; i < excise.lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(exciseShown[i].item.entries, before.excise.lines[i].entries);
        EXPECT_DOUBLE_EQ(exciseShown[i].item.exits, before.excise.lines[i].exits);
    }
    IntrastatDetailPage *goodsTrade = addedGoodsTrade(2026, 12, QStringLiteral("A"));
    ASSERT_NE(goodsTrade, nullptr);
    const IntrastatEntity arrivals = *goodsTrade->draft().declaration();
    EXPECT_NEAR(arrivals.totalNetMass - before.arrivals.totalNetMass, 95, 1e-6);
    QStringList spanishProducts;
    double spanishInvoiced = 0;
    for (const IntrastatLine &line : arrivals.lines)
        if (line.partnerCountryCode == "ES")
            for (const IntrastatLineProduct &product : line.products) {
                spanishProducts << product.productCode;
                spanishInvoiced += product.invoicedAmount;
            }
    spanishProducts.sort();
    EXPECT_EQ(spanishProducts, QStringList({"SAUM01", "THON01"}));
    EXPECT_MONEY(spanishInvoiced, receipt.totalAmountLines.value_or(0));
    // One line per CN8 code (mass and amount), each opened on its product
    // (boxes, pieces, kilos, amount): the tuna is not declared as salmon. The
    // arrival editor counted the salmon's pieces, one fish a box.
    const QString spanishRows = shownLinesOf(goodsTrade, QStringLiteral("ES")).join("\n");
    for (const char *shown : {"|03021400||ESB48123456|||55.00|495.00|",
                              "|SAUM01 — Saumon Atlantique entier|||10.00|10.00|55.00|495.00|",
                              "|03048700||ESB48123456|||40.00|560.00|",
                              "|THON01 — Longe de thon albacore|||4.00||40.00|560.00|"})
        EXPECT_TRUE(spanishRows.contains(QString::fromUtf8(shown)))
            << shown << " in " << spanishRows.toStdString();
    // The declaration completed through its form, then its file saved and read.
    complete(goodsTrade,
             {QStringLiteral("1"),
              11,
              QStringLiteral("11"),
              QStringLiteral("3"),
              QStringLiteral("FR01380001117"),
              QStringLiteral("ENV-2612-A")});
    ASSERT_FALSE(HasFatalFailure());
    const IntrastatEntity completed = must(
        IntrastatService::getByPeriod(2026, 12, QStringLiteral("A")));
    EXPECT_EQ(completed.declarationTypeCode, "1");
    EXPECT_EQ(completed.statisticalProcedureCode, 11);
    EXPECT_EQ(completed.transactionNatureCode, "11");
    EXPECT_EQ(completed.psiId.value_or(QString()), "FR01380001117");
    QString proposedName;
    const QByteArray declared = exportedXml(goodsTrade, &proposedName);
    const auto [xmlMass, xmlInvoiced] = xmlItemsFrom(declared, "ES");
    EXPECT_EQ(proposedName, "INSTAT_A_2026-12.xml");
    // Bought in Spain, the Norwegian salmon is declared from Norway, its origin.
    const auto origins = xmlOriginsFrom(declared);
    EXPECT_EQ(origins.count("03021400") ? origins.at("03021400") : QString(), "NO");
    EXPECT_EQ(origins.count("03048700") ? origins.at("03048700") : QString(), "ES");
    EXPECT_EQ(xmlMass, 95) << "whole kilograms of the Spanish fish";
    EXPECT_MONEY(xmlInvoiced, spanishInvoiced);
    const QList<WasteDeclaration> waste = wasteDeclarationsShown();
    ASSERT_EQ(waste.size(), before.waste.size()) << "no waste declaration of the cycle";
    for (int i = 0; i < waste.size(); ++i) {
        SCOPED_TRACE(waste[i].declarationCode.toStdString());
        EXPECT_EQ(waste[i].declarationCode, before.waste[i].declarationCode);
        EXPECT_DOUBLE_EQ(waste[i].totalWasteBox, before.waste[i].totalWasteBox);
        EXPECT_DOUBLE_EQ(waste[i].totalWasteWeight, before.waste[i].totalWasteWeight);
        EXPECT_DOUBLE_EQ(waste[i].totalWasteValue, before.waste[i].totalWasteValue);
    }

    // The reports and the home dashboard, on their pages, count the new
    // invoice: its goods excluding VAT, not the crates it bills.
    const double goods = invoice.amountExcludingTax - invoice.amountDeposit;
    EXPECT_MONEY(goods, 159.72);
    const HomeFigures after = homeShown();
    EXPECT_EQ(after.invoices, before.home.saleInvoiceNumber + 1);
    EXPECT_MONEY(after.invoicedThisMonthValue - before.home.invoicedAmountThisMonth, goods);
    EXPECT_TRUE(
        withoutSpaces(after.invoicedThisMonth)
            .contains(withoutSpaces(QLocale().toString(after.invoicedThisMonthValue, 'f', 2))))
        << after.invoicedThisMonth.toStdString();
    EXPECT_MONEY(rankedOnPage(QStringLiteral("C0007"), 1000).value_or(0) - before.fishmongerRanked,
                 goods);
    EXPECT_MONEY(familyOnPage(kFishmongerFamily) - before.fishmongerFamily, goods);

    // The fishmonger sends the salmon back: the return credit note made from
    // the sale's page and confirmed on its own puts the two boxes back into
    // the lot they came from.
    sale = open(saleId);
    ASSERT_NE(sale, nullptr);
    const QString creditNumber = creditNoteFromSale(sale, QStringLiteral("QUALITY"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(creditNumber.isEmpty());
    SaleDetailPage *credit = openFromSalesList(creditNumber);
    ASSERT_NE(credit, nullptr);
    const qint64 creditId = credit->provider().object()->id;
    ASSERT_NE(creditId, 0);
    EXPECT_EQ(credit->provider().object()->status, "O") << "a credit note starts open";
    act(credit, "Confirm order", "The order has been successfully confirmed.");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return credit->provider().object()->status == "C"; }, 10s))
        << "the page shows the credit note confirmed";
    linesOf.headerId = creditId;
    const QList<SaleDetail> creditLines = must(SaleService::getSaleDetails(linesOf)).dataList;
    ASSERT_EQ(creditLines.size(), 1);
    EXPECT_EQ(creditLines[0].lotId.value_or(0), salmonLot) << "the goods go back to their lot";
    EXPECT_EQ(creditLines[0].box, 2);
    EXPECT_EQ(creditLines[0].weight, 11);
    const SaleHeader confirmedCredit = must(SaleService::getSale(creditId));
    EXPECT_EQ(confirmedCredit.status, "C");
    EXPECT_EQ(confirmedCredit.type, "CREDIT_NOTE");
    EXPECT_EQ(confirmedCredit.creditNoteType.value_or(QString()), "RETURN");
    EXPECT_EQ(confirmedCredit.creditNoteReasonCode.value_or(QString()), "QUALITY");
    EXPECT_EQ(confirmedCredit.customerId, kFishmonger);
    const Held back = lotStock(salmonLot, kColdRoom);
    EXPECT_EQ(back.box, 10);
    EXPECT_NEAR(back.weight, 55, 1e-9);
    EXPECT_NEAR(productStock(kSalmon), salmonStock, 1e-9);
    const LotSheetFigures sheet = lotSheet(salmonLotCode);
    ASSERT_FALSE(HasFatalFailure());
    // The sheet counts the lot in its buy unit, the kilo, with the stock lines' five decimals.
    EXPECT_EQ(sheet.warehouses.join(" | ").toStdString(), "Chambre froide 55,00000 KG");
    EXPECT_EQ(sheet.total.toStdString(), "Total: 55,00000 KG");

    // The crates came back on the deposit return: the credit note leaves them
    // out. Invoiced, it credits the fishmonger with the goods and their VAT,
    // and the month's export credits the deposit account with each crate once.
    EXPECT_TRUE(creditLines[0].deposits.value_or(QList<SaleDetailDeposit>{}).isEmpty())
        << "no crate credited twice";
    EXPECT_MONEY(confirmedCredit.totalAmountDeposit.value_or(0), 0);
    credit = openFromSalesList(creditNumber);
    ASSERT_NE(credit, nullptr);
    act(credit, "Invoice the order", "The order has been successfully invoiced.", true);
    ASSERT_FALSE(HasFatalFailure());
    const SaleHeader billedCredit = must(SaleService::getSale(creditId));
    ASSERT_TRUE(billedCredit.invoice);
    EXPECT_MONEY(billedCredit.invoice->amount, 168.50);
    // The month exported again, the invoices already exported included.
    const QStringList month = exportedLines(false, true);
    const auto creditEntries = balanceByAccount(
        entriesOf(month, billedCredit.invoice->invoiceReference));
    ASSERT_FALSE(creditEntries.empty()) << month.join("\n").toStdString();
    EXPECT_MONEY(creditEntries.at("411C0007"), -168.50);
    EXPECT_EQ(creditEntries.count("419C0007"), 0u) << "the credit note credits no crate";
    double crates = 0;
    for (const Entry &entry : entriesOf(month, reference))
        if (entry.account == "419C0007")
            crates += entry.credit - entry.debit;
    EXPECT_MONEY(crates, 3.00) << "the two crates billed once";

    // The sale's goods are credited in full: a second credit note of it, on
    // price, is refused with a message, and none is made.
    SaleFilter ofTheFishmonger;
    ofTheFishmonger.page = 1;
    ofTheFishmonger.take = 1;
    ofTheFishmonger.customerCode = QStringLiteral("C0007");
    const qint64 documentsBefore = must(SaleService::getSales(ofTheFishmonger)).totalListCount;
    sale = open(saleId);
    ASSERT_NE(sale, nullptr);
    const QString refusal = refusedPriceCreditNote(sale, QStringLiteral("QUALITY"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(refusal.contains(QStringLiteral("Nothing is left to credit"))
                && refusal.contains(sale->provider().object()->header))
        << refusal.toStdString();
    EXPECT_EQ(must(SaleService::getSales(ofTheFishmonger)).totalListCount, documentsBefore)
        << "no credit note made";
}

} // namespace
} // namespace zavo::testing
