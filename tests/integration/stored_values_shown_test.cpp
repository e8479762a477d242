// What the folder stores is what the sheets show, against the local server's
// demo folder: the product sheet's family although the family list does not
// hang from the categories, its stock figures after a receipt, an order and
// its delivery, and the representative a customer and his documents name.
//
// With ZAVO_SCREENSHOT_DIR set, the sheets are saved in both themes.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/product_sheet_rules.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_header_bodies.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_header_bodies.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "services/arrival/arrival_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "widgets/theme_toggler.h"

#include <QLabel>
#include <QPointer>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kCod = 3;       // CABI01, fresh cod sold by the kilo
constexpr qint64 kSellingSupplier = 2;  // who sells it
constexpr qint64 kCustomer = 3;  // C0003, represented by Claire Dubois (user 3)

template<class T>
T valueOf(const ZavoResponseDTO<T> &answer)
{
    EXPECT_TRUE(answer.response.has_value()) << answer.getErrorMessage().toStdString();
    return answer.response.value_or(T());
}

class StoredValuesShown : public SignedInShellTest
{
protected:
    void bothThemes(const QString &name)
    {
        screenshot(name + QStringLiteral("_light.png"));
        click(topBar()->themeToggler());
        screenshot(name + QStringLiteral("_dark.png"));
        click(topBar()->themeToggler());
    }

    // A page of the route opened afresh (another than `previous`), loaded.
    template<class Page>
    Page *openAfresh(const QString &location, std::any extra, QPointer<Page> previous = nullptr)
    {
        router()->go(location, std::move(extra));
        Page *page = nullptr;
        waitUntil(
            [&] {
                page = nullptr;
                for (Page *candidate : window->findChildren<Page *>())
                    if (candidate != previous.data() && candidate->isVisible())
                        page = candidate;
                return page && !page->frame()->isLoading();
            },
            10s);
        return page;
    }

    ProductDetailPage *productSheet(QPointer<ProductDetailPage> previous = nullptr)
    {
        return openAfresh<ProductDetailPage>(QStringLiteral("/product/detail"), QStringLiteral("CABI01"), previous);
    }

    // The four stock figures the sheet shows, as the sheet writes `values`.
    static QStringList figureTexts(const Product &product, const QList<double> &values)
    {
        const ProductSheetRules::StockDecimals decimals{product.boxDecimal,
                                                        product.unitDecimal,
                                                        product.weightDecimal,
                                                        product.volumeDecimal};
        QStringList texts;
        for (double value : values)
            texts << ProductSheetRules::stockFigureText(value,
                                                         product.defaultSellUnit->baseUnit,
                                                         decimals,
                                                         product.defaultSellUnit->name);
        return texts;
    }
    static QStringList shownFigures(ProductDetailPage *sheet)
    {
        QStringList texts;
        for (const char *name : {"stockReal", "stockAvailable", "stockInOrder", "stockForward"})
            texts << sheet->findChild<QLabel *>(QStringLiteral("productFigure_") + QLatin1String(name))->text();
        return texts;
    }

    static void receive(double kilos)
    {
        ArrivalHeaderCreate create = ArrivalHeaderCreate::create(QStringLiteral("C"));
        create.supplierId = kSellingSupplier;
        const ArrivalHeader receipt = valueOf(awaited(ArrivalService::createArrival(create)));
        NewArrivalDetail line;
        line.headerId = receipt.id;
        line.productId = kCod;
        line.status = QStringLiteral("C");
        line.box = 1;
        line.weight = kilos;
        line.priceEntry = 12;
        line.warehouseId = 1;
        valueOf(awaited(ArrivalService::createArrivalDetail(line)));
    }

    static SaleHeader order(qint64 customerId, qint64 productId, double kilos)
    {
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = customerId;
        const SaleHeader sale = valueOf(awaited(SaleService::createSale(body)));
        NewSaleDetail line;
        line.headerId = sale.id;
        line.productId = productId;
        line.status = QStringLiteral("N");
        line.box = 1;
        line.weight = kilos;
        line.priceEntry = 15;
        line.entryMode = QStringLiteral("UNIT");
        valueOf(awaited(SaleService::createSaleDetail(line)));
        return sale;
    }
};

