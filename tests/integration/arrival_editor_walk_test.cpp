// The receiving road by keyboard, against the local server's demo folder:
// the operator signs in, opens the demo purchase order, goes to its lines
// (F6), confirms each of its three lines with the delivered quantities (Enter
// on the row, the quantities, F10), answers the seafood and the meat
// traceability forms, lets the lot labels go to the file printer chosen in
// the profile, and leaves with Escape and Enter. The requests sent, the
// focused field after each step and the document read back are checked, then
// the new lots are found in the lot list with their stock and by the sale
// line's lot lookup.
//
// With ZAVO_SCREENSHOT_DIR set, each step is saved in both themes.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "components/zavo_date_form_field.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/providers/print_provider.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_fish_module_page.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_meat_module_page.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_print_lot_label_page.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "printing/file_printer_backend.h"
#include "services/arrival/arrival_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace zavo::testing {
namespace arrival_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;
namespace keys = arrival_line_keys;

class ArrivalEditorWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        printer = backend.get();
        previous = PrinterBackend::setInstance(std::move(backend));
        ASSERT_TRUE(signIn("operator", "operator"));
        ArrivalFilter filter;
        filter.page = 1;
        filter.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
        const auto headers = awaited(ArrivalService::getArrivals(filter));
        ASSERT_TRUE(headers.response) << headers.getErrorMessage().toStdString();
        ASSERT_EQ(headers.response->dataList.size(), 1);
        order = headers.response->dataList.first();
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
    }
    void TearDown() override
    {
        ApiHelpers::setRequestListener({});
        HostedAppTest::TearDown();
        if (previous)
            PrinterBackend::setInstance(std::move(previous));
        ZavoTheme::apply(ThemeMode::light);
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(int code)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(code));
        QApplication::processEvents();
    }
    static void typeText(const QString &text)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, text);
    }
    static bool hasFocusIn(QWidget *field)
    {
        return field && focused() && (focused() == field || field->isAncestorOf(focused()));
    }

    void bothThemes(const QString &step)
    {
        QPointer<QWidget> keep = focused();
        AppThemeProvider &theme = AppContext::current()->theme();
        screenshot(QStringLiteral("arrival_walk_%1_light.png").arg(step));
        theme.toggleTheme(true);
        screenshot(QStringLiteral("arrival_walk_%1_dark.png").arg(step));
        theme.toggleTheme(false);
        if (keep)
            keep->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    // The item's code typed in the selector, then Enter.
    static void pick(ZavoTextFormSelector *selector, const char *code)
    {
        ASSERT_NE(selector, nullptr) << code;
        QTest::qWait(100);
        ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }, 10s));
        QLineEdit *edit = selector->codeField()->lineEdit();
        if (!hasFocusIn(selector))
            edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(code));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(waitUntil(
            [selector, code] {
                return selector->currentItem()
                       && selector->currentItem()->code == QString::fromLatin1(code);
            },
            10s))
            << code;
    }

    template<class Form>
    Form *openedForm()
    {
        Form *form = nullptr;
        const bool shown = waitUntil(
            [&] {
                form = window->findChild<Form *>();
                return form && form->isVisible() && form->isLoaded();
            },
            10s);
        EXPECT_TRUE(shown) << (form ? "not loaded" : "no form");
        return shown ? form : nullptr;
    }

    // The form's OK reached by keyboard, then Enter.
    static void confirmForm(ArrivalModuleForm *form)
    {
        if (!hasFocusIn(form->okButton()))
            form->okButton()->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
    }

    QList<ArrivalDetail> serverLines() const
    {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.sortBy = {{"position", "ASC"}, {"id", "ASC"}};
        return awaited(ArrivalService::getArrivalDetails(order.id, filter))
            .response.value_or(ZavoList<ArrivalDetail>())
            .dataList;
    }

    QTemporaryDir printed;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previous;
    ArrivalHeader order;
    QStringList requests;
};

