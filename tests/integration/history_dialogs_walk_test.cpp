// Every history dialog a page offers, against the local server's demo folder:
// a record is changed on the server, its page is opened and its history
// dialog shown as a user does (the page's button or its "Action" menu); the
// dialog lists the change, field and new value, under the readable name of
// the table it was made in; ids read as the records they name, codes as
// their labels, in the interface language.
//
// With ZAVO_SCREENSHOT_DIR set, the sale and lot histories are saved in both themes.
#include "audit_rows_shown.h"
#include "components/audit/audit_helper.h"
#include "components/audit/audit_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/db_translation_service.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/supplier/supplier_detail_page.h"
#include "pages/tariff/tariff_detail_page.h"
#include "services/arrival/arrival_service.h"
#include "services/audit/audit_scopes.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "services/supplier/supplier_service.h"
#include "services/tariff/tariff_service.h"
#include "services/user/user_profile_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Ids of records the demo folder must already hold: the tests read or change them and create none
// of them. What a test does create, such as an arrival or a movement, it follows by the id the
// server answers.
constexpr qint64 kQuote = 1;         // VE000251, an open quote with lines
constexpr qint64 kFruitSupplier = 9; // F0009
constexpr qint64 kApples = 25;       // FRUI01
constexpr qint64 kLot = 50;          // boxes in MAIN and COLD
constexpr qint64 kMain = 1;
constexpr qint64 kCold = 2;
constexpr qint64 kProfile = 2;
constexpr qint64 kWholesaleFamily = 18; // a customer family, "Gros" / "Wholesale"
constexpr qint64 kPrairieBrand = 147;   // a product brand, "Prairie Normande"

// A change the dialog must list: in `table`, of the row `entityId`, the field
// `label` now reading `after`.
struct Change
{
    // The name `AuditTables` gives, compared as it stands with the audit entry's table name. The
    // same string is the key for the readable name.
    QString table;
    // Compared with an optional id: an audit row that carries no id never matches, not even for 0.
    qint64 entityId = 0;
    // The raw field name, such as "remark", in either interface language. The translated label is
    // looked up only in `expectNamed`.
    QString label;
    // The text `AuditHelper::formatValue` makes of the new value, not the value itself: a box
    // count of 2 has to be written "2.0".
    QString after;
};

