/*
 * Turns a purchase line into the texts its dossier shows, without creating any widget. The static
 * of reads the line mostly through ArrivalFunctionHelper, formats values with number and money,
 * and sorts them into titled cards, figures, taxes and deposits. One convention carries through: a
 * missing value becomes an empty string, an empty string becomes no field, and a row without
 * fields is never added. Only the product code, the figures and the amount, which have a fixed
 * place, show a dash instead.
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_line_dossier.h"

#include "helpers/arrival_function_helper.h"
#include "pages/document_editor/header_extras/document_header_extras_kit.h"

#include <charconv>
#include <cmath>

namespace zavo {

namespace arrival_dossier {

using Field = ArrivalLineDossier::Field;
using Card = ArrivalLineDossier::Card;
using H = ArrivalFunctionHelper;

const QString kDash = QStringLiteral("—");

// An empty value yields no field at all, so the row builders can skip it and no caption stands
// without a value.
std::optional<Field> field(const QString &label, const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    return Field{label, value};
}

// Treats an absent text and an empty one alike.
std::optional<Field> field(const QString &label, const std::optional<QString> &value)
{
    return field(label, value.value_or(QString()));
}

// Empty text stays empty. With the suffix added, a missing weight would read " kg" and field()
// would no longer drop it. The suffix is read as Latin-1.
QString withSuffix(const QString &text, const char *suffix)
{
    return text.isEmpty() ? text : text + QLatin1String(suffix);
}

// Keeps the given fields together as one row. If one of a pair is missing, the other is alone in
// its row and the page lets it take the full width.
void addRow(Card &card, std::initializer_list<std::optional<Field>> fields)
{
    QList<Field> row;
    for (const auto &entry : fields)
        if (entry)
            row.append(*entry);
    if (!row.isEmpty())
        card.rows.append(row);
}

// Packs the present fields without gaps, in order. In two columns, five fields make rows of 2, 2
// and 1; if the first is missing, the second moves into its cell and two rows of 2 remain. The
// column count must be above zero, or the loop would not advance.
void fillGrid(Card &card, std::initializer_list<std::optional<Field>> fields)
{
    QList<Field> present;
    for (const auto &entry : fields)
        if (entry)
            present.append(*entry);
    for (int i = 0; i < present.size(); i += card.columns)
        card.rows.append(present.mid(i, card.columns));
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? kDash : text;
}

// The unit's name if it has one, otherwise its code.
QString unitOf(const ArrivalDetailDeposit &deposit)
{
    return deposit.unitName && !deposit.unitName->isEmpty() ? *deposit.unitName : deposit.unitCode;
}

} // namespace arrival_dossier

// Plain text for a quantity or a rate, with no padding zeros: 12.0 gives "12" and 12.5 gives
// "12.5". An absent value gives an empty string, which removes its field.
QString ArrivalLineDossier::number(std::optional<double> value)
{
    // Infinity and NaN leave here as text, before the conversion to an integer below, which is
    // undefined for them.
    if (!value || !std::isfinite(*value))
        return value ? QString::number(*value) : QString();
    // Below 1e15 a whole double is exact and fits qint64, so the cast loses nothing.
    if (*value == std::trunc(*value) && std::fabs(*value) < 1e15)
        return QString::number(qint64(*value));
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 stays "0.1". It adds no terminating zero, hence the length passed on the next line.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// Always writes the given number of decimals, unlike number(): 3.5 with two gives "3.50 €". An
// absent value stays empty, so that callers choose between a dash and no field.
QString ArrivalLineDossier::money(std::optional<double> value, int decimals)
{
    if (!value)
        return QString();
    return QString::number(*value, 'f', decimals) + QStringLiteral(" €");
}

ArrivalLineDossier ArrivalLineDossier::of(const ArrivalDetail &line)
{
    using namespace arrival_dossier;
    ArrivalLineDossier dossier;
    const QString code = H::getArrivalDetailProductCode(line);
    const std::optional<QString> label1 = H::getArrivalDetailLabel1(line);
    const std::optional<QString> label2 = H::getArrivalDetailLabel2(line);
    // Applies to unit prices only, with two decimals when the line gives none; the line amount
    // below is formatted without it.
    const int priceDecimals = int(H::getArrivalDetailPriceDecimal(line).value_or(2));
    // These three texts serve both the figures and the cards. They are kept without a dash,
    // because a dash would count as a value and bring up a field in the cards.
    const QString boxes = number(H::getArrivalDetailBox(line));
    const QString pieces = number(H::getArrivalDetailUnit(line));
    const QString amount = money(H::getArrivalDetailAmountExcludingVat(line));

    dossier.productCode = orDash(code);
    dossier.label1 = label1.value_or(QString());
    dossier.label2 = label2.value_or(QString());
    dossier.figures = {
        {QStringLiteral("Colis"), orDash(boxes)},
        {QStringLiteral("Pièces"), orDash(pieces)},
        {QStringLiteral("PU net"), orDash(money(H::getArrivalDetailPriceExcludingVat(line), priceDecimals))},
        {QStringLiteral("Total HT"), orDash(amount), true},
    };

    Card &identification = dossier.identification;
    identification.title = QStringLiteral("Identification");
    identification.icon = KitIcon::tag;
    identification.alwaysShown = true;
    addRow(identification, {field(QStringLiteral("Code article"), code)});
    addRow(identification, {field(QStringLiteral("Libellé 1"), label1)});
    addRow(identification, {field(QStringLiteral("Libellé 2"), label2)});
    addRow(identification,
           {field(QStringLiteral("Type de ligne"), line.lineType),
            field(QStringLiteral("Position"), line.position ? QString::number(*line.position) : QString())});
    addRow(identification,
           {field(QStringLiteral("Statut"), line.status),
            field(QStringLiteral("Statut d'origine"), line.statusOrigin)});
    addRow(identification, {field(QStringLiteral("Mode de saisie"), line.entryMode)});
    addRow(identification, {field(QStringLiteral("Statut fiscal"), H::getArrivalDetailFiscalStatus(line))});

    Card &stock = dossier.stock;
    stock.title = QStringLiteral("Stock & lot");
    stock.icon = KitIcon::building;
    // The warehouse's name when the line carries the warehouse, else its bare id, else nothing and
    // no field.
    const QString warehouse = line.warehouse ? line.warehouse->name
                              : line.warehouseId ? QString::number(*line.warehouseId)
                                                 : QString();
    fillGrid(stock,
             {field(QStringLiteral("Lot"), H::getArrivalDetailLotCode(line)),
              field(QStringLiteral("Lot fournisseur"), H::getArrivalDetailSupplierLot(line)),
              field(QStringLiteral("Réf. fournisseur"), line.supplierProductReference),
              field(QStringLiteral("Entrepôt"), warehouse),
              field(QStringLiteral("Unité d'achat"),
                    line.detailExtension ? line.detailExtension->defaultBuyUnitName : std::nullopt)});

    Card &quantities = dossier.quantities;
    quantities.title = QStringLiteral("Quantités");
    quantities.icon = KitIcon::inventory;
    quantities.columns = 2;
    fillGrid(quantities,
             {field(QStringLiteral("Tare"), number(H::getArrivalDetailTare(line))),
              field(QStringLiteral("Colis"), boxes),
              field(QStringLiteral("Pièces"), pieces),
              field(QStringLiteral("Poids"), withSuffix(number(H::getArrivalDetailWeight(line)), " kg")),
              field(QStringLiteral("Volume"), withSuffix(number(H::getArrivalDetailVolume(line)), " L"))});

    Card &prices = dossier.prices;
    prices.title = QStringLiteral("Prix & montants");
    prices.icon = KitIcon::money;
    prices.columns = 3;
    prices.alwaysShown = true; // its footer always shows
    fillGrid(prices,
             {field(QStringLiteral("Prix saisi"), money(H::getArrivalDetailPriceEntry(line), priceDecimals)),
              field(QStringLiteral("Remise"), withSuffix(number(H::getArrivalDetailDiscount(line)), " %")),
              field(QStringLiteral("Prix remisé hors TVA"),
                    money(H::getArrivalDetailPriceExcludingVat(line), priceDecimals)),
              field(QStringLiteral("Prix hors TVA hors taxes"),
                    money(H::getArrivalDetailPriceExcludingVatAndTax(line), priceDecimals)),
              field(QStringLiteral("Prix hors TVA taxes incluses"),
                    money(H::getArrivalDetailPriceExcludingVatIncludingTax(line), priceDecimals)),
              field(QStringLiteral("Taux de TVA"), withSuffix(number(H::getArrivalDetailVatRate(line)), " %"))});
    dossier.amount = orDash(amount);

    Card &taxes = dossier.taxes;
    taxes.title = QStringLiteral("Taxes");
    taxes.icon = KitIcon::receipt;
    taxes.columns = 2;
    QList<Field> taxFields;
    // Adds one list of taxes to the shared fields. A code T1 named Alcool, worth 0.5 per unit U of
    // type X, reads "T1 – Alcool" and "0.5 U  (X)", with "· incluse" at the end for the included
    // ones.
    const auto addTaxes = [&taxFields](const std::optional<QList<ArrivalDetailTax>> &list, bool included) {
        for (const ArrivalDetailTax &tax : list.value_or(QList<ArrivalDetailTax>())) {
            QString label = tax.code;
            if (tax.name && !tax.name->isEmpty())
                label += QStringLiteral(" – ") + *tax.name;
            const QString value = number(tax.taxEntryValue) + QLatin1Char(' ') + tax.unit
                                  + QStringLiteral("  (") + tax.taxType
                                  + (included ? QStringLiteral(") · incluse") : QStringLiteral(")"));
            taxFields.append({label, value});
        }
    };
    addTaxes(line.taxes, false);
    addTaxes(line.includedTaxes, true);
    // Rows are cut after both lists have been gathered, so an included tax can share a row with
    // one that is not: three taxes make rows of 2 and 1.
    for (int i = 0; i < taxFields.size(); i += taxes.columns)
        taxes.rows.append(taxFields.mid(i, taxes.columns));

    for (const ArrivalDetailDeposit &deposit : line.deposits.value_or(QList<ArrivalDetailDeposit>())) {
        const QString unit = unitOf(deposit);
        // The order matters: the page shows the first text as the title of the deposit and the
        // rest as details. Price and amount have two decimals here, whatever the line's own price
        // decimals.
        dossier.deposits.append({
            deposit.depositProductCode + QStringLiteral(" – ") + deposit.depositProductName.value_or(QString()),
            QStringLiteral("Quantité unitaire : ") + DocumentHeaderExtrasKit::plainNumber(deposit.unitQuantity)
                + QStringLiteral(" par ") + unit,
            QStringLiteral("Quantité : ") + DocumentHeaderExtrasKit::plainNumber(deposit.quantity)
                + QLatin1Char(' ') + unit,
            QStringLiteral("Prix unitaire : ") + QString::number(deposit.unitPrice, 'f', 2) + QStringLiteral(" €"),
            QStringLiteral("Montant HT : ") + QString::number(deposit.amountExcludingTax, 'f', 2)
                + QStringLiteral(" €"),
            QStringLiteral("TVA : ")
                + (deposit.vatApplianceName && !deposit.vatApplianceName->isEmpty() ? *deposit.vatApplianceName
                                                                                      : deposit.vatApplianceCode),
        });
    }
    return dossier;
}

} // namespace zavo
