// The accounting pages against the local server, as a user walks them: the
// dashboard's tiles and dialogs, a sale breakdown completing a purchase-only
// quadruple, a changed breakdown re-posted and exported, the tax-rate
// breakdowns of a rate, and the keys of both entry panels.
#include "accounting_pages_walk.h"

#include "saved_files.h"

namespace zavo::testing {
namespace {

// Each dialog is closed, and its closing awaited, before the next tile runs, because dialog() and
// topLayer() would otherwise still find the earlier one.
TEST_F(AccountingPagesWalk, TheDashboardTilesOpenTheListsAndTheDialogs)
{
    AccountingDashboardPage *page = openDashboard();
    ASSERT_NE(page, nullptr);
    QStringList titles;
    for (OverviewTileWidget *tile : page->tiles())
        titles << tile->title();
    // The comparison covers the order of the tiles as well as their titles. The last two titles
    // are the same in both languages.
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
    // These are the labels the user reads; format() below returns the value behind the label,
    // "saga" for "Saga".
    EXPECT_EQ(formats, (QStringList{"Saga", "sage"}));
    EXPECT_EQ(exportView->format(), "saga");
    EXPECT_EQ(exportView->centralization(), "i");
    EXPECT_EQ(exportView->exportType(), "sale");
    screenshots("accounting_export_dialog");
    // Closes without a result, so the walk goes on without an export.
    topLayer()->closeWith(std::nullopt);
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));

    tile(page, "Reventiler ventes")->run();
    ReventilateByPeriodModal *reposting = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reposting = dialog<ReventilateByPeriodModal>()) != nullptr; }));
    EXPECT_EQ(topLayer()->findChild<ZavoDialogModalHeader *>()->title(), "Reventiler ventes");
    // Both ends of the period start on the client clock's today, so the test compares with that
    // clock and not with the system date.
    EXPECT_EQ(reposting->startDate().date(), ClientClock::today());
    EXPECT_EQ(reposting->endDate().date(), ClientClock::today());
    screenshots("accounting_reventilate_dialog");
    click(topLayer()->findChild<ZavoElevatedButton *>("reventilateCancel"));
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));

    tile(page, tx("INTRASTAT declarations (EMEBI)", "Déclarations INTRASTAT (EMEBI)"))->run();
    // Only the start of the location is compared, so anything that follows the path is accepted.
    EXPECT_TRUE(waitUntil([this] { return router()->location().startsWith("/intrastat/list"); }));
}