// Each test writes its change to the server first and only then opens the dialog, because
// `waitHistory` waits for at least one entry. `expectListed` then checks the entries held by the
// view, `expectNamed` the rows as displayed. A test that opens a second dialog in the same window
// has to close the first with `closeHistory`.
class HistoryDialogsWalk : public SignedInShellTest
{
protected:
    // Finds the page by its C++ type, so `ready` has to tell when its record is loaded. `extra`
    // must hold the very type the route expects, since a std::any only gives back the exact type
    // put in. On a timeout the failure is recorded without stopping the test, and the result may
    // be null or a page not yet ready; callers assert on null.
    template<class Page>
    Page *openPage(const QString &route, std::any extra, const std::function<bool(Page *)> &ready)
    {
        router()->push(route, std::move(extra));
        Page *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Looked up again at each poll: the page may not exist yet just after the push,
                // and `ready` is called only once it does.
                page = window->findChild<Page *>();
                return page && ready(page);
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    // The entry `title` of the menu that `button` opens.
    void chooseInMenu(QWidget *button, const QString &title)
    {
        // An ASSERT here leaves this helper only, not the test. The test goes on to `waitHistory`,
        // which then reports its own timeout.
        ASSERT_NE(button, nullptr);
        click(button);
        ZavoActionMenu *menu = nullptr;
        // The assignment inside the condition is meant: the wait ends at the first non-null menu,
        // which `menu` then holds.
        ASSERT_TRUE(waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()); }));
        QStringList titles;
        // An entry's title is taken to be its first label with a text. An entry without one still
        // adds an empty string, so that a position in `titles` stays the entry's index in the
        // menu: a title found at 2 is chosen with `choose(2)`.
        for (int i = 0; i < menu->count(); ++i) {
            QString text;
            for (QLabel *label : menu->entry(i)->findChildren<QLabel *>())
                if (text.isEmpty() && !label->text().isEmpty())
                    text = label->text();
            titles << text;
        }
        const int index = int(titles.indexOf(title));
        // `indexOf` gives -1 for a title the menu lacks. The match is exact, so the title must be
        // in the language the menu was built in.
        ASSERT_GE(index, 0) << title.toStdString() << " in " << titles.join(", ").toStdString();
        menu->choose(index);
        QApplication::processEvents();
    }

    // The history dialog `name`, once its first page is read (it starts
    // reading after its first frame).
    AuditView *waitHistory(const char *name)
    {
        // An empty list counts as not read yet, so this suits only records known to have a
        // history. After a timeout the view returned may be null, still loading or empty;
        // `expectListed`, `expectNamed` and `closeHistory` each accept null.
        AuditView *view = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                view = window->findChild<AuditView *>(name);
                return view && !view->isLoading() && !view->entries().isEmpty();
            },
            10s))
            << "not so within 10 s";
        return view;
    }

    // One match anywhere in the entries read is enough, whatever its position: this shows that the
    // change is listed, not that it is the latest one. Field and value must match within the same
    // table change.
    static bool holds(const AuditView &view, const Change &change)
    {
        for (const AuditEntry &entry : view.entries())
            for (const AuditTableChange &table : entry.tables) {
                // The id matters as much as the table: another line of the same document would
                // have the same table name and field names.
                if (table.tableName != change.table || table.entityId != change.entityId)
                    continue;
                for (const AuditFieldChange &field : table.fields)
                    if (field.label == change.label
                        && AuditHelper::formatValue(field.after) == change.after)
                        return true;
            }
        return false;
    }

    // What the dialog lists, for a failure's message.
    static QString listed(const AuditView &view)
    {
        // One item per field, in the form table#id.field=value, for example "…#1.remark=Livrer par
        // le quai 2". An id of 0 stands for an audit row without one.
        QStringList rows;
        for (const AuditEntry &entry : view.entries())
            for (const AuditTableChange &table : entry.tables)
                for (const AuditFieldChange &field : table.fields)
                    rows << QStringLiteral("%1#%2.%3=%4")
                                .arg(table.tableName)
                                .arg(table.entityId.value_or(0))
                                .arg(field.label, AuditHelper::formatValue(field.after));
        return rows.join(QStringLiteral(", "));
    }

    // The dialog lists every change, each table under its readable name;
    // then it is closed.
    void expectListed(AuditView *view, const QList<Change> &changes)
    {
        // A null view ends the helper here, with the test still running. The view is left open on
        // return, so that `expectNamed` and `bothThemes` can go on using it; `closeHistory` is
        // what takes it down.
        ASSERT_NE(view, nullptr) << "no history dialog";
        QStringList headers;
        // The section titles are read once, before the loop, from the labels on screen, whereas
        // `holds` looks at the data behind them.
        for (QLabel *label : view->findChildren<QLabel *>(QStringLiteral("auditSectionHeader")))
            headers << label->text();
        for (const Change &change : changes) {
            SCOPED_TRACE(change.table.toStdString());
            // EXPECT rather than ASSERT, so that one missing change does not hide the result for
            // the next ones.
            EXPECT_TRUE(holds(*view, change))
                << change.label.toStdString() << " = " << change.after.toStdString() << " in "
                << listed(*view).toStdString();
            const QString readable = DbTranslationService::of(view).getTableName(change.table);
            // Getting the key back is taken as a missing translation. Without this check the
            // header comparison below could pass on the raw table name.
            EXPECT_NE(readable, change.table) << "the translation asset does not name the table";
            // The headers are displayed in capitals, hence `toUpper` on the translated name before
            // comparing.
            EXPECT_TRUE(headers.contains(readable.toUpper())) << headers.join(", ").toStdString();
        }
    }

    // The row of `field` shows `name`, the record its id names, under the
    // field's readable label.
    static void expectNamed(AuditView *view,
                            const QString &table,
                            const char *field,
                            const QString &name)
    {
        ASSERT_NE(view, nullptr) << "no history dialog";
        // The label depends on the current language, so `speak` must come before this call.
        // `table` serves only to find the label: the rows are then picked by label alone,
        // whichever table they belong to.
        const QString label = DbTranslationService::of(view).get(table, QString::fromLatin1(field));
        QStringList shown;
        // Products, lots and partners are named once read, after the rows are shown.
        EXPECT_TRUE(waitUntil(
            [&] {
                // Several rows can bear the same label, for instance a status on the document and
                // on its line; one of them showing `name` is enough. `shown` keeps the last poll's
                // values for the failure message.
                shown = auditRowsShown(view).values(label);
                return shown.contains(name);
            },
            10s))
            << label.toStdString() << ": " << shown.join(", ").toStdString();
    }

    void closeHistory(AuditView *view)
    {
        // Nothing to close when the dialog never came; `waitHistory` has already recorded that
        // failure.
        if (!view)
            return;
        // Taken before closing, since `view` may dangle afterwards. The QPointer turns null by
        // itself when the widget is destroyed.
        const QPointer<AuditView> closed(view);
        DialogHelper::close(view);
        // Waits until no modal layer at all is left, so this expects the history to be the only
        // dialog open.
        EXPECT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }, 10s))
            << "not so within 10 s";
        // Gone, so that the next dialog is not taken for this one.
        EXPECT_TRUE(waitUntil(
            [&] {
                // Qt holds back objects released with `deleteLater` until control returns to the
                // right event loop level, which polling inside a test may not reach. Sending the
                // DeferredDelete events by hand lets the closed view really go. The null receiver
                // means the pending deletions of all objects, not just this view's.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return closed.isNull();
            },
            10s));
    }

    // Switches the language of the running app. Call it before working out any `tx` text or
    // opening the menu, as both must be in the same language.
    void speak(bool french)
    {
        app()->context().locale().setLocale(french
                                                ? QLocale(QLocale::French, QLocale::France)
                                                : QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::processEvents();
    }

    // Does nothing unless the screenshot folder is set. Otherwise it shows the dark theme for the
    // second picture and goes back to light, so the next call starts from light again. The name
    // "sale" gives history_sale_light.png and history_sale_dark.png.
    void bothThemes(const QString &name)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        AppThemeProvider &theme = AppContext::current()->theme();
        screenshot(QStringLiteral("history_%1_light.png").arg(name), 600);
        theme.toggleTheme(true);
        screenshot(QStringLiteral("history_%1_dark.png").arg(name), 600);
        theme.toggleTheme(false);
        QApplication::processEvents();
    }
};