TEST_F(ArrivalEditorWalk, TheDemoOrderIsReceivedByKeyboardIntoLotsTheSaleSideFinds)
{
    // Sign-in as the operator.
    startWindow();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    LoginPage *login = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        login = router() ? qobject_cast<LoginPage *>(router()->currentPage()) : nullptr;
        return login && !login->isStartUpRunning()
               && login->folderPart() == LoginPage::FolderPart::signInForm;
    }, 10s));
    login->form()->loginField()->lineEdit()->setFocus();
    typeText("operator");
    key(Qt::Key_Tab);
    typeText("operator");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return router()->location() == "/dashboard/home"; }, 10s));

    // Lot labels go straight to the file printer of the profile.
    AppContext::current()->printers().setDocumentPrinterConfiguration(
        ArrivalPrintLotLabelPage::kDocumentType, "Fichier A4", true);

    // The demo purchase order, opened by its route.
    requests.clear();
    router()->push(QStringLiteral("/arrival/detail"), order);
    ArrivalDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = window->findChild<ArrivalDetailPage *>();
        return page && !page->isLoading();
    }, 10s));
    EXPECT_TRUE(requests.contains("GET /Arrival/GetById")) << requests.join(", ").toStdString();
    EXPECT_EQ(page->titleText(), "Commande " + order.header);
    // The demo folder prints no labels on receipt; this walk's folder does.
    EXPECT_FALSE(page->notifier().printLotLabel);
    page->notifier().printLotLabel = true;
    if (!hasFocusIn(page))
        page->setFocus(Qt::OtherFocusReason);
    bothThemes("01_opened");

    // F6: the lines, the first row shown once confirmation mode is on.
    key(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::linesTab; }));
    auto *lines = qobject_cast<ArrivalProductView *>(page->linesView());
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lines->list()->items().size() == 3; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return hasFocusIn(lines); }, 5s)) << focusName();
    if (!lines->isConfirmationMode())
        lines->actionButton("confirmation")->click();
    ASSERT_TRUE(lines->isConfirmationMode());
    ASSERT_TRUE(waitUntil([&] { return lines->selectedIndex() == 0; }, 5s));
    if (!hasFocusIn(lines))
        lines->setFocus(Qt::OtherFocusReason);
    bothThemes("02_lines");

    struct Delivery
    {
        const char *code;
        const char *box;
        const char *weight;
        const char *step;
    };
    const Delivery deliveries[] = {
        {"THON01", "2", "19.2", "03_fish_line"},
        {"BOEU01", "4", "31.5", "04_meat_line"},
        {"BEUR01", "6", "6", "05_butter_line"},
    };
    QList<ArrivalDetail> entered;
    int labels = 0;
    for (int i = 0; i < 3; ++i) {
        const Delivery &delivery = deliveries[i];
        SCOPED_TRACE(delivery.code);
        ASSERT_EQ(lines->selectedIndex(), i);
        ASSERT_TRUE(lines->entry().line());
        ASSERT_EQ(lines->entry().line()->productCode, QString::fromLatin1(delivery.code));
        ASSERT_TRUE(hasFocusIn(lines)) << focusName();

        // Enter opens the row for entry, on its label.
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->isEditing(); }, 5s));
        ASSERT_TRUE(waitUntil([&] { return hasFocusIn(lines->form()->textField(keys::label1)); }, 5s))
            << focusName();

        for (const auto &[field, text] : {std::pair{keys::box, delivery.box},
                                          std::pair{keys::weight, delivery.weight}}) {
            ZavoTextForm *input = lines->form()->textField(field);
            ASSERT_NE(input, nullptr);
            if (!input->isEnabled())
                continue;
            lines->form()->focusKey(field);
            ASSERT_TRUE(waitUntil([&] { return hasFocusIn(input); }, 2s)) << focusName();
            input->lineEdit()->selectAll();
            typeText(QString::fromLatin1(text));
            key(Qt::Key_Tab);
        }
        // A product kept by use-by date is not received without one.
        if (ZavoDateFormField *useBy = lines->form()->durationField(); useBy->isVisible()) {
            useBy->lineEdit()->setFocus(Qt::TabFocusReason);
            useBy->lineEdit()->selectAll();
            typeText(QStringLiteral("31/12/2026"));
            key(Qt::Key_Tab);
        }
        bothThemes(QString::fromLatin1(delivery.step));
        entered << *lines->entry().line();

        const int jobsBefore = int(printer->jobs().size());
        requests.clear();
        key(Qt::Key_F10);
        if (i == 0) {
            auto *fish = openedForm<ArrivalFishModulePage>();
            ASSERT_NE(fish, nullptr);
            pick(fish->selector("FISHING_ZONE"), "27");
            ASSERT_TRUE(waitUntil([&] { return fish->selector("SUBFISHING_ZONE")->isFieldEnabled(); }));
            pick(fish->selector("SUBFISHING_ZONE"), "27.8");
            pick(fish->selector("FISHING_MODE"), "LINE");
            bothThemes("06_fish_form");
            confirmForm(fish);
        } else if (i == 1) {
            auto *meat = openedForm<ArrivalMeatModulePage>();
            ASSERT_NE(meat, nullptr);
            pick(meat->selector("SLAUGHTERHOUSE"), "FR-35.002");
            bothThemes("07_meat_form");
            confirmForm(meat);
        }
        // Saved, its labels printed (one a box), then the next row is shown.
        const int expectedLabels = ArrivalPrintLotLabelPage::labelsFor(entered.last().box.value_or(0));
        labels += expectedLabels;
        ASSERT_TRUE(waitUntil([&] {
            return int(printer->jobs().size()) == jobsBefore + expectedLabels && !lines->isBusy()
                   && !lines->isSaving() && !lines->isEditing() && topDialog() == nullptr;
        }, 20s)) << printer->jobs().size() << " jobs; " << requests.join(", ").toStdString();
        EXPECT_TRUE(requests.contains("PUT /Arrival/Detail/Update")) << requests.join(", ").toStdString();
        EXPECT_TRUE(requests.contains("GET /Print/Arrival/Label")) << requests.join(", ").toStdString();
        if (i < 2) {
            ASSERT_TRUE(waitUntil([&] { return lines->selectedIndex() == i + 1; }, 5s));
        }
        ASSERT_TRUE(waitUntil([&] { return hasFocusIn(lines); }, 5s)) << focusName();
    }
    for (const FilePrinterBackend::SentJob &job : printer->jobs()) {
        EXPECT_EQ(job.printerName, "Fichier A4");
        EXPECT_TRUE(QFileInfo(job.path).size() > 0) << job.path.toStdString();
    }
    EXPECT_EQ(int(printer->jobs().size()), labels);
    bothThemes("08_received");

    // Nothing left unsaved: Escape asks to quit, Enter goes home.
    EXPECT_FALSE(page->saveButton()->isEnabled());
    // Past the last row the code input waits for a new line. Escape there
    // shows the first row, Escape again leaves it, and the next one asks to quit.
    ASSERT_TRUE(hasFocusIn(lines->form()->textField(keys::code))) << focusName();
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return lines->selectedIndex() == 0; }, 5s)) << focusName();
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !lines->entry().line(); }, 5s)) << focusName();
    EXPECT_EQ(topDialog(), nullptr);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }, 5s)) << focusName();
    bothThemes("09_quit");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ArrivalDetailPage *>() == nullptr; }, 10s));

    // The document as the server keeps it, and its lots.
    const QList<ArrivalDetail> received = serverLines();
    ASSERT_EQ(received.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const ArrivalDetail &line = received[i];
        SCOPED_TRACE(line.productCode.toStdString());
        EXPECT_EQ(line.productCode, QString::fromLatin1(deliveries[i].code));
        EXPECT_EQ(line.status, "C");
        EXPECT_EQ(line.box, entered[i].box);
        EXPECT_EQ(line.weight, entered[i].weight);
        ASSERT_TRUE(line.lotId && line.lotCode);

        LotFilter filter;
        filter.page = 1;
        filter.search = *line.lotCode;
        const auto lots = awaited(StockService::getLots(filter)).response.value_or(ZavoList<Lot>()).dataList;
        const auto found = std::find_if(lots.begin(), lots.end(), [&](const Lot &lot) {
            return lot.lotCode == *line.lotCode;
        });
        ASSERT_NE(found, lots.end()) << line.lotCode->toStdString();
        double weight = 0;
        for (const Stock &row : found->stocks.value_or(QList<Stock>{}))
            if (row.warehouseId == line.warehouseId.value_or(0))
                weight += row.totalWeight;
        EXPECT_DOUBLE_EQ(weight, line.weight.value_or(0));

        // The sale line's lot lookup finds it in the line's warehouse.
        const auto sold = awaited(
            StockService::getLotByCode(*line.lotCode, false, line.warehouseId.value_or(0)));
        ASSERT_TRUE(sold.response) << sold.getErrorMessage().toStdString();
        EXPECT_EQ(sold.response->id, *line.lotId);
    }
}

