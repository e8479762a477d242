// The accounting pages against the local server when a change fails: a removal
// or a deletion the server did not make, the failures of Add, Update and
// re-posting, an add or an update answered without its record, an export
// whose save is cancelled or whose answer is not a file.
#include "accounting_pages_walk.h"

#include <functional>

namespace zavo::testing {
namespace {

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

// An add or an update the server answers with no record and no error stored
// nothing: a red notice says so, the form keeps what was entered, and the
// server holds what it held.
TEST_F(AccountingPagesWalk, AnAddOrUpdateAnsweredWithoutRecordIsToldAndTheFormKeepsIt)
{
    // The sale account of each breakdown of the tax rate, in the server's order.
    const auto taxRateSales = [] {
        TaxExtendedAccountingBreakdownFilter filter;
        filter.taxEntryId = 2;
        const auto answer = awaited(AccountingService::getTaxExtendedAccountingBreakdowns(filter));
        QList<std::optional<qint64>> accounts;
        for (const auto &row : answer.response ? answer.response->dataList
                                               : QList<TaxExtendedAccountingBreakdown>())
            accounts.append(row.salesAccountingId);
        return accounts;
    };
    struct Case
    {
        const char *name;
        const char *path;
        bool taxRate;
        bool update;
    };
    const Case cases[] = {
        {"VAT-line add", "/Accounting/VatLineAccountingBreakdown/New", false, false},
        {"VAT-line update", "/Accounting/VatLineAccountingBreakdown/Update", false, true},
        {"tax-rate add", "/Accounting/TaxExtendedAccountingBreakdown/New", true, false},
        {"tax-rate update", "/Accounting/TaxExtendedAccountingBreakdown/Update", true, true},
    };
    const auto keep = keepToastsUp();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BreakdownEntryFrame *page = nullptr;
        std::function<bool()> editing;
        if (c.taxRate) {
            auto *rates = openTaxRate(2);
            page = rates;
            editing = [rates] { return rates && rates->currentRecord().has_value(); };
            if (c.update)
                rates->controller()->selectIndex(0);
        } else {
            auto *sales = openSide(true);
            page = sales;
            editing = [sales] { return sales && sales->currentRecord().has_value(); };
            if (c.update)
                sales->controller()->selectIndex(0);
        }
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return editing() == c.update; }));
        // The account entered: the tax-rate page's sale account, the VAT-line page's discount.
        const int account = c.taxRate ? 3 : 5;
        if (!c.update)
            fill(page, c.taxRate ? std::map<int, std::optional<qint64>>{{0, 42}, {1, 72}, {3, k609000}}
                                 : std::map<int, std::optional<qint64>>{
                                       {0, 85}, {1, 42}, {2, 87}, {3, 72}, {4, 4484}, {5, k609000}});
        else
            fill(page, {{account, k609000}});
        const qint64 vatLines = storedCount();
        const auto taxRates = taxRateSales();
        const auto before = stored(kFranceNormal);
        answerUnmadeOnce(c.path, "null");
        click(page->submitButton());
        EXPECT_TRUE(toldNotMade()) << toastTexts().join('|').toStdString();
        ASSERT_NE(page->field(account)->currentItem(), std::nullopt) << "the form keeps its content";
        EXPECT_EQ(page->field(account)->currentItem()->id, k609000);
        EXPECT_EQ(editing(), c.update);
        EXPECT_EQ(storedCount(), vatLines);
        EXPECT_EQ(taxRateSales(), taxRates);
        EXPECT_EQ(stored(kFranceNormal), before);
        deleteFaults();
        dismissToasts();
        if (c.taxRate)
            closeTopDialog();
    }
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
        EXPECT_TRUE(waitUntil([&] { return shownToasts().isEmpty(); }, 5s)) << "not so within 5 s";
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

// A re-posting answered without the number of invoices it re-posted is told,
// and not shown as done.
TEST_F(AccountingPagesWalk, ARepostingAnsweredWithoutItsCountIsToldAndNotShownAsDone)
{
    AccountingDashboardPage *dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    tile(dashboard, "Reventiler ventes")->run();
    ReventilateByPeriodModal *reposting = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reposting = dialog<ReventilateByPeriodModal>()) != nullptr; }));
    answerUnmadeOnce("/Sale/Invoice/Reventilate/ByPeriod", "null");
    click(reposting->confirmButton());
    EXPECT_TRUE(toldNotMade());
    EXPECT_FALSE(toastTexts().join('|').contains("reventilés avec succès"));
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
        ExportBreakdownsView *exportView = openPurchaseExport(dashboard);
        if (!exportView)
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

// An export answered without its file, or a file written whose invoices the
// server answers without marking them, is told as a change the server did not
// make, in the error dialog over the export, which keeps its values.
TEST_F(AccountingPagesWalk, AnExportAnsweredWithoutItsResultSaysTheServerDidNotMakeIt)
{
    QTemporaryDir dir;
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &proposed, const QStringList &) {
        return QtFuture::makeReadyFuture(std::optional<QString>(dir.filePath(proposed)));
    });
    AccountingDashboardPage *dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    ExportBreakdownsView *exportView = openPurchaseExport(dashboard);
    ASSERT_NE(exportView, nullptr);
    // Invoices another walk exported are offered again.
    click(exportView->reexportBox());
    ASSERT_TRUE(exportView->reexport());
    for (const char *route : {"/Export/ArrivalBreakdowns", "/Export/Breakdowns/ConfirmWritten"}) {
        SCOPED_TRACE(route);
        answerUnmadeOnce(route, "null");
        click(exportView->exportButton());
        EXPECT_TRUE(waitUntil([&] {
            if (!topLayer() || dialog<ExportBreakdownsView>())
                return false;
            for (QLabel *label : topLayer()->findChildren<QLabel *>())
                if (label->text().endsWith(changeNotMadeText()))
                    return true;
            return false;
        }, 15s));
        answerYes();
        ASSERT_TRUE(waitUntil([&] { return dialog<ExportBreakdownsView>() == exportView; }));
    }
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
