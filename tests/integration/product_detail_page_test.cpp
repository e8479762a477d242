// The product sheet as a new user meets it, against the local server's demo
// folder: opened from the product list, the packaging changed (pieces per
// box), a supplier reference edited and two new ones added in a row, a
// barcode added, saved; reopened, everything is there and the history shows
// the change. Cloning gives a new code with the same packaging, and the
// actions that reload the product ask first while edits are pending.
//
// With ZAVO_SCREENSHOT_DIR set, each tab and dialog is saved in both themes.
#include "pages/product/product_detail_page.h"

#include "app_routes.h"
#include "components/audit/audit_view.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/zavo_info_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/product_sheet_rules.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/app_config_file.h"
#include "models/json/json_fwd.h"
#include "models/supplier/supplier.h"
#include "pages/product/product_detail_view/eu_nomenclature_picker_modal.h"
#include "pages/product/product_detail_view/product_barcode_view.h"
#include "pages/product/product_detail_view/product_deposit_view.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "pages/product/product_detail_view/product_supplier_reference_view.h"
#include "pages/product/product_detail_view/product_traceability_view.h"
#include "pages/product/product_detail_view/sub_page/barcode_view.h"
#include "pages/product/product_detail_view/sub_page/deposit_product_link_view.h"
#include "pages/product/product_detail_view/sub_page/product_clone_view.h"
#include "pages/product/product_detail_view/sub_page/supplier_reference_view.h"
#include "pages/product/product_detail_view/sub_page/tariff_base_view.h"
#include "pages/product/product_list_modal.h"
#include "services/product/product_service.h"
#include "services/settings_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "typed_ahead_rest.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Drives the product sheet through the signed-in shell, from the product list to the sheet's tabs
// and dialogs. A test usually calls `openFromList`, which ends in `sheet()`, then picks up each
// dialog with `dialogContent` and checks the outcome on the server with `stored`. The helpers that
// return a value use EXPECT and may return null, because a fatal assertion needs a void function;
// the tests assert on the pointer before using it. The tests share the product SAUM01, and what
// one saves may be met by the next.
class ProductSheetWalk : public SignedInShellTest
{
protected:
    // The product list, then the row of `code` opened with Enter.
    ProductDetailPage *openFromList(const QString &code)
    {
        router()->go("/product/list");
        ProductListModal *list = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // The shell page can be null while the route changes, and the list may exist before
            // its first rows do. Typing starts once the list is initialized, idle and not empty.
            list = router()->currentShellPage()
                       ? router()->currentShellPage()->findChild<ProductListModal *>()
                       : nullptr;
            return list && list->dataList() && list->dataList()->isInitialized()
                   && !list->dataList()->isLoading() && !list->dataList()->getPageItems().isEmpty();
        })) << "not so within 5 s";
        if (!list)
            return nullptr;
        // The code typed into the search box; Enter searches.
        QLineEdit *search = list->dataList()->searchBox()->lineEdit();
        search->setFocus();
        // Selecting everything makes the typed code replace what an earlier search left in the
        // box.
        search->selectAll();
        QTest::keyClicks(search, code);
        // The list is already idle when Enter is pressed, so `isLoading()` alone could pass on the
        // old rows. The flag turns true only when a load ends after this point.
        bool loaded = false;
        auto connection = QObject::connect(list->dataList(),
                                           &ZavoDataListBase::loaded,
                                           list,
                                           [&loaded] { loaded = true; });
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return loaded && !list->dataList()->isLoading(); }))
            << "not so within 5 s";
        // The slot writes to a local variable, so it must be gone before this function returns; a
        // later load would otherwise write to a dead variable.
        QObject::disconnect(connection);
        const QList<Product> rows = list->dataList()->getPageItems();
        int index = -1;
        // The search may return several rows, so the one whose code is exactly equal is looked
        // for. Without one the function returns null and the caller's assertion stops the test.
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].code == code)
                index = i;
        if (index < 0)
            return nullptr;
        // Enter on the table opens the selected row, so the selection has to come first.
        list->listController().selectIndex(index);
        QTest::keyClick(list->dataList()->table(), Qt::Key_Return);
        return sheet();
    }

    // Waits for the product sheet to be the current page and to have finished loading. After a
    // timeout the failure is recorded and the result is whatever was last found, possibly null.
    ProductDetailPage *sheet()
    {
        ProductDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = router()->currentShellPage()
                       ? router()->currentShellPage()->findChild<ProductDetailPage *>()
                       : nullptr;
            // `findChild` looks only below a widget and never at the widget itself, so a sheet
            // that is the shell page is found by the cast.
            if (!page)
                page = qobject_cast<ProductDetailPage *>(router()->currentShellPage());
            return page && !page->frame()->isLoading();
        })) << "not so within 5 s";
        return page;
    }

    // Waits for the top layer to hold a widget of type T and returns it, or null after a timeout.
    // Only the top layer is searched, so a dialog covered by a question is not found until that
    // question is answered.
    template<class T>
    T *dialogContent()
    {
        T *content = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            content = topLayer() ? topLayer()->findChild<T *>() : nullptr;
            return content != nullptr;
        })) << "not so within 5 s";
        return content;
    }

    // Each switch is a click of its own: the event loop turns after it, as it
    // does after a user's click. Held through every switch of the walk, it
    // would keep the writes under way from handing their bodies to the
    // network, while the server lets their idle connections go.
    void bothThemes(const QString &name)
    {
        screenshot(name + QStringLiteral("_light.png"));
        click(topBar()->themeToggler());
        QCoreApplication::processEvents();
        screenshot(name + QStringLiteral("_dark.png"));
        click(topBar()->themeToggler());
        QCoreApplication::processEvents();
    }

    // Ten boxes, 55 kg of salmon received into the cold room at `price`, as
    // the arrival editor sends them.
    void receiveSalmonAt(double price)
    {
        const json arrival = envelope(finished(ApiHelpers::post(
            url("/Arrival/New"),
            QByteArray::fromStdString(json{{"supplierId", 17}, {"desiredDeliveryDate", "2026-12-23T00:00:00.000"},
                                           {"state", "C"}, {"documentLanguageIdentifier", nullptr}}
                                          .dump()))));
        // A fatal assertion in this helper ends the helper only; the calling test goes on with the
        // failure recorded. The check is needed because the new arrival's id is read from the
        // response just below.
        ASSERT_TRUE(arrival["response"].is_object()) << arrival.dump();
        // Product 1 is the salmon that the tests open as SAUM01. Ten boxes of 5.5 kg make the 55
        // kg that the recalculation test weighs against the stock, so a change of weight here has
        // to be made there too.
        const json line{{"headerId", arrival["response"]["id"]}, {"position", nullptr}, {"productId", 1},
                        {"commentCode", nullptr}, {"status", "C"}, {"label1", ""}, {"label2", ""},
                        {"supplierLot", ""}, {"supplierProductReference", ""}, {"tare", 0.0}, {"box", 10.0},
                        {"unit", 10.0}, {"weight", 55.0}, {"volume", 0.0}, {"priceEntry", price},
                        {"isFree", false}, {"discount", 0.0}, {"entryMode", "UNIT"}, {"durationDate", nullptr},
                        {"originId", nullptr}, {"warehouseId", 2}, {"attributes", nullptr},
                        {"fiscalStatus", "STANDARD"}};
        const HttpAnswer received
            = finished(ApiHelpers::post(url("/Arrival/Detail/New"), QByteArray::fromStdString(line.dump())));
        ASSERT_EQ(received.statusCode, 200) << received.body.toStdString();
    }

    // Reads the product from the server, not from the sheet, so a test can tell what was saved
    // from what is only displayed.
    Product stored(const QString &code)
    {
        const auto answer = awaited(ProductService::getProduct(code));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        // A failed read gives an empty product: the failure is already recorded, and the caller
        // can go on without touching an empty optional.
        return answer.response.value_or(Product());
    }
};