TEST_F(HistoryDialogsWalk, TheSaleHistoryListsItsHeaderAndItsLines)
{
    auto header = awaited(SaleService::getSale(kQuote));
    ASSERT_TRUE(header.response) << header.getErrorMessage().toStdString();
    // The update starts from the document just read, so that the remark is the only thing the test
    // alters.
    SaleHeaderUpdate update = SaleHeaderUpdate::fromDocument(*header.response);
    update.remark = QStringLiteral("Livrer par le quai 2");
    ASSERT_TRUE(awaited(SaleService::updateSale(update)).response);
    SaleDetailFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.headerId = kQuote;
    const auto lines = awaited(SaleService::getSaleDetails(filter));
    ASSERT_TRUE(lines.response && !lines.response->dataList.isEmpty());
    const SaleDetail line = lines.response->dataList.first();
    // The line's own status and entry mode are handed back unchanged, which leaves `label1` as the
    // one field altered.
    UpdateSaleDetail lineUpdate = UpdateSaleDetail::fromDetail(line, line.status, line.entryMode);
    lineUpdate.label1 = QStringLiteral("Saumon revu");
    const auto savedLine = awaited(SaleService::updateSaleDetail(lineUpdate));
    ASSERT_TRUE(savedLine.response) << savedLine.getErrorMessage().toStdString();

    // Only the id is filled in; the page reads the rest, which is why the wait below also asks for
    // the provider's object.
    SaleHeader opened;
    opened.id = kQuote;
    auto *page = openPage<SaleDetailPage>(QStringLiteral("/sale/detail"), opened, [](auto *p) {
        return !p->isLoading() && p->provider().object();
    });
    ASSERT_NE(page, nullptr);
    // The names of the products, lots and customer the history names are
    // read by their ids: no list of the folder's records is read whole.
    QStringList asked;
    // Installed once the page is loaded, so that the requests made to open it are not recorded.
    // The lambda refers to the local `asked`, so the earlier listener must be back before the test
    // ends; no ASSERT of this body stands between the two calls that could skip it.
    const auto previous = ApiHelpers::setRequestListener(
        [&asked](const QByteArray &, const QUrl &uri, const QByteArray &, int) {
            asked.append(uri.path());
        });
    chooseInMenu(page->actionsButton(), tx("Order history", "Historique de la commande"));
    AuditView *view = waitHistory("saleAuditView");
    ApiHelpers::setRequestListener(previous);
    // (The page may still load its lines and warehouses meanwhile: only the
    // catalogues the history names are counted.)
    EXPECT_TRUE(asked.contains(QStringLiteral("/Audit/Sale/Search")))
        << asked.join(QStringLiteral(", ")).toStdString();
    // Matches a path whose last two parts are a catalogue and Search: "/Customer/Search" is
    // caught, "/Audit/Sale/Search" is not, Sale being absent from the group. `path()` leaves out
    // the query, so the final `$` holds even for a request with parameters.
    const QStringList catalogues = asked.filter(QRegularExpression(
        QStringLiteral("/(Product|Lot|Customer|Supplier)\\w*/Search$")));
    EXPECT_TRUE(catalogues.isEmpty()) << asked.join(QStringLiteral(", ")).toStdString();
    expectListed(view,
                 {{AuditTables::saleHeader(), kQuote, "remark", "Livrer par le quai 2"},
                  {AuditTables::saleDetail(), line.id, "label1", "Saumon revu"}});
    bothThemes("sale");
    closeHistory(view);
}

