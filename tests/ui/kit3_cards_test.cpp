// Tariff, customer, contact and delivery-address cards and the tax panel.
#include "components/cards/contact_card_widget.h"
#include "components/cards/delivery_address_card_widget.h"
#include "components/small/avatar_widget.h"
#include "components/tax_panel.h"
#include "l10n/tx.h"
#include "models/customer/customer.h"
#include "models/tax/tax_profile.h"
#include "styles/readable_ink.h"
#include "theme/components/zavo_chip.h"
#include "theme/widgets/info_chip.h"
#include "theme/widgets/summary_cards.h"
#include "theme/zavo_theme.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using zavo::Tariff;
using zavo::TariffCardWidget;

// Keeps the order of the chips, so comparing with a list checks their texts, number and sequence
// at once.
QStringList texts(const QList<zavo::InfoChip *> &chips)
{
    QStringList out;
    for (auto *chip : chips)
        out << chip->text();
    return out;
}

// An empty optional stands for a value the tariff does not have, which is not the same as 0. The
// cases use this to leave out single chips.
Tariff makeTariff(const QString &code,
                  const QString &name,
                  const QString &type,
                  std::optional<double> coefficient,
                  std::optional<QString> reference,
                  std::optional<double> transport,
                  std::optional<double> brokerage,
                  std::optional<qint64> unitId,
                  std::optional<QString> unitCode)
{
    Tariff t;
    t.code = code;
    t.name = name;
    t.type = type;
    t.coefficient = coefficient;
    t.reference = reference;
    t.transportValue = transport;
    t.brokerageValue = brokerage;
    t.unitId = unitId;
    t.unitCode = unitCode;
    return t;
}

TEST(Kit3TariffCard, LinesByTypeReferenceAndUnit)
{
    struct Case
    {
        Tariff tariff;
        QString title, typeLabel;
        QRgb typeColour;
        zavo::KitIcon typeIcon;
        bool coefficientLine;
        QStringList coefficientChips, unitChips;
    };
    // This label differs between the two languages, so the expected text goes through tx() like
    // the card's own. "Transport" is written out as it is.
    const QString brokerage = zavo::tx("Brokerage", "Courtage");
    // The type decides the look: COEF gives blue, the percent icon and a coefficient line, which
    // stays even when it has no chips, as in C3. FIX and the unknown type share green, the money
    // icon and no such line, but the unknown type has an empty label. Whole numbers keep one
    // decimal, so 2.0 reads "2.0", and an empty name leaves the dash in the title, "X – ".
    const Case cases[] = {
        {makeTariff("F1", "Restaurants", "FIX", {}, {}, 2.0, 0.75, 3, "KG"),
         "F1 – Restaurants",
         "Fixe",
         0xFF22C55E,
         zavo::KitIcon::money,
         false,
         {},
         {"Transport 2.0 / KG", brokerage + " 0.75 / KG"}},
        {makeTariff("C1", "Grossistes", "COEF", 1.2, "DYNAMIC", {}, {}, {}, {}),
         "C1 – Grossistes",
         "Coefficient",
         0xFF3B82F6,
         zavo::KitIcon::percent,
         true,
         {"Ref. Dynamique", "Coeff. 1.2"},
         {}},
        {makeTariff("C2", "Base", "COEF", 2.0, "BASE", {}, {}, {}, {}),
         "C2 – Base",
         "Coefficient",
         0xFF3B82F6,
         zavo::KitIcon::percent,
         true,
         {"Ref. Base", "Coeff. 2.0"},
         {}},
        {makeTariff("C3", "Vide", "COEF", {}, {}, {}, {}, {}, {}),
         "C3 – Vide",
         "Coefficient",
         0xFF3B82F6,
         zavo::KitIcon::percent,
         true,
         {},
         {}},
        {makeTariff("X", "", "OTHER", {}, {}, {}, {}, {}, {}),
         "X – ",
         "",
         0xFF22C55E,
         zavo::KitIcon::money,
         false,
         {},
         {}},
    };
    for (const auto &c : cases) {
        TariffCardWidget card(c.tariff);
        EXPECT_EQ(card.titleText(), c.title);
        // The title is added to the message because a label or colour alone would not tell which
        // tariff failed.
        EXPECT_EQ(card.typeChip()->label(), c.typeLabel) << c.title.toStdString();
        EXPECT_EQ(card.typeChip()->colour(), QColor(c.typeColour)) << c.title.toStdString();
        EXPECT_EQ(card.typeChip()->icon(), c.typeIcon) << c.title.toStdString();
        EXPECT_EQ(card.hasCoefficientLine(), c.coefficientLine) << c.title.toStdString();
        EXPECT_EQ(texts(card.coefficientChips()), c.coefficientChips) << c.title.toStdString();
        EXPECT_EQ(texts(card.unitChips()), c.unitChips) << c.title.toStdString();
    }
    // Both decimals stay: the text is not cut to the single decimal that 1.2 and 2.0 show.
    EXPECT_EQ(TariffCardWidget::numberText(1.25), "1.25");
}