// Follows one record through three states. It starts with purchase accounts only, gains sale
// account 4481 beside 4486 and 4489, and after the deletion on the purchase page keeps 4481 alone.
// The steps build on each other: the record survives the deletion because the sale side was added
// first.
TEST_F(AccountingPagesWalk, AQuadrupleOfThePurchaseSideGainsItsSaleSideAndLosesItsPurchaseSide)
{
    // The sale side must be empty at the start, otherwise the row would already be in the sales
    // list and the later wait would prove nothing.
    const auto before = stored(kPurchaseOnly);
    ASSERT_TRUE(before && !before->salesAccountingId);
    const qint64 records = storedCount();
    VatLineAccountingBreakdownListPage *sales = openSide(true);
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(rowOf(sales->list(), kPurchaseOnly), -1) << "a purchase-only record is not a sale";
    screenshots("accounting_breakdowns_sales");

    QTest::keyClick(sales, Qt::Key_F2);
    EXPECT_TRUE(focusIsIn(sales->field(0)));
    // Fields 0 to 3 take the quadruple that record 3 already has, and field 4 the sale account.
    // Field 5 is left as it is.
    fill(sales, {{0, kFrance}, {1, kPackaging}, {2, kReduced}, {3, kResale}, {4, k707100}});
    // The button says Add although the quadruple is already stored, since no record was selected
    // in this form.
    EXPECT_EQ(sales->submitButton()->text(), tx("Add", "Ajouter"));
    click(sales->submitButton());
    // The row showing up in the sales list is the sign that the save and the reload are both done;
    // only then is the stored record worth reading.
    ASSERT_TRUE(waitUntil([&] { return rowOf(sales->list(), kPurchaseOnly) >= 0; }, 10s));
    const auto completed = stored(kPurchaseOnly);
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->salesAccountingId, k707100);
    EXPECT_EQ(completed->arrivalsAccountingId, k607100) << "the purchase side is sent back unchanged";
    EXPECT_EQ(completed->arrivalsDiscountAccountingId, k609000);
    // The count was taken before the submission, so an insert in place of an update would show as
    // one more record.
    EXPECT_EQ(storedCount(), records) << "no second record of the quadruple";
    EXPECT_EQ(sales->field(4)->currentItem()->id, k707100) << "the form keeps its content";

    VatLineAccountingBreakdownListPage *purchases = openSide(false);
    ASSERT_NE(purchases, nullptr);
    const int row = rowOf(purchases->list(), kPurchaseOnly);
    ASSERT_GE(row, 0);
    purchases->controller()->selectIndex(row);
    // Selecting a row fills the form after a delay, so the account field has to show its item
    // before the form is checked.
    ASSERT_TRUE(waitUntil([&] { return purchases->field(4)->currentItem().has_value(); }));
    EXPECT_EQ(purchases->field(4)->currentItem()->id, k607100);
    EXPECT_FALSE(purchases->field(0)->isFieldEnabled()) << "the quadruple is fixed while editing";
    EXPECT_EQ(purchases->submitButton()->text(), tx("Update", "Modifier"));
    screenshots("accounting_breakdowns_arrivals");

    click(purchases->deleteButton());
    answerYes();
    const QString success = tx("Accounting breakdown successfully deleted.",
                               "Suppression de la ventilation comptable réussie.");
    // A dialog on top is not enough, because the question just answered may still be there. The
    // success text tells the two apart.
    ASSERT_TRUE(waitUntil([&] {
        if (!topLayer())
            return false;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            if (label->text().contains(success))
                return true;
        return false;
    }, 10s)) << "the removal is confirmed in a dialog";
    // Checked while the message is still open: once it is answered, the reloaded list makes its
    // first row current and the form is no longer empty.
    EXPECT_FALSE(purchases->currentRecord().has_value()) << "the removed record left the form";
    answerYes();
    // The row must be gone, the reload finished and a new record current. Any one of these alone
    // could hold halfway through the refresh.
    ASSERT_TRUE(waitUntil([&] {
        return rowOf(purchases->list(), kPurchaseOnly) < 0 && !purchases->list()->isLoading()
               && purchases->currentRecord().has_value();
    }, 10s));
    EXPECT_EQ(purchases->currentRecord()->id, purchases->list()->items().first().item.id)
        << "the first row becomes current";
    const auto removed = stored(kPurchaseOnly);
    ASSERT_TRUE(removed) << "the sale side keeps the record";
    // Deleting on the purchase page clears both purchase accounts, the discount one included, and
    // leaves the sale account as it was.
    EXPECT_FALSE(removed->arrivalsAccountingId);
    EXPECT_FALSE(removed->arrivalsDiscountAccountingId);
    EXPECT_EQ(removed->salesAccountingId, k707100);
    // The walk has left the first sales page, so the side is opened again instead of using the old
    // pointer. This also loads the list afresh.
    sales = openSide(true);
    ASSERT_NE(sales, nullptr);
    EXPECT_GE(rowOf(sales->list(), kPurchaseOnly), 0);
}

