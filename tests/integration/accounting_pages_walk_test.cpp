// The accounting pages against the local server, as a user walks them: the
// dashboard's tiles and dialogs, a sale breakdown completing a purchase-only
// quadruple and its removal from the purchase side, a changed breakdown
// re-posted and exported, the tax-rate breakdowns of a rate, the keys of
// both entry panels, and the failures of Add, Update and re-posting.
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/loading_overlay.h"
#include "components/maintenance_handler_view.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/utils.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/accounting/accounting_dashboard_page.h"
#include "pages/accounting/export_breakdowns_modal.h"
#include "pages/accounting/reventilate_by_period_modal.h"
#include "pages/accounting/tax_extended_accounting_breakdown_page.h"
#include "pages/accounting/vat_line_accounting_breakdown_list_page.h"
#include "services/accounting/accounting_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Demo value-list items.
constexpr qint64 kFrance = 83;
constexpr qint64 kReduced = 86;
constexpr qint64 kPackaging = 43;
constexpr qint64 kResale = 71;
constexpr qint64 k707100 = 4481;
constexpr qint64 k707300 = 4483;
constexpr qint64 k607100 = 4486;
constexpr qint64 k609000 = 4489;
// The purchase-only demo breakdown (France, reduced rate, packaging, resale)
// and the France normal-rate one.
constexpr qint64 kPurchaseOnly = 3;
constexpr qint64 kFranceNormal = 2;

class AccountingPagesWalk : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
        loadFolderModules();
    }
    void TearDown() override
    {
        if (IsSkipped()) {
            SignedInShellTest::TearDown();
            return;
        }
        Utils::setSavePathPicker(nullptr);
        ApiHelpers::setTimeoutScale(1.0);
        deleteFaults();
        SignedInShellTest::TearDown();
    }

    void screenshots(const QString &name)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        screenshot(name + "_light.png", 600);
        click(topBar()->themeToggler());
        screenshot(name + "_dark.png", 600);
        click(topBar()->themeToggler());
    }
    ModalLayer *topLayer() const { return ModalLayer::topLayer(window.get()); }
    int dialogCount() const { return int(ModalLayer::layers(window.get()).size()); }
    template<class View>
    View *dialog() const
    {
        return topLayer() ? topLayer()->findChild<View *>() : nullptr;
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                texts << toast->title();
        return texts;
    }
    void answerYes()
    {
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
        auto *button = topLayer()->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(button, nullptr);
        click(button);
    }

    AccountingDashboardPage *openDashboard()
    {
        router()->go("/accounting/dashboard");
        AccountingDashboardPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (page = current<AccountingDashboardPage>()) != nullptr; }));
        return page;
    }
    static OverviewTileWidget *tile(AccountingDashboardPage *page, const QString &title)
    {
        for (OverviewTileWidget *tile : page->tiles())
            if (tile->title() == title)
                return tile;
        return nullptr;
    }
    // One side's page opened from its dashboard tile, its list loaded.
    VatLineAccountingBreakdownListPage *openSide(bool sales)
    {
        AccountingDashboardPage *dashboard = openDashboard();
        if (!dashboard)
            return nullptr;
        OverviewTileWidget *entry = tile(dashboard,
                                         sales ? tx("Sale breakdowns", "Ventilations vente")
                                               : tx("Arrival breakdowns", "Ventilations achat"));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        entry->run();
        VatLineAccountingBreakdownListPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = current<VatLineAccountingBreakdownListPage>();
            return page && page->isSalesSide() == sales && !page->list()->isLoading()
                   && !page->list()->items().isEmpty();
        }));
        return page;
    }
    // The breakdowns of a tax rate, opened from the dashboard, its list loaded.
    TaxExtendedAccountingBreakdownPage *openTaxRate(qint64 taxEntryId)
    {
        AccountingDashboardPage *dashboard = openDashboard();
        if (!dashboard)
            return nullptr;
        openTaxRateBreakdowns(dashboard, taxEntryId);
        TaxExtendedAccountingBreakdownPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = dialog<TaxExtendedAccountingBreakdownPage>();
            return page && !page->list()->isLoading() && !page->list()->items().isEmpty();
        }));
        return page;
    }
    template<class T>
    static int rowOf(ZavoDataList<T> *list, qint64 id)
    {
        for (int i = 0; i < list->items().size(); ++i)
            if (list->items()[i].item.id == id)
                return i;
        return -1;
    }
    static std::optional<VatLineAccountingBreakdown> stored(qint64 id)
    {
        VatLineAccountingBreakdownFilter filter;
        filter.page = 1;
        const auto answer = awaited(AccountingService::getVatLineAccountingBreakdowns(filter));
        if (answer.response)
            for (const auto &row : answer.response->dataList)
                if (row.id == id)
                    return row;
        return std::nullopt;
    }
    static qint64 storedCount()
    {
        const auto answer = awaited(AccountingService::getVatLineAccountingBreakdowns({}));
        return answer.response ? answer.response->totalListCount : -1;
    }
    // Chooses the items of the fields, as the picker does, and waits until each shows its item.
    static void fill(BreakdownEntryFrame *page, const std::map<int, std::optional<qint64>> &ids)
    {
        for (const auto &[index, id] : ids)
            page->setIdOf(index, id);
        EXPECT_TRUE(waitUntil([&] {
            for (const auto &[index, id] : ids)
                if ((page->field(index)->currentItem() ? std::optional(page->field(index)->currentItem()->id)
                                                       : std::nullopt)
                    != id)
                    return false;
            return true;
        }));
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    static bool focusIsIn(QWidget *container)
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == container || container->isAncestorOf(focus));
    }
    static void typeDate(ZavoDateFormField *field, const QString &text)
    {
        field->lineEdit()->setText(text);
        field->commitTypedText();
    }
};

