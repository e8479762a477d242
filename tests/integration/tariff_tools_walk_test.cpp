// The tariff tools against the local server: a mass edition mailed and
// printed with its failure reported, bulk additions to a fixed tariff, the
// tariff saved as a spreadsheet or previewed as a PDF, and the dashboard's
// tiles opened by the keys. With ZAVO_SCREENSHOT_DIR set, every page and
// dialog is saved in both themes.
#include "tariff_pages_walk.h"
#include "typed_ahead_rest.h"

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitFor;
using zavo::test::waitUntil;

class TariffToolsWalk : public TariffPagesWalk
{
protected:
    // The mass edition, opened from its dashboard tile, its customers listed.
    TariffEditionView *openEdition()
    {
        router()->go("/tariff");
        TariffDashboardPage *dashboard = page<TariffDashboardPage>();
        if (!dashboard)
            return nullptr;
        click(dashboard->tiles()[2]);
        TariffEditionView *edition = inDialog<TariffEditionView>();
        if (!edition)
            return nullptr;
        QSignalSpy ready(edition, &TariffEditionView::ready);
        EXPECT_TRUE(waitUntil([&] { return ready.count() == 1; }, 10s));
        EXPECT_TRUE(settled(edition->customerList()));
        return edition;
    }

    // The print dialog of tariff 88, opened from its sheet's action menu;
    // every file it saves goes to the test's folder, its name kept in `proposed`.
    TariffPrintView *openPrint()
    {
        Utils::setSavePathPicker(
            [this](QWidget *, const QString &, const QString &name, const QStringList &) {
                proposed << name;
                return QtFuture::makeReadyFuture(std::optional<QString>(printed.filePath(name)));
            });
        detail = openDetail(88);
        if (!detail)
            return nullptr;
        click(detail->actionButton());
        ZavoActionMenu *menu = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; }));
        if (!menu)
            return nullptr;
        menu->choose(0); // "Print"
        return inDialog<TariffPrintView>();
    }

    QStringList proposed;
    TariffDetailPage *detail = nullptr;
};

TEST_F(TariffToolsWalk, AMassEditionMailsOnePrintsTwoInOrderAndReportsTheFailure)
{
    // C0002 loses its tariff contact; C0003's takes an address no mail can go to.
    const auto change = [](qint64 id, auto edit) {
        auto read = awaited(CustomerService::getCustomerById(id));
        ASSERT_TRUE(read.response);
        Customer customer = *read.response;
        for (auto &contact : *customer.contacts) {
            contact.action = "UPDATE";
            edit(contact);
        }
        const auto saved = awaited(
            CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false)));
        ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    };
    change(2, [](CustomerContact &contact) { contact.emailTariff = false; });
    change(3, [](CustomerContact &contact) { contact.email = "hugo.martin@@restaurant.fr"; });
    TariffEditionView::setPrinterPicker([](QWidget *, const QString &) {
        return QtFuture::makeReadyFuture(std::optional<QString>("Fichier A4"));
    });
    const std::size_t sentBefore = outbox().size();

    TariffEditionView *edition = openEdition();
    ASSERT_NE(edition, nullptr);
    EXPECT_TRUE(edition->sendByMail());
    EXPECT_EQ(edition->printOption(), PrintOption::printUnique);

    const QList<Customer> rows = edition->customerList()->getPageItems();
    ASSERT_GE(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        edition->customerList()->toggleSelection(i, true);
    EXPECT_EQ(edition->selection().size(), 3);
    EXPECT_EQ(edition->counter()->text(), "3 selected");
    click(edition->findChild<ZavoElevatedButton *>("editionChoosePrinter"));
    ASSERT_EQ(edition->printer(), std::optional<QString>("Fichier A4"));
    bothThemesByToggler("tariff_edition");

    // "See" keeps the check marks of the selection.
    click(edition->findChild<ZavoElevatedButton *>("editionSee"));
    ASSERT_TRUE(settled(edition->customerList()));
    EXPECT_EQ(edition->selection().size(), 3);
    EXPECT_TRUE(edition->customerList()->items().at(0).isSelected);

    QSignalSpy finished(edition, &TariffEditionView::runFinished);
    click(edition->editButton());
    ASSERT_TRUE(answer(true));
    QScrollArea *failures = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        return (failures = inLayers<QScrollArea>("editionMailFailures")) != nullptr;
    })) << "not so within 5 s";
    ASSERT_NE(failures, nullptr) << "the list of the mails that failed";
    const QList<QLabel *> failureLines = failures->widget()->findChildren<QLabel *>();
    ASSERT_EQ(failureLines.size(), 1);
    EXPECT_TRUE(failureLines.first()->text().startsWith(QString::number(rows[2].id) + ": "));
    DialogHelper::close(failures);
    ASSERT_TRUE(answer(true)); // "Tariff(s) printed successfully."
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 15s));

    const json sent = outbox();
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back()["dataId"], rows[0].id);
    ASSERT_EQ(printer->jobs().size(), 2);
    EXPECT_TRUE(printer->jobs()[0].jobName.contains(rows[1].code)) << printer->jobs()[0].jobName.toStdString();
    EXPECT_TRUE(printer->jobs()[1].jobName.contains(rows[2].code)) << printer->jobs()[1].jobName.toStdString();
}