// The order is essential: the account is changed, the invoices are posted again, and the export is
// then compared with the new postings. Exporting before the reposting would show the old account.
TEST_F(AccountingPagesWalk, AChangedBreakdownIsPostedAgainAndExportedOnItsNewAccount)
{
    VatLineAccountingBreakdownListPage *sales = openSide(true);
    ASSERT_NE(sales, nullptr);
    const int row = rowOf(sales->list(), kFranceNormal);
    ASSERT_GE(row, 0);
    sales->controller()->selectIndex(row);
    ASSERT_TRUE(waitUntil([&] { return sales->field(4)->currentItem().has_value(); }));
    // Only the account changes; the quadruple stays as the selected row loaded it.
    fill(sales, {{4, k707300}});
    click(sales->submitButton());
    // Waits for the service to hold the new account, since a reposting started earlier could still
    // use the old one.
    ASSERT_TRUE(waitUntil([&] { return stored(kFranceNormal)->salesAccountingId == k707300; }, 10s));

    // This month's sales posted again.
    const json december = [&] {
        const HttpAnswer answer = finished(ApiHelpers::post(
            url("/Sale/Invoice/Search"),
            QByteArray(R"({"_Page":1,"_Take":-1,"invoice_date_from":"2026-12-01T00:00:00.000",)"
                       R"("invoice_date_to":"2026-12-31T23:59:59.000"})")));
        return envelope(answer)["response"]["dataList"];
    }();
    // With no December invoice the comparison loop further down would run zero times and check
    // nothing.
    ASSERT_GE(december.size(), 1u);
    AccountingDashboardPage *dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    tile(dashboard, "Reventiler ventes")->run();
    ReventilateByPeriodModal *reposting = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reposting = dialog<ReventilateByPeriodModal>()) != nullptr; }));
    // Day first: these two dates span the same month as the search above, so the number of
    // invoices found is the number to be reposted.
    typeDate(reposting->startField(), "01/12/2026");
    typeDate(reposting->endField(), "31/12/2026");
    click(reposting->confirmButton());
    // With three invoices the expected toast is "3 factures ont été reventilés avec succès". The
    // text is French in both languages.
    const QString done = QString::number(december.size()) + " factures ont été reventilés avec succès";
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(done); }, 15s)) << toastTexts().join('|').toStdString();
    EXPECT_TRUE(waitUntil([this] { return topLayer() == nullptr; })) << "the dialog closes";

    // Saga by invoice: each invoice credits its posting, and the normal-rate
    // lines the new account.
    QTemporaryDir dir;
    QString savedAs;
    // Must come before the export, which asks for a path when it has a file to save. The directory
    // removes its content when the test ends, so the file is read within the test.
    saveOfferedFilesInto(dir, savedAs);
    tile(dashboard, tx("Export breakdowns", "Export ventilations"))->run();
    ExportBreakdownsView *exportView = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (exportView = dialog<ExportBreakdownsView>()) != nullptr; }));
    typeDate(exportView->startField(), "01/12/2026");
    typeDate(exportView->endField(), "31/12/2026");
    // A click toggles the box, so its state is read back before the export starts.
    click(exportView->reexportBox());
    EXPECT_TRUE(exportView->reexport());
    click(exportView->exportButton());
    // The path alone is not enough, as it can be known before the file is written.
    ASSERT_TRUE(waitUntil([&] { return !savedAs.isEmpty() && QFile::exists(savedAs); }, 15s));
    EXPECT_TRUE(QFileInfo(savedAs).fileName().contains(QRegularExpression("^export-\\d{14}-\\d{6}\\.txt$")))
        << savedAs.toStdString();
    QFile file(savedAs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    const json after = [&] {
        // Fetched again because the reposting replaced the postings; the earlier answer served for
        // the count.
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
        // Columns count from zero: 2 is the account, 3 the invoice and 5 and 6 the amounts, with 5
        // used when 6 is empty. A line "x;x;707300;F1;x;120.00;" adds 120 to account 707300 of
        // invoice F1. Accounts that do not start with 70 are passed over, and several lines on one
        // account are summed.
        for (const QString &line : lines)
            if (line.section(';', 3, 3) == piece && line.section(';', 2, 2).startsWith("70"))
                inFile[line.section(';', 2, 2).toStdString()] += (line.section(';', 6, 6).isEmpty()
                                                                      ? line.section(';', 5, 5)
                                                                      : line.section(';', 6, 6))
                                                                     .toDouble();
        // The sign is dropped before summing, so postings of 100 and -20 on one account count as
        // 120, like the column amounts of the file.
        std::map<std::string, double> posted;
        for (const json &posting : invoice["accountingPostings"])
            posted[posting["accountingNumberCode"].get<std::string>()]
                += std::abs(posting["amount"].get<double>());
        // Equal sizes rule out an extra account in the file. The loop below then finds a missing
        // one, because inFile[account] yields 0 for it and the amounts differ.
        ASSERT_EQ(inFile.size(), posted.size());
        for (const auto &[account, amount] : posted)
            EXPECT_NEAR(inFile[account], amount, 0.005) << account;
        // Collected over all invoices, since a single invoice need not have a normal-rate line.
        newAccountCredited = newAccountCredited || posted.count("707300");
    }
    EXPECT_TRUE(newAccountCredited) << "a December invoice has a normal-rate line";
    EXPECT_TRUE(waitUntil([this] { return topLayer() == nullptr; })) << "the export dialog closes";
}