TEST_F(AccountingPagesWalk, TheDashboardTilesOpenTheListsAndTheDialogs)
{
    AccountingDashboardPage *page = openDashboard();
    ASSERT_NE(page, nullptr);
    QStringList titles;
    for (OverviewTileWidget *tile : page->tiles())
        titles << tile->title();
    EXPECT_EQ(titles,
              (QStringList{tx("Sale breakdowns", "Ventilations vente"),
                           tx("Arrival breakdowns", "Ventilations achat"),
                           tx("Export breakdowns", "Export ventilations"),
                           tx("INTRASTAT declarations (EMEBI)", "Déclarations INTRASTAT (EMEBI)"),
                           "Reventiler achats",
                           "Reventiler ventes"}));
    for (OverviewTileWidget *tile : page->tiles())
        EXPECT_EQ(tile->icon(), page->tiles().first()->icon()) << "one icon for every tile";
    screenshots("accounting_dashboard");

    // Without the QUADRA module the export offers Saga and sage.
    tile(page, tx("Export breakdowns", "Export ventilations"))->run();
    ExportBreakdownsView *exportView = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (exportView = dialog<ExportBreakdownsView>()) != nullptr; }));
    QStringList formats;
    for (const DropdownEntry &entry : exportView->formatField()->button()->entries())
        formats << entry.label;
    EXPECT_EQ(formats, (QStringList{"Saga", "sage"}));
    EXPECT_EQ(exportView->format(), "saga");
    EXPECT_EQ(exportView->centralization(), "i");
    EXPECT_EQ(exportView->exportType(), "sale");
    screenshots("accounting_export_dialog");
    topLayer()->closeWith(std::nullopt);
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));

    tile(page, "Reventiler ventes")->run();
    ReventilateByPeriodModal *reposting = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reposting = dialog<ReventilateByPeriodModal>()) != nullptr; }));
    EXPECT_EQ(topLayer()->findChild<ZavoDialogModalHeader *>()->title(), "Reventiler ventes");
    EXPECT_EQ(reposting->startDate().date(), ClientClock::today());
    EXPECT_EQ(reposting->endDate().date(), ClientClock::today());
    screenshots("accounting_reventilate_dialog");
    click(topLayer()->findChild<ZavoElevatedButton *>("reventilateCancel"));
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));

    tile(page, tx("INTRASTAT declarations (EMEBI)", "Déclarations INTRASTAT (EMEBI)"))->run();
    EXPECT_TRUE(waitUntil([this] { return router()->location().startsWith("/intrastat/list"); }));
}