// A tariff mail the server answers with false, without an error, was not
// sent: the customer is listed among the mails that failed, in words of its
// own, and the run then ends without saying every tariff went by mail.
TEST_F(TariffToolsWalk, AMailAnsweredFalseIsListedAmongTheFailures)
{
    TariffEditionView *edition = openEdition();
    ASSERT_NE(edition, nullptr);
    const Customer first = edition->customerList()->getPageItems().first();
    edition->customerList()->toggleSelection(0, true);
    edition->setPrintOption(PrintOption::noPrint);
    const std::size_t sentBefore = outbox().size();
    admin("/_Test/Fault",
          R"({"path": "/Mail/DirectSendMail", "status": 200, "count": 1, "body": "{\"response\":false}"})");

    QSignalSpy finished(edition, &TariffEditionView::runFinished);
    click(edition->editButton());
    ASSERT_TRUE(answer(true));
    QScrollArea *failures = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        return (failures = inLayers<QScrollArea>("editionMailFailures")) != nullptr;
    })) << "not so within 5 s";
    ASSERT_NE(failures, nullptr) << "the mail not sent is listed";
    const QList<QLabel *> lines = failures->widget()->findChildren<QLabel *>();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first()->text(),
              QString::number(first.id) + ": "
                  + tx("The server did not make the change.", "Le serveur n'a pas effectué le changement."));
    DialogHelper::close(failures);
    QLabel *message = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            return finished.count() == 1
                   || (message = inLayers<QLabel>("zavoDialogMessage")) != nullptr;
        },
        15s));
    EXPECT_EQ(message ? message->text().toStdString() : std::string(), "")
        << "the run ends on the list of the mail that failed";
    EXPECT_EQ(outbox().size(), sentBefore);
}

// A tariff answered with a proxy's page instead of its PDF never reaches the
// printer: its customer is named among those not printed and the next prints.
TEST_F(TariffToolsWalk, ATariffAnsweredWithAProxysPageIsNotPrintedAndTheNextIs)
{
    TariffEditionView *edition = openEdition();
    ASSERT_NE(edition, nullptr);
    const QList<Customer> rows = edition->customerList()->getPageItems();
    ASSERT_GE(rows.size(), 2);
    edition->customerList()->toggleSelection(0, true);
    edition->customerList()->toggleSelection(1, true);
    edition->setSendByMail(false);
    edition->setPrintOption(PrintOption::printAll);
    edition->setPrinter(QStringLiteral("Fichier A4"));
    admin("/_Test/Fault",
          R"({"path": "/Print/Tariff/Customer/PDF", "status": 200, "count": 1, "body": "{\"response\":{\"filename\":\"tarif.pdf\",\"contentType\":\"application/pdf\",\"content\":\"PGh0bWw+UHJveHkgZXJyb3I8L2h0bWw+\"}}"})");

    QSignalSpy finished(edition, &TariffEditionView::runFinished);
    click(edition->editButton());
    ASSERT_TRUE(answer(true));
    QLabel *message = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (message = inLayers<QLabel>("zavoDialogMessage")) != nullptr; }));
    EXPECT_EQ(message->text(),
              tx("Error when printing tariff(s) :\n",
                 "Erreur lors de l'impression du/des tarifs :\n")
                  + rows[0].code);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 15s));
    ASSERT_EQ(printer->jobs().size(), 1);
    EXPECT_TRUE(printer->jobs()[0].jobName.contains(rows[1].code))
        << printer->jobs()[0].jobName.toStdString();
}

