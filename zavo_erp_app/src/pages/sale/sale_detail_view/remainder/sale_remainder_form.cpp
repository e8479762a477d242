#include "pages/sale/sale_detail_view/remainder/sale_remainder_form.h"

#include "l10n/tx.h"
#include "models/product/product_quantity_helper.h"
#include "validators/zavo_validators.h"

namespace zavo {

namespace {

ZavoNumberTextInputFormatter remainderQuantityFormatter(const std::optional<qint64> &decimals)
{
    return ZavoNumberTextInputFormatter(int(decimals.value_or(3)),
                                        ZavoNumberFormatterOptions{}.negatives(false).integerDigits(7));
}

double remainderZeroIfAbsent(const std::optional<double> &value)
{
    return value.value_or(0.0);
}

} // namespace

SaleRemainderForm::SaleRemainderForm(SaleRemainderViewInputs inputs)
    : m_inputs(std::move(inputs))
    , m_boxFormatter(remainderQuantityFormatter(m_inputs.line.boxDecimal))
    , m_unitFormatter(remainderQuantityFormatter(m_inputs.line.unitDecimal))
    , m_weightFormatter(remainderQuantityFormatter(m_inputs.line.weightDecimal))
    , m_tareFormatter(remainderQuantityFormatter(m_inputs.line.tareDecimal))
{}

// ---- locks ----------------------------------------------------------------------------------

bool SaleRemainderForm::hasPendingDelete() const
{
    return m_inputs.pending && m_inputs.pending->action == u"DELETE";
}

bool SaleRemainderForm::isCreating() const
{
    return !m_inputs.line.haveRemainder.value_or(false);
}

bool SaleRemainderForm::fieldsEnabled() const
{
    if (hasPendingDelete())
        return false;
    if (isCreating())
        return true;
    const std::optional<SaleRemainderDetail> &stored = m_inputs.line.remainderDetail;
    if (!stored)
        return false;
    return stored->generated == u"PLANNED"
           || (stored->remainderType && stored->remainderType->isFinal);
}

bool SaleRemainderForm::hasChanges() const
{
    const std::optional<qint64> typeId = m_type ? std::optional<qint64>(m_type->id) : std::nullopt;
    return typeId != m_first.typeId || m_motif.value_or(QString()) != m_first.motif
           || box != m_first.box || unit != m_first.unit || weight != m_first.weight
           || tare != m_first.tare;
}

bool SaleRemainderForm::canDelete() const
{
    if (!isCreating())
        return true;
    return !hasPendingDelete();
}

// ---- filling --------------------------------------------------------------------------------

QString SaleRemainderForm::quantityText(double value, const ZavoNumberTextInputFormatter &formatter) const
{
    return QString::number(value, 'f', formatter.decimals());
}

void SaleRemainderForm::writeQuantity(QString &text,
                                      double value,
                                      const ZavoNumberTextInputFormatter &formatter)
{
    text = quantityText(value, formatter);
}

void SaleRemainderForm::fill(const QList<ValueItem> &motifs, const QList<RemainderType> &types)
{
    m_motifs.clear();
    for (const ValueItem &item : motifs)
        if (item.actif)
            m_motifs.append(item);
    m_types.clear();
    for (const RemainderType &type : types)
        if (type.actif)
            m_types.append(type);

    const std::optional<SaleRemainder> &pending = m_inputs.pending;
    const std::optional<SaleRemainderDetail> &stored = m_inputs.line.remainderDetail;
    m_type.reset();
    m_motif.reset();
    if (pending && pending->action != u"DELETE") {
        chooseTypeById(pending->remainderTypeId);
        setSelectedMotif(pending->motif);
        writeQuantity(box, pending->box, m_boxFormatter);
        writeQuantity(unit, pending->unit, m_unitFormatter);
        writeQuantity(weight, pending->weight, m_weightFormatter);
        writeQuantity(tare, pending->tare, m_tareFormatter);
    } else if (stored) {
        chooseTypeById(stored->remainderTypeId);
        if (!m_type && stored->remainderType) {
            // A type deactivated since still shows, first in the list.
            m_types.prepend(*stored->remainderType);
            m_type = *stored->remainderType;
        }
        setSelectedMotif(stored->motif);
        writeQuantity(box, remainderZeroIfAbsent(stored->box), m_boxFormatter);
        writeQuantity(unit, remainderZeroIfAbsent(stored->unit), m_unitFormatter);
        writeQuantity(weight, remainderZeroIfAbsent(stored->weight), m_weightFormatter);
        writeQuantity(tare, remainderZeroIfAbsent(stored->tare), m_tareFormatter);
    } else {
        prefillFromLineQuantities(false);
    }
    showTypeDates(false); // a stored final type still shows its days at opening

    m_partial = pending ? !pending->isTotal : m_inputs.line.status != u"R";
    m_first = Snapshot{m_type ? std::optional<qint64>(m_type->id) : std::nullopt,
                       m_motif.value_or(QString()),
                       box,
                       unit,
                       weight,
                       tare};
    m_loading = false;
}

void SaleRemainderForm::prefillFromLineQuantities(bool all)
{
    const SaleDetail &line = m_inputs.line;
    if (line.id == 0) {
        writeQuantity(box, 0, m_boxFormatter);
        writeQuantity(unit, 0, m_unitFormatter);
        writeQuantity(weight, 0, m_weightFormatter);
        writeQuantity(tare, 0, m_tareFormatter);
        return;
    }
    const std::optional<SaleOrderDetail> &ordered = line.orderDetail;
    const auto left = [all, &ordered](std::optional<double> SaleOrderDetail::*orderedValue,
                                      const std::optional<double> &own) {
        const double whole = ordered ? remainderZeroIfAbsent((*ordered).*orderedValue) : 0.0;
        return all ? whole : whole - remainderZeroIfAbsent(own);
    };
    writeQuantity(box, left(&SaleOrderDetail::box, line.box), m_boxFormatter);
    writeQuantity(unit, left(&SaleOrderDetail::unit, line.unit), m_unitFormatter);
    writeQuantity(weight, left(&SaleOrderDetail::weight, line.weight), m_weightFormatter);
    writeQuantity(tare, left(&SaleOrderDetail::tare, line.tare), m_tareFormatter);
}

void SaleRemainderForm::setPartial(bool partial)
{
    m_partial = partial;
    prefillFromLineQuantities(!partial);
}

// ---- type and reason ------------------------------------------------------------------------

QString SaleRemainderForm::dateAfter(qint64 days) const
{
    const QDate date = m_inputs.deliveryDate.toLocal().toQDateTime().date().addDays(days);
    return date.toString(uiIsFrench() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

void SaleRemainderForm::showTypeDates(bool emptyWhenFinal)
{
    if (!m_type || (emptyWhenFinal && m_type->isFinal)) {
        m_days.clear();
        m_date.clear();
        return;
    }
    m_days = QString::number(m_type->daysToAdd);
    m_date = dateAfter(m_type->daysToAdd);
}

void SaleRemainderForm::chooseType(const RemainderType &type)
{
    m_type = type;
    showTypeDates(true);
}

void SaleRemainderForm::chooseTypeById(qint64 id)
{
    m_type.reset();
    for (const RemainderType &type : m_types)
        if (type.id == id)
            m_type = type;
}

void SaleRemainderForm::setSelectedMotif(const std::optional<QString> &text)
{
    const QString motif = text.value_or(QString()).trimmed();
    if (motif.isEmpty()) {
        m_motif.reset();
        return;
    }
    bool known = false;
    for (const ValueItem &item : m_motifs)
        known = known || item.name == motif;
    if (!known) {
        ValueItem extra;
        extra.code = motif;
        extra.name = motif;
        m_motifs.prepend(extra);
    }
    m_motif = motif;
}

std::optional<QString> SaleRemainderForm::typeError() const
{
    if (isLocked())
        return std::nullopt;
    return ZavoValidators::isNullOrEmptyValidator(m_type ? std::optional<QString>(m_type->code)
                                                         : std::nullopt);
}

// ---- quantities -----------------------------------------------------------------------------

double SaleRemainderForm::read(const QString &text, const ZavoNumberTextInputFormatter &formatter) const
{
    return formatter.formatToDouble(text, true).value_or(0.0);
}

void SaleRemainderForm::onBoxSubmitted(const QString &text)
{
    box = text;
    const std::optional<double> boxes = m_boxFormatter.formatToDouble(text, true);
    if (!boxes)
        return;
    const std::optional<SaleDetailExtension> &e = m_inputs.line.detailExtension;
    const QuantityResult result = ProductQuantityHelper::onBoxChanged(boxes,
                                                                      m_unitFormatter.decimals(),
                                                                      e ? e->unitPerBox : std::nullopt,
                                                                      m_weightFormatter.decimals(),
                                                                      e ? e->weightPerBox : std::nullopt);
    if (result.unit)
        writeQuantity(unit, *result.unit, m_unitFormatter);
    if (result.weight)
        writeQuantity(weight, *result.weight, m_weightFormatter);
}

void SaleRemainderForm::onUnitSubmitted(const QString &text)
{
    unit = text;
    const std::optional<double> pieces = m_unitFormatter.formatToDouble(text, true);
    if (!pieces)
        return;
    const std::optional<SaleDetailExtension> &e = m_inputs.line.detailExtension;
    const QuantityResult result = ProductQuantityHelper::onUnitChanged(pieces,
                                                                       m_weightFormatter.decimals(),
                                                                       e ? e->weightPerUnit
                                                                         : std::nullopt);
    if (result.weight)
        writeQuantity(weight, *result.weight, m_weightFormatter);
}

// ---- results --------------------------------------------------------------------------------

SaleRemainder SaleRemainderForm::buildRemainder(const QString &action, bool isTotal) const
{
    SaleRemainder remainder;
    remainder.action = action;
    remainder.detailId = m_inputs.line.id;
    remainder.remainderTypeId = m_type ? m_type->id : 0;
    remainder.motif = m_motif;
    remainder.tare = read(tare, m_tareFormatter);
    remainder.box = read(box, m_boxFormatter);
    remainder.unit = read(unit, m_unitFormatter);
    remainder.weight = read(weight, m_weightFormatter);
    remainder.volume = 0;
    remainder.isTotal = isTotal;
    return remainder;
}

QString SaleRemainderForm::saveAction() const
{
    return isCreating() ? QStringLiteral("CREATE") : QStringLiteral("UPDATE");
}

SaleRemainderForm::SaveStep SaleRemainderForm::saveStep() const
{
    if (typeError())
        return SaveStep::invalid;
    if (m_partial && read(box, m_boxFormatter) == 0 && read(unit, m_unitFormatter) == 0
        && read(weight, m_weightFormatter) == 0 && read(tare, m_tareFormatter) == 0)
        return SaveStep::missingQuantities;
    if (!isCreating() && !hasChanges())
        return SaveStep::unchanged;
    return m_partial ? SaveStep::partial : SaveStep::total;
}

bool SaleRemainderForm::deletesTotal() const
{
    return !isCreating() && !m_partial;
}

SaleRemainder SaleRemainderForm::partialDelete() const
{
    SaleRemainder remainder;
    remainder.action = QStringLiteral("DELETE");
    remainder.detailId = m_inputs.line.id;
    const std::optional<SaleRemainderDetail> &stored = m_inputs.line.remainderDetail;
    remainder.remainderTypeId = stored ? stored->remainderTypeId : 0;
    remainder.motif.reset();
    remainder.tare = read(tare, m_tareFormatter);
    remainder.box = read(box, m_boxFormatter);
    remainder.unit = read(unit, m_unitFormatter);
    remainder.weight = read(weight, m_weightFormatter);
    remainder.volume = 0;
    remainder.isTotal = !m_partial;
    return remainder;
}

} // namespace zavo
