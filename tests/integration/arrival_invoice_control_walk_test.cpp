// The supplier-invoice control against the local server, as a user walks it:
// two goods receipts of one supplier are received through the server; on the
// control page the supplier's code is typed, both delivery notes are ticked,
// the preview shows the breakdown and the VAT worked out here by hand, the
// supplier's invoice number is typed and the invoice posted. The notes leave
// the list and are invoiced on the server; de-invoiced, they are open again.
// The failure case: a preview the server refuses leaves no preview behind and
// keeps posting disabled.
//
// With ZAVO_SCREENSHOT_DIR set, the page is saved empty, with a preview and
// with differences, in both themes.
#include "../ui/style_cascade.h"
#include "clerk_typist.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "goods_receipts.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_header_bodies.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "pages/arrival/arrival_invoice_control/arrival_invoice_control_model.h"
#include "pages/arrival/arrival_invoice_control_page.h"
#include "services/arrival/arrival_service.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace zavo::testing {
namespace arrival_invoice_control_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ArrivalInvoiceControlWalk : public HostedAppTest
{
protected:
    void TearDown() override
    {
        HostedAppTest::TearDown();
        ZavoTheme::apply(ThemeMode::light);
    }

    ArrivalInvoiceControlPage *openPage()
    {
        router()->go(QStringLiteral("/arrival/invoice-control"));
        ArrivalInvoiceControlPage *page = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (page = window->findChild<ArrivalInvoiceControlPage *>()); },
                      10s))
            << "not so within 10 s";
        return page;
    }

    void chooseSupplier(ArrivalInvoiceControlPage *page, const QString &code)
    {
        auto *selector = page->findChild<ZavoSupplierSelector *>("invoiceControlSupplier");
        ASSERT_NE(selector, nullptr);
        typeAndEnter(selector->field(), code);
    }

    // The control on the fruit supplier, once it lists at least `notes` receipts.
    ArrivalInvoiceControlPage *openOnFruitSupplier(int notes)
    {
        ArrivalInvoiceControlPage *page = openPage();
        if (!page)
            return nullptr;
        chooseSupplier(page, QStringLiteral("F0009"));
        const ArrivalInvoiceControlModel &model = page->model();
        const bool listed
            = waitUntil([&] { return !model.loadingNotes() && model.notes().size() >= notes; }, 10s);
        return listed ? page : nullptr;
    }

    QString text(ArrivalInvoiceControlPage *page, const char *name) const
    {
        auto *label = page->findChild<QLabel *>(name);
        return label ? label->text() : QString();
    }

    void bothThemes(const QString &step)
    {
        AppThemeProvider &theme = AppContext::current()->theme();
        screenshot(QStringLiteral("arrival_invoice_control_%1_light.png").arg(step));
        theme.toggleTheme(true);
        screenshot(QStringLiteral("arrival_invoice_control_%1_dark.png").arg(step));
        theme.toggleTheme(false);
        QApplication::processEvents();
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    void answerYes()
    {
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s));
        const auto buttons = topDialog()->findChildren<QAbstractButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        click(buttons.last());
    }

    // The receipt saved with 12 crates at 1.50: 18.00 at 20 %.
    static void withTwelveCrates(qint64 receipt)
    {
        const auto header = awaited(ArrivalService::getArrival(receipt)).response;
        ASSERT_TRUE(header);
        ArrivalHeaderUpdate update = ArrivalHeaderUpdate::fromDocument(*header);
        ArrivalDeposit crates;
        crates.depositProductId = 124;
        crates.quantity = 12;
        crates.unitPrice = 1.5;
        crates.unitId = 3;
        crates.vatApplianceId = 87;
        update.deposits = QList<ArrivalDeposit>{crates};
        const auto saved = awaited(ArrivalService::updateArrival(update));
        ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
        ASSERT_NEAR(saved.response->totalAmountDeposit.value_or(0), 18.0, 0.001);
    }

    // The VAT lines as the section shows them: rate, base and amount.
    static QString vatLinesShown(ArrivalInvoiceControlPage *page)
    {
        QStringList lines;
        const auto bases = page->findChildren<ZavoTextForm *>("invoiceControlVatBase");
        const auto amounts = page->findChildren<ZavoTextForm *>("invoiceControlVatAmount");
        const auto &rows = page->model().vatRows();
        for (int i = 0; i < bases.size() && i < amounts.size() && i < rows.size(); ++i)
            lines << rows[i].rate + u' ' + bases[i]->lineEdit()->text() + u' '
                         + amounts[i]->lineEdit()->text();
        return lines.join(QStringLiteral(" | "));
    }

    QList<ArrivalDeliveryNoteToInvoice> openNotes() const
    {
        ArrivalToInvoiceFilter filter;
        filter.supplierId = goods_receipts::kFruitSupplierId;
        return awaited(ArrivalService::getDeliveryNotesToInvoice(filter)).response.value_or(
            QList<ArrivalDeliveryNoteToInvoice>());
    }
};