// Builds just enough of a supplier to be chosen in the reference dialog. The name is read as UTF-8
// because the names used here carry accents, while the codes are plain ASCII.
Supplier supplier(qint64 id, const char *code, const char *name)
{
    Supplier s;
    s.id = id;
    s.code = QString::fromLatin1(code);
    s.companyName = QString::fromUtf8(name);
    return s;
}

// Walks one long edit in which each stage builds on the one before: packaging, references and
// barcode stay in the sheet's object until the single save near the end. After it the same values
// are checked on the server, then in a sheet opened anew.
TEST_F(ProductSheetWalk, PackagingSupplierReferencesAndABarcodeAreSavedAndShownAgain)
{
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(router()->location(), QStringLiteral("/product/detail"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("SAUM01"));
    // Nothing is edited yet, so there is nothing to save; the same button is checked again as
    // enabled after the first change.
    EXPECT_FALSE(page->frame()->saveButton()->isEnabled());
    ProductGeneralView *general = page->generalView();
    bothThemes(QStringLiteral("product_sheet_general"));

    // Pieces per box: the weight of one piece follows from the weight per box.
    ZavoNumberForm *pieces = general->numberField(QStringLiteral("unitPerBox"));
    typeInto(pieces, QStringLiteral("4"));
    // Enter commits the typed number; the product and the fields derived from it are checked only
    // once the notifier reports the change.
    QTest::keyClick(pieces->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([page] { return page->notifier().isModified(); }));
    EXPECT_EQ(page->notifier().object()->unitPerBox, 4.0);
    EXPECT_EQ(page->notifier().object()->weightPerUnit, 1.375); // 5.5 / 4
    // The object holds 1.375 while the field shows it with a decimal comma.
    EXPECT_EQ(general->numberField(QStringLiteral("weightPerUnit"))->text(),
              QStringLiteral("1,375"));
    EXPECT_TRUE(page->frame()->saveButton()->isEnabled());

    // The stored supplier reference edited, then two new ones in a row.
    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Suppliers")));
    ASSERT_TRUE(waitUntil([page] { return page->frame()->currentTab() == 4; }));
    ProductSupplierReferenceView *suppliers = page->supplierView();
    // The product comes with one stored reference, which is row 0 for the edit below.
    ASSERT_TRUE(waitUntil([suppliers] { return suppliers->list()->getPageItems().size() == 1; }));
    suppliers->edit(0);
    auto *edited = dialogContent<SupplierReferenceView>();
    ASSERT_NE(edited, nullptr);
    EXPECT_FALSE(edited->isNew());
    EXPECT_EQ(edited->supplierCodeField()->text(), QStringLiteral("F0001"));
    typeInto(edited->referenceField(), QStringLiteral("F01-NEW"));
    bothThemes(QStringLiteral("product_dialog_supplier_reference"));
    click(edited->confirmButton());
    ASSERT_TRUE(noDialog());
    // Neither supplier has a reference for this product yet, so both can be chosen. The names and
    // the order matter further down, where the references are compared as one ordered list.
    const std::pair<Supplier, const char *> added[]
        = {{supplier(2, "F0002", "Armement Le Guilvinec"), "G-1"},
           {supplier(3, "F0003", "Coopérative des Pêcheurs de Boulogne"), "B-1"}};
    // The list is not saved between the two passes, so the second new reference is added while the
    // first is still pending.
    for (const auto &[who, reference] : added) {
        suppliers->edit(std::nullopt);
        auto *fresh = dialogContent<SupplierReferenceView>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(fresh->isNew());
        // A new reference starts with the product's own label.
        EXPECT_EQ(fresh->label1Field()->text(), QStringLiteral("Saumon Atlantique entier"));
        // Supplier 1 already holds the stored reference. The refusal leaves the dialog usable, as
        // the next choice is made in the same one.
        EXPECT_FALSE(fresh->chooseSupplier(supplier(1, "F0001", "Criée de Lorient")))
            << "a supplier with a reference is refused";
        ASSERT_TRUE(fresh->chooseSupplier(who));
        typeInto(fresh->referenceField(), QString::fromLatin1(reference));
        typeInto(fresh->priceField(), QStringLiteral("3,5"));
        click(fresh->confirmButton());
        ASSERT_TRUE(noDialog());
    }
    // The second new reference edited again: only it changes.
    suppliers->edit(2);
    auto *again = dialogContent<SupplierReferenceView>();
    ASSERT_NE(again, nullptr);
    typeInto(again->referenceField(), QStringLiteral("B-2"));
    click(again->confirmButton());
    ASSERT_TRUE(noDialog());
    // One stored and two added make three rows. The edit of row 2 must not add a fourth.
    ASSERT_TRUE(waitUntil([suppliers] { return suppliers->list()->getPageItems().size() == 3; }));
    QStringList references;
    for (const auto &reference : *page->notifier().object()->productSupplierReferences)
        references << reference.supplierReference;
    // The order is that of the rows: the stored reference edited at row 0, then the two added
    // ones, the last renamed from B-1 to B-2.
    EXPECT_EQ(references, QStringList({"F01-NEW", "G-1", "B-2"}));
    bothThemes(QStringLiteral("product_sheet_suppliers"));

    // A barcode.
    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Barcodes")));
    page->barcodeView()->edit(std::nullopt);
    auto *barcode = dialogContent<BarcodeView>();
    ASSERT_NE(barcode, nullptr);
    typeInto(barcode->codeField(), QStringLiteral("3760000000999"));
    bothThemes(QStringLiteral("product_dialog_barcode"));
    click(barcode->confirmButton());
    ASSERT_TRUE(noDialog());
    bothThemes(QStringLiteral("product_sheet_barcodes"));

    // Each of these tabs is only opened and saved as a picture; the loop changes nothing in the
    // product.
    for (const char *tab : {"Traceability", "Lots", "Deposit", "Photos", "Documents"}) {
        ASSERT_TRUE(sideBar()->activate(QString::fromLatin1(tab))) << tab;
        bothThemes(QStringLiteral("product_sheet_%1").arg(QString::fromLatin1(tab).toLower()));
    }

    // Save: the question, then the sheet closes back to the list.
    ASSERT_TRUE(page->generalView()->validateForm())
        << page->generalView()->firstInvalidField()->objectName().toStdString();
    // Both forms are validated before the click, so an invalid field is reported here and not as a
    // save that never leaves the sheet.
    ASSERT_TRUE(page->traceabilityView()->validateForm());
    click(page->frame()->saveButton());
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(
        waitUntil([this] { return router()->location() == QStringLiteral("/product/list"); }));

    // The server's copy is compared before the sheet is reopened, so a value lost in the save is
    // told apart from one lost in loading or display.
    const Product saved = stored(QStringLiteral("SAUM01"));
    EXPECT_EQ(saved.unitPerBox, 4.0);
    ASSERT_TRUE(saved.productSupplierReferences);
    QStringList kept;
    for (const auto &reference : *saved.productSupplierReferences)
        kept << reference.supplierReference;
    EXPECT_EQ(kept, QStringList({"F01-NEW", "G-1", "B-2"}));
    ASSERT_TRUE(saved.productBarcodes);
    // The barcode just added and the one the product already had.
    EXPECT_EQ(saved.productBarcodes->size(), 2);

    // Reopened: everything is there, and the history shows the save.
    page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->generalView()->numberField(QStringLiteral("unitPerBox"))->text(),
              QStringLiteral("4"));
    EXPECT_EQ(page->notifier().object()->productBarcodes->size(), 2);
    page->showProductAudit();
    auto *history = dialogContent<AuditView>();
    ASSERT_NE(history, nullptr);
    bothThemes(QStringLiteral("product_dialog_history"));
}

