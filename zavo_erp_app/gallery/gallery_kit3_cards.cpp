// Gallery page of the summary cards, the contact and address cards and the tax panel.
#include "components/cards/contact_card_widget.h"
#include "components/cards/delivery_address_card_widget.h"
#include "components/tax_panel.h"
#include "gallery_registry.h"
#include "models/customer/customer.h"
#include "theme/widgets/summary_cards.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace zavo;

namespace {

// Fills a page with summary, tax, contact and address cards built from sample records, mixing full
// data with blank or absent values. `address()` makes the delivery addresses and a local lambda
// makes the tariffs; the records are then handed to the card widgets. A grid holds it all:
// headings in rows 0 and 2, cards in rows 1 and 3, and an empty row 4 that takes the spare height.
CustomerAddress address(bool main, const QString &name, QList<std::pair<int, QString>> rules)
{
    CustomerAddress a = CustomerAddress::create();
    a.mainAddress = main;
    a.name = name;
    a.address1 = QStringLiteral("12 quai de la Criée");
    // The second form is three spaces: not empty to `isEmpty()`, yet blank once trimmed.
    a.address2 = main ? QStringLiteral("Bâtiment B") : QStringLiteral("   ");
    a.zipcode = QStringLiteral("56100");
    a.city = QStringLiteral("Lorient");
    // The order given by the caller is kept. The "Entrepôt" address passes days 1, 0 and 3, so the
    // card receives them unsorted.
    for (const auto &[day, value] : rules) {
        CustomerDeliveryDay d;
        d.day = day;
        d.value = value;
        a.deliveryDays.append(d);
    }
    return a;
}

} // namespace

ZAVO_GALLERY_PAGE(kit3_cards, "kit3-cards")
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);

    Customer customer;
    // A long name with accents, which tries the card's handling of width. Only the name and the
    // code are filled in.
    customer.companyName = QStringLiteral(
        "Poissonnerie du Vieux Port — Établissements Le Goff et Fils");
    customer.code = QStringLiteral("CLI-0042");
    grid->addWidget(new QLabel(QStringLiteral("CustomerCardWidget / TariffCardWidget"), page), 0, 0);
    auto *summaries = new QVBoxLayout;
    summaries->addWidget(new CustomerCardWidget(customer, page));
    // Sets just the three texts; callers add the numbers that suit the type. `fromUtf8` is needed
    // because the names arrive as plain char pointers.
    const auto tariff = [](const char *code, const char *name, const char *type) {
        Tariff t;
        t.code = QString::fromUtf8(code);
        t.name = QString::fromUtf8(name);
        t.type = QString::fromUtf8(type);
        return t;
    };
    Tariff wholesale = tariff("T-COEF", "Tarif grossistes", "COEF");
    wholesale.coefficient = 1.2;
    wholesale.reference = QStringLiteral("DYNAMIC");
    Tariff restaurants = tariff("T-FIX", "Tarif restaurants", "FIX");
    // The fixed tariff has amounts and a unit where the one above has a coefficient and a
    // reference.
    restaurants.transportValue = 2.5;
    restaurants.brokerageValue = 0.75;
    restaurants.unitId = 3;
    restaurants.unitCode = QStringLiteral("KG");
    summaries->addWidget(new TariffCardWidget(wholesale, page));
    summaries->addWidget(new TariffCardWidget(restaurants, page));
    // The sparse case: an empty name, and a COEF type for which no coefficient is set here.
    summaries->addWidget(new TariffCardWidget(tariff("T-EMPTY", "", "COEF"), page));
    summaries->addStretch();
    grid->addLayout(summaries, 1, 0);

    grid->addWidget(new QLabel(QStringLiteral("ZavoTaxPanel"), page), 0, 1);
    auto *taxes = new QVBoxLayout;
    // The three lines differ on purpose of display: only the second has its flag set, and the
    // third has no tax text at all.
    TaxPanelProfile profile{QStringLiteral("Client France métropole"),
                            {{QStringLiteral("Taux normal"), false, QStringLiteral("TVA 20 %")},
                             {QStringLiteral("Taux réduit"), true, QStringLiteral("TVA 5,5 %")},
                             {QStringLiteral("Régime sans taxe associée"), false, std::nullopt}}};
    auto *full = new ZavoTaxPanel(QStringLiteral("Assujetti France"), profile, page);
    full->setMinimumHeight(200);
    taxes->addWidget(full);
    // Passes no profile, so the panel is also seen without any lines to list.
    taxes->addWidget(new ZavoTaxPanel(QStringLiteral("Exonéré"), std::nullopt, page));
    grid->addLayout(taxes, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("ContactCardWidget / DeliveryAddressCardWidget"),
                               page),
                    2,
                    0,
                    1,
                    2);
    auto *cards = new QHBoxLayout;
    cards->addWidget(new ContactCardWidget(
        {"Bernard", "Anne", "Responsable achats", "02 97 00 00 00", "", true, false},
        [] {},
        [] {},
        page));
    // The second callback is `{}`, an empty value, where the card above passes a callable that
    // does nothing. Keep the difference, since an empty callback can be tested for.
    cards->addWidget(new ContactCardWidget(
        {"Le Goff", "", "Comptable", "", "06 00 00 00 00", false, true}, [] {}, {}, page));
    // An empty rule list leaves `deliveryDays` without any entry added by the helper.
    cards->addWidget(new DeliveryAddressCardWidget(
        QStringLiteral("P"), address(true, "Magasin principal", {}), [] {}, [] {}, page));
    cards->addWidget(new DeliveryAddressCardWidget(
        QStringLiteral("3"),
        address(false, "Entrepôt", {{1, "NOT_DELIVER"}, {0, "NO"}, {3, "DELIVER"}}),
        [] {},
        [] {},
        page));
    // Spans both columns, so the four cards share the full width of the page.
    grid->addLayout(cards, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return page;
}
