// The lot's attribute cards on the shared attribute inputs: one card per model
// with its title, the inputs named after the lot, what a submit reports to the
// host (only a real change, as the whole edited attribute) and the read-only
// cards of a lot opened from a sales line.
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "pages/lot/lot_attribute_cards.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zavo;

// Lays a fixed list of attributes out as cards and drives their inputs by emitting the submitted
// signal, without typing. Inputs are found by an object name made of "lotAttribute_" and the
// attribute's code. What the cards report goes through a callback into a recorder, which the test
// reads straight after the emit. The reported index is the attribute's place in the list given to
// the cards, not its place within a card, so the order of the sample list is part of what the
// tests expect.
LotAttribute lotAttribute(const char *model, const char *code, const char *type)
{
    LotAttribute attribute;
    // The same id goes to each attribute, so only its place in the list and its codes tell one
    // from another.
    attribute.id = 1;
    attribute.lotId = 31;
    attribute.modelCode = QString::fromLatin1(model);
    attribute.modelName = QString::fromLatin1(model).toLower();
    attribute.code = QString::fromLatin1(code);
    attribute.title = QString::fromLatin1(code).toLower();
    attribute.type = QString::fromLatin1(type);
    return attribute;
}

// The two models are interleaved: RECEPTION holds places 0, 2 and 3, FISH places 1 and 4. ZONE and
// CAUGHT are left without a value. Moving an entry breaks the indexes checked below.
QList<LotAttribute> receptionCheck()
{
    LotAttribute caliber = lotAttribute("RECEPTION", "CALIBRE", "text");
    caliber.valueText = QStringLiteral("Moyen");
    LotAttribute zone = lotAttribute("FISH", "ZONE", "text");
    LotAttribute temperature = lotAttribute("RECEPTION", "TEMP", "number");
    temperature.valueDecimal = 2.0;
    LotAttribute visual = lotAttribute("RECEPTION", "VISUEL", "checkbox");
    visual.valueBool = true;
    LotAttribute caught = lotAttribute("FISH", "CAUGHT", "date");
    return {caliber, zone, temperature, visual, caught};
}

struct Reports
{
    QList<QPair<int, LotAttribute>> seen;
    // The returned function points at this recorder, so the recorder must outlive the cards;
    // declared before them, it is destroyed after them. A copy of the recorder would not receive
    // the reports.
    LotAttributeCards::OnChanged hook()
    {
        return [this](int index, const LotAttribute &attribute) { seen.append({index, attribute}); };
    }
};

TEST(LotAttributeCards, OneCardPerModelWithTheSharedInputsOfEachType)
{
    LotAttributeCards cards(receptionCheck(), true, {});
    QStringList titles;
    for (const QLabel *title : cards.findChildren<QLabel *>(QStringLiteral("lotAttributeModel")))
        titles << title->text();
    // Five attributes give two titles, in the order the models first appear. The lower case shows
    // that the model's name is used, not its code.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("reception"), QStringLiteral("fish")}));
    auto *caliber = cards.findChild<ZavoTextForm *>(QStringLiteral("lotAttribute_CALIBRE"));
    auto *temperature = cards.findChild<ZavoNumberForm *>(QStringLiteral("lotAttribute_TEMP"));
    ASSERT_TRUE(caliber && temperature);
    EXPECT_EQ(caliber->text(), QStringLiteral("Moyen"));
    EXPECT_EQ(temperature->text(), QStringLiteral("2.0"));
    EXPECT_NE(cards.findChild<ZavoCheckbox *>(QStringLiteral("lotAttribute_VISUEL")), nullptr);
    EXPECT_NE(cards.findChild<ZavoDateFormField *>(QStringLiteral("lotAttribute_CAUGHT")), nullptr);
    EXPECT_FALSE(caliber->isReadOnly());
}

TEST(LotAttributeCards, ASubmitReportsOnlyARealChangeOfItsAttribute)
{
    Reports reports;
    const QList<LotAttribute> start = receptionCheck();
    LotAttributeCards cards(start, true, reports.hook());
    auto *caliber = cards.findChild<ZavoTextForm *>(QStringLiteral("lotAttribute_CALIBRE"));
    auto *zone = cards.findChild<ZavoTextForm *>(QStringLiteral("lotAttribute_ZONE"));
    auto *temperature = cards.findChild<ZavoNumberForm *>(QStringLiteral("lotAttribute_TEMP"));
    ASSERT_TRUE(caliber && zone && temperature);

    emit caliber->submitted(QStringLiteral("Moyen"));
    emit temperature->submitted(QStringLiteral("2.0"));
    EXPECT_TRUE(reports.seen.isEmpty()) << "the values as shown are no change";

    // A decimal comma is accepted: "3,5" is stored as 3.5 and the field is rewritten as "3.5".
    emit temperature->submitted(QStringLiteral("3,5"));
    ASSERT_EQ(reports.seen.size(), 1);
    EXPECT_EQ(reports.seen[0].first, 2);
    LotAttribute expected = start[2];
    expected.valueDecimal = 3.5;
    EXPECT_EQ(reports.seen[0].second, expected) << "the whole attribute, only its value changed";
    EXPECT_EQ(temperature->text(), QStringLiteral("3.5"));

    // Another model's card reports its own attribute; an emptied text is no text.
    emit zone->submitted(QStringLiteral("FAO 27"));
    // This submit is compared with "FAO 27", the value left by the one before. Compared with the
    // unset value ZONE started from, it would be no change and the third report would be missing.
    emit zone->submitted(QString());
    ASSERT_EQ(reports.seen.size(), 3);
    EXPECT_EQ(reports.seen[1].first, 1);
    EXPECT_EQ(reports.seen[1].second.valueText, QStringLiteral("FAO 27"));
    EXPECT_FALSE(reports.seen[2].second.valueText.has_value());
}

TEST(LotAttributeCards, ReadOnlyCardsShowTheValuesWithoutLettingThemChange)
{
    LotAttributeCards cards(receptionCheck(), false, {});
    auto *caliber = cards.findChild<ZavoTextForm *>(QStringLiteral("lotAttribute_CALIBRE"));
    auto *temperature = cards.findChild<ZavoNumberForm *>(QStringLiteral("lotAttribute_TEMP"));
    auto *visual = cards.findChild<ZavoCheckbox *>(QStringLiteral("lotAttribute_VISUEL"));
    auto *caught = cards.findChild<ZavoDateFormField *>(QStringLiteral("lotAttribute_CAUGHT"));
    ASSERT_TRUE(caliber && temperature && visual && caught);
    // Text and number inputs turn read-only, while the checkbox and the date field are disabled,
    // so each pair is checked through a different property.
    EXPECT_TRUE(caliber->isReadOnly());
    EXPECT_TRUE(temperature->isReadOnly());
    EXPECT_FALSE(visual->isEnabled());
    EXPECT_FALSE(caught->isEnabled());
    EXPECT_EQ(caliber->text(), QStringLiteral("Moyen"));
}

} // namespace