// Each stock and price figure has an information icon beside its label, and
// so has a price state that needs an update: "Click for more info" after a
// short hover, and on a click the "Info" dialog with what the figure means.
TEST_F(ProductSheetWalk, EachStockAndPriceFigureIsExplainedByItsInformationIcon)
{
    // Received before the sheet is opened, so that the product is loaded with its prices already
    // out of date and the sheet shows the icon of the price state.
    receiveSalmonAt(9.0); // the salmon's prices now need an update
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    ProductGeneralView *general = page->generalView();
    // Checks one icon from hover to dialog and leaves the dialog open, so the caller can take its
    // picture before closing it. It serves the figures' icons and that of the price state alike.
    const auto explains = [this](ZavoInfoButton *info, const QString &description) {
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isVisible());
        const QString hint = tx("Click for more info", "Cliquez pour plus d'infos");
        EXPECT_EQ(info->toolTip(), hint);
        const QPointF inside(info->rect().center());
        QEnterEvent enter(inside, inside, info->mapToGlobal(inside));
        // The event is delivered directly, without moving a real pointer. No event loop runs
        // between it and the next check, so a hover delay cannot have elapsed yet.
        QApplication::sendEvent(info, &enter);
        EXPECT_FALSE(info->isTooltipDue()) << "not at once";
        ASSERT_TRUE(waitUntil([info] { return info->isTooltipDue(); }));
        EXPECT_EQ(QToolTip::text(), hint);
        // Leaving must clear the due state, which the next line checks before the click.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(info, &leave);
        EXPECT_FALSE(info->isTooltipDue());
        click(info);
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
        auto *title = topLayer()->findChild<QLabel *>("zavoDialogTitle");
        auto *message = topLayer()->findChild<QLabel *>("zavoDialogMessage");
        ASSERT_TRUE(title && message);
        EXPECT_EQ(title->text(), "Info");
        EXPECT_EQ(message->text(), description);
    };
    // Each row pairs the name of a figure with its text in both languages; `tx` picks the one for
    // the language in use. The name is also the end of the icon's object name, so "stockReal" is
    // found as "productFigureInfo_stockReal".
    const struct
    {
        const char *figure;
        const char *english;
        const char *french;
    } figures[] = {
        {"stockReal", "Physical stock currently held.", "Stock actuel physique détenu"},
        {"stockAvailable",
         "Forecast stock once customer orders are taken into account.",
         "Stock prévisionnel après prise en compte des commandes clients"},
        {"stockInOrder",
         "Quantity of the supplier orders awaiting receipt.",
         "Quantité des commandes fournisseurs en attente de réception"},
        {"stockForward",
         "Forecast future stock once the current customer and supplier orders are taken into "
         "account.",
         "Stock prévisionnel à terme après prise en compte des commandes clients et fournisseurs "
         "en cours"},
        {"tariffBase", "Base purchase tariff of the product.", "Tarif de base d'achat de l'article"},
        {"weightedAveragePurchasePrice",
         "Weighted average purchase price: the quantity-weighted average of all the confirmed "
         "purchases of the product.",
         "Prix moyen pondéré d'achat: moyenne pondérée en quantité de tous les achats confirmés de "
         "l'article."},
        {"weightedAverageStockPrice",
         "Weighted average stock price: a weighted average that takes the stock level into account "
         "at each new purchase.",
         "Prix moyen pondéré de stock: moyenne pondérée avec prise en compte de l'etat des stocks "
         "à chaque nouvel achat."},
        {"weightedAverageCostPrice",
         "Cost price: the weighted average stock price including the charges, waste and other "
         "indirect items that affect the cost of the product.",
         "Prix de revient: prix moyen pondéré de stock avec prise en compte des charges, déchets "
         "et autres éléments indirects, impactant le coût de l'article."},
    };
    for (const auto &f : figures) {
        SCOPED_TRACE(f.figure);
        const QString name = QString::fromLatin1(f.figure);
        auto *info = general->findChild<ZavoInfoButton *>(QStringLiteral("productFigureInfo_")
                                                          + name);
        ASSERT_NE(info, nullptr);
        // Being a descendant of the label is what places the icon beside it and not elsewhere in
        // the sheet.
        EXPECT_TRUE(general->figureLabel(name)->isAncestorOf(info)) << "beside the figure's label";
        explains(info, tx(f.english, f.french));
        // The qualified call takes the base fixture's version, which the method of the same name
        // in this class hides.
        if (name == QLatin1String("stockReal"))
            HostedAppTest::bothThemes(QStringLiteral("product_sheet_stock_info"));
        // Each pass expects its own dialog on top, so the last one has to be gone before the next
        // icon is clicked.
        closeTopDialog();
    }
    // A figure without an explanation has no icon, so the lookup by name finds nothing.
    EXPECT_EQ(general->findChild<ZavoInfoButton *>(QStringLiteral("productFigureInfo_lotOpened")),
              nullptr);

    EXPECT_TRUE(general->findChild<QLabel *>("productPriceState")
                    ->text()
                    .contains(tx("Update needed", "MAJ nécessaire")));
    // This icon belongs to the price state and not to a figure, so it is reached through its own
    // accessor.
    explains(general->priceStateInfo(),
             tx("The stock and prices must be recalculated for the prices to be correct. Available "
                "in Action.",
                "Le recalcul du stock et des prix est nécessaire pour que les prix soient "
                "corrects. Disponible dans action."));
    closeTopDialog();
}

