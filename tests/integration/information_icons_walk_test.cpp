// Information icons whose tooltip carries the information itself, against
// the local server: the customer's "VAT Exonerated art 262" switch, and the
// regime of an exempt VAT line in the supplier-invoice control (goods from a
// Spanish supplier). Hovering shows the tooltip, and so does a click.
//
// With ZAVO_SCREENSHOT_DIR set, both pages are saved in both themes.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/zavo_info_button.h"
#include "components/small/zavo_switch.h"
#include "goods_receipts.h"
#include "hosted_app_fixture.h"
#include "pages/arrival/arrival_invoice_control/arrival_invoice_control_model.h"
#include "pages/arrival/arrival_invoice_control_page.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_accounting_view.h"

#include <QLabel>
#include <QTest>
#include <QToolTip>

namespace zavo::testing {
namespace information_icons_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kSpanishSupplier = 17; // F0017, intra-EU: its goods carry no VAT

class InformationIconsWalk : public SignedInShellTest
{
protected:
    // The icon's tooltip shows once the pointer rests on it, and at once on a click.
    static void expectTooltip(ZavoInfoButton *icon, const QString &text)
    {
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(waitUntil([icon] { return icon->isVisible(); }));
        EXPECT_EQ(icon->toolTip(), text);
        // The pointer rests on the icon as a user keeps it there, though the
        // page may still be laid out under it (a loaded machine): followed
        // with a pixel's jitter, since Qt sends no move to the same point.
        int jitter = 0;
        EXPECT_TRUE(waitUntil(
            [icon, &jitter] {
                if (!icon->underMouse())
                    QTest::mouseMove(icon, icon->rect().center() + QPoint(jitter++ % 2, 0));
                return icon->isTooltipDue();
            },
            5s))
            << "hovered";
        QTest::mouseMove(icon->window(), QPoint(1, 1));
        ASSERT_TRUE(waitUntil([icon] { return !icon->isTooltipDue(); }));
        click(icon);
        EXPECT_TRUE(icon->isTooltipDue()) << "clicked";
        EXPECT_TRUE(waitUntil([text] { return QToolTip::isVisible() && QToolTip::text() == text; }))
            << QToolTip::text().toStdString();
        QToolTip::hideText();
    }
};

TEST_F(InformationIconsWalk, TheArt262SwitchAndAnExemptVatRegimeTellTheirMeaning)
{
    router()->push("/customer/detail", QStringLiteral("C0002"));
    CustomerDetailPage *sheet = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            sheet = window->findChild<CustomerDetailPage *>();
            return sheet && !sheet->frame()->isLoading();
        },
        10s));
    ASSERT_TRUE(window->findChild<SideBarWidget *>()->activate("Accounting"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->accountingView()->isVisible(); }));
    auto *exo = sheet->accountingView()->findChild<ZavoSwitch *>("exo262ter");
    ASSERT_NE(exo, nullptr);
    EXPECT_TRUE(exo->toolTip().isEmpty()) << "the icon beside it tells it";
    auto *exoInfo = sheet->accountingView()->findChild<ZavoInfoButton *>("exo262terInfo");
    ASSERT_NE(exoInfo, nullptr);
    EXPECT_EQ(exoInfo->parentWidget(), exo->parentWidget()) << "beside the switch";
    expectTooltip(exoInfo,
                  "Value for determining whether the customer is exempt from VAT.\n"
                  "According to Article 262 ter I of CGI.");
    screenshots(QStringLiteral("customer_accounting_exo262_info"));
    router()->pop();

    ASSERT_TRUE(goods_receipts::tenBoxesOfApples(kSpanishSupplier));
    router()->push(QStringLiteral("/arrival/invoice-control"));
    ArrivalInvoiceControlPage *page = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (page = window->findChild<ArrivalInvoiceControlPage *>()); }, 10s));
    typeAndEnter(page->findChild<ZavoSupplierSelector *>("invoiceControlSupplier")->field(),
                 QStringLiteral("F0017"));
    ArrivalInvoiceControlModel &model = page->model();
    ASSERT_TRUE(waitUntil([&] { return !model.loadingNotes() && !model.notes().isEmpty(); }, 10s));
    click(page->findChild<QWidget *>(
        QStringLiteral("invoiceControlNote_%1").arg(model.notes().first().id)));
    ASSERT_TRUE(
        waitUntil([&] { return model.preview().has_value() && !model.loadingPreview(); }, 10s));
    ASSERT_EQ(model.vatRows().size(), 1);
    const invoice_control::VatRow &exempt = model.vatRows().first();
    ASSERT_TRUE(exempt.exempt()) << exempt.rate.toStdString();
    const QString code = model.productApplianceCode(exempt.vatRateId);
    ASSERT_FALSE(code.isEmpty());
    ASSERT_TRUE(waitUntil([page] { return page->findChild<QWidget *>("invoiceControlVatRegime"); }));
    auto *regime = page->findChild<QWidget *>("invoiceControlVatRegime");
    auto *shown = regime->findChild<QLabel *>("invoiceControlVatRegimeCode");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), code) << "the code whole, the icon after it";
    auto *icon = regime->findChild<ZavoInfoButton *>("invoiceControlVatRegimeInfo");
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(waitUntil([icon] { return icon->isVisible(); }));
    EXPECT_GT(icon->geometry().left(), shown->geometry().right());
    expectTooltip(icon, "VAT product appliance : " + model.productApplianceLabel(exempt.vatRateId));
    screenshots(QStringLiteral("arrival_invoice_control_exempt_regime"));
}

} // namespace information_icons_walk
} // namespace zavo::testing