TEST_F(AccountingPagesWalk, AQuadrupleOfThePurchaseSideGainsItsSaleSideAndLosesItsPurchaseSide)
{
    const auto before = stored(kPurchaseOnly);
    ASSERT_TRUE(before && !before->salesAccountingId);
    const qint64 records = storedCount();
    VatLineAccountingBreakdownListPage *sales = openSide(true);
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(rowOf(sales->list(), kPurchaseOnly), -1) << "a purchase-only record is not a sale";
    screenshots("accounting_breakdowns_sales");

    QTest::keyClick(sales, Qt::Key_F2);
    EXPECT_TRUE(focusIsIn(sales->field(0)));
    fill(sales, {{0, kFrance}, {1, kPackaging}, {2, kReduced}, {3, kResale}, {4, k707100}});
    EXPECT_EQ(sales->submitButton()->text(), tx("Add", "Ajouter"));
    click(sales->submitButton());
    ASSERT_TRUE(waitUntil([&] { return rowOf(sales->list(), kPurchaseOnly) >= 0; }, 10s));
    const auto completed = stored(kPurchaseOnly);
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->salesAccountingId, k707100);
    EXPECT_EQ(completed->arrivalsAccountingId, k607100) << "the purchase side is sent back unchanged";
    EXPECT_EQ(completed->arrivalsDiscountAccountingId, k609000);
    EXPECT_EQ(storedCount(), records) << "no second record of the quadruple";
    EXPECT_EQ(sales->field(4)->currentItem()->id, k707100) << "the form keeps its content";

    VatLineAccountingBreakdownListPage *purchases = openSide(false);
    ASSERT_NE(purchases, nullptr);
    const int row = rowOf(purchases->list(), kPurchaseOnly);
    ASSERT_GE(row, 0);
    purchases->controller()->selectIndex(row);
    ASSERT_TRUE(waitUntil([&] { return purchases->field(4)->currentItem().has_value(); }));
    EXPECT_EQ(purchases->field(4)->currentItem()->id, k607100);
    EXPECT_FALSE(purchases->field(0)->isFieldEnabled()) << "the quadruple is fixed while editing";
    EXPECT_EQ(purchases->submitButton()->text(), tx("Update", "Modifier"));
    screenshots("accounting_breakdowns_arrivals");

    click(purchases->deleteButton());
    answerYes();
    const QString success = tx("Accounting breakdown successfully deleted.",
                               "Suppression de la ventilation comptable réussie.");
    ASSERT_TRUE(waitUntil([&] {
        if (!topLayer())
            return false;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            if (label->text().contains(success))
                return true;
        return false;
    }, 10s)) << "the removal is confirmed in a dialog";
    EXPECT_FALSE(purchases->currentRecord().has_value()) << "the removed record left the form";
    answerYes();
    ASSERT_TRUE(waitUntil([&] {
        return rowOf(purchases->list(), kPurchaseOnly) < 0 && !purchases->list()->isLoading()
               && purchases->currentRecord().has_value();
    }, 10s));
    EXPECT_EQ(purchases->currentRecord()->id, purchases->list()->items().first().item.id)
        << "the first row becomes current";
    const auto removed = stored(kPurchaseOnly);
    ASSERT_TRUE(removed) << "the sale side keeps the record";
    EXPECT_FALSE(removed->arrivalsAccountingId);
    EXPECT_FALSE(removed->arrivalsDiscountAccountingId);
    EXPECT_EQ(removed->salesAccountingId, k707100);
    sales = openSide(true);
    ASSERT_NE(sales, nullptr);
    EXPECT_GE(rowOf(sales->list(), kPurchaseOnly), 0);
}

// A removal the server answers without an error but with false (the record
// deleted) or with no record (one side cleared) was not made: one red notice
// says so, no success dialog shows, and the record stays stored and in the form.
TEST_F(AccountingPagesWalk, ARemovalTheServerDidNotMakeIsToldAndTheRecordStays)
{
    struct Case
    {
        const char *name;
        bool sales;
        qint64 id;
        const char *path;
        const char *body;
    };
    // Record 4 has a purchase side only: removing it deletes it; record 2
    // has both sides: removing its sale side updates it.
    const Case cases[] = {
        {"deletion answered false", false, 4, "/Accounting/VatLineAccountingBreakdown/Delete",
         R"({\"response\":false})"},
        {"side removal answered without record", true, kFranceNormal,
         "/Accounting/VatLineAccountingBreakdown/Update", R"({\"response\":null})"},
    };
    const auto keep = keepToastsUp();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = stored(c.id);
        ASSERT_TRUE(before);
        VatLineAccountingBreakdownListPage *page = openSide(c.sales);
        ASSERT_NE(page, nullptr);
        const int row = rowOf(page->list(), c.id);
        ASSERT_GE(row, 0);
        page->controller()->selectIndex(row);
        ASSERT_TRUE(waitUntil([&] { return page->currentRecord().has_value(); }));
        admin("/_Test/Fault", QByteArray(R"({"path": ")") + c.path
                                  + R"(", "status": 200, "count": 1, "body": ")" + c.body + "\"}");
        const QList<ZavoToast *> toastsBefore = toasts();
        click(page->deleteButton());
        answerYes();
        ASSERT_TRUE(waitUntil([&] { return toasts().size() > toastsBefore.size(); }, 10s))
            << "the removal not made is told";
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(messagesSince(toastsBefore, 0), 1) << toastTexts().join('|').toStdString();
        EXPECT_EQ(toasts().last()->kind(), ToastKind::error);
        EXPECT_EQ(toasts().last()->title(),
                  tx("The server did not make the change.", "Le serveur n'a pas effectué le changement."));
        ASSERT_TRUE(page->currentRecord().has_value()) << "the record stays in the form";
        EXPECT_EQ(page->currentRecord()->id, c.id);
        EXPECT_EQ(stored(c.id), before);
        deleteFaults();
    }
}