TEST(Kit3CustomerCard, NameAndCode)
{
    zavo::Customer customer;
    // QString reads a plain literal as UTF-8, so this file must stay saved in that encoding for
    // the accents to match.
    customer.companyName = "Marée du Port";
    customer.code = "CLI-7";
    zavo::CustomerCardWidget card(customer);
    EXPECT_EQ(card.nameLabel()->text(), "Marée du Port");
    EXPECT_EQ(card.codeLabel()->text(), "CLI-7");
}

TEST(Kit3ContactCard, InitialsNameFlagsAndPhoneLines)
{
    struct Case
    {
        const char *first, *last;
        QString initials;
    };
    // A missing name is skipped without leaving a gap, and "N/A" appears when both are missing.
    for (const Case &c : {Case{"Anne", "Bernard", "AB"},
                          Case{"", "Bernard", "B"},
                          Case{"Anne", "", "A"},
                          Case{"", "", "N/A"}}) {
        // The contact takes the last name first, while the initials start with the first name.
        // Swapping the two arguments would turn "AB" into "BA".
        zavo::ContactCardWidget card({c.last, c.first, "", "", "", false, false}, [] {});
        EXPECT_EQ(card.avatar()->initials(), c.initials) << c.first << "/" << c.last;
    }
    zavo::ContactCardWidget card({"Bernard", "Anne", "Achats", "0297", "", true, false}, [] {});
    EXPECT_EQ(card.nameText(), "Bernard Anne");
    EXPECT_EQ(card.invoiceChip()->label(), zavo::tx("Yes", "Oui"));
    // rgb() leaves the transparency out, so this compares the hue and brightness of the border and
    // not how opaque it is.
    EXPECT_EQ(card.invoiceChip()->resolveBorder().rgb(), QColor(0xFF22C55E).rgb());
    EXPECT_EQ(card.statementChip()->label(), zavo::tx("No", "Non"));
    EXPECT_EQ(card.statementChip()->resolveBorder().rgb(), QColor(0xFFEF4444).rgb());
    // The line for the mobile number stays even without a number and then ends in the space after
    // its label.
    EXPECT_EQ(card.phoneLines(),
              (QStringList{zavo::tx("Phone:", "Téléphone :") + " 0297",
                           zavo::tx("Mobile Phone:", "Mobile :") + " "}));
    // The delete button depends on the second callback. This card was given one callback, so it
    // has no button; the next card gets both.
    EXPECT_EQ(card.deleteButton(), nullptr);
    zavo::ContactCardWidget deletable(
        {"B", "A", "", "", "", false, false}, [] {}, [] {});
    EXPECT_NE(deletable.deleteButton(), nullptr);
}

TEST(Kit3ContactCard, GapByWindowWidth)
{
    // Up to 480 the gap is 4, from 481 to 576 it is 8, and otherwise 12. A width of 480.5 is past
    // the first range and short of the second, so it gets 12.
    const std::pair<double, int> cases[] = {{0, 4},
                                            {480, 4},
                                            {480.5, 12},
                                            {481, 8},
                                            {500, 8},
                                            {576, 8},
                                            {577, 12},
                                            {992, 12},
                                            {1920, 12}};
    for (const auto &[width, gap] : cases)
        EXPECT_EQ(zavo::ContactCardWidget::gapForWindowWidth(width), gap) << width;
}