TEST_F(ArrivalInvoiceControlWalk, TwoReceiptsArePostedAsOneInvoiceThenDeInvoiced)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 first = goods_receipts::receivedApples(180);  // 198.00
    const qint64 second = goods_receipts::receivedApples(100); // 110.00
    ASSERT_TRUE(first && second);

    ArrivalInvoiceControlPage *page = openPage();
    ASSERT_NE(page, nullptr);
    bothThemes("01_empty");
    chooseSupplier(page, QStringLiteral("F0009"));
    ArrivalInvoiceControlModel &model = page->model();
    ASSERT_TRUE(waitUntil([&] { return !model.loadingNotes() && model.notes().size() >= 2; }, 10s))
        << "supplier " << (model.supplier() ? model.supplier()->id : 0) << " notes "
        << model.notes().size() << " loading " << model.loadingNotes() << " from "
        << model.startDate().value_or(QDate()).toString().toStdString() << " to "
        << model.endDate().value_or(QDate()).toString().toStdString() << " open on server "
        << openNotes().size();

    for (const qint64 id : {first, second}) {
        auto *row = page->findChild<QWidget *>(QStringLiteral("invoiceControlNote_%1").arg(id));
        ASSERT_NE(row, nullptr) << id;
        click(row);
        QApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return model.preview().has_value() && !model.loadingPreview(); }, 10s));
    EXPECT_EQ(model.selectedIds(), (QList<qint64>{first, second}));
    // By hand: 198.00 + 110.00 = 308.00 excluding tax; 5.5 % of it is 16.94.
    EXPECT_DOUBLE_EQ(model.preview()->amountExcludingTax, 308.0);
    ASSERT_EQ(model.vatRows().size(), 1);
    EXPECT_EQ(model.vatRows()[0].base, "308,00");
    EXPECT_EQ(model.vatRows()[0].amount, "16,94");
    EXPECT_FALSE(model.vatRows()[0].account.isEmpty()) << "the purchase VAT account is proposed";
    EXPECT_EQ(text(page, "invoiceControlVat"), QLocale(QLocale::French).toCurrencyString(16.94, "€", 2));
    EXPECT_EQ(text(page, "invoiceControlIncluding"),
              QLocale(QLocale::French).toCurrencyString(324.94, "€", 2));
    auto *post = page->findChild<QPushButton *>("invoiceControlPost");
    ASSERT_NE(post, nullptr);
    EXPECT_FALSE(post->isEnabled()) << "no supplier invoice number yet";

    typeInto(page->findChild<ZavoTextForm *>("invoiceControlNumber"), QStringLiteral("VF-2026-77"));
    ASSERT_TRUE(waitUntil([&] { return post->isEnabled(); }));
    bothThemes("02_preview");
    // A posting answered false, or without its result, posted nothing: told, the notes stay ticked.
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        answerUnmadeOnce("/Arrival/Invoice/Generate", unmade);
        click(post);
        answerYes();
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(waitUntil([&] { return !model.posting(); }, 10s));
        EXPECT_EQ(model.selectedIds(), (QList<qint64>{first, second}));
        EXPECT_FALSE(awaited(ArrivalService::getArrival(first)).response->invoiceId);
        ASSERT_TRUE(waitUntil([&] { return post->isEnabled(); }));
    }
    click(post);
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return !model.posting() && model.selectedIds().isEmpty()
                                       && !model.loadingNotes(); }, 10s));
    for (const auto &note : model.notes())
        EXPECT_TRUE(note.id != first && note.id != second) << "posted notes leave the list";
    const auto header = awaited(ArrivalService::getArrival(first)).response;
    ASSERT_TRUE(header && header->invoiceId);
    EXPECT_EQ(awaited(ArrivalService::getArrival(second)).response->invoiceId, header->invoiceId);

    ArrivalInvoiceFilter search;
    search.search = QStringLiteral("VF-2026-77");
    const auto invoices = awaited(ArrivalService::searchArrivalInvoices(search)).response;
    ASSERT_TRUE(invoices && invoices->dataList.size() == 1);
    EXPECT_DOUBLE_EQ(invoices->dataList[0].amountExcludingTax, 308.0);
    EXPECT_DOUBLE_EQ(invoices->dataList[0].amount, 324.94);

    // De-invoiced: both notes are open again.
    ASSERT_TRUE(awaited(ArrivalService::deInvoiceArrival(*header->invoiceId)).response.value_or(false));
    QList<qint64> open;
    for (const auto &note : openNotes())
        open.append(note.id);
    EXPECT_TRUE(open.contains(first) && open.contains(second));
    EXPECT_TRUE(zavo::test::waitFor(model.loadNotes())) << "the answer, not come within 5 s";
    ASSERT_TRUE(waitUntil([&] { return model.notes().size() >= 2 && !model.loadingNotes(); }, 10s));
}