TEST_F(AccountingPagesWalk, AChangedBreakdownIsPostedAgainAndExportedOnItsNewAccount)
{
    VatLineAccountingBreakdownListPage *sales = openSide(true);
    ASSERT_NE(sales, nullptr);
    const int row = rowOf(sales->list(), kFranceNormal);
    ASSERT_GE(row, 0);
    sales->controller()->selectIndex(row);
    ASSERT_TRUE(waitUntil([&] { return sales->field(4)->currentItem().has_value(); }));
    fill(sales, {{4, k707300}});
    click(sales->submitButton());
    ASSERT_TRUE(waitUntil([&] { return stored(kFranceNormal)->salesAccountingId == k707300; }, 10s));

    // This month's sales posted again.
    const json december = [&] {
        const HttpAnswer answer = finished(ApiHelpers::post(
            url("/Sale/Invoice/Search"),
            QByteArray(R"({"_Page":1,"_Take":-1,"invoice_date_from":"2026-12-01T00:00:00.000",)"
                       R"("invoice_date_to":"2026-12-31T23:59:59.000"})")));
        return envelope(answer)["response"]["dataList"];
    }();
    ASSERT_GE(december.size(), 1u);
    AccountingDashboardPage *dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    tile(dashboard, "Reventiler ventes")->run();
    ReventilateByPeriodModal *reposting = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reposting = dialog<ReventilateByPeriodModal>()) != nullptr; }));
    typeDate(reposting->startField(), "01/12/2026");
    typeDate(reposting->endField(), "31/12/2026");
    click(reposting->confirmButton());
    const QString done = QString::number(december.size()) + " factures ont été reventilés avec succès";
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(done); }, 15s)) << toastTexts().join('|').toStdString();
    EXPECT_TRUE(waitUntil([this] { return topLayer() == nullptr; })) << "the dialog closes";

    // Saga by invoice: each invoice credits its posting, and the normal-rate
    // lines the new account.
    QTemporaryDir dir;
    QString savedAs;
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &proposed, const QStringList &) {
        savedAs = dir.filePath(proposed);
        return QtFuture::makeReadyFuture(std::optional<QString>(savedAs));
    });
    tile(dashboard, tx("Export breakdowns", "Export ventilations"))->run();
    ExportBreakdownsView *exportView = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (exportView = dialog<ExportBreakdownsView>()) != nullptr; }));
    typeDate(exportView->startField(), "01/12/2026");
    typeDate(exportView->endField(), "31/12/2026");
    click(exportView->reexportBox());
    EXPECT_TRUE(exportView->reexport());
    click(exportView->exportButton());
    ASSERT_TRUE(waitUntil([&] { return !savedAs.isEmpty() && QFile::exists(savedAs); }, 15s));
    EXPECT_TRUE(QFileInfo(savedAs).fileName().contains(QRegularExpression("^export-\\d{14}-\\d{6}\\.txt$")))
        << savedAs.toStdString();
    QFile file(savedAs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    const json after = [&] {
        const HttpAnswer answer = finished(ApiHelpers::post(
            url("/Sale/Invoice/Search"),
            QByteArray(R"({"_Page":1,"_Take":-1,"invoice_date_from":"2026-12-01T00:00:00.000",)"
                       R"("invoice_date_to":"2026-12-31T23:59:59.000"})")));
        return envelope(answer)["response"]["dataList"];
    }();
    bool newAccountCredited = false;
    for (const json &invoice : after) {
        const QString piece = QString::fromStdString(invoice["invoiceReference"].get<std::string>());
        SCOPED_TRACE(piece.toStdString());
        std::map<std::string, double> inFile;
        for (const QString &line : lines)
            if (line.section(';', 3, 3) == piece && line.section(';', 2, 2).startsWith("70"))
                inFile[line.section(';', 2, 2).toStdString()] += (line.section(';', 6, 6).isEmpty()
                                                                      ? line.section(';', 5, 5)
                                                                      : line.section(';', 6, 6))
                                                                     .toDouble();
        std::map<std::string, double> posted;
        for (const json &posting : invoice["accountingPostings"])
            posted[posting["accountingNumberCode"].get<std::string>()]
                += std::abs(posting["amount"].get<double>());
        ASSERT_EQ(inFile.size(), posted.size());
        for (const auto &[account, amount] : posted)
            EXPECT_NEAR(inFile[account], amount, 0.005) << account;
        newAccountCredited = newAccountCredited || posted.count("707300");
    }
    EXPECT_TRUE(newAccountCredited) << "a December invoice has a normal-rate line";
    EXPECT_TRUE(waitUntil([this] { return topLayer() == nullptr; })) << "the export dialog closes";
}

