// The sales and purchases homes as a user meets them against the local
// server's demo folder: the counters the server counts, a run dialog whose
// closing reloads them, the journals previewed as the server's PDF, the
// import of the demo order workbook (simulated with its bad row, then
// imported without it) and the new purchase document dialog; each with the
// failure a user may meet there. Every run dialog of both homes shows its
// labels, fields and buttons whole, in both languages at the smaller common
// screen, and the statement run's instruction is drawn as one.
//
// With ZAVO_SCREENSHOT_DIR set, each screen is saved in both themes.
#include "../ui/text_fit.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/small/zavo_banners.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_loader.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/sale/sale_requests.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "pages/arrival/arrival_dashboard_page.h"
#include "pages/arrival/arrival_dashboard_view/arrival_journal_view.h"
#include "pages/arrival/arrival_new_view.h"
#include "pages/delivery/delivery_today_page.h"
#include "pages/sale/sale_dashboard_page.h"
#include "pages/sale/sale_dashboard_view/sale_import_view.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_statement_edition_view.h"
#include "pages/sale/sale_dashboard_view/sale_journal_view.h"
#include "pdf_text.h"
#include "services/dashboard/dashboard_service.h"
#include "services/print/print_service.h"
#include "services/sale/sale_service.h"
#include "shown_list_cells.h"
#include "spreadsheet/xlsx_reader.h"
#include "spreadsheet/xlsx_writer.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"
#include "zavo_source_paths.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ModuleHomesWalk : public HostedAppTest
{
protected:
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        startSignedInShell();
    }
    void TearDown() override
    {
        SaleImportView::setFilePicker({});
        ZavoAnimatedDigit::setRollDuration(300);
        HostedAppTest::TearDown();
    }

    QString dialogTitle() const
    {
        auto *header = topLayer() ? topLayer()->findChild<ZavoDialogModalHeader *>() : nullptr;
        return header ? header->title() : QString();
    }
    bool closeTopDialog()
    {
        ModalLayer *layer = topLayer();
        if (!layer)
            return false;
        DialogHelper::close(layer->box());
        return waitUntil([this, layer] { return topLayer() != layer; });
    }
    bool messageShown(const QString &text)
    {
        return waitUntil([&] {
            if (!topLayer())
                return false;
            for (QLabel *label : topLayer()->findChildren<QLabel *>())
                if (label->text().contains(text))
                    return true;
            return false;
        });
    }
    bool previewShown()
    {
        return waitUntil([this] {
            return topLayer() && topLayer()->findChild<QWidget *>(QStringLiteral("pdfPanel"));
        });
    }
    // Every text a list of `layer` shows in a cell, sentences included,
    // against the room its cell gives it: a dialog that has the window's
    // room shows the demo's names whole.
    static QList<CutText> cellsCut(ModalLayer *layer)
    {
        QList<CutText> cut;
        forEachShownListCell(layer, [&cut](const ShownListCell &shown) {
            if (!shown.inView())
                return;
            const fit_detail::CellNeed need
                = fit_detail::cellNeed(shown.view, shown.delegate, shown.row, shown.column);
            if (!need.text.isEmpty() && need.needed > need.content.width() + fit_detail::kSlack)
                cut.append({QStringLiteral("%1 [cell %2,%3]")
                                .arg(shown.view->parentWidget()->objectName())
                                .arg(shown.row)
                                .arg(shown.column),
                            need.text,
                            need.needed,
                            double(need.content.width())});
        });
        return cut;
    }
    static DashboardSale saleCounters()
    {
        return awaited(DashboardService::getDashboardSale()).response.value_or(DashboardSale{});
    }
};