TEST_F(StoredValuesShown, TheProductSheetShowsItsFamilyAndStockThatFollowsReceiptsAndSales)
{
    ProductDetailPage *sheet = productSheet();
    ASSERT_NE(sheet, nullptr);
    ProductGeneralView *general = sheet->generalView();
    // The demo families hang from no category: the family shows all the same.
    ZavoTextFormSelector *family = general->selector(QStringLiteral("familyId"));
    ZavoTextFormSelector *subFamily = general->selector(QStringLiteral("subFamilyId"));
    ASSERT_TRUE(waitUntil([&] { return family->codeText() == "FISH" && subFamily->codeText() == "WHITE"; }, 10s))
        << family->codeText().toStdString() << " / " << subFamily->codeText().toStdString();
    EXPECT_EQ(family->nameText(), QStringLiteral("Poisson"));
    EXPECT_TRUE(family->isFieldEnabled());
    EXPECT_TRUE(family->canOpenValueList());
    EXPECT_EQ(general->selector(QStringLiteral("categoryId"))->codeText(), "FRESH");

    const Product before = valueOf(awaited(ProductService::getProductById(kCod)));
    ASSERT_TRUE(before.defaultSellUnit.has_value());
    const double real = before.stockReal.value_or(0);
    const double available = before.stockAvailable.value_or(0);
    const double onOrder = before.stockInOrder.value_or(0);
    EXPECT_EQ(shownFigures(sheet), figureTexts(before, {real, available, onOrder, available + onOrder}));
    bothThemes(QStringLiteral("product_sheet_family_and_stock"));

    // 12 kg received, then 5 kg ordered by a customer: available, not yet real.
    receive(12);
    const SaleHeader sale = order(kCustomer, kCod, 5);
    sheet = productSheet(sheet);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shownFigures(sheet),
              figureTexts(before, {real + 12, available + 7, onOrder, available + 7 + onOrder}));

    // Delivered: it leaves the real stock too.
    ASSERT_TRUE(valueOf(awaited(SaleService::confirmSale(sale.id))));
    sheet = productSheet(sheet);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(shownFigures(sheet),
              figureTexts(before, {real + 7, available + 7, onOrder, available + 7 + onOrder}));
    ASSERT_TRUE(waitUntil([&] { return sheet->generalView()->selector(QStringLiteral("familyId"))->codeText() == "FISH"; }));
}

TEST_F(StoredValuesShown, TheRepresentativeShowsOnTheCustomerSheetAndInTheSaleHeader)
{
    auto *customer = openAfresh<CustomerDetailPage>(QStringLiteral("/customer/detail"), QStringLiteral("C0003"));
    ASSERT_NE(customer, nullptr);
    auto *onSheet = customer->findChild<ZavoTextFormSelector *>(QStringLiteral("representativeId"));
    ASSERT_NE(onSheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return onSheet->codeText() == "claire"; }, 10s)) << onSheet->codeText().toStdString();
    EXPECT_EQ(onSheet->nameText(), QStringLiteral("Claire Dubois"));
    bothThemes(QStringLiteral("customer_sheet_representative"));

    // A new order of the customer: its header names the same salesperson as
    // the printed order does.
    const SaleHeader sale = order(kCustomer, kCod, 1);
    EXPECT_EQ(sale.representativeId, std::optional<qint64>(3));
    SaleHeader header;
    header.id = sale.id;
    router()->push(QStringLiteral("/sale/detail"), header);
    SaleDetailPage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        editor = window->findChild<SaleDetailPage *>();
        return editor && !editor->isLoading();
    }, 10s));
    auto *inHeader = editor->generalView()->findChild<ZavoTextFormSelector *>(QStringLiteral("representativeId"));
    ASSERT_NE(inHeader, nullptr);
    ASSERT_TRUE(waitUntil([&] { return inHeader->codeText() == "claire"; }, 10s)) << inHeader->codeText().toStdString();
    EXPECT_EQ(inHeader->nameText(), sale.representativeName.value_or(QString()));
    bothThemes(QStringLiteral("sale_header_representative"));
}

} // namespace
} // namespace zavo::testing