TEST_F(AccountingPagesWalk, TheTaxRatePageAsksForAnAccountAndEscapeLeavesTheRecord)
{
    TaxExtendedAccountingBreakdownPage *page = openTaxRate(2);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->list()->items().size(), 1);
    EXPECT_EQ(page->taxEntryId(), 2);
    screenshots("accounting_tax_rate_breakdowns");

    // Add without account: the message, nothing sent.
    QTest::keyClick(page, Qt::Key_F2);
    fill(page, {{0, 42}});
    const QStringList before = toastTexts();
    click(page->submitButton());
    ASSERT_TRUE(waitUntil([&] { return toastTexts().size() > before.size(); }));
    EXPECT_TRUE(toastTexts().contains(tx("Account (Arrival) Or Account (Sale) Required",
                                         "Compte (Achat) Ou Compte (Vente) Requis")));
    QTest::qWait(200);
    const auto count = [] {
        TaxExtendedAccountingBreakdownFilter filter;
        filter.taxEntryId = 2;
        const auto answer = awaited(AccountingService::getTaxExtendedAccountingBreakdowns(filter));
        return answer.response ? answer.response->totalListCount : -1;
    };
    EXPECT_EQ(count(), 1);

    // With a sale account the pair is created.
    fill(page, {{3, k707100}});
    click(page->submitButton());
    ASSERT_TRUE(waitUntil([&] { return page->list()->items().size() == 2; }, 10s));
    EXPECT_EQ(count(), 2);

    // Enter walks the fields; Escape walks back.
    struct Move
    {
        int from;
        Qt::Key key;
        int to; // 4: the Add/Update button
    };
    const Move moves[] = {{0, Qt::Key_Return, 1}, {1, Qt::Key_Return, 2}, {2, Qt::Key_Return, 3},
                          {3, Qt::Key_Return, 4}, {3, Qt::Key_Escape, 2}, {2, Qt::Key_Escape, 1},
                          {1, Qt::Key_Escape, 0}};
    QTest::keyClick(page, Qt::Key_F2);
    for (const Move &m : moves) {
        SCOPED_TRACE(m.from);
        page->focusField(m.from);
        QTest::keyClick(focused(), m.key);
        QWidget *expected = m.to == 4 ? static_cast<QWidget *>(page->submitButton()) : page->field(m.to);
        EXPECT_TRUE(waitUntil([&] { return focusIsIn(expected); }, 3s));
    }

    // Escape in the purchase account of a current record leaves the record.
    page->controller()->selectIndex(0);
    ASSERT_TRUE(waitUntil([&] { return page->currentRecord().has_value(); }));
    EXPECT_FALSE(page->field(1)->isFieldEnabled());
    page->focusField(2);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !page->currentRecord() && page->controller()->hasFocusInSearch() == true; }));

    // Escape at page level closes the dialog.
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
}

// A tax-rate breakdown's deletion answered false kept it: the red notice
// says so instead of the success notice, and the list still shows it.
TEST_F(AccountingPagesWalk, ATaxRateBreakdownDeletionAnsweredFalseIsToldAndTheRecordStays)
{
    TaxExtendedAccountingBreakdownPage *page = openTaxRate(2);
    ASSERT_NE(page, nullptr);
    const int rows = int(page->list()->items().size());
    page->controller()->selectIndex(0);
    ASSERT_TRUE(waitUntil([&] { return page->currentRecord().has_value(); }));
    const qint64 id = page->currentRecord()->id;
    admin("/_Test/Fault",
          R"({"path": "/Accounting/TaxExtendedAccountingBreakdown/Delete", "status": 200, "count": 1, "body": "{\"response\":false}"})");
    const auto keep = keepToastsUp();
    const QList<ZavoToast *> before = toasts();
    click(page->deleteButton());
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return toasts().size() > before.size(); }, 10s));
    zavo::test::processEventsFor(300ms);
    const QStringList shown = toastTexts();
    EXPECT_FALSE(shown.join('|').contains(tx("successfully deleted", "réussie"))) << shown.join('|').toStdString();
    EXPECT_EQ(toasts().last()->kind(), ToastKind::error);
    ASSERT_TRUE(page->currentRecord().has_value()) << "the record stays in the form";
    EXPECT_EQ(page->currentRecord()->id, id);
    TaxExtendedAccountingBreakdownFilter filter;
    filter.taxEntryId = 2;
    const auto stored = awaited(AccountingService::getTaxExtendedAccountingBreakdowns(filter));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->totalListCount, rows);
}