TEST_F(ModuleHomesWalk, SalesHomeShowsTheServerCountersReloadsThemAfterARunAndPrintsTheJournal)
{
    router()->go(QStringLiteral("/sale/dashboard"));
    auto *home = page<SaleDashboardPage>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([home] { return home->figures().has_value(); }));
    const DashboardSale counted = saleCounters();
    EXPECT_EQ(*home->figures(), counted);
    EXPECT_GT(counted.saleOrderNumber, 0);
    QApplication::processEvents();
    EXPECT_EQ(home->cards()[0]->valueText(), QLocale().toString(counted.saleOrderNumber));
    EXPECT_EQ(home->cards()[1]->valueText(), QLocale().toString(counted.saleNotInvoicedNumber));
    bothThemesByToggler(QStringLiteral("sale_home"));

    // A run dialog closed by its user: the counters are asked again.
    click(home->tile(QStringLiteral("Delivery note editing")));
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    ASSERT_TRUE(closeTopDialog());
    ASSERT_TRUE(waitUntil([home] { return home->loadCount() == 2; }));
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    EXPECT_EQ(*home->figures(), counted);

    // The journal of the month as the screen asks it: a real PDF.
    const QDate today = ClientClock::today();
    JournalBounds bounds;
    bounds.dateFrom = QDate(today.year(), today.month(), 1);
    const auto file = awaited(
        PrintService::getSalesJournal(SaleJournalView::parameters(bounds.resolved(ZavoDateTime::currentLocal()))));
    ASSERT_TRUE(file.response) << file.getErrorMessage().toStdString();
    EXPECT_TRUE(file.response->content.startsWith("%PDF"));
    const std::string text = pdfText(file.response->content.toStdString());
    EXPECT_TRUE(text.find("Sales log") != std::string::npos
                || text.find("Journal des ventes") != std::string::npos)
        << text.substr(0, 400);

    // The same journal through its tile and dialog, previewed.
    click(home->tile(QStringLiteral("Sales log")));
    auto *journal = dialogContent<SaleJournalView>();
    ASSERT_NE(journal, nullptr);
    bothThemesByToggler(QStringLiteral("sale_journal"));
    click(journal->okButton());
    ASSERT_TRUE(previewShown());
    ASSERT_TRUE(closeTopDialog());
    ASSERT_TRUE(closeTopDialog());
}

// An order made while another page covers the home: back on the home, its
// counters are the server's new ones, without entering the page again.
TEST_F(ModuleHomesWalk, TheSalesHomeShownAgainReadsTheCountersAChangeMoved)
{
    router()->go(QStringLiteral("/sale/dashboard"));
    auto *home = page<SaleDashboardPage>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([home] { return home->figures().has_value(); }));
    const DashboardSale before = saleCounters();
    router()->push(QStringLiteral("/sale/list"));
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/sale/list"; }));
    SaleHeaderCreate order = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    order.customerId = 1;
    order.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 18);
    const auto made = awaited(SaleService::createSale(order));
    ASSERT_TRUE(made.response) << made.getErrorMessage().toStdString();
    const DashboardSale after = saleCounters();
    ASSERT_NE(after.saleOrderNumber, before.saleOrderNumber) << "the order counts on the server";
    const int loads = home->loadCount();
    router()->pop();
    ASSERT_TRUE(waitUntil([home, loads] { return home->loadCount() == loads + 1; }));
    ASSERT_TRUE(waitUntil([home, after] { return home->figures() == after; }));
    QApplication::processEvents();
    EXPECT_EQ(home->cards()[0]->valueText(), QLocale().toString(after.saleOrderNumber));
}

