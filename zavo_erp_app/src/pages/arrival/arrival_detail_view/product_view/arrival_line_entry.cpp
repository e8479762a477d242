#include "pages/arrival/arrival_detail_view/product_view/arrival_line_entry.h"

#include "extensions/zavo_double_extension.h"
#include "models/product/product.h"
#include "models/stock/warehouse.h"
#include "pages/arrival/arrival_detail_view/arrival_line_layers.h"

#include <QLocale>

#include <algorithm>

namespace zavo {

namespace arrival_line_keys {

QList<QString> all()
{
    return {code, label1, lot, warehouse, supplierLot, supplierProductReference, unitPrice,
            discount, netPrice, totalPrice, box, unit, weight, tare, netWeight, originId};
}

QList<QString> submitting()
{
    return {label1, supplierProductReference, supplierLot, box, unit,
            weight, tare, netWeight, unitPrice, discount};
}

} // namespace arrival_line_keys

namespace {

namespace keys = arrival_line_keys;

int arrivalLineDecimal(std::optional<qint64> value)
{
    return value ? int(*value) : 3;
}

int arrivalLineDecimal(std::optional<int> value)
{
    return value.value_or(3);
}

ZavoNumberTextInputFormatter arrivalQuantityFormatter(int decimals)
{
    return ZavoNumberTextInputFormatter(decimals, ZavoNumberFormatterOptions{}.negatives());
}

// A derived value takes the decimals of the field it lands in.
double arrivalLineRounded(double value, int decimals)
{
    return ZavoDoubleExtension::toPrecision(value, std::clamp(decimals, 0, 20));
}

} // namespace

ArrivalLineDecimals ArrivalLineDecimals::of(const ArrivalDetail &line)
{
    return {arrivalLineDecimal(line.boxDecimal), arrivalLineDecimal(line.unitDecimal),
            arrivalLineDecimal(line.weightDecimal), arrivalLineDecimal(line.tareDecimal),
            arrivalLineDecimal(line.priceDecimal)};
}

ArrivalLineDecimals ArrivalLineDecimals::of(const Product *product)
{
    if (!product)
        return {};
    return {arrivalLineDecimal(product->boxDecimal), arrivalLineDecimal(product->unitDecimal),
            arrivalLineDecimal(product->weightDecimal), arrivalLineDecimal(product->tareDecimal),
            arrivalLineDecimal(product->priceDecimal)};
}

ArrivalLineEntry::ArrivalLineEntry(bool tareMode)
    : m_tareMode(tareMode)
{
    clear();
}

bool ArrivalLineEntry::isComment() const
{
    return m_line && m_line->productCode.startsWith(QLatin1Char('*'));
}

ZavoNumberTextInputFormatter ArrivalLineEntry::boxFormatter() const
{
    return arrivalQuantityFormatter(m_decimals.box);
}

ZavoNumberTextInputFormatter ArrivalLineEntry::unitFormatter() const
{
    return arrivalQuantityFormatter(m_decimals.unit);
}

ZavoNumberTextInputFormatter ArrivalLineEntry::weightFormatter() const
{
    return arrivalQuantityFormatter(m_decimals.weight);
}

ZavoNumberTextInputFormatter ArrivalLineEntry::tareFormatter() const
{
    return arrivalQuantityFormatter(m_decimals.tare);
}

ZavoNumberTextInputFormatter ArrivalLineEntry::priceFormatter() const
{
    return ZavoNumberTextInputFormatter(m_decimals.price);
}

ZavoNumberTextInputFormatter ArrivalLineEntry::totalFormatter()
{
    return arrivalQuantityFormatter(2);
}

std::optional<double> ArrivalLineEntry::parse(const QString &text)
{
    QString normalised = text.trimmed();
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// A weight and a tare added or taken apart, to the decimals they are typed
// with: 10.2 kg net and 0.1 of tare weigh 10.3 gross, not 10.299999999999999.
double ArrivalLineEntry::weighed(double weight) const
{
    return arrivalLineRounded(weight, std::max(m_decimals.weight, m_decimals.tare));
}

QString ArrivalLineEntry::plain(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString ArrivalLineEntry::throughFormatter(const QString &text,
                                           const ZavoNumberTextInputFormatter &formatter)
{
    QString shown = formatter
                        .formatEditUpdate(ZavoTextEditValue::withoutSelection(QString()),
                                          ZavoTextEditValue::withoutSelection(text))
                        .text;
    // A whole value typed into a field opens its decimals ("0,"); shown it is "0".
    if (shown.endsWith(ZavoNumberTextInputFormatter::shownSeparator()))
        shown.chop(ZavoNumberTextInputFormatter::shownSeparator().size());
    return shown;
}

void ArrivalLineEntry::clear()
{
    m_line.reset();
    for (const QString &key : keys::all())
        m_texts[key] = QString();
    m_currentTare = 0.0;
}

void ArrivalLineEntry::loadListed(const ArrivalDetail &row, const QList<Warehouse> &warehouses)
{
    ArrivalDetail line = row.clone();
    arrival_line_layers::takeOrderedOrQuoted(line);
    m_decimals = ArrivalLineDecimals::of(line);
    if (m_tareMode) {
        m_currentTare = line.tare;
        line.weight = weighed(line.weight.value_or(0) + line.tare.value_or(0));
    }
    m_line = std::move(line);
    writeFields(warehouses);
    updatePrices();
}

void ArrivalLineEntry::startNew(const ArrivalDetail &line,
                                const Product *product,
                                const QList<Warehouse> &warehouses)
{
    clear();
    m_line = line;
    m_decimals = ArrivalLineDecimals::of(product);
    if (m_tareMode)
        m_currentTare = line.tare.value_or(0);
    writeFields(warehouses);
}

void ArrivalLineEntry::startComment(const QString &code, qint64 headerId)
{
    clear();
    ArrivalDetail line;
    line.headerId = headerId;
    line.entryMode = QStringLiteral("UNIT");
    line.fiscalStatus = QStringLiteral("STANDARD");
    line.productCode = code.trimmed();
    line.status = QStringLiteral("N");
    m_line = std::move(line);
    m_decimals = {};
    m_texts[keys::code] = m_line->productCode;
}

void ArrivalLineEntry::setOrigin(qint64 id, const QString &code, const QString &name)
{
    if (!m_line)
        return;
    ArrivalDetailExtension &extension = m_line->detailExtension ? *m_line->detailExtension
                                                                : m_line->detailExtension.emplace();
    if (id != 0) {
        extension.originId = id;
        extension.originCode = code;
        extension.originName = name;
    } else {
        extension.originId.reset();
        extension.originCode.reset();
        extension.originName.reset();
    }
    m_texts[arrival_line_keys::originId] = id != 0 ? QString::number(id) : QString();
}

void ArrivalLineEntry::setDurationDate(const std::optional<QDateTime> &date)
{
    if (!m_line)
        return;
    ArrivalDetailExtension &extension = m_line->detailExtension ? *m_line->detailExtension
                                                                : m_line->detailExtension.emplace();
    if (date && date->isValid()) {
        const QDate day = date->toLocalTime().date();
        extension.durationDate = ZavoDateTime::local(day.year(), day.month(), day.day());
    } else {
        extension.durationDate.reset();
    }
}

void ArrivalLineEntry::writeFields(const QList<Warehouse> &warehouses)
{
    if (!m_line)
        return;
    ArrivalDetail &line = *m_line;
    m_texts[keys::code] = line.productCode;
    m_texts[keys::label1] = line.label1.value_or(QString());
    // An ordered line already holds its ordered values (loadListed).
    const std::optional<double> box = line.box, unit = line.unit, weight = line.weight;
    const auto numberText = [](std::optional<double> value) {
        return value ? plain(*value) : QString();
    };
    m_texts[keys::box] = numberText(box);
    m_texts[keys::unit] = numberText(unit);
    m_texts[keys::weight] = numberText(weight);
    m_texts[keys::unitPrice] = numberText(line.priceEntry);
    m_texts[keys::discount] = numberText(line.discount);
    m_texts[keys::lot] = line.lotCode.value_or(QString());
    if (warehouses.size() == 1 && !line.warehouseId)
        line.warehouseId = warehouses.first().id;
    QString warehouseName;
    for (const Warehouse &warehouse : warehouses)
        if (line.warehouseId && warehouse.id == *line.warehouseId)
            warehouseName = warehouse.name;
    m_texts[keys::warehouse] = warehouseName;
    m_texts[keys::supplierLot] = line.supplierLot.value_or(QString());
    m_texts[keys::supplierProductReference] = line.supplierProductReference.value_or(QString());
    m_texts[keys::originId] = line.detailExtension && line.detailExtension->originId
                                  ? QString::number(*line.detailExtension->originId)
                                  : QString();
    if (m_tareMode) {
        const double gross = line.weight.value_or(0);
        const double tare = m_currentTare.value_or(0);
        m_texts[keys::weight] = plain(gross);
        m_texts[keys::tare] = plain(tare);
        m_texts[keys::netWeight] = plain(weighed(gross - tare));
    }
}

void ArrivalLineEntry::updatePrices()
{
    if (!m_line)
        return;
    const ArrivalDetail &line = *m_line;
    std::optional<double> net;
    if (line.priceEntry)
        net = line.discount ? *line.priceEntry - (*line.discount / 100.0) * *line.priceEntry
                            : *line.priceEntry;

    std::optional<double> netWeight = line.weight;
    if (m_tareMode) {
        if (!m_currentTare || !line.weight) {
            m_texts[keys::netWeight] = m_texts.value(keys::weight);
        } else {
            netWeight = weighed(*line.weight - *m_currentTare);
            m_texts[keys::netWeight] = plain(*netWeight);
        }
    }

    double quantity = line.shown(QStringLiteral("C")).buyQuantity.value_or(0);
    if (m_tareMode && line.detailExtension && line.detailExtension->defaultBuyUnitBase == u"W")
        quantity = netWeight.value_or(0);

    m_texts[keys::netPrice] = net ? throughFormatter(plain(*net), priceFormatter()) : QString();
    const double total = ZavoDoubleExtension::amountRounding(quantity * net.value_or(0));
    m_texts[keys::totalPrice] = throughFormatter(plain(total), totalFormatter());
}

void ArrivalLineEntry::onBox(const QString &text)
{
    ArrivalDetail &line = *m_line;
    const std::optional<double> before = line.box;
    line.box = parse(text);
    // A box count left as it was keeps the pieces and the weight typed since.
    if (!line.detailExtension || !line.box || line.box == before)
        return;
    const ArrivalDetailExtension &packaging = *line.detailExtension;
    if (packaging.unitPerBox) {
        line.unit = arrivalLineRounded(*line.box * *packaging.unitPerBox, m_decimals.unit);
        m_texts[keys::unit] = plain(*line.unit);
    }
    if (packaging.weightPerBox) {
        line.weight = arrivalLineRounded(*line.box * *packaging.weightPerBox, m_decimals.weight);
        m_texts[keys::weight] = plain(*line.weight);
    }
    if (m_tareMode && packaging.tarePerBox) {
        m_currentTare = arrivalLineRounded(*line.box * *packaging.tarePerBox, m_decimals.tare);
        m_texts[keys::tare] = m_currentTare ? plain(*m_currentTare) : QStringLiteral("0");
    }
}

void ArrivalLineEntry::onUnit(const QString &text)
{
    ArrivalDetail &line = *m_line;
    line.unit = parse(text);
    if (line.detailExtension && line.detailExtension->weightPerUnit && line.unit) {
        line.weight = arrivalLineRounded(*line.unit * *line.detailExtension->weightPerUnit,
                                         m_decimals.weight);
        m_texts[keys::weight] = plain(*line.weight);
    }
}

bool ArrivalLineEntry::submit(const QString &key, const QString &text)
{
    if (!keys::submitting().contains(key))
        return false;
    m_texts[key] = text;
    if (key == keys::tare) {
        // The tare is kept even without a line.
        m_currentTare = parse(text).value_or(0.0);
        updatePrices();
        return true;
    }
    if (!m_line)
        return true;
    ArrivalDetail &line = *m_line;
    if (key == keys::label1) {
        line.label1 = text;
    } else if (key == keys::supplierProductReference) {
        line.supplierProductReference = text;
    } else if (key == keys::supplierLot) {
        line.supplierLot = text;
    } else if (key == keys::box) {
        onBox(text);
    } else if (key == keys::unit) {
        onUnit(text);
    } else if (key == keys::weight) {
        line.weight = parse(text);
    } else if (key == keys::netWeight) {
        line.weight = parse(text).value_or(0.0);
    } else if (key == keys::unitPrice) {
        line.priceEntry = parse(text).value_or(0.0);
    } else if (key == keys::discount) {
        line.discount = parse(text).value_or(0.0);
    }
    const bool numeric = key != keys::label1 && key != keys::supplierProductReference
                         && key != keys::supplierLot;
    if (numeric)
        updatePrices();
    return true;
}

QString ArrivalLineEntry::targetStatus(bool confirmationMode, const ArrivalDetail &line)
{
    if (confirmationMode)
        return QStringLiteral("C");
    if (line.status == u"Q")
        return QStringLiteral("Q");
    return QStringLiteral("N");
}

std::pair<double, double> ArrivalLineEntry::weightAndTareToSend() const
{
    if (!m_line)
        return {0.0, 0.0};
    if (m_tareMode && m_line->weight) {
        const double tare = m_currentTare.value_or(0);
        return {weighed(*m_line->weight - tare), tare};
    }
    // The weight is already net here; the tare stored on the line stays.
    return {m_line->weight.value_or(0), m_line->tare.value_or(0)};
}

namespace {

template<class Body>
void fillArrivalLineBody(Body &body, const ArrivalDetail &line, std::pair<double, double> weightTare)
{
    body.weight = weightTare.first;
    body.tare = weightTare.second;
    body.supplierLot = line.supplierLot.value_or(QString());
    body.supplierProductReference = line.supplierProductReference.value_or(QString());
    body.entryMode = QStringLiteral("UNIT");
    body.durationDate = line.detailExtension ? line.detailExtension->durationDate : std::nullopt;
    body.originId = line.detailExtension ? line.detailExtension->originId : std::nullopt;
    body.attributes.reset();
    if (line.lot)
        body.attributes = line.lot->lotAttributes.value_or(QList<LotAttribute>());
    body.fiscalStatus = line.fiscalStatus;
}

} // namespace

NewArrivalDetail ArrivalLineEntry::newBody(const QString &status, qint64 headerId) const
{
    ArrivalDetail line = m_line.value_or(ArrivalDetail());
    line.headerId = headerId;
    NewArrivalDetail body = NewArrivalDetail::fromDetail(line, status);
    fillArrivalLineBody(body, line, weightAndTareToSend());
    body.warehouseId = line.warehouseId.value_or(0);
    return body;
}

UpdateArrivalDetail ArrivalLineEntry::updateBody(const QString &status) const
{
    const ArrivalDetail line = m_line.value_or(ArrivalDetail());
    UpdateArrivalDetail body = UpdateArrivalDetail::fromDetail(line, status);
    fillArrivalLineBody(body, line, weightAndTareToSend());
    body.warehouseId = line.warehouseId.value_or(0);
    return body;
}

} // namespace zavo