// Salmon received at a new price: the sheet says its prices need an update,
// and after the recalculation its stock price weighs the 55 kg at 9.00
// against the stock held before them.
TEST_F(ProductSheetWalk, AReceiptAtANewPriceIsWeighedAgainstTheStockByTheRecalculation)
{
    // The suite's earlier receipts recalculated first: the salmon's prices are correct.
    const HttpAnswer recalculated = finished(
        ApiHelpers::post(url("/Stock/RecalculProductStockAndPrices?product_id=1"), QByteArray("1")));
    ASSERT_EQ(recalculated.statusCode, 200) << recalculated.body.toStdString();
    const Product before = stored(QStringLiteral("SAUM01"));
    ASSERT_TRUE(before.weightedAveragePricesCorrect);
    ASSERT_TRUE(before.stockReal.has_value());
    // Read before the new receipt, because the formula needs the quantity held without the 55 kg.
    const double held = *before.stockReal;
    // Average weighted by quantity. With 110 kg held at 8.00 it gives (880 + 495) / 165 = 8.333.
    // With nothing held it is the new price, 9.00.
    const double expected = (held * before.weightedAverageStockPrice + 55 * 9.0) / (held + 55);
    receiveSalmonAt(9.0);

    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    auto *state = page->generalView()->findChild<QLabel *>("productPriceState");
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->text().contains(tx("Update needed", "MAJ nécessaire"))) << state->text().toStdString();
    // The price as displayed before the recalculation, kept for the last check of the test.
    const QString stockPrice = page->generalView()->figure(QStringLiteral("weightedAverageStockPrice"))->text();

    // A recalculation the server answers false, or without its result, did nothing.
    const auto keep = keepToastsUp();
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        // The replaced answer serves one call, so it is set again in each pass, and the
        // recalculation after the loop gets the server's own answer.
        answerUnmadeOnce("/Stock/RecalculProductStockAndPrices", unmade);
        page->recalculateStockAndPrices();
        ASSERT_TRUE(answer(true));
        EXPECT_TRUE(toldNotMade());
        // The server still holds the prices as out of date, so the sheet is right to go on asking
        // for an update.
        EXPECT_FALSE(stored(QStringLiteral("SAUM01")).weightedAveragePricesCorrect);
        EXPECT_TRUE(state->text().contains(tx("Update needed", "MAJ nécessaire"))) << state->text().toStdString();
        // Cleared so that the next pass cannot take this message for its own.
        dismissToasts();
    }

    // This time the answer is real. The state label changes once the sheet has taken the
    // recalculated product, so the figures are read after that wait.
    page->recalculateStockAndPrices();
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([state] { return state->text().contains(tx("Prices correct", "Prix corrects")); }))
        << state->text().toStdString();
    const Product after = stored(QStringLiteral("SAUM01"));
    // The tolerance leaves room for rounding in the stored price: 8.333 against 8.33333 differs by
    // 0.00033 and passes.
    EXPECT_NEAR(after.weightedAverageStockPrice, expected, 0.0011);
    const QLabel *shown = page->generalView()->figure(QStringLiteral("weightedAverageStockPrice"));
    // Formatted by the rule the sheet uses, with the product's own number of decimals, so the test
    // does not fix that number.
    EXPECT_EQ(shown->text(), ProductSheetRules::priceText(after.weightedAverageStockPrice, after.priceDecimal));
    // This holds only while the receipt moves the average enough to change a displayed decimal. A
    // receipt at the current average would fail here.
    EXPECT_NE(shown->text(), stockPrice) << "the new price is shown";
}