// The mass edition at a clerk's speed, the server 800 ms late on every call:
// Enter on "Éditer", "Oui" clicked, and Enter typed under the run's overlay
// for the summary to come: that Enter closes it, both tariffs are printed,
// and the clerk is never told a key was not taken.
TEST_F(TariffToolsWalk, AnEnterTypedWhileTariffsArePrintedClosesTheirSummary)
{
    TariffEditionView *edition = openEdition();
    ASSERT_NE(edition, nullptr);
    ASSERT_GE(edition->customerList()->getPageItems().size(), 2);
    edition->customerList()->toggleSelection(0, true);
    edition->customerList()->toggleSelection(1, true);
    edition->setSendByMail(false);
    edition->setPrintOption(PrintOption::printAll);
    edition->setPrinter(QStringLiteral("Fichier A4"));
    QSignalSpy finished(edition, &TariffEditionView::runFinished);
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    edition->editButton()->setFocus(Qt::TabFocusReason);
    zavo::test::ClerkTypist clerk(*window);
    startRunThenTypeForItsSummary(clerk, [this] {
        QPushButton *yes = inLayers<QPushButton>("zavoDialogFilledButton");
        ASSERT_NE(yes, nullptr);
        click(yes);
    });
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(finished.count(), 1) << "the summary is left open";
    EXPECT_EQ(ModalLayer::layers(window.get()).size(), 1);
    EXPECT_EQ(printer->jobs().size(), 2);
    EXPECT_EQ(warningToasts(window.get()), QStringList());
}

TEST_F(TariffToolsWalk, BulkAdditionsFillAFixedTariffByCategoryThenWithEveryProduct)
{
    TariffDetailPage *detail = openDetail(90); // PROMO, fixed prices, 4 lines
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->linesList()->totalItems(), 4);

    // By category: Add stays disabled until a category is chosen.
    click(detail->addButton());
    ASSERT_NE(inDialog<QWidget>(), nullptr);
    auto *byCategory = inLayers<ZavoElevatedButton>("tariffAddEntry2");
    ASSERT_NE(byCategory, nullptr);
    click(byCategory);
    QWidget *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = inLayers<QWidget>("tariffAddByCategory")) != nullptr; }));
    auto *add = view->findChild<ZavoElevatedButton *>("tariffAddConfirm");
    EXPECT_FALSE(add->isEnabled());
    auto *category = view->findChild<ZavoTextFormSelector *>("tariffAddCategory");
    pick(category, "FROZEN");
    ASSERT_TRUE(waitUntil([&] { return add->isEnabled(); }, 10s));
    QSignalSpy added(detail, &TariffDetailPage::lineUpdateAnswered);
    click(add);
    ASSERT_TRUE(waitUntil([&] { return added.count() == 1; }, 10s));
    EXPECT_TRUE(added.first().first().toBool());
    // The frozen tuna joins; the frozen prawns were already there.
    ASSERT_TRUE(waitUntil([&] { return detail->linesList()->totalItems() == 5; }, 10s));
    ASSERT_TRUE(settled(detail->linesList()));
    const auto tuna = awaited(TariffService::getTariffProductByProductId(90, 7));
    ASSERT_TRUE(tuna.response);
    EXPECT_EQ(tuna.response->specificType, "FIX");

    // Every product, once the question is answered.
    click(detail->addButton());
    ZavoElevatedButton *all = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (all = inLayers<ZavoElevatedButton>("tariffAddEntry1")) != nullptr; }));
    click(all);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(added.count(), 1);
    click(detail->addButton());
    ASSERT_TRUE(waitUntil([&] { return (all = inLayers<ZavoElevatedButton>("tariffAddEntry1")) != nullptr; }));
    click(all);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return added.count() == 2; }, 15s));
    ASSERT_TRUE(waitUntil([&] { return detail->linesList()->totalItems() == 41; }, 10s));
    EXPECT_TRUE(noDialog());
}