TEST_F(ArrivalInvoiceControlWalk, ARefusedPreviewLeavesNoPreviewAndPostingDisabled)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 first = goods_receipts::receivedApples(50);
    const qint64 second = goods_receipts::receivedApples(20);
    ArrivalInvoiceControlPage *page = openOnFruitSupplier(2);
    ASSERT_NE(page, nullptr);
    ArrivalInvoiceControlModel &model = page->model();
    click(page->findChild<QWidget *>(QStringLiteral("invoiceControlNote_%1").arg(first)));
    ASSERT_TRUE(waitUntil([&] { return model.preview().has_value() && !model.loadingPreview(); }, 10s));
    typeInto(page->findChild<ZavoTextForm *>("invoiceControlNumber"), QStringLiteral("VF-X"));
    auto *post = page->findChild<QPushButton *>("invoiceControlPost");
    ASSERT_TRUE(waitUntil([&] { return post->isEnabled(); }));

    // Unlocked and corrected: the breakdown no longer meets the invoice's total.
    click(page->findChild<QPushButton *>("invoiceControlModify"));
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return model.editMode() && topDialog() == nullptr; }, 10s));
    QApplication::processEvents();
    type(page, "invoiceControlBreakdownAmount", QStringLiteral("40,00"));
    ASSERT_TRUE(waitUntil([&] { return model.breakdownEdited() && !model.breakdownMatchesTotal(); }));
    EXPECT_TRUE(text(page, "invoiceControlBreakdownFooter").endsWith(QStringLiteral("≠")));
    ASSERT_EQ(model.vatRows().size(), 1);
    EXPECT_EQ(model.vatRows()[0].base, "40,00") << "the VAT follows the breakdown";
    bothThemes("03_differences");

    // Another note ticked (the edits given up) while the server refuses previews.
    admin("/_Test/Fault", R"({"path": "/Arrival/Invoice/Preview*", "status": 500})");
    click(page->findChild<QWidget *>(QStringLiteral("invoiceControlNote_%1").arg(second)));
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return !model.preview() && !model.loadingPreview(); }, 10s));
    deleteFaults();
    EXPECT_EQ(model.selectedIds().size(), 2);
    EXPECT_TRUE(model.breakdownRows().isEmpty());
    EXPECT_FALSE(post->isEnabled());
    bothThemes("04_failed_preview");
}