// Days count from 0 for Sunday, so 1 is Monday.
zavo::CustomerDeliveryDay rule(int day, const char *value)
{
    zavo::CustomerDeliveryDay d;
    d.day = day;
    d.value = value;
    return d;
}

TEST(Kit3AddressCard, DayColoursAvatarAndLines)
{
    using W = zavo::DeliveryAddressCardWidget;
    const QColor green(0xFF43A047), orange(0xFFFB8C00), red(0xFFE53935);
    // A day without a rule counts as delivered, so an address with no rules at all is green all
    // week.
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(W::deliveryDayColor({}, day), green);
    // Day 1 appears twice on purpose, with different values, to show which of the two counts. A
    // value that is not known, as on day 3, is treated like a normal delivery.
    const QList<zavo::CustomerDeliveryDay> rules{rule(0, "NO"),
                                                 rule(1, "NOT_DELIVER"),
                                                 rule(2, "DELIVER"),
                                                 rule(3, "SOMETHING"),
                                                 rule(1, "NO")};
    EXPECT_EQ(W::deliveryDayColor(rules, 0), red);
    EXPECT_EQ(W::deliveryDayColor(rules, 1), orange); // the first rule of the day wins
    EXPECT_EQ(W::deliveryDayColor(rules, 2), green);
    EXPECT_EQ(W::deliveryDayColor(rules, 3), green);

    auto address = zavo::CustomerAddress::create();
    address.mainAddress = true;
    address.address1 = "12 quai";
    // A line made of spaces counts as empty and is left out, so two of the three address fields
    // remain. The closing line is different: it is kept although it holds just a space.
    address.address2 = "   ";
    address.address3 = "Bât. B";
    address.deliveryDays = rules;
    // The first argument is the text for the avatar. It does not follow from mainAddress, which
    // changes the avatar's background.
    W main(
        "P", address, [] {}, [] {});
    EXPECT_EQ(main.avatar()->initials(), "P");
    EXPECT_EQ(main.avatarBackground(), QColor(0xFF93C5FD));
    EXPECT_EQ(main.addressLines(), (QStringList{"12 quai", "Bât. B", " "}));
    // Stops the test here if the number is wrong, since the checks after it assume a full week.
    ASSERT_EQ(main.dayLetters().size(), 7);
    QStringList letters;
    for (auto *letter : main.dayLetters())
        letters << letter->text();
    // The letters run from Monday to Sunday in French, while dayColour() takes the day number with
    // Sunday as 0. The letter at index i therefore belongs to day (i + 1) % 7, and the last one,
    // at index 6, to day 0.
    EXPECT_EQ(letters.join(""), "LMMJVSD");
    EXPECT_EQ(main.dayColour(1), orange); // Monday
    EXPECT_EQ(main.dayColour(0), red);    // Sunday

    address.mainAddress = false;
    W third(
        "3", address, [] {}, [] {});
    EXPECT_EQ(third.avatar()->initials(), "3");
    EXPECT_EQ(third.avatarBackground(), QColor(0xFFEEEEEE));
}

