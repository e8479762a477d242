// The main road of the product by keyboard only, against the local server's
// demo folder: the operator signs in, opens a delivery note from the latest
// orders of the home page, types three product codes with their quantities
// (one sold by the kilo, one by the piece, one in tare mode, each from its
// lot as a delivered document needs), F10
// after each, reads the totals on the summary tab, saves a header edit,
// prints the delivery note to the file printer chosen in the profile, and
// leaves with Escape and Enter. The requests sent, the focused field after
// each step and the document read back are checked.
//
// With ZAVO_SCREENSHOT_DIR set, each step is saved in both themes.
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "sale_document_context.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/providers/print_provider.h"
#include "pages/home/home_operator_page.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_view.h"
#include "printing/file_printer_backend.h"
#include "services/sale/sale_service.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <iostream>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class SaleEditorWalk : public HostedAppTest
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
        // The walk's delivery note: a new one of the bistro, on top of the latest orders.
        ASSERT_TRUE(signIn("operator", "operator"));
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::confirmed);
        body.customerId = kBistro;
        body.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 17);
        const auto created = awaited(SaleService::createSale(body));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        document = *created.response;
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
        focusTrail().clear();
        QObject::connect(qApp, &QApplication::focusChanged, &focusWatch, [](QWidget *, QWidget *now) {
            QString text = now ? QString::fromLatin1(now->metaObject()->className()) + QLatin1Char('#')
                                     + now->objectName() + QLatin1Char('<')
                                     + (now->parentWidget() ? now->parentWidget()->objectName() : QString())
                               : QStringLiteral("none");
            focusTrail() << text;
        });
    }
    static QStringList &focusTrail()
    {
        static QStringList trail;
        return trail;
    }
    // The last places the focus went, for the message of a step that lost it.
    static std::string lastFocus()
    {
        const QStringList &trail = focusTrail();
        return trail.mid(std::max<qsizetype>(0, trail.size() - 12)).join(" > ").toStdString();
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
        ASSERT_NE(target, nullptr) << lastFocus();
        QTest::keyClick(target, Qt::Key(code));
        QApplication::processEvents();
    }
    static void typeText(const QString &text)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, text);
    }
    // Enter until `field` has the focus (the panel's road through its inputs).
    static void enterUntil(QWidget *field, int most = 10)
    {
        for (int i = 0; i < most && !field->isAncestorOf(focused()) && focused() != field; ++i)
            key(Qt::Key_Return);
        ASSERT_TRUE(focused() == field || field->isAncestorOf(focused())) << lastFocus();
    }
    static bool hasFocusIn(QWidget *field)
    {
        return focused() && (focused() == field || field->isAncestorOf(focused()));
    }

    void bothThemes(const QString &step)
    {
        // A theme change may rebuild the focused widget.
        QPointer<QWidget> keep = focused();
        // Before sign-in there is no top bar: the theme is switched directly.
        AppThemeProvider &theme = AppContext::current()->theme();
        screenshot(QStringLiteral("sale_walk_%1_light.png").arg(step));
        theme.toggleTheme(true);
        screenshot(QStringLiteral("sale_walk_%1_dark.png").arg(step));
        theme.toggleTheme(false);
        if (keep)
            keep->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    QList<SaleDetail> serverLines() const
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = document.id;
        filter.sortBy = {{"position", "ASC"}};
        return awaited(SaleService::getSaleDetails(filter)).response.value_or(ZavoList<SaleDetail>()).dataList;
    }

    QObject focusWatch;
    QTemporaryDir printed;
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previous;
    SaleHeader document;
    QStringList requests;
};