// Deliveries to invoice that cannot be read are not a supplier without any:
// the list says so, and the next read lists them again.
TEST_F(ArrivalInvoiceControlWalk, DeliveriesThatCannotBeReadAreSaidSoAndReadAgain)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 receipt = goods_receipts::receivedApples(50);
    ArrivalInvoiceControlPage *page = openOnFruitSupplier(1);
    ASSERT_NE(page, nullptr);
    ArrivalInvoiceControlModel &model = page->model();
    const auto shown = [page](const QString &name) {
        auto *widget = page->findChild<QWidget *>(name);
        return widget && widget->isVisible();
    };
    const QString row = QStringLiteral("invoiceControlNote_%1").arg(receipt);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Arrival/Invoice/DeliveryNotesToInvoice", failure);
        model.loadNotes();
        ASSERT_TRUE(waitUntil([&] { return !model.loadingNotes(); }, 10s));
        EXPECT_TRUE(waitUntil([&] { return shown("invoiceControlNotesUnread"); }))
            << "the list says its deliveries could not be read";
        EXPECT_FALSE(shown(row));
        deleteFaults();
        model.loadNotes();
        ASSERT_TRUE(waitUntil([&] { return !model.loadingNotes() && shown(row); }, 10s));
        EXPECT_FALSE(shown("invoiceControlNotesUnread"));
    }
}

// Three receipts invoiced together, each VAT rounded on its own document:
//   A: 180 kg of apples 198.00 at 5.5 % = 10.89; oil 10.05 and 12 crates 18.00
//      at 20 %: 28.05, 5.61
//   B and C: 100.4 kg of apples 110.44 at 5.5 % = 6.07 each
// 5.5 %: 418.88, 23.03 (where 418.88 at once gives 23.04); 20 %: 28.05, 5.61.
// The supplier bills the apples 418.00: the 5.5 % line moves by -0.88 and
// 0.05 of VAT, 418.00 and 22.98; the 20 % line keeps its crates. The VAT
// bases come to the breakdown with the crates, and the invoice is posted
// with 28.59 of VAT.
TEST_F(ArrivalInvoiceControlWalk, AnEditedAmountMovesOnlyItsRatesVatLine)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    using goods_receipts::ReceivedLine;
    const qint64 withCrates = goods_receipts::received(
        goods_receipts::kFruitSupplierId,
        {ReceivedLine{.box = 10, .weight = 180},
         ReceivedLine{.productId = 33, .box = 1, .unit = 4, .weight = 18.4, .price = 10.05,
                      .warehouseId = 2}});
    ASSERT_TRUE(withCrates);
    withTwelveCrates(withCrates);
    ASSERT_FALSE(HasFatalFailure());
    const qint64 second = goods_receipts::receivedApples(100.4);
    const qint64 third = goods_receipts::receivedApples(100.4);
    ASSERT_TRUE(second && third);

    ArrivalInvoiceControlPage *page = openOnFruitSupplier(3);
    ASSERT_NE(page, nullptr);
    ArrivalInvoiceControlModel &model = page->model();
    for (const qint64 id : {withCrates, second, third}) {
        click(page->findChild<QWidget *>(QStringLiteral("invoiceControlNote_%1").arg(id)));
        QApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] {
        return model.preview() && !model.loadingPreview() && model.selectedIds().size() == 3;
    }, 10s));
    ASSERT_TRUE(waitUntil([&] { return model.vatRows().size() == 2; }));
    EXPECT_EQ(vatLinesShown(page).toStdString(), "5,50 418,88 23,03 | 20,00 28,05 5,61");
    EXPECT_TRUE(text(page, "invoiceControlVatFooter").contains(QStringLiteral("✓")))
        << text(page, "invoiceControlVatFooter").toStdString();
    EXPECT_EQ(text(page, "invoiceControlIncluding").toStdString(),
              QLocale(QLocale::French).toCurrencyString(475.57, "€", 2).toStdString())
        << "428.93 of goods, 18.00 of crates and 28.64 of VAT";

    click(page->findChild<QPushButton *>("invoiceControlModify"));
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return model.editMode() && topDialog() == nullptr; }, 10s));
    QApplication::processEvents();
    const auto &rows = model.breakdownRows();
    const auto apples = std::find_if(rows.begin(), rows.end(), [](const auto &row) {
        return row.vatRate == 5.5;
    });
    ASSERT_NE(apples, rows.end());
    ASSERT_EQ(apples->amount, "418,88");
    const auto amounts = page->findChildren<ZavoTextForm *>("invoiceControlBreakdownAmount");
    ASSERT_EQ(amounts.size(), rows.size());
    typeAndEnter(amounts[int(apples - rows.begin())], QStringLiteral("418,00"));
    ASSERT_TRUE(waitUntil([&] { return vatLinesShown(page).contains("5,50 418,00 22,98"); }))
        << vatLinesShown(page).toStdString();
    EXPECT_EQ(vatLinesShown(page).toStdString(), "20,00 28,05 5,61 | 5,50 418,00 22,98")
        << "the crates stay on the 20 % line";
    EXPECT_TRUE(text(page, "invoiceControlVatFooter").contains(QStringLiteral("✓")))
        << text(page, "invoiceControlVatFooter").toStdString();
    EXPECT_EQ(text(page, "invoiceControlVat").toStdString(),
              QLocale(QLocale::French).toCurrencyString(28.59, "€", 2).toStdString());

    typeInto(page->findChild<ZavoTextForm *>("invoiceControlNumber"), QStringLiteral("VF-2026-91"));
    auto *post = page->findChild<QPushButton *>("invoiceControlPost");
    ASSERT_TRUE(waitUntil([&] { return post->isEnabled(); }))
        << text(page, "invoiceControlVatFooter").toStdString();
    click(post);
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return !model.posting() && model.selectedIds().isEmpty(); }, 10s));
    ArrivalInvoiceFilter search;
    search.search = QStringLiteral("VF-2026-91");
    const auto invoices = awaited(ArrivalService::searchArrivalInvoices(search)).response;
    ASSERT_TRUE(invoices && invoices->dataList.size() == 1);
    EXPECT_NEAR(invoices->dataList[0].vatAmount, 28.59, 0.001);
    // The documents' 428.93 excluding VAT, the accepted VAT and the crates.
    EXPECT_NEAR(invoices->dataList[0].amount, 475.52, 0.001);
}