TEST_F(ProductSheetWalk, ACloneHasANewCodeAndTheSamePackaging)
{
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    page->displayCloneProduct();
    auto *clone = dialogContent<ProductCloneView>();
    ASSERT_NE(clone, nullptr);
    // The form appears only when the dialog knows how products are numbered, so the code field is
    // waited for before typing.
    ASSERT_TRUE(waitUntil([clone] { return clone->codeField()->isVisible(); }));
    EXPECT_EQ(clone->labelField()->text(), QStringLiteral("Saumon Atlantique entier"));
    typeInto(clone->codeField(), QStringLiteral("saum77"));
    // The field turns the typed code into capitals, and the copy is later read from the server
    // under that form.
    EXPECT_EQ(clone->codeField()->text(), QStringLiteral("SAUM77"));
    bothThemes(QStringLiteral("product_dialog_clone"));
    // A refused clone is told and leaves the dialog with what was typed.
    admin("/_Test/Fault", R"({"path": "/Product/Clone", "status": 500, "count": 1})");
    // Counted before the click, so that a message already on screen is not taken for the refusal.
    const int toastsBefore = int(toasts().size());
    // Becomes null if the dialog is destroyed, so the assertion below can detect that before
    // `clone` is used again.
    const QPointer<ProductCloneView> kept(clone);
    click(clone->cloneButton());
    ASSERT_TRUE(waitUntil([&] { return int(toasts().size()) > toastsBefore; }, 10s));
    ASSERT_TRUE(kept && !ModalLayer::enclosing(kept)->isClosed()) << "the refused clone keeps its dialog";
    EXPECT_EQ(clone->codeField()->text(), QStringLiteral("SAUM77"));
    EXPECT_EQ(router()->location(), QStringLiteral("/product/detail"));
    // The fault was set for one call, so the same click now reaches the server's clone with the
    // code still typed.
    click(clone->cloneButton());
    ASSERT_TRUE(
        waitUntil([this] { return router()->location() == QStringLiteral("/product/list"); }));
    const Product source = stored(QStringLiteral("SAUM01"));
    const Product copy = stored(QStringLiteral("SAUM77"));
    EXPECT_NE(copy.id, source.id);
    // Compared with the source as it is stored now and not with fixed numbers, so the test holds
    // whether or not the packaging was changed before.
    EXPECT_EQ(copy.unitPerBox, source.unitPerBox);
    EXPECT_EQ(copy.weightPerBox, source.weightPerBox);
    EXPECT_EQ(copy.weightPerUnit, source.weightPerUnit);
}