TEST_F(HistoryDialogsWalk, TheArrivalHistoryListsItsHeaderAndItsLines)
{
    // The test makes its own document, confirmed from the start. The status rows checked further
    // down come from this "C" and the one given to the line.
    ArrivalHeaderCreate create = ArrivalHeaderCreate::create(QStringLiteral("C"));
    create.supplierId = kFruitSupplier;
    const auto created = awaited(ArrivalService::createArrival(create));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    const qint64 id = created.response->id;
    ArrivalHeaderUpdate update = ArrivalHeaderUpdate::fromDocument(*created.response);
    update.remark = QStringLiteral("Quai froid");
    const auto saved = awaited(ArrivalService::updateArrival(update));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    NewArrivalDetail line;
    line.headerId = id;
    line.productId = kApples;
    line.status = QStringLiteral("C");
    line.box = 10;
    line.weight = 180;
    line.priceEntry = 1.10;
    line.warehouseId = kMain;
    line.supplierProductReference = QStringLiteral("F09-FRUI01");
    const auto savedLine = awaited(ArrivalService::createArrivalDetail(line));
    ASSERT_TRUE(savedLine.response) << savedLine.getErrorMessage().toStdString();

    // The product and supplier are read from the server to build the expected "code — name" texts,
    // so these do not depend on the wording of the demo data.
    const auto apples = awaited(ProductService::getProductById(kApples));
    ASSERT_TRUE(apples.response) << apples.getErrorMessage().toStdString();
    const auto supplier = awaited(SupplierService::getSupplierById(kFruitSupplier));
    ASSERT_TRUE(supplier.response) << supplier.getErrorMessage().toStdString();

    ArrivalHeader opened;
    opened.id = id;
    auto *page = openPage<ArrivalDetailPage>(QStringLiteral("/arrival/detail"), opened, [](auto *p) {
        return !p->isLoading() && p->notifier().object();
    });
    ASSERT_NE(page, nullptr);
    // The same page serves both rounds, and the dialog has the same object name in each.
    // `closeHistory` at the end of a round keeps the second one from finding the first round's
    // view.
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "fr" : "en");
        speak(french);
        chooseInMenu(page->actionsButton(), tx("Order history", "Historique de la commande"));
        AuditView *view = waitHistory("arrivalAuditView");
        // The expected values are the same in both languages: raw field names and typed text are
        // not translated. Only the `expectNamed` checks below vary.
        expectListed(view,
                     {{AuditTables::arrivalHeader(), id, "remark", "Quai froid"},
                      {AuditTables::arrivalDetail(),
                       savedLine.response->id,
                       "supplierProductReference",
                       "F09-FRUI01"}});
        // The line's product and the document's supplier by their codes and names.
        expectNamed(view,
                    AuditTables::arrivalDetail(),
                    "productId",
                    apples.response->code + QStringLiteral(" — ") + apples.response->label1);
        expectNamed(view,
                    AuditTables::arrivalHeader(),
                    "supplierId",
                    supplier.response->code + QStringLiteral(" — ")
                        + supplier.response->companyName);
        // Codes by the labels the document's screens show, the line's document by its number.
        expectNamed(view, AuditTables::arrivalHeader(), "status", tx("Confirmed", "Confirmée"));
        // The same code "C" has two French labels, "Confirmée" for the document and "Confirmé" for
        // its line, so each table needs its own check.
        expectNamed(view, AuditTables::arrivalDetail(), "status", tx("Confirmed", "Confirmé"));
        // The test gives the line no type of its own; the row is there from the line's creation.
        expectNamed(view, AuditTables::arrivalDetail(), "lineType", tx("Product", "Article"));
        expectNamed(view, AuditTables::arrivalDetail(), "headerId", created.response->header);
        bothThemes(QStringLiteral("arrival_%1").arg(french ? "fr" : "en"));
        closeHistory(view);
    }
}