TEST_F(SaleEditorWalk, FromSignInToQuitByKeyboard)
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
    bothThemes("01_sign_in");
    key(Qt::Key_Return);
    HomeOperatorPage *home = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        home = qobject_cast<HomeOperatorPage *>(router()->currentShellPage());
        return home && home->figures().has_value();
    }, 10s));
    bothThemes("02_home");

    // The walk's delivery note, first of the latest orders: focused, then Enter.
    QWidget *row = nullptr;
    for (QWidget *candidate : home->findChildren<QWidget *>("latestOrder"))
        for (QLabel *label : candidate->findChildren<QLabel *>("orderNumber"))
            if (label->text() == document.header)
                row = candidate;
    ASSERT_NE(row, nullptr);
    row->setFocus(Qt::TabFocusReason);
    requests.clear();
    key(Qt::Key_Return);
    SaleDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = window->findChild<SaleDetailPage *>();
        return page && !page->isLoading();
    }, 10s));
    EXPECT_TRUE(requests.contains("GET /Sale/GetById"));
    EXPECT_TRUE(requests.contains("POST /Tariff/ConditionalPrice/Search"));
    EXPECT_EQ(page->titleText(), "Commande " + document.header);
    EXPECT_TRUE(hasFocusIn(page));
    bothThemes("03_opened");

    // F6: the lines, with the code input focused.
    key(Qt::Key_F6);
    SaleProductView *lines = page->productView();
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab; }));
    SaleLinePanel *panel = lines->panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return hasFocusIn(panel->codeInput()); }, 5s));
    bothThemes("04_lines");

    struct Entry
    {
        const char *code;
        const char *lot; // empty: none
        const char *step;
    };
    const Entry entries[] = {
        {"CABI01", "L2601-CABI01", "05_weighed_line"},
        {"FROM01", "L2601-FROM01", "06_unit_line"},
        {"SAUM01", "L2601-SAUM01", "07_lot_line"},
    };
    QList<SaleDetail> entered;
    for (const Entry &entry : entries) {
        SCOPED_TRACE(entry.code);
        ASSERT_TRUE(hasFocusIn(panel->codeInput()));
        requests.clear();
        typeText(QString::fromLatin1(entry.code));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->editor() != nullptr; }, 10s));
        EXPECT_TRUE(requests.contains("GET /Product/GetByCode"));
        // The found product hands the focus to its first label, a frame later.
        ASSERT_TRUE(waitUntil([&] { return hasFocusIn(panel->inputOf(SaleLinePanelInput::label1)); }, 5s))
            << lastFocus();
        if (*entry.lot) {
            QWidget *lot = panel->inputOf(SaleLinePanelInput::lot);
            ASSERT_NE(lot, nullptr);
            enterUntil(lot);
            typeText(QString::fromLatin1(entry.lot));
            key(Qt::Key_Return);
            // A lot kept in several warehouses asks which one: Enter takes the first.
            if (waitUntil([&] { return topDialog() != nullptr; }, 1500ms))
                key(Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] {
                return lines->editor()->detail().lotCode == QString::fromLatin1(entry.lot);
            }, 10s)) << requests.join(", ").toStdString() << " | field: "
                     << panel->inputOf(SaleLinePanelInput::lot)->text().toStdString();
        }
        // Enter leads to the input of the product's sale quantity.
        const auto inQuantity = [&] {
            return hasFocusIn(panel->boxInput()) || hasFocusIn(panel->unitInput())
                   || hasFocusIn(panel->weightInput());
        };
        for (int i = 0; i < 8 && !inQuantity(); ++i) {
            key(Qt::Key_Return);
            QTest::qWait(50);
        }
        ASSERT_TRUE(inQuantity()) << (focused() ? focused()->metaObject()->className() : "none") << " "
                                  << (focused() && focused()->parentWidget()
                                          ? focused()->parentWidget()->objectName().toStdString()
                                          : std::string());
        typeText("2");
        key(Qt::Key_Return);
        entered << lines->editor()->detail();
        bothThemes(QString::fromLatin1(entry.step));
        requests.clear();
        key(Qt::Key_F10);
        ASSERT_TRUE(waitUntil([&] { return !lines->isSaving() && lines->editor() == nullptr; }, 10s));
        EXPECT_TRUE(requests.contains("POST /Sale/Detail/New")) << requests.join(", ").toStdString();
        ASSERT_TRUE(waitUntil([&] { return hasFocusIn(panel->codeInput()); }, 5s));
    }
    const QList<SaleDetail> saved = serverLines();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].productCode, "CABI01");
    EXPECT_EQ(saved[1].productCode, "FROM01");
    EXPECT_EQ(saved[2].productCode, "SAUM01");
    EXPECT_EQ(saved[2].lotCode, "L2601-SAUM01");
    for (int i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].productCode.toStdString());
        EXPECT_EQ(saved[i].box, entered[i].box);
        EXPECT_EQ(saved[i].unit, entered[i].unit);
        EXPECT_EQ(saved[i].weight, entered[i].weight);
        EXPECT_GT(saved[i].amountExcludingTax.value_or(0), 0.0);
    }

    // F7: the server's totals.
    requests.clear();
    key(Qt::Key_F7);
    ASSERT_TRUE(waitUntil([&] { return page->synthesisView()->synthesis().has_value(); }, 10s));
    EXPECT_TRUE(requests.contains("GET /Sale/GetSynthesisById"));
    const SaleSynthesis totals = awaited(SaleService::getSaleSynthesis(document.id)).response.value();
    EXPECT_EQ(page->synthesisView()->figureText("Lines"), "3");
    EXPECT_EQ(page->synthesisView()->figureText("Total including tax"),
              QString::number(totals.totalAmount, 'f', 2) + " €");
    bothThemes("08_summary");

    // F5, a customer reference, F6: the question, Enter saves.
    key(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::generalTab; }));
    page->generalView()->firstField()->lineEdit()->setFocus(Qt::TabFocusReason);
    typeText("BISTRO-WALK");
    key(Qt::Key_Tab);
    bothThemes("09_header");
    key(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }));
    requests.clear();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab; }, 10s));
    EXPECT_TRUE(requests.contains("PUT /Sale/Update"));

    // F12: the delivery note, straight to the file printer of the profile.
    AppContext::current()->printers().setDocumentPrinterConfiguration("SALE_DELIVERY_NOTE",
                                                                       "Fichier A4",
                                                                       true);
    ASSERT_TRUE(waitUntil([&] { return hasFocusIn(lines); }, 5s));
    requests.clear();
    key(Qt::Key_F12);
    // The bistro takes its delivery notes in two copies.
    ASSERT_TRUE(waitUntil([&] { return printer->jobs().size() == 2; }, 15s))
        << printer->jobs().size() << " jobs; " << requests.join(", ").toStdString();
    for (const FilePrinterBackend::SentJob &job : printer->jobs()) {
        EXPECT_EQ(job.printerName, "Fichier A4");
        EXPECT_TRUE(QFileInfo(job.path).size() > 0) << job.path.toStdString();
    }
    EXPECT_TRUE(requests.contains("GET /Print/Sale/DeliveryNote"));
    bothThemes("10_printed");

    // Escape: the quit dialog, built in the theme of the moment, so it is
    // opened once per theme; Escape in it leaves the editor open, Enter goes home.
    AppThemeProvider &theme = AppContext::current()->theme();
    for (const bool dark : {true, false}) {
        QPointer<QWidget> keep = focused();
        theme.toggleTheme(dark);
        if (keep)
            keep->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return hasFocusIn(page); }, 5s));
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }, 5s));
        screenshot(dark ? "sale_walk_11_quit_dark.png" : "sale_walk_11_quit_light.png");
        if (dark) {
            key(Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }, 5s));
            EXPECT_EQ(window->findChild<SaleDetailPage *>(), page);
        }
    }
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<SaleDetailPage *>() == nullptr; }, 10s));
    EXPECT_EQ(router()->location(), "/dashboard/home");

    // The document as the server keeps it.
    const SaleHeader stored = awaited(SaleService::getSale(document.id)).response.value();
    EXPECT_EQ(stored.orderReference, "BISTRO-WALK");
    EXPECT_EQ(serverLines().size(), 3);
}

} // namespace
} // namespace zavo::testing