// A numbering of products that cannot be read leaves no code to type: the
// folder may number its products itself. The dialog says so, and
// "Réessayer" brings the form once the numbering is read.
TEST_F(ProductSheetWalk, ACloneWhoseNumberingCannotBeReadOffersNoForm)
{
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // The numbering is read when the dialog opens, so the failure has to be in place first.
        failReads("/Configuration/GetByKey", failure);
        page->displayCloneProduct();
        auto *clone = dialogContent<ProductCloneView>();
        ASSERT_NE(clone, nullptr);
        // Gives the notice only while it is visible; a notice that exists but is hidden counts as
        // absent.
        const auto unread = [clone] {
            auto *shown = clone->findChild<QWidget *>(QStringLiteral("productCloneUnread"));
            return shown && shown->isVisible() ? shown : nullptr;
        };
        EXPECT_TRUE(waitUntil([&] { return unread() != nullptr; }, 10s))
            << "the code is offered to be typed: " << clone->codeField()->isVisible();
        EXPECT_FALSE(clone->codeField()->isVisible());
        EXPECT_FALSE(clone->cloneButton()->isVisible());
        // Removed before the retry, whose read must succeed.
        deleteFaults();
        if (auto *retry = clone->findChild<QAbstractButton *>(QStringLiteral("productCloneRetry"));
            retry && unread()) {
            // Focus on the retry button, and on the code field after it, lets the user go on from
            // the keyboard.
            EXPECT_TRUE(retry->hasFocus());
            click(retry);
            ASSERT_TRUE(waitUntil([clone] { return clone->codeField()->isVisible(); }, 10s));
            // Once read, the numbering says that codes are typed by hand, which is why the field
            // is offered.
            EXPECT_EQ(clone->mode(), CodeInputType::manual);
            EXPECT_TRUE(clone->codeField()->lineEdit()->hasFocus());
        }
        // Each kind of failure needs a dialog of its own, since the numbering is read at opening.
        closeTopDialog();
    }
}