TEST_F(HistoryDialogsWalk, TheMovementHistoryListsItsChange)
{
    MovementHeaderCreate create;
    create.warehouseSrcId = kMain;
    create.warehouseDstId = kCold;
    create.date = ZavoDateTime::currentLocal();
    create.status = QStringLiteral("DRAFT");
    // The line starts at one box and the update below takes it to two, which the history must show
    // as "2.0".
    create.lines = {{kLot, 1, 0, 4, 0}};
    const auto created = awaited(StockService::createMovement(create));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    MovementHeaderUpdate update;
    update.movementId = created.response->id;
    update.date = ZavoDateTime::currentLocal();
    update.reason = QStringLiteral("Inventaire tournant");
    update.status = QStringLiteral("DRAFT");
    // Checked before `first()`, which must not be called on an empty list.
    ASSERT_EQ(created.response->lines.size(), 1);
    const qint64 lineId = created.response->lines.first().id;
    // Carries the id of the existing line, so that the new quantities are saved as a change to
    // that row; `expectListed` searches for this same `lineId`.
    update.lines = QList<MovementDetailUpdate>{{lineId, kLot, 2, 0, 8, 0}};
    const auto saved = awaited(StockService::updateMovement(update));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();

    // This route takes its id in a JSON object, unlike the lot and tariff pages, which get the
    // bare number.
    auto *page = openPage<StockMovementDetailPage>(QStringLiteral("/stock/movement/detail"),
                                                   nlohmann::json{{"id", created.response->id}},
                                                   [](auto *p) { return p->isLoaded(); });
    ASSERT_NE(page, nullptr);
    const auto lot = awaited(StockService::getLotById(kLot));
    ASSERT_TRUE(lot.response) << lot.getErrorMessage().toStdString();
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "fr" : "en");
        speak(french);
        // The history has its own button on this page, so no menu is gone through.
        click(page->findChild<ZavoElevatedButton *>(QStringLiteral("movementHistoryButton")));
        AuditView *view = waitHistory("recordSheetAudit");
        expectListed(view,
                     {{AuditTables::movementHeader(),
                       created.response->id,
                       "reason",
                       "Inventaire tournant"},
                      {AuditTables::movementDetail(), lineId, "box", "2.0"}});
        // The line's lot by its code.
        expectNamed(view, AuditTables::movementDetail(), "lotId", lot.response->lotCode);
        // No type was given at creation: a movement with both a source and a destination warehouse
        // is expected to read as a transfer.
        expectNamed(view, AuditTables::movementHeader(), "type", tx("Transfer", "Transfert"));
        expectNamed(view, AuditTables::movementHeader(), "status", tx("Draft", "Brouillon"));
        expectNamed(view, AuditTables::movementDetail(), "headerId", created.response->code);
        bothThemes(QStringLiteral("movement_%1").arg(french ? "fr" : "en"));
        closeHistory(view);
    }
}