TEST_F(AccountingPagesWalk, TheTaxRatePageAsksForAnAccountAndEscapeLeavesTheRecord)
{
    TaxExtendedAccountingBreakdownPage *page = openTaxRate(2);
    ASSERT_NE(page, nullptr);
    // The one existing breakdown is the base of the later checks: still 1 after the refused entry,
    // 2 after the accepted one.
    ASSERT_EQ(page->list()->items().size(), 1);
    EXPECT_EQ(page->taxEntryId(), 2);
    screenshots("accounting_tax_rate_breakdowns");

    // Add without account: the message, nothing sent.
    QTest::keyClick(page, Qt::Key_F2);
    // Fields 2 and 3, the purchase and the sale account, are left out; filling either one is what
    // the message asks for.
    fill(page, {{0, 42}});
    const QStringList before = toastTexts();
    click(page->submitButton());
    ASSERT_TRUE(waitUntil([&] { return toastTexts().size() > before.size(); }));
    EXPECT_TRUE(toastTexts().contains(tx("Account (Arrival) Or Account (Sale) Required",
                                         "Compte (Achat) Ou Compte (Vente) Requis")));
    // Gives a request sent by mistake the time to reach the server; without the pause the count
    // could be read too early and still be 1.
    QTest::qWait(200);
    // Asks the service for the total of rate 2, so that a row merely shown by the page is not
    // counted. A failed request gives -1 and fails the comparison.
    const auto count = [] {
        TaxExtendedAccountingBreakdownFilter filter;
        filter.taxEntryId = 2;
        const auto answer = awaited(AccountingService::getTaxExtendedAccountingBreakdowns(filter));
        return answer.response ? answer.response->totalListCount : -1;
    };
    EXPECT_EQ(count(), 1);

    // With a sale account the pair is created.
    fill(page, {{3, k707100}});
    // Field 0 still holds the item of the refused attempt, so adding the sale account completes
    // the entry.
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
    // The walk needs a new entry: with a record current, field 1 is disabled and could not take
    // the focus.
    QTest::keyClick(page, Qt::Key_F2);
    for (const Move &m : moves) {
        SCOPED_TRACE(m.from);
        // Each move sets its own starting field, so one that fails does not shift those after it.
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
    // The same key in the same field led to field 1 during the walk. That field is disabled for a
    // current record, so Escape now drops the record and goes to the search box.
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !page->currentRecord() && page->controller()->hasFocusInSearch() == true; }));

    // Escape at page level closes the dialog.
    QTest::keyClick(page, Qt::Key_Escape);
    // Closing the dialog takes this second Escape, as the first one only left the record.
    EXPECT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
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
    // Enter runs from field 0 through 5 to the button, and Escape runs back from 5 to 0. The
    // button's own Escape is not in the table because it skips a field.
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
    // Position 6 is the button. Escape there goes to field 4, past field 5, although Enter passes
    // through 5 on the way down.
    sales->focusField(6);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return focusIsIn(sales->field(4)); })) << "the button goes back to the account";

    // Escape in the account of a current record leaves it for the search box.
    sales->controller()->selectIndex(0);
    ASSERT_TRUE(waitUntil([&] { return sales->currentRecord().has_value(); }));
    // During the walk Escape in field 4 led to field 3. With a record current the quadruple cannot
    // be edited, so the key leaves the record instead.
    sales->focusField(4);
    QTest::keyClick(focused(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !sales->currentRecord() && sales->controller()->hasFocusInSearch() == true; }));

    // Sorting: lower-cased texts by code unit; "b" after "A", "é" after "z".
    const auto named = [](qint64 id, const QString &code) {
        VatLineAccountingBreakdown row;
        row.id = id;
        row.salesAccountingId = id;
        // The row starts without an account item, so one is put in before its code is written.
        row.salesAccounting = ValueItem{};
        row.salesAccounting->code = code;
        return row;
    };
    // The ids follow the order of the list, so 1, 2, 3, 4 means unsorted. The rows are made by
    // hand and go straight to keptRows(), which lets the sorting be checked without a request.
    const QList<VatLineAccountingBreakdown> rows{named(1, "b"), named(2, "é"), named(3, "A"), named(4, "z")};
    const auto order = [&] {
        QList<qint64> ids;
        for (const auto &row : sales->keptRows(rows))
            ids << row.id;
        return ids;
    };
    sales->onSort("account_code");
    // Lower-cased, the codes are b, é, a and z. By code unit a is 0x61, b 0x62, z 0x7A and é 0xE9,
    // which gives the ids 3, 1, 4, 2. Without the lower-casing "A" would still come first, but a
    // locale-aware order would put é before z.
    EXPECT_EQ(order(), (QList<qint64>{3, 1, 4, 2}));
    sales->onSort("account_code");
    // A second click on the same column reverses the order, from é down to a.
    EXPECT_EQ(order(), (QList<qint64>{2, 4, 1, 3}));
    sales->onSort("account_code");
    EXPECT_EQ(order(), (QList<qint64>{1, 2, 3, 4})) << "a third click returns to the server's order";
    // The third click removes the column from the sort map, so no sorting is left over.
    EXPECT_TRUE(sales->sortMap().isEmpty());
}

} // namespace
} // namespace zavo::testing