TEST_F(AccountingPagesWalk, TheSalePageKeysWalkTheFieldsAndSortingStaysOnTheClient)
{
    VatLineAccountingBreakdownListPage *sales = openSide(true);
    ASSERT_NE(sales, nullptr);
    struct Move
    {
        int from;
        Qt::Key key;
        int to; // 6: the Add/Update button
    };
    const Move moves[] = {{0, Qt::Key_Return, 1}, {1, Qt::Key_Return, 2}, {2, Qt::Key_Return, 3},
                          {3, Qt::Key_Return, 4}, {4, Qt::Key_Return, 5}, {5, Qt::Key_Return, 6},
                          {5, Qt::Key_Escape, 4}, {4, Qt::Key_Escape, 3}, {3, Qt::Key_Escape, 2},
                          {2, Qt::Key_Escape, 1}, {1, Qt::Key_Escape, 0}};
    QTest::keyClick(sales, Qt::Key_F2);
    for (const Move &m : moves) {
        SCOPED_TRACE(m.from);
        sales->focusField(m.from);
        QTest::keyClick(focused(), m.key);
        QWidget *expected = m.to == 6 ? static_cast<QWidget *>(sales->submitButton()) : sales->field(m.to);
        EXPECT_TRUE(waitUntil([&] { return focusIsIn(expected); }, 3s));
    }
    sales->focusField(6);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return focusIsIn(sales->field(4)); })) << "the button goes back to the account";

    // Escape in the account of a current record leaves it for the search box.
    sales->controller()->selectIndex(0);
    ASSERT_TRUE(waitUntil([&] { return sales->currentRecord().has_value(); }));
    sales->focusField(4);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !sales->currentRecord() && sales->controller()->hasFocusInSearch() == true; }));

    // Sorting: lower-cased texts by code unit; "b" after "A", "é" after "z".
    const auto named = [](qint64 id, const QString &code) {
        VatLineAccountingBreakdown row;
        row.id = id;
        row.salesAccountingId = id;
        row.salesAccounting = ValueItem{};
        row.salesAccounting->code = code;
        return row;
    };
    const QList<VatLineAccountingBreakdown> rows{named(1, "b"), named(2, "é"), named(3, "A"), named(4, "z")};
    const auto order = [&] {
        QList<qint64> ids;
        for (const auto &row : sales->keptRows(rows))
            ids << row.id;
        return ids;
    };
    sales->onSort("account_code");
    EXPECT_EQ(order(), (QList<qint64>{3, 1, 4, 2}));
    sales->onSort("account_code");
    EXPECT_EQ(order(), (QList<qint64>{2, 4, 1, 3}));
    sales->onSort("account_code");
    EXPECT_EQ(order(), (QList<qint64>{1, 2, 3, 4})) << "a third click returns to the server's order";
    EXPECT_TRUE(sales->sortMap().isEmpty());
}