// Keeps one pending label through two refusals, then gives it up by agreeing. The order matters:
// the agreed reload at the end discards the edit that the first two parts need.
TEST_F(ProductSheetWalk, ReloadingActionsAskFirstWhileEditsArePending)
{
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    typeInto(page->label2Field(), QStringLiteral("Pas encore sauvegarde"));
    QTest::keyClick(page->label2Field()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([page] { return page->notifier().isModified(); }));

    // Recalculation: "No" to the first question keeps the edit, nothing is sent.
    page->recalculateStockAndPrices();
    ASSERT_TRUE(answer(false));
    ASSERT_TRUE(noDialog());
    EXPECT_TRUE(page->notifier().isModified());
    EXPECT_EQ(page->notifier().object()->label2, QStringLiteral("Pas encore sauvegarde"));

    // The base tariff: the same question before the dialog opens.
    page->generalView()->openTariffBaseModal();
    ASSERT_TRUE(answer(false));
    ASSERT_TRUE(noDialog());
    EXPECT_TRUE(page->notifier().isModified());

    // Agreeing opens the dialog; a saved forecast reloads the product.
    page->generalView()->openTariffBaseModal();
    ASSERT_TRUE(answer(true));
    auto *tariff = dialogContent<TariffBaseView>();
    ASSERT_NE(tariff, nullptr);
    typeInto(tariff->forecastField(), QStringLiteral("19,9"));
    // Enter turns the typed text into the pending forecast, without which there is nothing to
    // save.
    QTest::keyClick(tariff->forecastField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(tariff->pending().has_value());
    bothThemes(QStringLiteral("product_dialog_base_tariff"));
    click(tariff->saveButton());
    // The save has its own question, separate from the one answered before the dialog opened.
    ASSERT_TRUE(answer(true));
    // The product read again replaces the edited one, so the sheet no longer counts as modified.
    ASSERT_TRUE(waitUntil([page] { return !page->notifier().isModified(); }));
    EXPECT_EQ(page->notifier().object()->tariffBase->tariffForecast, 19.9);
    // The unsaved label is gone, which is the loss the first question asked about.
    EXPECT_NE(page->notifier().object()->label2, QStringLiteral("Pas encore sauvegarde"));
}

// A forecast saved and answered without the tariff it stored is told as a
// change the server did not make; the dialog keeps the typed forecast to save.
TEST_F(ProductSheetWalk, ABaseTariffSaveAnsweredWithoutTheTariffIsToldAndStaysToSave)
{
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    // A product without a base tariff gives an empty value, so "none before and none after"
    // compares as equal.
    const auto forecastOf = [](const std::optional<TariffBase> &tariff) {
        return tariff ? std::optional<double>(tariff->tariffForecast) : std::nullopt;
    };
    const std::optional<double> stored = forecastOf(page->notifier().object()->tariffBase);
    page->generalView()->openTariffBaseModal();
    auto *tariff = dialogContent<TariffBaseView>();
    ASSERT_NE(tariff, nullptr);
    typeInto(tariff->forecastField(), QStringLiteral("18,7"));
    QTest::keyClick(tariff->forecastField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(tariff->pending().has_value());
    answerUnmadeOnce("/Tariff/Base/Set", "null");
    click(tariff->saveButton());
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(toldNotMade());
    // The same pointer means that the dialog stayed open, not that a new one replaced it.
    EXPECT_EQ(dialogContent<TariffBaseView>(), tariff);
    EXPECT_TRUE(tariff->pending().has_value());
    // The service is called directly because the local variable `stored` hides the fixture's
    // method of that name here.
    const auto product = awaited(ProductService::getProduct(QStringLiteral("SAUM01"))).response;
    ASSERT_TRUE(product);
    EXPECT_EQ(forecastOf(product->tariffBase), stored);
}

// A forecast saved and answered with another product's tariff is told; the
// dialog keeps this product's prices and the typed forecast, still to save.
TEST_F(ProductSheetWalk, ABaseTariffSaveAnsweredWithAnotherProductsIsToldAndNotTaken)
{
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    const qint64 productId = page->notifier().object()->id;
    page->generalView()->openTariffBaseModal();
    auto *tariff = dialogContent<TariffBaseView>();
    ASSERT_NE(tariff, nullptr);
    // The price shown before the save, which must still be there after the wrong answer.
    const QString actual = tariff->actualLabel()->text();
    typeInto(tariff->forecastField(), QStringLiteral("18,7"));
    QTest::keyClick(tariff->forecastField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(tariff->pending().has_value());
    // A tariff made for the next product id, with prices of 50 and 99. If the dialog took it, the
    // actual price or the forecast on screen would change.
    TariffBase other;
    other.id = 9001;
    other.productId = productId + 1;
    other.tariff = 50;
    other.tariffForecast = 99;
    // Encoded as the application encodes its models, then parsed from the text into the JSON type
    // that the replaced answer is given as.
    answerOnceWith("/Tariff/Base/Set", nlohmann::json::parse(zavo::json::encode(other).dump()));
    click(tariff->saveButton());
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(toldOtherRecord());
    EXPECT_EQ(dialogContent<TariffBaseView>(), tariff);
    EXPECT_TRUE(tariff->pending().has_value());
    EXPECT_EQ(tariff->actualLabel()->text().toStdString(), actual.toStdString());
    // The typed 18,7 is shown with two decimals once committed.
    EXPECT_EQ(tariff->forecastField()->text().toStdString(), "18,70");
}

// The base tariff at a clerk's speed, the server 700 ms late on every call:
// Enter on the sheet's tariff button, the new forecast typed over the old one,
// Tab to "Save", Enter, and Enter for the question's "Oui": the forecast is
// stored.
TEST_F(ProductSheetWalk, ANewForecastTypedAtAClerksSpeedIsStored)
{
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    auto *button = page->findChild<ZavoElevatedButton *>("productTariffBaseButton");
    ASSERT_NE(button, nullptr);
    // The keys go to whatever has the focus, so the walk starts on the tariff button as if reached
    // by Tab.
    button->setFocus(Qt::TabFocusReason);
    // Set after the sheet has opened, so only the typing that follows meets the slow server. It
    // has no count and applies to the calls made from here on.
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 700})");
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return)
        .pause()
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("21,4"));
    // One Tab has to lead from the forecast to the save button; a focusable widget placed between
    // them would break this sequence.
    clerk.key(Qt::Key_Tab).pause().key(Qt::Key_Return).pause().key(Qt::Key_Return);
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString();
    const Product product = stored(QStringLiteral("SAUM01"));
    ASSERT_TRUE(product.tariffBase.has_value());
    // The value comes from the server, so a key lost while a dialog was still loading shows up as
    // a wrong or missing forecast.
    EXPECT_EQ(product.tariffBase->tariffForecast, 21.4) << clerk.journal().join('\n').toStdString();
}