// The butter line of the demo order by Enter alone: from its label every
// field it needs is passed through, the use-by date included, up to the save
// button; then F10 with the cursor still in the date saves the date typed.
TEST_F(ArrivalEditorWalk, EnterPassesThroughTheUseByDateAndF10SavesFromIt)
{
    startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    router()->push(QStringLiteral("/arrival/detail"), order);
    ArrivalDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = window->findChild<ArrivalDetailPage *>();
        return page && !page->isLoading();
    }, 10s));
    page->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::linesTab; }));
    auto *lines = qobject_cast<ArrivalProductView *>(page->linesView());
    ASSERT_NE(lines, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lines->list()->items().size() == 3; }, 10s));
    if (!lines->isConfirmationMode())
        lines->actionButton("confirmation")->click();
    ASSERT_TRUE(lines->keyboardSelectOrderDetail(2));
    ASSERT_TRUE(waitUntil([&] { return lines->selectedIndex() == 2; }, 5s));
    ASSERT_EQ(lines->entry().line()->productCode, QStringLiteral("BEUR01"));
    lines->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return lines->isEditing(); }, 5s));
    ASSERT_TRUE(waitUntil([&] { return hasFocusIn(lines->form()->textField(keys::label1)); }, 5s))
        << focusName();
    ZavoDateFormField *useBy = lines->form()->durationField();
    ASSERT_TRUE(useBy->isVisible()) << "the butter is kept by use-by date";

    QStringList walk{lines->form()->focusedKey()};
    for (int i = 0; i < 12 && walk.last() != QLatin1String("addButton"); ++i) {
        key(Qt::Key_Return);
        QTest::qWait(20);
        walk << lines->form()->focusedKey();
    }
    const QString joined = walk.join(QStringLiteral(" > "));
    EXPECT_EQ(walk.first(), keys::label1) << joined.toStdString();
    EXPECT_EQ(walk.last(), QStringLiteral("addButton")) << joined.toStdString();
    const qsizetype date = walk.indexOf(QStringLiteral("durationDate"));
    ASSERT_GT(date, 0) << joined.toStdString();
    EXPECT_EQ(walk.at(date - 1), keys::originId) << joined.toStdString();
    EXPECT_TRUE(walk.contains(keys::unitPrice)) << joined.toStdString();
    EXPECT_TRUE(walk.contains(keys::box) || walk.contains(keys::weight)) << joined.toStdString();

    // Back in the date, a date typed there, then F10 at once.
    ASSERT_TRUE(lines->form()->focusKey(QStringLiteral("durationDate")));
    useBy->lineEdit()->selectAll();
    typeText(QStringLiteral("301226"));
    requests.clear();
    key(Qt::Key_F10);
    ASSERT_TRUE(waitUntil([&] { return !lines->isEditing() && !lines->isSaving() && !lines->isBusy(); }, 20s))
        << requests.join(", ").toStdString();
    EXPECT_TRUE(requests.contains("PUT /Arrival/Detail/Update")) << requests.join(", ").toStdString();
    const ArrivalDetail saved = serverLines().at(2);
    EXPECT_EQ(saved.status, "C");
    ASSERT_TRUE(saved.detailExtension && saved.detailExtension->durationDate);
    EXPECT_EQ(saved.detailExtension->durationDate->toQDateTime().date(), QDate(2026, 12, 30));
}

} // namespace arrival_walk
} // namespace zavo::testing