TEST_F(AccountingPagesWalk, FailedAddUpdateAndRepostingShowOneMessageAndKeepTheForm)
{
    MaintenanceHandlerView::setDefaultIntervals(200ms, 60s);
    VatLineAccountingBreakdownListPage *sales = openSide(true);
    ASSERT_NE(sales, nullptr);
    const QByteArray expired
        = R"("status": 401, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}")";
    struct Fault
    {
        const char *name;
        QByteArray rest; // after the path; empty for maintenance
        bool timeOut;
    };
    const Fault faults[] = {
        {"time-out", R"("delayMs": 3000, "status": 503)", true},
        {"server error", R"("status": 500)", false},
        {"maintenance", "", false},
        {"expired session", expired, false},
    };
    const auto arm = [&](const Fault &fault, const QString &path, double scale = 0.02) {
        if (fault.rest.isEmpty())
            admin("/_Test/Maintenance", R"({"enabled": true})");
        else
            admin("/_Test/Fault", "{\"path\": \"" + path.toUtf8() + "\", " + fault.rest + "}");
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(scale);
    };
    const auto disarm = [&](const Fault &fault) {
        ApiHelpers::setTimeoutScale(1.0);
        if (fault.timeOut)
            QTest::qWait(3200);
        if (fault.rest.isEmpty()) {
            admin("/_Test/Maintenance", R"({"enabled": false})");
            EXPECT_TRUE(waitUntil([&] { return !isMaintenanceWaitOpen() && dialogCount() == 0; }, 10s));
        }
        deleteFaults();
    };
    // Toasts are told apart by object, not by text: two time-outs read alike.
    const auto shownToasts = [&] {
        QSet<ZavoToast *> shown;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                shown.insert(toast);
        return shown;
    };
    QSet<ZavoToast *> seen;
    int arrivedToasts = 0;
    const auto watchToasts = [&] {
        // A toast may expire while the test waits: keep every new one seen.
        for (ZavoToast *toast : shownToasts())
            if (!seen.contains(toast)) {
                seen.insert(toast);
                ++arrivedToasts;
            }
    };
    const auto beforeStep = [&] {
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                click(toast->closeButton());
        waitUntil([&] { return shownToasts().isEmpty(); }, 5s);
        seen = shownToasts();
        arrivedToasts = 0;
    };
    const auto oneMessage = [&] {
        EXPECT_TRUE(waitUntil([&] {
            watchToasts();
            return arrivedToasts > 0 || dialogCount() > 0 || isMaintenanceWaitOpen();
        }, 10s));
        zavo::test::processEventsFor(300ms);
        watchToasts();
        const int messages = arrivedToasts + dialogCount() + (isMaintenanceWaitOpen() ? 1 : 0);
        if (messages != 1)
            ADD_FAILURE() << "toasts: " << toastTexts().join('|').toStdString() << "; dialogs "
                          << dialogCount();
        return messages;
    };
    const qint64 records = storedCount();
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.name);
        const bool last = QByteArray(fault.name) == "expired session";
        // Add of a new quadruple.
        QTest::keyClick(sales, Qt::Key_F2);
        fill(sales, {{0, 85}, {1, 42}, {2, 87}, {3, 72}, {4, 4484}});
        beforeStep();
        arm(fault, "/Accounting/VatLineAccountingBreakdown/New");
        click(sales->submitButton());
        EXPECT_EQ(oneMessage(), 1);
        EXPECT_EQ(sales->field(4)->currentItem()->id, 4484) << "the form keeps its content";
        EXPECT_FALSE(sales->isEditing());
        disarm(fault);
        EXPECT_EQ(storedCount(), records);
        if (last)
            break; // the session is over
        sales->controller()->reload();
        // Update of a listed record.
        ASSERT_TRUE(waitUntil([&] { return !sales->list()->isLoading() && !sales->list()->items().isEmpty(); }, 10s));
        sales->controller()->selectIndex(0);
        ASSERT_TRUE(waitUntil([&] { return sales->currentRecord().has_value(); }));
        const VatLineAccountingBreakdown current = *sales->currentRecord();
        fill(sales, {{5, k609000}});
        beforeStep();
        arm(fault, "/Accounting/VatLineAccountingBreakdown/Update");
        click(sales->submitButton());
        EXPECT_EQ(oneMessage(), 1);
        EXPECT_EQ(sales->field(5)->currentItem()->id, k609000);
        EXPECT_TRUE(sales->isEditing());
        disarm(fault);
        EXPECT_EQ(stored(current.id)->salesDiscountAccountingId, current.salesDiscountAccountingId);
        // Re-posting from the dashboard: the dialog closes after the message.
        AccountingDashboardPage *dashboard = openDashboard();
        ASSERT_NE(dashboard, nullptr);
        tile(dashboard, "Reventiler ventes")->run();
        ReventilateByPeriodModal *reposting = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (reposting = dialog<ReventilateByPeriodModal>()) != nullptr; }));
        beforeStep();
        // A sale re-posting waits 600 s: 0.002 of it is shorter than the delay.
        arm(fault, "/Sale/Invoice/Reventilate/ByPeriod", 0.002);
        click(reposting->confirmButton());
        // The loading overlay, then the dialog, close once the answer is in.
        EXPECT_TRUE(waitUntil([&] {
            watchToasts();
            return dialogCount() == 0 || isMaintenanceWaitOpen();
        }, 15s));
        EXPECT_EQ(oneMessage(), 1);
        EXPECT_FALSE(toastTexts().join('|').contains("reventilés avec succès"));
        disarm(fault);
        sales = openSide(true);
        ASSERT_NE(sales, nullptr);
    }
}