TEST_F(ModuleHomesWalk, TheDemoOrderWorkbookIsSimulatedRefusedForItsBadLineThenImportedOnceCorrected)
{
    const QString path = QDir(QStringLiteral(ZAVO_DEMO_IMPORT_DIR)).filePath("commandes_demo.xlsx");
    ASSERT_TRUE(QFile::exists(path));
    auto picked = std::make_shared<FileHandle>(FileHandle::fromPath(path));
    SaleImportView::setFilePicker([picked](QWidget *) {
        return QtFuture::makeReadyFuture(std::optional<FileHandle>(*picked));
    });
    router()->go(QStringLiteral("/sale/dashboard"));
    auto *home = page<SaleDashboardPage>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([home] { return home->figures().has_value(); }));
    const int ordersBefore = saleCounters().saleOrderNumber;

    click(home->tile(QStringLiteral("Import orders")));
    auto *import = dialogContent<SaleImportView>();
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(dialogTitle(), tx("Import orders in progress", "Importer des commandes en cours"));

    click(import->simulateButton());
    ASSERT_TRUE(waitUntil([import] { return import->simulation().has_value() && !import->isLoading(); }));
    ASSERT_EQ(import->errorRowTexts().size(), 1);
    EXPECT_TRUE(import->errorRowTexts()[0].contains(QStringLiteral("ligne 5")))
        << import->errorRowTexts()[0].toStdString();
    EXPECT_TRUE(import->errorRowTexts()[0].contains(QStringLiteral("INCONNU99")));
    EXPECT_EQ(saleCounters().saleOrderNumber, ordersBefore) << "a simulation creates nothing";
    bothThemesByToggler(QStringLiteral("sale_import"));

    // A refused upload: the error is shown, the screen is usable again, nothing is created.
    admin("/_Test/Fault", R"({"path": "/DataManagement/Import/Sales/FromFile", "status": 500, "count": 1})");
    click(import->importButton());
    ASSERT_TRUE(waitUntil([this, import] { return !import->isLoading() && topLayer()
                                                  && !topLayer()->findChild<SaleImportView *>(); }));
    ASSERT_TRUE(closeTopDialog());
    EXPECT_TRUE(import->importButton()->isEnabled());
    EXPECT_EQ(saleCounters().saleOrderNumber, ordersBefore);

    // The file with its bad line: the dialog names the line, nothing is kept.
    click(import->importButton());
    ASSERT_TRUE(messageShown(tx("line 5 - UNKNOWN_PRODUCT", "ligne 5 - UNKNOWN_PRODUCT")));
    EXPECT_TRUE(messageShown(QStringLiteral("INCONNU99")));
    ASSERT_TRUE(closeTopDialog());
    ASSERT_TRUE(waitUntil([import] { return !import->isLoading(); }));
    EXPECT_EQ(saleCounters().saleOrderNumber, ordersBefore) << "a refused file keeps nothing";

    // The partner's corrected file, without the bad line, comes in once.
    QFile demo(path);
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    auto sheets = server::spreadsheet::readXlsx(demo.readAll().toStdString());
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_GE(sheets[0].rows.size(), 5u);
    sheets[0].rows.erase(sheets[0].rows.begin() + 4);
    *picked = FileHandle::fromBytes(QStringLiteral("commandes_corrigees.xlsx"),
                                    QByteArray::fromStdString(server::spreadsheet::writeXlsx(sheets)));
    click(import->importButton());
    ASSERT_TRUE(messageShown(tx("Import successful.", "Importation réussie.")));
    ASSERT_TRUE(closeTopDialog());
    EXPECT_EQ(saleCounters().saleOrderNumber, ordersBefore + 2) << "the two orders of the corrected file";
    const int loads = home->loadCount();
    ASSERT_TRUE(closeTopDialog());
    QApplication::processEvents();
    EXPECT_EQ(home->loadCount(), loads) << "the import dialog does not reload the counters";
}

