// A fixed tariff's prices typed down their column by a clerk, keys only,
// with the tariff's reads and saves answering late: Tab from the page to the
// first row's price, then each price typed over the one shown and left by
// Enter or Tab, which take the keys to the row below. Each price is read
// back from the server for the product of the row it was typed in, the rows
// not typed keep theirs, and the keys wait in the row after the last one.
// Products added one after the other from "Ajouter", each by its code typed
// into the product picker as it opens, are each stored once. On a
// coefficient tariff, lines given their own coefficient one after the other
// are each stored with it.
#include "clerk_pages_walk.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "tariff_pages_walk.h"

#include <QLineEdit>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

using tariff_walk::storedTariffLines;

class ClerkTariffGridWalk : public AdminClerkWalkTest
{
protected:
    // The tariff's page opened, its rows shown and the page holding the keys.
    TariffDetailPage *openTariff(qint64 id)
    {
        router()->push(QStringLiteral("/tariff/detail"), std::any(id));
        TariffDetailPage *page = nullptr;
        const bool shown = waitUntil(
            [&] {
                page = current<TariffDetailPage>();
                return page && page->isLoaded() && page->fixedField(3) && page->hasFocus() && atRest();
            },
            20s);
        if (!shown) {
            QWidget *keys = focused();
            ADD_FAILURE() << "page " << (page ? "shown" : "missing") << ", loaded "
                          << (page && page->isLoaded()) << ", rows " << (page && page->fixedField(3))
                          << ", keys on "
                          << (keys ? keys->metaObject()->className() + std::string(" ")
                                         + keys->objectName().toStdString()
                                   : std::string("nothing"))
                          << ", at rest " << atRest();
        }
        return shown ? page : nullptr;
    }
};