// The purchase invoices of the demo, exported as a new user would: a save
// dialog cancelled leaves them to export (the user is told so) and the next
// export offers them again; once a file is written, nothing is left.
TEST_F(AccountingPagesWalk, ACancelledSaveLeavesThePeriodToExport)
{
    QTemporaryDir dir;
    int offered = 0;
    bool cancel = true;
    QString savedAs;
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &proposed, const QStringList &) {
        ++offered;
        if (cancel)
            return QtFuture::makeReadyFuture(std::optional<QString>());
        savedAs = dir.filePath(proposed);
        return QtFuture::makeReadyFuture(std::optional<QString>(savedAs));
    });
    AccountingDashboardPage *dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    const auto exportPurchases = [&] {
        tile(dashboard, tx("Export breakdowns", "Export ventilations"))->run();
        ExportBreakdownsView *exportView = nullptr;
        if (!waitUntil([&] { return (exportView = dialog<ExportBreakdownsView>()) != nullptr; }))
            return false;
        const auto &types = exportView->typeField()->button()->entries();
        for (int i = 0; i < types.size(); ++i)
            if (types[i].value.toString() == "purchase")
                exportView->typeField()->button()->choose(i);
        if (exportView->exportType() != "purchase")
            return false;
        click(exportView->exportButton());
        return true;
    };
    const QString stillToExport = tx("The invoices of the period are still to export.",
                                     "Les factures de la période restent à exporter.");
    const auto toldStillToExport = [&] {
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                if (toast->subtitle() == std::optional<QString>(stillToExport))
                    return true;
        return false;
    };

    ASSERT_TRUE(exportPurchases());
    ASSERT_TRUE(waitUntil([&] { return offered == 1 && topLayer() == nullptr; }, 15s));
    EXPECT_TRUE(toldStillToExport());

    cancel = false;
    ASSERT_TRUE(exportPurchases());
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(savedAs) && topLayer() == nullptr; }, 15s))
        << "the invoices are offered again";
    EXPECT_EQ(offered, 2);
    EXPECT_FALSE(LoadingOverlay::isShown());

    ASSERT_TRUE(exportPurchases());
    // The server's own words, in the language the request asked for.
    const QStringList nothing{QStringLiteral("No invoice to export in this period."),
                              QStringLiteral("Aucune facture à exporter sur cette période.")};
    EXPECT_TRUE(waitUntil([&] {
        if (!topLayer())
            return false;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            for (const QString &text : nothing)
                if (label->text().startsWith(text))
                    return true;
        return false;
    }, 10s)) << "the written file took its invoices";
    EXPECT_EQ(offered, 2);
    answerYes();
}

TEST_F(AccountingPagesWalk, AnExportAnswerThatIsNotBase64IsNeverSaved)
{
    bool offered = false;
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &, const QStringList &) {
        offered = true;
        return QtFuture::makeReadyFuture(std::optional<QString>());
    });
    admin("/_Test/Fault",
          R"({"path": "/Export/SaleBreakdowns", "status": 200, "body": "{\"response\":\"QUJD*RA==\",\"information\":null,\"error\":null}"})");
    AccountingDashboardPage *dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    tile(dashboard, tx("Export breakdowns", "Export ventilations"))->run();
    ExportBreakdownsView *exportView = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (exportView = dialog<ExportBreakdownsView>()) != nullptr; }));
    click(exportView->exportButton());
    const QString failure = tx("Error during export.", "Erreur lors de l'export.");
    ASSERT_TRUE(waitUntil([&] {
        if (!topLayer() || dialog<ExportBreakdownsView>())
            return false;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            if (label->text().startsWith(failure))
                return true;
        return false;
    }, 10s));
    EXPECT_FALSE(offered) << "nothing is offered for saving";
    answerYes();
    EXPECT_TRUE(waitUntil([&] { return dialog<ExportBreakdownsView>() != nullptr; }))
        << "the export dialog stays open with its values";
}

TEST(ExportFileName, SageProposesAPnmAndTheRandomPartHasSixDigits)
{
    const QDateTime at(QDate(2026, 12, 18), QTime(9, 5, 7));
    EXPECT_EQ(ExportBreakdownsView::exportFileName("sage", at, 7), "export-20261218090507-000007.pnm");
    EXPECT_EQ(ExportBreakdownsView::exportFileName("saga", at, 999999), "export-20261218090507-999999.txt");
    EXPECT_EQ(ExportBreakdownsView::exportFileName("quadra", at, 0), "export-20261218090507-000000.txt");
}

TEST(ExportFormats, QuadraIsOfferedOnlyWhileItsModuleIsOn)
{
    const auto labels = [](bool quadra) {
        ExportBreakdownsView view(quadra);
        QStringList formats;
        for (const DropdownEntry &entry : view.formatField()->button()->entries())
            formats << entry.label;
        return formats;
    };
    EXPECT_EQ(labels(false), (QStringList{"Saga", "sage"}));
    EXPECT_EQ(labels(true), (QStringList{"Saga", "quadra", "sage"}));
}

} // namespace
} // namespace zavo::testing