TEST_F(TariffToolsWalk, TheTariffIsSavedAsASpreadsheetOrPreviewedAsAPdf)
{
    TariffPrintView *print = openPrint();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->format(), "PDF");

    click(print->findChildren<QRadioButton *>().at(1)); // "Excel"
    EXPECT_EQ(print->format(), "XLSX");
    QSignalSpy done(print, &TariffPrintView::printed);
    click(print->printButton());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 10s));
    EXPECT_TRUE(done.first().first().toBool());
    ASSERT_TRUE(waitUntil([&] { return proposed.size() == 1; }));
    EXPECT_TRUE(proposed.first().endsWith(".xlsx")) << proposed.first().toStdString();
    EXPECT_FALSE(proposed.first().contains('/'));
    QFile sheet(printed.filePath(proposed.first()));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sheet.read(2) == "PK"); // a zipped workbook
    EXPECT_EQ(inDialog<TariffPrintView>(), print); // the dialog stays

    click(print->findChildren<QRadioButton *>().at(0)); // "Pdf"
    click(print->printButton());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 2; }, 10s));
    QWidget *preview = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (preview = inLayers<QWidget>("pdfPreview")) != nullptr; }, 10s));
    EXPECT_EQ(proposed.size(), 1); // nothing written
    DialogHelper::close(preview);
    ASSERT_TRUE(waitUntil([&] { return inLayers<QWidget>("pdfPreview") == nullptr; }));
    click(print->cancelButton());
    EXPECT_TRUE(noDialog());
    EXPECT_EQ(page<TariffDetailPage>(), detail);
}

// A workbook answered empty is no spreadsheet: nothing is written nor said
// saved, and a red notice says no readable document came.
TEST_F(TariffToolsWalk, AnEmptyWorkbookAnsweredIsToldAndNotSaved)
{
    const auto keep = keepToastsUp();
    TariffPrintView *print = openPrint();
    ASSERT_NE(print, nullptr);
    click(print->findChildren<QRadioButton *>().at(1)); // "Excel"
    admin("/_Test/Fault",
          R"({"path": "/Print/Tariff/XLSX", "status": 200, "count": 1, "body": "{\"response\":{\"filename\":\"tarif.xlsx\",\"contentType\":\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\",\"content\":\"\"}}"})");
    QSignalSpy done(print, &TariffPrintView::printed);
    click(print->printButton());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 10s));
    EXPECT_TRUE(toldNoDocument());
    EXPECT_TRUE(proposed.isEmpty()) << "no save dialog for an empty workbook";
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty()) << "nothing said saved";
    EXPECT_EQ(inDialog<TariffPrintView>(), print); // the dialog stays for another try
}

TEST_F(TariffToolsWalk, EachDashboardTileOpensItsToolWithEnterOrSpaceButNotTheKeypadEnter)
{
    router()->go("/tariff");
    TariffDashboardPage *dashboard = page<TariffDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    struct Case
    {
        int tile;
        Qt::Key key;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {0, Qt::Key_Space, [this] { return shownPage<TariffBaseListModal>() != nullptr; }},
        {1, Qt::Key_Space, [this] { return shownPage<TariffListModal>() != nullptr; }},
        {2, Qt::Key_Return, [this] { return inLayers<TariffEditionView>() != nullptr; }},
        {3, Qt::Key_Return, [this] { return shownPage<TariffConditionalListModal>() != nullptr; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tile);
        ASSERT_EQ(page<TariffDashboardPage>(), dashboard);
        dashboard->tiles()[c.tile]->setFocus();
        // The keypad's Enter is not the main Enter key: nothing opens.
        QTest::keyClick(dashboard->tiles()[c.tile], Qt::Key_Enter, Qt::KeypadModifier);
        ASSERT_FALSE(waitUntil(c.opened, 1s)) << "the keypad's Enter opened the tile";
        QTest::keyClick(dashboard->tiles()[c.tile], c.key);
        ASSERT_TRUE(waitUntil(c.opened)) << "the tile, not opened by its key within 5 s";
        if (TariffEditionView *edition = inLayers<TariffEditionView>()) {
            DialogHelper::close(edition);
            ASSERT_TRUE(noDialog());
        } else {
            click(topBar()->backButton());
        }
    }
    EXPECT_EQ(page<TariffDashboardPage>(), dashboard);
}

} // namespace
} // namespace zavo::testing