TEST_F(ModuleHomesWalk, ArrivalsHomeShowsItsFiguresPrintsTheJournalAndOpensTheNewDocumentDialog)
{
    // The first visit meets a failing server: the figures say they could not be read.
    admin("/_Test/Fault", R"({"path": "/Dashboard/Arrival", "status": 500, "count": 1})");
    router()->go(QStringLiteral("/arrival/dashboard"));
    auto *home = page<ArrivalDashboardPage>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([this] { return window->findChild<ZavoToast *>() != nullptr; }))
        << "the red notification of the failed figures";
    EXPECT_FALSE(home->figures().has_value());
    EXPECT_EQ(home->cards()[0]->shownValueText().toStdString(), "—");
    EXPECT_EQ(home->cards()[0]->shownThisMonthText().toStdString(), "Could not be read");

    router()->go(QStringLiteral("/dashboard/home"));
    ASSERT_TRUE(waitUntil([this] { return router()->location() == QStringLiteral("/dashboard/home"); }));
    router()->go(QStringLiteral("/arrival/dashboard"));
    home = page<ArrivalDashboardPage>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([home] { return home->figures().has_value(); }));
    const auto counted = awaited(DashboardService::getDashboardArrival());
    ASSERT_TRUE(counted.response);
    EXPECT_EQ(*home->figures(), *counted.response);
    QApplication::processEvents();
    EXPECT_EQ(home->cards()[0]->valueText(), QLocale().toString(counted.response->arrivalOrderNumber));
    bothThemesByToggler(QStringLiteral("arrival_home"));

    click(home->tile(QStringLiteral("Arrivals log")));
    auto *journal = dialogContent<ArrivalJournalView>();
    ASSERT_NE(journal, nullptr);
    bothThemesByToggler(QStringLiteral("arrival_journal"));
    click(journal->okButton());
    ASSERT_TRUE(previewShown());
    ASSERT_TRUE(closeTopDialog());
    ASSERT_TRUE(closeTopDialog());

    click(home->tile(QStringLiteral("New order")));
    auto *creation = dialogContent<ArrivalNewView>();
    ASSERT_NE(creation, nullptr);
    EXPECT_EQ(dialogTitle(), tx("New order", "Nouvelle commande"));
    bothThemesByToggler(QStringLiteral("arrival_new_dialog"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : creation, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    EXPECT_EQ(router()->location(), QStringLiteral("/arrival/dashboard")) << "nothing was created";
}

struct SmallScreen
{
    QSize size;
    QLocale locale;
};

// The screens the texts must read whole on: French's longer texts also on the
// narrower one.
const std::vector<SmallScreen> &smallScreens()
{
    static const std::vector<SmallScreen> screens{
        {QSize(1280, 720), QLocale(QLocale::French, QLocale::France)},
        {QSize(1280, 720), QLocale(QLocale::English, QLocale::UnitedStates)},
        {QSize(1024, 768), QLocale(QLocale::French, QLocale::France)}};
    return screens;
}

// Each tile of the sales and purchases homes that opens a dialog, in French
// and in English at 1280 x 720 and in French at 1024 x 768: no label, button
// or field of the dialog is cut by its room ("Dates de livrais…"), nor any
// heading, pager button or cell of its lists ("Précédent" as "récéden",
// "Nom Client" under its sort arrows, "Boulangerie Lemoine" as "Boul…"): the
// dialog grows to its lists within the window. The statement run's
// instruction, before a period is typed, is an instruction banner as tall as
// its two lines.
TEST_F(ModuleHomesWalk, EveryRunDialogOfTheHomesShowsItsTextsWhole)
{
    window->setWindowState(Qt::WindowNoState);
    int dialogs = 0;
    bool statementSeen = false;
    for (const auto &[size, locale] : smallScreens()) {
        window->resize(size);
        app()->context().locale().setLocale(locale);
        for (const char *home : {"/sale/dashboard", "/arrival/dashboard"}) {
            router()->go(QString::fromLatin1(home));
            ASSERT_TRUE(waitUntil([this, home] { return router()->location() == QLatin1String(home); }));
            auto *page = this->page<ModuleHomePage>();
            ASSERT_NE(page, nullptr) << home;
            const qsizetype count = page->findChildren<OverviewTileWidget *>().size();
            EXPECT_GT(count, 5) << home;
            for (qsizetype i = 0; i < count; ++i) {
                // A tile that opened a page leaves a new home to come back to.
                if (router()->location() != QLatin1String(home)) {
                    router()->go(QString::fromLatin1(home));
                    ASSERT_TRUE(waitUntil([this, home] { return router()->location() == QLatin1String(home); }));
                }
                page = this->page<ModuleHomePage>();
                ASSERT_NE(page, nullptr) << home;
                OverviewTileWidget *tile = page->findChildren<OverviewTileWidget *>().value(i);
                if (!tile || !tile->isVisible() || !tile->isEnabled() || !(tile->focusPolicy() & Qt::TabFocus))
                    continue;
                click(tile);
                if (!waitUntil([this, home] { return topLayer() || router()->location() != QLatin1String(home); },
                               3s)
                    || !topLayer())
                    continue;
                ModalLayer *layer = topLayer();
                EXPECT_TRUE(waitUntil(
                    [layer] {
                        for (const ZavoLoader *loader : layer->findChildren<ZavoLoader *>())
                            if (loader->isVisible())
                                return false;
                        return true;
                    },
                    10s))
                    << "not so within 10 s";
                QTest::qWait(300);
                ++dialogs;
                const std::string where = QStringLiteral("%1 \"%2\" (%3, %4×%5)")
                                              .arg(QLatin1String(home), tile->title(), locale.name())
                                              .arg(size.width())
                                              .arg(size.height())
                                              .toStdString();
                for (const CutText &cut : cutTexts(window.get()))
                    ADD_FAILURE() << where << ": cut " << describe(cut).toStdString();
                for (const CutText &cut : cellsCut(layer))
                    ADD_FAILURE() << where << ": cell cut " << describe(cut).toStdString();
                if (auto *statements = layer->findChild<SaleInvoiceStatementEditionView *>()) {
                    statementSeen = true;
                    auto *instruction = qobject_cast<ZavoBanner *>(statements->noPeriodBox());
                    ASSERT_NE(instruction, nullptr);
                    EXPECT_TRUE(instruction->isVisible()) << where;
                    EXPECT_EQ(instruction->kind(), ZavoBanner::Kind::instruction) << where;
                    EXPECT_GE(instruction->messageLabel()->height(),
                              instruction->messageLabel()->heightForWidth(instruction->messageLabel()->width()))
                        << where;
                    // Its message reads on its fill in both themes.
                    for (const bool dark : {true, false}) {
                        app()->context().theme().toggleTheme(dark);
                        QTest::qWait(150);
                        for (const ShownText &text : shownTexts(window.get()))
                            if (text.text == instruction->message())
                                EXPECT_GE(text.contrast, 4.5) << where << (dark ? ", dark" : ", light") << ": " << describe(text).toStdString();
                    }
                    if (locale.language() == QLocale::French && size.width() == 1280)
                        bothThemesByToggler(
                            QStringLiteral("sale_invoice_statement_edition_no_period"));
                }
                ASSERT_TRUE(closeTopDialog()) << where;
                for (int tries = 0; tries < 3 && topLayer(); ++tries)
                    closeTopDialog();
            }
        }
    }
    EXPECT_GE(dialogs, 3 * 14) << "the run dialogs of both homes, on each screen";
    EXPECT_TRUE(statementSeen);
}

// The day's rounds the delivery home's tile opens, at the smaller common
// screens in both languages: the round cards' vehicles and drivers, the
// orders' headings, customers and pager, each whole.
TEST_F(ModuleHomesWalk, TheDaysRoundsShowTheirTextsWhole)
{
    // A Tuesday of the demo, on which both rounds run.
    setClocks(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
    const auto backToTheDemoDay = qScopeGuard([] { setClocks(demoDay()); });
    window->setWindowState(Qt::WindowNoState);
    for (const auto &[size, locale] : smallScreens()) {
        window->resize(size);
        app()->context().locale().setLocale(locale);
        router()->go(QStringLiteral("/delivery/today"));
        DeliveryTodayPage *today = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            QWidget *current = router()->currentShellPage();
            today = current ? current->findChild<DeliveryTodayPage *>() : nullptr;
            if (!today)
                today = qobject_cast<DeliveryTodayPage *>(current);
            ZavoDataListBase *list = today ? today->ordersList() : nullptr;
            return today && today->isVisible() && !today->isLoading() && list && list->isInitialized()
                   && !list->isLoading();
        }, 10s));
        QTest::qWait(300);
        EXPECT_GE(today->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^todayRun\\d+$"))).size(), 2)
            << "both rounds' cards";
        for (const CutText &cut : cutTexts(window.get()))
            ADD_FAILURE() << locale.name().toStdString() << " at " << size.width() << ": cut "
                          << describe(cut).toStdString();
        router()->go(QStringLiteral("/dashboard/home"));
        ASSERT_TRUE(waitUntil([this] { return router()->location() == QStringLiteral("/dashboard/home"); }));
    }
}

} // namespace
} // namespace zavo::testing
