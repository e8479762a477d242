/*
 * Holds one arrival line while it is keyed and turns it into the bodies that store it. startNew or
 * takeListed loads a line, sets the decimals and fills the texts; submit then takes one field at a
 * time, and newBody or updateBody builds the result. The buy unit base decides which of the line's
 * four quantity fields the row works on. A keyed quantity lives in m_quantity and reaches a line
 * only in the copy made by lineToSend, while designation, price and discount go straight into
 * m_line.
 */
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_entry.h"

#include "extensions/zavo_double_extension.h"
#include "models/product/product.h"
#include "pages/arrival/arrival_detail_view/arrival_line_layers.h"
#include "theme/zavo_theme.h"

namespace zavo {

namespace arrival_fast_keys {

QList<QString> all()
{
    return {code, label1, lot, quantity, buyUnit, unitPrice, discount, netPrice, totalPrice};
}

} // namespace arrival_fast_keys

namespace {

namespace fastKeys = arrival_fast_keys;

// There are two overloads because some decimal counts come as int and others as qint64; an absent
// count gives 3 in both.
int arrivalFastDecimal(std::optional<int> value)
{
    return value.value_or(3);
}

int arrivalFastDecimal(std::optional<qint64> value)
{
    return value ? int(*value) : 3;
}

// Quantities and prices are never negative on the row: 7 integer digits.
ZavoNumberTextInputFormatter arrivalFastNumberFormatter(int decimals)
{
    return ZavoNumberTextInputFormatter(decimals, ZavoNumberFormatterOptions{}.negatives(false));
}

// The pointer leads into the line passed in, so it is valid only as long as that line. The names
// match those quantityField returns; for any other name, the empty one included, there is no slot.
std::optional<double> *arrivalFastQuantitySlot(ArrivalDetail &line, const QString &field)
{
    if (field == u"weight")
        return &line.weight;
    if (field == u"box")
        return &line.box;
    if (field == u"unit")
        return &line.unit;
    if (field == u"volume")
        return &line.volume;
    return nullptr;
}

} // namespace

ArrivalFastDecimals ArrivalFastDecimals::of(const Product *product)
{
    if (!product)
        return {};
    // The values are positional and must follow the members of ArrivalFastDecimals: box, unit,
    // weight, volume, price. A swap would still compile, as all five are int.
    return {arrivalFastDecimal(product->boxDecimal), arrivalFastDecimal(product->unitDecimal),
            arrivalFastDecimal(product->weightDecimal), arrivalFastDecimal(product->volumeDecimal),
            arrivalFastDecimal(product->priceDecimal)};
}

QString ArrivalFastEntry::quantityField(const QString &base)
{
    if (base == u"W")
        return QStringLiteral("weight");
    if (base == u"B")
        return QStringLiteral("box");
    if (base == u"U")
        return QStringLiteral("unit");
    if (base == u"V")
        return QStringLiteral("volume");
    return QString();
}

// Empty without a line or without its extension. quantityField then returns an empty name too, so
// the row has neither a quantity slot nor a quantity formatter.
QString ArrivalFastEntry::buyUnitBase() const
{
    return m_line && m_line->detailExtension ? m_line->detailExtension->defaultBuyUnitBase : QString();
}

ZavoNumberTextInputFormatter ArrivalFastEntry::priceFormatter() const
{
    return arrivalFastNumberFormatter(m_decimals.price);
}

std::optional<ZavoNumberTextInputFormatter> ArrivalFastEntry::quantityFormatter() const
{
    const QString field = quantityField(buyUnitBase());
    if (field == u"weight")
        return arrivalFastNumberFormatter(m_decimals.weight);
    if (field == u"box")
        return arrivalFastNumberFormatter(m_decimals.box);
    if (field == u"unit")
        return arrivalFastNumberFormatter(m_decimals.unit);
    if (field == u"volume")
        return arrivalFastNumberFormatter(m_decimals.volume);
    return std::nullopt;
}

ZavoNumberTextInputFormatter ArrivalFastEntry::totalFormatter()
{
    return *ZavoTheme::priceFormatter();
}

void ArrivalFastEntry::initFormatters(const Product *product)
{
    m_decimals = ArrivalFastDecimals::of(product);
}

void ArrivalFastEntry::startNew(ArrivalDetail line, const Product &product)
{
    clear();
    m_line = std::move(line);
    // The decimals have to be in place before writeFields, which formats the numbers with them.
    initFormatters(&product);
    writeFields();
}

void ArrivalFastEntry::takeListed(const ArrivalDetail &item)
{
    clear();
    ArrivalDetail line = item.clone();
    arrival_line_layers::takeOrderedOrQuoted(line);
    // The line's own decimals: a quantity shown with another product's
    // decimals would be cut when it is written back.
    m_decimals = {arrivalFastDecimal(line.boxDecimal), arrivalFastDecimal(line.unitDecimal),
                  arrivalFastDecimal(line.weightDecimal), arrivalFastDecimal(line.volumeDecimal),
                  arrivalFastDecimal(line.priceDecimal)};
    m_line = std::move(line);
    writeFields();
    updatePrices();
}

void ArrivalFastEntry::clear()
{
    m_line.reset();
    m_quantity.reset();
    for (const QString &key : fastKeys::all())
        m_texts[key] = QString();
}

QString ArrivalFastEntry::numberText(std::optional<double> value,
                                     const ZavoNumberTextInputFormatter &formatter) const
{
    return value ? ZavoDoubleExtension::toStringFromFormatter(*value, formatter) : QString();
}

void ArrivalFastEntry::writeFields()
{
    if (!m_line)
        return;
    ArrivalDetail &line = *m_line;
    m_texts[fastKeys::code] = line.productCode;
    m_texts[fastKeys::label1] = line.label1.value_or(QString());
    m_texts[fastKeys::lot] = line.lotCode.value_or(QString());
    m_texts[fastKeys::buyUnit] = buyUnitBase();
    const QString field = quantityField(buyUnitBase());
    // Running this again after a quantity was submitted brings back the line's own quantity,
    // because submit does not write into the slot.
    if (std::optional<double> *slot = arrivalFastQuantitySlot(line, field)) {
        m_quantity = *slot;
        // A slot exists only for the four names that quantityFormatter also knows, so the optional
        // dereferenced here holds a formatter.
        m_texts[fastKeys::quantity] = numberText(*slot, *quantityFormatter());
    } else {
        m_quantity.reset();
    }
    m_texts[fastKeys::unitPrice] = numberText(line.priceEntry, priceFormatter());
    m_texts[fastKeys::discount] = numberText(line.discount, priceFormatter());
}

void ArrivalFastEntry::updatePrices()
{
    if (!m_line || !m_quantity)
        return;
    const double price = m_line->priceEntry.value_or(0);
    // The discount is a percentage: price 10 with discount 5 gives a net of 10 - 5 / 100 * 10 =
    // 9.5, and quantity 3 then makes 28.5. The total uses the net as computed, not the text shown
    // for it. A missing price counts as 0.
    const double net = m_line->discount ? price - *m_line->discount / 100.0 * price : price;
    m_texts[fastKeys::netPrice] = numberText(net, priceFormatter());
    m_texts[fastKeys::totalPrice] = numberText(ZavoDoubleExtension::amountRounding(*m_quantity * net),
                                               totalFormatter());
}

bool ArrivalFastEntry::submit(const QString &key, const QString &text)
{
    if (!m_line)
        return false;
    m_texts[key] = text;
    if (key == fastKeys::label1) {
        m_line->label1 = text;
        return true;
    }
    if (key == fastKeys::quantity) {
        const auto formatter = quantityFormatter();
        // Blank text, or a buy unit without a formatter, means no quantity, which is not the same
        // as a quantity of 0.
        m_quantity = formatter && !text.trimmed().isEmpty() ? formatter->formatToDouble(text, true)
                                                            : std::nullopt;
        updatePrices();
        return true;
    }
    if (key == fastKeys::unitPrice) {
        // Unlike the quantity, a price that yields no number becomes 0 and not an absent value;
        // the discount below follows the same rule.
        m_line->priceEntry = priceFormatter().formatToDouble(text).value_or(0);
        updatePrices();
        return true;
    }
    if (key == fastKeys::discount) {
        m_line->discount = priceFormatter().formatToDouble(text).value_or(0);
        updatePrices();
        return true;
    }
    return false;
}

ArrivalDetail ArrivalFastEntry::lineToSend() const
{
    ArrivalDetail line = m_line.value_or(ArrivalDetail());
    // Works on the copy, so m_line keeps the quantity it was loaded with. An unset m_quantity
    // empties the slot, and the other three quantity fields go out unchanged.
    if (std::optional<double> *slot = arrivalFastQuantitySlot(line, quantityField(buyUnitBase())))
        *slot = m_quantity;
    return line;
}

NewArrivalDetail ArrivalFastEntry::newBody(qint64 headerId) const
{
    ArrivalDetail line = lineToSend();
    line.headerId = headerId;
    NewArrivalDetail body = NewArrivalDetail::fromDetail(line, line.status);
    body.entryMode = QStringLiteral("UNIT");
    body.commentCode.reset();
    body.position.reset();
    body.attributes.reset();
    return body;
}

UpdateArrivalDetail ArrivalFastEntry::updateBody() const
{
    const ArrivalDetail line = lineToSend();
    UpdateArrivalDetail body = UpdateArrivalDetail::fromDetail(line, line.status);
    body.position.reset();
    body.attributes.reset();
    return body;
}

} // namespace zavo