TEST_F(HistoryDialogsWalk, TheLotHistoryListsItsChange)
{
    const auto lot = awaited(StockService::getLotById(kLot));
    ASSERT_TRUE(lot.response) << lot.getErrorMessage().toStdString();
    // Copies the whole lot into the update, so that only `label1` differs from what the server
    // holds.
    LotUpdate update = LotUpdate::fromLot(*lot.response);
    update.label1 = QStringLiteral("Lot revu");
    ASSERT_TRUE(awaited(StockService::updateLot(update)).response);

    auto *page = openPage<LotDetailPage>(QStringLiteral("/lot/detail"), kLot, [](auto *p) {
        return p->isLoaded();
    });
    ASSERT_NE(page, nullptr);
    // The button belongs to the record sheet's frame rather than to the page itself.
    click(page->frame()->historyButton());
    AuditView *view = waitHistory("recordSheetAudit");
    expectListed(view, {{AuditTables::lot(), kLot, "label1", "Lot revu"}});
    bothThemes("lot");
    closeHistory(view);
}

TEST_F(HistoryDialogsWalk, TheProductHistoryListsItsChange)
{
    const auto product = awaited(ProductService::getProduct(QStringLiteral("FRUI01")));
    ASSERT_TRUE(product.response) << product.getErrorMessage().toStdString();
    Product changed = *product.response;
    changed.label2 = QStringLiteral("Calibre 70/75");
    changed.brandId = kPrairieBrand;
    // The conversion may yield nothing, hence the ASSERT before `*body` is used.
    const auto body = ProductUpdate::fromProduct(changed, false);
    ASSERT_TRUE(body);
    ASSERT_TRUE(awaited(ProductService::updateProduct(*body)).response);

    // The page is opened by the product's code, while its audit rows are searched by the numeric
    // id, `changed.id`.
    auto *page = openPage<ProductDetailPage>(QStringLiteral("/product/detail"),
                                             QStringLiteral("FRUI01"),
                                             [](auto *p) { return !p->frame()->isLoading(); });
    ASSERT_NE(page, nullptr);
    chooseInMenu(page->actionButton(), tx("Product history", "Historique article"));
    AuditView *view = waitHistory("recordSheetAudit");
    expectListed(view, {{AuditTables::product(), changed.id, "label2", "Calibre 70/75"}});
    // The row must show the brand's name, not the 147 that was saved.
    expectNamed(view, AuditTables::product(), "brandId", QStringLiteral("Prairie Normande"));
}

TEST_F(HistoryDialogsWalk, TheCustomerHistoryListsItsChange)
{
    const auto read = awaited(CustomerService::getCustomerByCode(QStringLiteral("C0004")));
    ASSERT_TRUE(read.response) << read.getErrorMessage().toStdString();
    Customer customer = *read.response;
    // The suffix is added to the name the server gave, and the check below reuses
    // `customer.companyName`, so the test needs no knowledge of the original name.
    customer.companyName += QStringLiteral(" (dépôt)");
    customer.familyId = kWholesaleFamily;
    ASSERT_TRUE(awaited(CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false)))
                    .response);

    auto *page = openPage<CustomerDetailPage>(QStringLiteral("/customer/detail"),
                                              QStringLiteral("C0004"),
                                              [](auto *p) { return !p->frame()->isLoading(); });
    ASSERT_NE(page, nullptr);
    chooseInMenu(page->actionButton(), tx("Customer history", "Historique client"));
    AuditView *view = waitHistory("recordSheetAudit");
    expectListed(view,
                 {{AuditTables::customer(), customer.id, "companyName", customer.companyName}});
    // The family the id names, in the interface language.
    expectNamed(view, AuditTables::customer(), "familyId", tx("Wholesale", "Gros"));
}