// The second note ticked by Space, Tab on to the supplier's invoice number,
// the number typed and Ctrl+Return pressed at once, ahead of a slow preview:
// the invoice is posted with that number, both notes and the VAT of both,
// once their preview is in.
TEST_F(ArrivalInvoiceControlWalk, CtrlReturnTypedBehindTheInvoiceNumberPostsItWithTheNotesTicked)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 first = goods_receipts::receivedApples(180);  // 198.00
    const qint64 second = goods_receipts::receivedApples(100); // 110.00
    ASSERT_TRUE(first && second);
    ArrivalInvoiceControlPage *page = openOnFruitSupplier(2);
    ASSERT_NE(page, nullptr);
    ArrivalInvoiceControlModel &model = page->model();
    click(page->findChild<QWidget *>(QStringLiteral("invoiceControlNote_%1").arg(first)));
    ASSERT_TRUE(waitUntil([&] { return model.preview().has_value() && !model.loadingPreview(); }, 10s));
    auto *tick = page->findChild<QWidget *>(QStringLiteral("invoiceControlTick_%1").arg(second));
    auto *number = page->findChild<ZavoTextForm *>("invoiceControlNumber");
    ASSERT_TRUE(tick && number);
    tick->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const int tabs = zavo::test::tabStopsTo(number->lineEdit());
    ASSERT_GT(tabs, 0);

    // The preview slower than the clerk's typing, the other calls as under load.
    admin("/_Test/Fault", R"({"path": "/Arrival/Invoice/Preview*", "delayMs": 1500})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 350})");
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Space).keys(Qt::Key_Tab, tabs).type(QStringLiteral("VF-2026-78"));
    clerk.key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(clerk.finish(10s)) << clerk.journal().join('\n').toStdString();
    const bool asked = waitUntil([this] { return topDialog() != nullptr; }, 10s);
    deleteFaults();
    ASSERT_TRUE(asked) << "nothing posted: number " << model.invoiceNumber().toStdString()
                       << ", notes ticked " << model.selectedIds().size();
    EXPECT_EQ(model.invoiceNumber().toStdString(), "VF-2026-78") << "asked before the number was in";
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return !model.posting() && model.selectedIds().isEmpty(); }, 10s));
    ArrivalInvoiceFilter search;
    search.search = QStringLiteral("VF-2026-78");
    const auto invoices = awaited(ArrivalService::searchArrivalInvoices(search)).response;
    ASSERT_TRUE(invoices && invoices->dataList.size() == 1);
    EXPECT_DOUBLE_EQ(invoices->dataList[0].amountExcludingTax, 308.0);
    EXPECT_DOUBLE_EQ(invoices->dataList[0].amount, 324.94) << "5.5 % of 308.00 is 16.94";
}