TEST_F(ClerkTariffGridWalk, PricesTypedDownTheColumnAreStoredForTheirRows)
{
    constexpr qint64 kPromo = 90; // the demo's fixed tariff, of four lines
    TariffDetailPage *page = openTariff(kPromo);
    ASSERT_NE(page, nullptr) << router()->location().toStdString();
    QList<qint64> products;
    for (const TariffProduct &line : page->linesList()->getPageItems())
        products << line.productId;
    ASSERT_EQ(products.size(), 4);
    const QMap<qint64, TariffProduct> before = storedTariffLines(kPromo);
    const int toFirstPrice = zavo::test::tabStopsTo(page->fixedField(0)->lineEdit());
    ASSERT_GT(toFirstPrice, 0);

    struct Price
    {
        const char *typed;
        int leftBy;
        double stored;
    };
    const QList<Price> prices{{"3,1", Qt::Key_Return, 3.1},
                              {"12,5", Qt::Key_Tab, 12.5},
                              {"4.25", Qt::Key_Return, 4.25}};
    admin("/_Test/Fault", R"({"path": "/Tariff/*", "delayMs": 500})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, toFirstPrice).pause();
    for (const Price &price : prices)
        clerk.type(QLatin1String(price.typed)).key(price.leftBy);
    clerk.pause();
    const ::testing::AssertionResult played_ = played(clerk);
    ASSERT_TRUE(waitUntil([&] { return !page->inlineSavesPending(); }, 20s));
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    const QMap<qint64, TariffProduct> stored = storedTariffLines(kPromo);
    for (int row = 0; row < prices.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(stored.value(products[row]).fixedTariff, prices[row].stored);
        const ZavoNumberForm *field = page->fixedField(row);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->formatter().formatToDouble(field->text()), prices[row].stored);
    }
    EXPECT_EQ(stored.value(products[3]).fixedTariff, before.value(products[3]).fixedTariff);
    EXPECT_TRUE(page->fixedField(3)->lineEdit()->hasFocus()) << story(clerk);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// The last price typed, Escape at once: the page closes, its price stored
// with the ones typed before it.
TEST_F(ClerkTariffGridWalk, APriceTypedThenEscapedIsStoredAsThePageCloses)
{
    constexpr qint64 kPromo = 90;
    const QString before = router()->location();
    TariffDetailPage *page = openTariff(kPromo);
    ASSERT_NE(page, nullptr) << router()->location().toStdString();
    QList<qint64> products;
    for (const TariffProduct &line : page->linesList()->getPageItems())
        products << line.productId;
    const int toFirstPrice = zavo::test::tabStopsTo(page->fixedField(0)->lineEdit());
    ASSERT_GT(toFirstPrice, 0);
    admin("/_Test/Fault", R"({"path": "/Tariff/*", "delayMs": 500})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, toFirstPrice).pause();
    clerk.type(QStringLiteral("7,5")).key(Qt::Key_Return).type(QStringLiteral("8,25")).key(Qt::Key_Escape);
    const ::testing::AssertionResult played_ = played(clerk);
    ASSERT_TRUE(waitUntil([&] { return router()->location() == before && atRest(); }, 20s))
        << router()->location().toStdString() << "\n" << story(clerk);
    ASSERT_TRUE(played_) << story(clerk);
    // What the closed page sent is answered after it has gone.
    QMap<qint64, TariffProduct> stored;
    EXPECT_TRUE(waitUntil(
        [&] {
            stored = storedTariffLines(kPromo);
            return stored.value(products[1]).fixedTariff == 8.25;
        },
        10s))
        << "not so within 10 s";
    deleteFaults();
    EXPECT_EQ(stored.value(products[0]).fixedTariff, 7.5);
    EXPECT_EQ(stored.value(products[1]).fixedTariff, 8.25) << story(clerk);
}

// A coefficient tariff's lines given their own coefficient one after the
// other, keys only, with the tariff's saves answering late: Down to the next
// line, Tab round to its specific rate, Space on its box, Space on
// "Coefficient", the coefficient typed and "Valider" by Tab and Enter, the
// next line's Down typed before the first one's answer has come. Each line is
// read back with its coefficient, the lines not typed as they were.
TEST_F(ClerkTariffGridWalk, CoefficientsGivenLineAfterLineAreStoredForTheirLines)
{
    constexpr qint64 kWholesale = 89; // the demo's coefficient tariff
    TariffDetailPage *page = nullptr;
    router()->push(QStringLiteral("/tariff/detail"), std::any(kWholesale));
    ASSERT_TRUE(waitUntil(
        [&] {
            page = current<TariffDetailPage>();
            return page && page->isLoaded() && !page->linesList()->getPageItems().isEmpty()
                   && page->hasFocus() && atRest();
        },
        20s));
    QList<TariffProduct> shown = page->linesList()->getPageItems();
    QList<qint64> products;
    for (const TariffProduct &line : shown)
        products << line.productId;
    ASSERT_GE(products.size(), 3);
    const QMap<qint64, TariffProduct> before = storedTariffLines(kWholesale);

    const QList<std::pair<const char *, double>> coefficients{{"1,25", 1.25}, {"0.9", 0.9}};
    admin("/_Test/Fault", R"({"path": "/Tariff/*", "delayMs": 500})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    for (int row = 0; row < coefficients.size(); ++row) {
        // From the page, past its settings, "Ajouter", the search, the list
        // and its page buttons, to the box of the selected line's rate,
        // ticked as the line has a kind; "Coefficient" pressed on a line of
        // another kind, the value written over on a line of that kind.
        ASSERT_TRUE(shown[row].specificType.has_value());
        clerk.key(Qt::Key_Down).pause().keys(Qt::Key_Tab, 14).pause().keys(Qt::Key_Tab, 2);
        if (shown[row].specificType != QStringLiteral("COEF"))
            clerk.key(Qt::Key_Space);
        clerk.keys(Qt::Key_Tab, 2).key(Qt::Key_A, Qt::ControlModifier);
        clerk.type(QLatin1String(coefficients[row].first))
            .key(Qt::Key_Tab)
            .key(Qt::Key_Return)
            .pause();
    }
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    const QMap<qint64, TariffProduct> stored = storedTariffLines(kWholesale);
    for (int row = 0; row < coefficients.size(); ++row) {
        SCOPED_TRACE(row);
        const TariffProduct line = stored.value(products[row]);
        EXPECT_EQ(line.specificType.value_or(QString()), QStringLiteral("COEF"));
        EXPECT_EQ(line.specificCoefficient.value_or(0), coefficients[row].second);
    }
    const TariffProduct untouched = stored.value(products[2]);
    EXPECT_EQ(untouched.specificType, before.value(products[2]).specificType);
    EXPECT_EQ(untouched.specificCoefficient, before.value(products[2]).specificCoefficient);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// "Ajouter", Enter on "Sélection article", a product's code typed into the
// picker as it opens and Enter; then at once the same for a second product,
// while the first is added and the tariff read again.
TEST_F(ClerkTariffGridWalk, ProductsAddedOneAfterTheOtherAreEachStoredOnce)
{
    constexpr qint64 kPromo = 90;
    TariffDetailPage *page = openTariff(kPromo);
    ASSERT_NE(page, nullptr) << router()->location().toStdString();
    const QMap<qint64, TariffProduct> before = storedTariffLines(kPromo);
    // Two products off the tariff whose codes find no other product.
    ProductFilter catalogue;
    catalogue.page = 1;
    catalogue.take = 100;
    const auto products = awaited(ProductService::getProducts(catalogue));
    ASSERT_TRUE(products.response);
    const QList<Product> &all = products.response->dataList;
    QStringList codes;
    QList<qint64> added;
    for (const Product &product : all) {
        const bool alone = std::none_of(all.begin(), all.end(), [&](const Product &other) {
            return other.id != product.id && other.code.contains(product.code, Qt::CaseInsensitive);
        });
        if (alone && !before.contains(product.id) && codes.size() < 2) {
            codes << product.code;
            added << product.id;
        }
    }
    ASSERT_EQ(codes.size(), 2);
    const int toAdd = zavo::test::tabStopsTo(page->addButton());
    ASSERT_GT(toAdd, 0);

    admin("/_Test/Fault", R"({"path": "/Tariff/*", "delayMs": 500})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
    ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, toAdd).pause();
    for (const QString &code : codes)
        clerk.key(Qt::Key_Return).key(Qt::Key_Return).type(code).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    TariffProductFilter filter;
    filter.tariffId = kPromo;
    filter.page = 1;
    filter.take = 50;
    const auto stored = awaited(TariffService::getProductTariff(filter));
    ASSERT_TRUE(stored.response);
    const QList<TariffProduct> &lines = stored.response->dataList;
    for (qint64 product : added)
        EXPECT_EQ(std::count_if(lines.begin(),
                                lines.end(),
                                [product](const TariffProduct &line) {
                                    return line.productId == product;
                                }),
                  1)
            << "product " << product << "\n"
            << story(clerk);
    EXPECT_EQ(lines.size(), before.size() + added.size()) << story(clerk);
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr) << "a dialog is still open\n"
                                                           << story(clerk);
}

} // namespace
} // namespace zavo::testing