TEST_F(HistoryDialogsWalk, TheSupplierHistoryListsItsChange)
{
    const auto read = awaited(SupplierService::getSupplierByCode(QStringLiteral("F0009")));
    ASSERT_TRUE(read.response) << read.getErrorMessage().toStdString();
    Supplier supplier = *read.response;
    supplier.internalNotes = QStringLiteral("Appeler avant 6 h");
    ASSERT_TRUE(awaited(SupplierService::updateSupplier(SupplierUpdate::fromSupplier(supplier)))
                    .response);

    auto *page = openPage<SupplierDetailPage>(QStringLiteral("/supplier/detail"),
                                              QStringLiteral("F0009"),
                                              [](auto *p) { return !p->frame()->isLoading(); });
    ASSERT_NE(page, nullptr);
    chooseInMenu(page->actionButton(), tx("Supplier history", "Historique fournisseur"));
    // The view goes straight into the check: if the dialog never came, `expectListed` receives
    // null and reports it.
    expectListed(waitHistory("recordSheetAudit"),
                 {{AuditTables::supplier(), supplier.id, "internalNotes", "Appeler avant 6 h"}});
}

TEST_F(HistoryDialogsWalk, TheTariffHistoryListsItsChange)
{
    const auto tariffs = awaited(TariffService::getTariffs());
    ASSERT_TRUE(tariffs.response && !tariffs.response->dataList.isEmpty());
    // Takes whichever tariff comes first, so the expected name is built from the one read instead
    // of being fixed.
    const Tariff tariff = tariffs.response->dataList.first();
    // Filled in field by field: the values other than the name are copied from the tariff read, so
    // that the update does not send defaults in their place.
    TariffUpdate update;
    update.tariffId = tariff.id;
    update.name = tariff.name + QStringLiteral(" 2027");
    update.coefficient = tariff.coefficient;
    update.reference = tariff.reference;
    update.transportValue = tariff.transportValue;
    update.brokerageValue = tariff.brokerageValue;
    update.unitId = tariff.unitId;
    update.offCatalogMode = tariff.offCatalogMode;
    const auto saved = awaited(TariffService::updateTariff(update));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();

    auto *page = openPage<TariffDetailPage>(QStringLiteral("/tariff/detail"),
                                            std::any(tariff.id),
                                            [](auto *p) { return p->isLoaded(); });
    ASSERT_NE(page, nullptr);
    chooseInMenu(page->actionButton(), tx("Tariff history", "Historique tarif"));
    expectListed(waitHistory("recordSheetAudit"),
                 {{AuditTables::tariff(), tariff.id, "name", update.name}});
}

// No landed page edits profiles yet; their history is the one the profile
// form shows, built from the same scope.
TEST_F(HistoryDialogsWalk, TheProfileHistoryListsItsChange)
{
    const auto profile = awaited(UserProfileService::getProfile(kProfile));
    ASSERT_TRUE(profile.response) << profile.getErrorMessage().toStdString();
    UserProfileUpdate update;
    update.profileId = kProfile;
    // The name and the mode are sent back as read; `complements` is the field under test.
    update.name = profile.response->name;
    update.complements = QStringLiteral("Équipe du matin");
    update.administrativMode = profile.response->administrativMode;
    ASSERT_TRUE(awaited(UserProfileService::updateProfile(update)).response);

    const AuditScope scope = AuditScopes::profile();
    // Opens the dialog directly over the window, with neither page nor menu. The scope tells it
    // which history to read and `kProfile` whose.
    RecordSheetFrame::showHistory(window.get(), tx("Profile history", "Historique du profil"), kProfile, scope);
    expectListed(waitHistory("recordSheetAudit"),
                 {{AuditTables::profile(), kProfile, "complements", "Équipe du matin"}});
}

} // namespace
} // namespace zavo::testing