// The section title bands are tinted once: a caption laid on a band shows the
// band's own colour around its text, not a second coat of the tint, in either
// theme; and no box of the page styles its children with its own tint.
TEST_F(ArrivalInvoiceControlWalk, SectionBandsTintOnlyThemselves)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    window->resize(1280, 1024); // past the screen, so that each band is shown whole
    ASSERT_TRUE(goods_receipts::receivedApples(40));
    ArrivalInvoiceControlPage *page = openPage();
    ASSERT_NE(page, nullptr);
    chooseSupplier(page, QStringLiteral("F0009"));
    ArrivalInvoiceControlModel &model = page->model();
    ASSERT_TRUE(waitUntil([&] { return !model.loadingNotes() && !model.notes().isEmpty(); }, 10s));
    click(page->findChild<QWidget *>(
        QStringLiteral("invoiceControlNote_%1").arg(model.notes().first().id)));
    ASSERT_TRUE(
        waitUntil([&] { return model.preview().has_value() && !model.loadingPreview(); }, 10s));

    const QList<QWidget *> bands = page->findChildren<QWidget *>(
        QRegularExpression(QStringLiteral("^invoiceControlBand\\d$")));
    ASSERT_EQ(bands.size(), 3);
    AppThemeProvider &theme = AppContext::current()->theme();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        theme.toggleTheme(dark);
        QApplication::processEvents();
        EXPECT_EQ(boxesStylingTheirChildren(page), QStringList());
        for (QWidget *band : bands) {
            SCOPED_TRACE(band->objectName().toStdString());
            // Taken from the window, so that the band is laid over the page as the user sees it.
            QWidget *window = band->window();
            const QImage shot
                = window->grab(QRect(band->mapTo(window, QPoint(0, 0)), band->size())).toImage();
            // The band's colour where no child lies, beside its title.
            const int y = band->height() / 2;
            const auto children = band->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            int x = band->width() / 2;
            for (int candidate = 1; candidate < band->width() - 1; ++candidate)
                if (std::none_of(children.begin(), children.end(), [&](const QWidget *child) {
                        return child->isVisible()
                               && child->geometry().adjusted(-2, 0, 2, 0).contains(candidate, y);
                    })) {
                    x = candidate;
                    break;
                }
            const QColor bandColour = shot.pixelColor(x, y);
            int captions = 0;
            for (auto *label : band->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                if (!label->isVisible() || label->text().isEmpty()
                    || label->styleSheet().contains(QStringLiteral("background")))
                    continue; // the section's number has a disc of its own
                ASSERT_TRUE(label->visibleRegion().contains(QPoint(1, 1)))
                    << label->text().toStdString() << " is not on screen";
                ++captions;
                const QColor around = shot.pixelColor(label->geometry().topLeft() + QPoint(1, 1));
                EXPECT_EQ(around.alpha(), 255);
                EXPECT_LE(std::abs(around.red() - bandColour.red())
                              + std::abs(around.green() - bandColour.green())
                              + std::abs(around.blue() - bandColour.blue()),
                          3)
                    << label->text().toStdString() << " on " << around.name().toStdString()
                    << ", band " << bandColour.name().toStdString() << " at x " << x;
            }
            EXPECT_GE(captions, 1);
        }
    }
    theme.toggleTheme(false);
    QApplication::processEvents();
}

} // namespace arrival_invoice_control_walk
} // namespace zavo::testing