// Each letter reads on the card in either theme, in its own rule's hue:
// green, orange and red stay told apart.
TEST(Kit3AddressCard, DayLettersReadOnTheCardInTheirRulesHue)
{
    using zavo::ThemeMode;
    using zavo::ZavoTheme;
    auto address = zavo::CustomerAddress::create();
    // Tuesday gets no rule, so the letter at index 2 covers the default green next to the orange
    // and the red.
    address.deliveryDays = {rule(1, "NOT_DELIVER"), rule(0, "NO")};
    const struct
    {
        int letter;
        int day;
        QColor colour;
    } days[] = {{0, 1, QColor(0xFFFB8C00)}, {2, 3, QColor(0xFF43A047)}, {6, 0, QColor(0xFFE53935)}};
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The theme is set before the card is built, so the card takes its colours from the theme
        // under test.
        ZavoTheme::apply(mode);
        zavo::DeliveryAddressCardWidget card(
            "P", address, [] {}, [] {});
        const QColor cardFill = ZavoTheme::current().dialogBackground;
        for (const auto &d : days) {
            // WindowText is the palette role a QLabel draws its text with, so this is the colour
            // the user sees and not the rule's base colour.
            const QColor ink = card.dayLetters()[d.letter]->palette().color(QPalette::WindowText);
            const std::string where = d.colour.name().toStdString() + " as "
                                      + ink.name().toStdString()
                                      + (mode == ThemeMode::dark ? " in dark" : " in light");
            // 4.5 to 1 is the usual minimum contrast for normal text in the WCAG guidelines. The
            // base colours may be made lighter or darker to reach it.
            EXPECT_GE(zavo::contrastRatio(ink, cardFill), 4.5) << where;
            // The base hues are about 1 for red, 33 for orange and 122 for green. A tolerance of 8
            // degrees leaves room for rounding, yet no letter can pass with the hue of another
            // rule.
            EXPECT_NEAR(ink.hsvHue(), d.colour.hsvHue(), 8) << where;
        }
    }
    // The theme is shared by the whole process, so it is set back to light for the tests that run
    // after this one.
    ZavoTheme::apply(ThemeMode::light);
}

TEST(Kit3TaxPanel, AppliancesOrTheNoTaxLine)
{
    using zavo::TaxPanelProfile;
    zavo::ZavoTaxPanel none(QString("Assujetti"), std::nullopt);
    EXPECT_TRUE(none.showsNoTaxLine());
    // A profile without appliances is treated like no profile at all: the line is shown and there
    // are no rows.
    zavo::ZavoTaxPanel empty(std::nullopt, TaxPanelProfile{"Profil", {}});
    EXPECT_TRUE(empty.showsNoTaxLine());
    EXPECT_EQ(empty.applianceRows(), 0);
    // The second appliance has its tax included but no tax of its own. It still gets a row, and
    // its flag accounts for the "taxIncluded" label looked up below.
    zavo::ZavoTaxPanel full(QString("Assujetti"),
                            TaxPanelProfile{"Profil",
                                            {{"Normal", false, QString("TVA 20")},
                                             {"Sans", true, std::nullopt}}});
    EXPECT_FALSE(full.showsNoTaxLine());
    EXPECT_EQ(full.applianceRows(), 2);
    EXPECT_NE(full.findChild<QLabel *>("taxIncluded"), nullptr);

    zavo::TaxSupplierProfile supplier;
    supplier.name = "Fournisseur UE";
    zavo::TaxSupplierAppliance a;
    a.name = "Autoliquidation";
    a.included = true;
    // The tax is optional, so it has to hold a value before its name can be set; going through an
    // empty optional is undefined.
    a.tax = zavo::TaxTax{};
    a.tax->name = "TVA intracom";
    zavo::TaxSupplierAppliance b;
    // Neither the flag nor the tax is set here, which checks that the defaults arrive as false and
    // no tax.
    b.name = "Sans taxe";
    supplier.appliances = {a, b};
    EXPECT_EQ(TaxPanelProfile::of(supplier),
              (TaxPanelProfile{"Fournisseur UE",
                               {{"Autoliquidation", true, QString("TVA intracom")},
                                {"Sans taxe", false, std::nullopt}}}));
    zavo::TaxCustomerProfile customer;
    customer.name = "Client";
    zavo::TaxCustomerAppliance normal;
    normal.name = "Normal";
    normal.tax = zavo::TaxTax{};
    normal.tax->name = "TVA 20";
    zavo::TaxCustomerAppliance reduced;
    reduced.name = "Réduit";
    reduced.included = true;
    customer.appliances = {normal, reduced};
    // Customer and supplier profiles are separate types but turn into the same panel profile, with
    // the appliances in their given order. Here the appliance without a tax is the included one,
    // so the flag is shown to be copied independently of the tax.
    EXPECT_EQ(TaxPanelProfile::of(customer),
              (TaxPanelProfile{"Client",
                               {{"Normal", false, QString("TVA 20")},
                                {"Réduit", true, std::nullopt}}}));
}

} // namespace
