// The offers after a purchase line is saved: when the base tariff and the
// supplier reference are offered, with which question and which request body.
#include "l10n/ui_language.h"
#include "models/arrival/arrival_detail.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_record_offers.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zavo {
namespace {

constexpr qint64 kOfferSupplier = 9;

// Builds a line that qualifies for an offer unless a test takes something away: product 25 on both
// line and product, and two price decimals, which the questions use to show 3.456 as 3.46. Without
// a base tariff the product's tariffBase stays unset, which is a different case from a tariff of
// zero.
ArrivalDetail offeredLine(std::optional<double> price, std::optional<double> baseTariff)
{
    ArrivalDetail line;
    line.id = 40;
    line.status = QStringLiteral("C");
    line.productId = 25;
    line.productCode = QStringLiteral("POMM01");
    line.priceEntry = price;
    line.priceDecimal = 2;
    Product product;
    product.id = 25;
    if (baseTariff) {
        TariffBase base;
        base.productId = 25;
        base.tariff = *baseTariff;
        product.tariffBase = base;
    }
    line.product = product;
    return line;
}

// Requires a line whose product is already set, as offeredLine leaves it, because the product is
// written through without a check. The previous references are replaced, not extended.
void giveReference(ArrivalDetail &line, const QString &text, double buyTariff)
{
    ProductSupplierReference reference;
    reference.supplierId = kOfferSupplier;
    reference.supplierReference = text;
    reference.buyTariff = buyTariff;
    // Another supplier's reference is placed ahead of the wanted one, so code that took the first
    // entry instead of matching supplier 9 would show "ELSEWHERE" and fail.
    ProductSupplierReference other;
    other.supplierId = 3;
    other.supplierReference = QStringLiteral("ELSEWHERE");
    line.product->productSupplierReferences = QList<ProductSupplierReference>{other, reference};
}

class ArrivalRecordOffersTest : public ::testing::Test
{
protected:
    // The questions are compared word for word in French, so the language is set before each test.
    // TearDown puts English back, including after the test that switches language halfway.
    void SetUp() override { applyUiLocale(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(ArrivalRecordOffersTest, TheBaseTariffIsOfferedWhenThePriceDiffersFromIt)
{
    struct Case
    {
        const char *what;
        std::optional<double> price;
        std::optional<double> base;
        bool settingOn;
        // A null pointer stands for "no offer expected"; the loop then skips the comparison of
        // text and body.
        const char *question; // nullptr: no offer
    };
    // A gap of one cent, 12.50 against 12.49, is enough for an offer. A line without a price gives
    // none, while a product without a base tariff gets its own question, which proposes to define
    // one.
    const Case cases[] = {
        {"setting off", 13.0, 12.0, false, nullptr},
        {"equal", 12.5, 12.50, true, nullptr},
        {"no price", std::nullopt, 12.0, true, nullptr},
        {"differs", 12.5, 12.49, true,
         "Le prix saisi (12.50) diffère du tarif de base (12.49). Souhaitez-vous actualiser le "
         "tarif de base de l'article ?"},
        {"no base tariff", 3.456, std::nullopt, true,
         "L'article n'a pas de tarif de base. Souhaitez-vous définir le tarif de base avec le prix "
         "saisi (3.46) ?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto offer = ArrivalRecordOffers::baseTariffOffer(offeredLine(c.price, c.base), c.settingOn, false);
        if (!c.question) {
            EXPECT_FALSE(offer.has_value());
            continue;
        }
        // Stops the test before the offer is dereferenced below.
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(offer->question, QString::fromUtf8(c.question));
        // The price goes out as entered, not as shown.
        EXPECT_EQ(offer->body, (TariffBaseSet{25, *c.price, *c.price}));
    }
    // The question for this line rounds to 3.46, but the closing message names the tariff as it
    // was sent, 3.456.
    const auto sent = ArrivalRecordOffers::baseTariffOffer(offeredLine(3.456, std::nullopt), true, false);
    EXPECT_EQ(sent->done, "Tarif de base POMM01 actualisé à 3.456 avec succes");

    // The price still differs from the tariff, 13 against 12, so the missing product id is the
    // sole reason why no offer is made.
    ArrivalDetail withoutProduct = offeredLine(13.0, 12.0);
    withoutProduct.productId.reset();
    EXPECT_FALSE(ArrivalRecordOffers::baseTariffOffer(withoutProduct, true, false));
}

TEST_F(ArrivalRecordOffersTest, AnAlcoholComparesThePriceWithOrWithoutItsTaxes)
{
    // The price entered is 10.0 and the base tariff 14.0. For an alcohol the last argument of
    // baseTariffOffer picks the price to compare: true takes the one with taxes, 14.8, and false
    // the one without, 10.0. The question names the price that was picked.
    ArrivalDetail line = offeredLine(10.0, 14.0);
    line.detailExtension = ArrivalDetailExtension();
    line.detailExtension->productDefinitionCode = QStringLiteral("ALCOHOL");
    line.priceExcludingVatIncludingTax = 14.8;
    line.priceExcludingVatAndTax = 10.0;

    const auto included = ArrivalRecordOffers::baseTariffOffer(line, true, true);
    ASSERT_TRUE(included);
    EXPECT_EQ(included->question,
              "Le prix toutes taxes comprises (14.80) diffère du tarif de base (14.00). Souhaitez-vous "
              "actualiser le tarif de base de l'article ?");
    // The body carries the compared price, 14.8, and not the 10.0 entered on the line.
    EXPECT_DOUBLE_EQ(included->body.tariff, 14.8);

    const auto excluded = ArrivalRecordOffers::baseTariffOffer(line, true, false);
    ASSERT_TRUE(excluded);
    EXPECT_TRUE(excluded->question.startsWith("Le prix hors toutes les taxes (10.00)"));

    // The product record names the kind when the line's snapshot does not.
    line.detailExtension->productDefinitionCode.reset();
    line.product->productDefinitionCode = QStringLiteral("ALCOHOL");
    // With taxes the price now equals the tariff of 14.0, while the entered 10.0 still differs. An
    // offer would therefore appear if the product's own code were ignored and the line treated as
    // an ordinary article.
    line.priceExcludingVatIncludingTax = 14.0;
    EXPECT_FALSE(ArrivalRecordOffers::baseTariffOffer(line, true, true)) << "equal to the base tariff";
}

TEST_F(ArrivalRecordOffersTest, TheSupplierReferenceIsOfferedByModeWithWhatChanged)
{
    using Mode = ArrivalSupplierReferenceUpdateEnum;
    // The product has no supplier references at all, and the blanks around REF-1 check that the
    // text is trimmed before it is shown, compared and sent.
    ArrivalDetail fresh = offeredLine(2.5, std::nullopt);
    fresh.supplierProductReference = QStringLiteral(" REF-1 ");

    EXPECT_FALSE(ArrivalRecordOffers::supplierReferenceOffer(fresh, Mode::none, kOfferSupplier));
    EXPECT_FALSE(ArrivalRecordOffers::supplierReferenceOffer(fresh, Mode::update, kOfferSupplier))
        << "no reference at this supplier to update";
    // Even the mode that may create a reference needs a supplier to attach it to.
    EXPECT_FALSE(ArrivalRecordOffers::supplierReferenceOffer(fresh, Mode::updateCreate, std::nullopt));

    const auto created = ArrivalRecordOffers::supplierReferenceOffer(fresh, Mode::updateCreate, kOfferSupplier);
    ASSERT_TRUE(created);
    // Both old values read "(aucune)" because there is nothing to compare with, and the extra
    // first sentence announces a creation.
    EXPECT_EQ(created->question,
              "L'article n'a pas de référence chez ce fournisseur, elle va être créée.\n"
              "Référence : (aucune) → REF-1\n"
              "Prix d'achat : (aucune) → 2.50\n"
              "Souhaitez-vous actualiser la référence fournisseur de l'article ?");
    EXPECT_EQ(created->body, (ProductSupplierReferenceSet{25, kOfferSupplier, "REF-1", 2.5}));
    EXPECT_EQ(created->done, "Référence fournisseur POMM01 actualisée au prix d'achat 2.50 avec succès");

    // Same text (blanks aside), another price: only the price line.
    ArrivalDetail repriced = fresh;
    giveReference(repriced, QStringLiteral("REF-1"), 2.2);
    const auto price = ArrivalRecordOffers::supplierReferenceOffer(repriced, Mode::update, kOfferSupplier);
    ASSERT_TRUE(price);
    EXPECT_EQ(price->question,
              "Prix d'achat : 2.20 → 2.50\n"
              "Souhaitez-vous actualiser la référence fournisseur de l'article ?");

    // Nothing changed: nothing offered.
    ArrivalDetail same = fresh;
    // The stored text has trailing blanks and the line's has blanks on both sides. Both trim to
    // REF-1, and the price is 2.5 on each side, so no difference is left to offer.
    giveReference(same, QStringLiteral("REF-1  "), 2.5);
    EXPECT_FALSE(ArrivalRecordOffers::supplierReferenceOffer(same, Mode::updateCreate, kOfferSupplier));

    // A reference removed from the line is sent empty.
    ArrivalDetail cleared = same;
    cleared.supplierProductReference.reset();
    // Switched in mid-test to check the English wording as well; the call must come before the
    // offer is built, since the texts are made at that moment.
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto emptied = ArrivalRecordOffers::supplierReferenceOffer(cleared, Mode::update, kOfferSupplier);
    ASSERT_TRUE(emptied);
    // The price matches the stored 2.5, so its line is left out, and the removal of the reference
    // is by itself enough for an offer.
    EXPECT_EQ(emptied->question,
              "Reference: REF-1 → (none)\nDo you want to update the product supplier reference?");
    EXPECT_EQ(emptied->body.supplierReference, "");
    EXPECT_EQ(emptied->done, "Supplier reference POMM01 successfully updated to purchase price 2.50");
}

} // namespace
} // namespace zavo