// Opens both dialogs on one sheet and checks that their results reach it. The changes stay
// pending: the test ends without a save, so the server's product keeps its own values.
TEST_F(ProductSheetWalk, TheEuNomenclaturePickerAndTheDepositDialogOpenFromTheSheet)
{
    ProductDetailPage *page = openFromList(QStringLiteral("SAUM01"));
    ASSERT_NE(page, nullptr);
    page->generalView()->openEuNomenclaturePicker();
    auto *picker = dialogContent<EuNomenclaturePickerModal>();
    ASSERT_NE(picker, nullptr);
    // The product's code is a leaf: the picker opens on it.
    ASSERT_FALSE(picker->selection().isEmpty());
    // The selection is the path down the nomenclature, and its last entry is the chosen code. The
    // check for an empty path comes first because `last()` needs at least one entry.
    EXPECT_EQ(picker->selection().last().code, QStringLiteral("0302 14 00"));
    EXPECT_TRUE(picker->okButton()->isEnabled());
    bothThemes(QStringLiteral("product_dialog_eu_nomenclature"));
    click(picker->okButton());
    ASSERT_TRUE(noDialog());
    EXPECT_FALSE(page->generalView()->euNomenclaturePath()->text().isEmpty());

    ASSERT_TRUE(sideBar()->activate(QStringLiteral("Deposit")));
    page->depositView()->edit(std::nullopt);
    auto *deposit = dialogContent<DepositProductLinkView>();
    ASSERT_NE(deposit, nullptr);
    // The choice is handed to the dialog directly instead of through a list. The deposit is taken
    // over a moment later, so its id is waited for before the price is read.
    deposit->onDepositChosen(123);
    ASSERT_TRUE(waitUntil([deposit] { return deposit->selectedId() == 123; }));
    EXPECT_EQ(deposit->basePriceField()->text(), QStringLiteral("12,00"));
    typeInto(deposit->quantityField(), QStringLiteral("2"));
    bothThemes(QStringLiteral("product_dialog_deposit"));
    click(deposit->confirmButton());
    ASSERT_TRUE(noDialog());
    // The link to that deposit item, with its quantity, whether it replaced one or was added.
    ASSERT_TRUE(waitUntil([page] {
        // Looks for the pair of item and quantity at any row instead of counting rows, since the
        // number of links depends on whether the product already had one.
        for (const DepositProductLink &link : page->depositView()->list()->getPageItems())
            if (link.depositProductId == 123 && link.quantity == 2)
                return true;
        return false;
    }));
    EXPECT_TRUE(page->notifier().isModified());
}

} // namespace
} // namespace zavo::testing
