/*
 * Builds the form for one waste line and turns its contents into a WasteDeclarationDetail. Each
 * selector reports through a take method that stores the picked product, lot or waste type. These
 * picks are kept apart from the line being edited, and the getters look at a pick first and fall
 * back on the edited line. refresh() then derives the lot field's state and the outlined quantity
 * from them, while the submit handlers carry boxes over to units and weight, and units over to
 * weight. Confirming reads the fields and picks once more through buildLine() and closes the
 * dialog with the result.
 */
#include "pages/waste/waste_add_or_update_line_page.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/focus_watch.h"
#include "helpers/typed_data_guard.h"
#include "models/product/product_quantity_helper.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kBaseOutline = 0xFF3F609D;
constexpr int kIntegerDigits = 7;

std::shared_ptr<const ZavoNumberTextInputFormatter> quantityFormatter(int decimals)
{
    return std::make_shared<ZavoNumberTextInputFormatter>(
        decimals, ZavoNumberFormatterOptions{}.integerDigits(kIntegerDigits));
}

// Works on a copy because replace() edits in place. "1,5" becomes "1.5" and reads as 1.5, while
// "1.234,5" becomes "1.234.5" and gives none, as does an empty text. Callers can therefore tell an
// unreadable field from a real 0.
std::optional<double> readQuantity(const QString &text)
{
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Text made only of spaces counts as not filled in, so an optional field gives none instead of a
// blank string.
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

// A quantity field inside a frame that outlines it when it holds the
// quantity the value is taken on. The outline gives way while the focus is
// in another input of the dialog, so that only one border reads as the focus.
class WasteOutline : public QWidget
{
public:
    // Adding the field to this layout also makes it a child of the frame, whatever parent it was
    // created with. The focus test below relies on that to recognise its own field. The watch
    // callback only asks for a repaint, and paintEvent() decides afresh whether the outline shows.
    WasteOutline(QWidget *field, QWidget *parent)
        : QWidget(parent)
        , m_focusWatch(this, [this] { update(); })
    {
        auto *layout = new QVBoxLayout(this);
        // The margin keeps a ring free around the field. Children paint over their parent, so
        // without it the field would cover the outline; the scaled 3 leaves room for the scaled 2
        // of the pen.
        const int pad = int(Scale::of(this).sf(3));
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->addWidget(field);
    }
    void setActive(bool active)
    {
        m_active = active;
        update();
    }
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_active || focusElsewhereInDialog())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double width = Scale::of(this).sf(2);
        painter.setPen(QPen(QColor::fromRgba(kBaseOutline), width));
        painter.setBrush(Qt::NoBrush);
        const double radius = Scale::of(this).sf(6);
        // A pen is centred on its path, so the rectangle is pulled in by half the width on each
        // side. Otherwise the outer half of the border would be clipped at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2),
                                radius, radius);
    }

private:
    // Climbs exactly two levels: from the frame to the quantities row, and from there to the page.
    // Another container between them would make this test look at the wrong widget. With no focus
    // at all, or with the focus outside the page, it answers false and the outline stays visible.
    bool focusElsewhereInDialog() const
    {
        const QWidget *focused = QApplication::focusWidget();
        const QWidget *dialog = parentWidget() ? parentWidget()->parentWidget() : nullptr;
        return focused && dialog && dialog->isAncestorOf(focused) && !isAncestorOf(focused);
    }

    bool m_active = false;
    FocusWatch m_focusWatch;
};

// The order matters here: all fields are created first, because initFormatters(), fillFromLine()
// and refresh() use their pointers without a check. The edited line is already stored by then, so
// productId() can serve the lot selector before anything has been picked.
WasteAddOrUpdateLinePage::WasteAddOrUpdateLinePage(qint64 warehouseId,
                                                   std::optional<WasteDeclarationDetail> line,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_warehouseId(warehouseId)
    , m_line(std::move(line))
{
    setObjectName(QStringLiteral("WasteAddOrUpdateLinePage"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(500)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(10)));

    ProductSelectorOptions productOptions;
    if (m_line)
        productOptions.initialProductId = m_line->productId;
    m_product = new ZavoProductSelector(productOptions,
                                        [this](const std::optional<Product> &product) {
                                            takeProduct(product);
                                        },
                                        this);
    m_product->setObjectName(QStringLiteral("wasteLineProduct"));
    m_product->field()->setLabel(QStringLiteral("Article *"));
    column->addWidget(m_product);

    LotSelectorOptions lotOptions;
    lotOptions.productId = productId();
    lotOptions.warehouseId = m_warehouseId;
    m_lot = new ZavoLotSelector(lotOptions, this);
    m_lot->setObjectName(QStringLiteral("wasteLineLot"));
    m_lot->field()->setLabel(QStringLiteral("Lot"));
    m_lot->setOnLotChanged([this](const std::optional<Lot> &lot) { takeLot(lot); });
    column->addWidget(m_lot);

    // This hidden edit is the id controller of the waste type selector. It gets the edited line's
    // id before the selector is built on it.
    m_wasteTypeIdText = new QLineEdit(this);
    m_wasteTypeIdText->hide();
    if (m_line)
        m_wasteTypeIdText->setText(QString::number(m_line->wasteTypeId));
    ZavoTextFormSelectorOptions typeOptions;
    typeOptions.label = QStringLiteral("Type de déchet");
    typeOptions.listType = ETypeList::wasteType;
    typeOptions.idController = m_wasteTypeIdText;
    typeOptions.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        takeWasteType(item);
    };
    m_wasteType = new ZavoTextFormSelector(typeOptions, this);
    m_wasteType->setObjectName(QStringLiteral("wasteLineType"));
    m_wasteType->codeField()->setLabel(QStringLiteral("Type de déchet *"));
    column->addWidget(m_wasteType);

    column->addWidget(buildQuantitiesRow());
    column->addWidget(buildOptionalRow());

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_confirm = new ZavoElevatedButton(QStringLiteral("Confirmer"), this);
    TypedDataGuard::markSaves(m_confirm);
    m_confirm->setObjectName(QStringLiteral("wasteLineConfirm"));
    connect(m_confirm, &ZavoElevatedButton::clicked, this, &WasteAddOrUpdateLinePage::confirm);
    actions->addWidget(m_confirm);
    column->addLayout(actions);

    // No product has been picked yet, so the fields start with three decimals, even for an edited
    // line. takeProduct() replaces these formatters with the product's own.
    initFormatters(std::nullopt);
    fillFromLine();
    refresh();
}

WasteAddOrUpdateLinePage::~WasteAddOrUpdateLinePage() = default;

// Conversion runs one way, from boxes to units and weight and from units to weight. Weight is the
// end of that chain, so its submitted signal is left unconnected. Submitting on focus change lets
// the conversions run when the user simply moves on to the next field.
QWidget *WasteAddOrUpdateLinePage::buildQuantitiesRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto field = [row](const char *name, const char *label) {
        auto *number = new ZavoNumberForm(QString::fromUtf8(label), row);
        number->setObjectName(QString::fromLatin1(name));
        number->setSubmitOnFocusChange(true);
        return number;
    };
    m_box = field("wasteLineBox", "Colis");
    m_unit = field("wasteLineUnit", "Unités");
    m_weight = field("wasteLineWeight", "Poids (kg)");
    m_box->setText(QStringLiteral("0"));
    m_unit->setText(QStringLiteral("0"));
    m_weight->setText(QStringLiteral("0.000"));
    connect(m_box, &ZavoTextForm::submitted, this, &WasteAddOrUpdateLinePage::onBoxSubmitted);
    connect(m_unit, &ZavoTextForm::submitted, this, &WasteAddOrUpdateLinePage::onUnitSubmitted);
    // The frames must be direct children of the row, and the row a direct child of the page, for
    // the frame's focus test to find the page.
    m_boxOutline = new WasteOutline(m_box, row);
    m_unitOutline = new WasteOutline(m_unit, row);
    m_weightOutline = new WasteOutline(m_weight, row);
    for (WasteOutline *outline : {m_boxOutline, m_unitOutline, m_weightOutline})
        layout->addWidget(outline, 1);
    return row;
}

// Both fields may stay empty, hence no validators; buildLine() stores a blank one as none.
QWidget *WasteAddOrUpdateLinePage::buildOptionalRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_reference = new ZavoTextForm(QStringLiteral("Réf. document"), row);
    m_reference->setObjectName(QStringLiteral("wasteLineReference"));
    m_reference->setApplyValidators(false);
    m_notes = new ZavoTextForm(QStringLiteral("Notes"), row);
    m_notes->setObjectName(QStringLiteral("wasteLineNotes"));
    m_notes->setApplyValidators(false);
    layout->addWidget(m_reference, 1);
    layout->addWidget(m_notes, 1);
    return row;
}

QWidget *WasteAddOrUpdateLinePage::initialFocus() const
{
    return m_product->field()->lineEdit();
}

// Takes each count of decimals from the product through a member pointer, and uses 3 when there is
// no product or it leaves the count unset. A product with unitDecimal 0 and no weightDecimal gives
// 0 for units and 3 for weight. The unit and weight counts are kept because the submit handlers
// format computed values with them; boxes are never computed, so their count is not.
void WasteAddOrUpdateLinePage::initFormatters(const std::optional<Product> &product)
{
    const auto decimals = [&](std::optional<int> Product::*member) {
        return product ? ((*product).*member).value_or(3) : 3;
    };
    m_unitDecimals = decimals(&Product::unitDecimal);
    m_weightDecimals = decimals(&Product::weightDecimal);
    m_box->setFormatter(quantityFormatter(decimals(&Product::boxDecimal)));
    m_unit->setFormatter(quantityFormatter(m_unitDecimals));
    m_weight->setFormatter(quantityFormatter(m_weightDecimals));
}

void WasteAddOrUpdateLinePage::fillFromLine()
{
    if (!m_line)
        return;
    m_product->setText(m_line->productCode);
    m_lot->setText(m_line->lotCode.value_or(QString()));
    // An id of 0 means no waste type, so buildLine() gives nothing until the user picks one.
    m_wasteTypeId = m_line->wasteTypeId != 0 ? std::optional<qint64>(m_line->wasteTypeId)
                                             : std::nullopt;
    m_box->setText(QString::number(m_line->qtyBox, 'f', 2));
    m_unit->setText(QString::number(m_line->qtyUnit, 'f', 2));
    m_weight->setText(QString::number(m_line->qtyWeight, 'f', 3));
    m_reference->setText(m_line->referenceDoc.value_or(QString()));
    m_notes->setText(m_line->notes.value_or(QString()));
}

// A product picked in this dialog replaces the edited line's product. None is possible only on a
// new line before the first pick.
std::optional<qint64> WasteAddOrUpdateLinePage::productId() const
{
    if (m_pickedProduct)
        return m_pickedProduct->id;
    if (m_line)
        return m_line->productId;
    return std::nullopt;
}

// Once a product is picked, its batch management alone decides. Before that, an edited line opens
// the lot field only if it already has a lot, and a new line keeps it closed.
bool WasteAddOrUpdateLinePage::lotEnabled() const
{
    if (m_pickedProduct)
        return m_pickedProduct->batchManagement;
    return m_line && m_line->lotId.has_value();
}

// A picked lot settles the answer even when it has no extension: the result is then none, not the
// edited line's base.
std::optional<QString> WasteAddOrUpdateLinePage::buyUnitBase() const
{
    if (m_pickedLot)
        return m_pickedLot->lotExtension
                   ? std::optional<QString>(m_pickedLot->lotExtension->defaultBuyUnitBase)
                   : std::nullopt;
    if (m_line && m_line->buyUnit)
        return m_line->buyUnit->baseUnit;
    return std::nullopt;
}

// Lot figures apply only when the picked product is managed by batch and a lot is picked. Such a
// lot without an extension gives none instead of falling back on the product's figures. Until a
// product is picked in this dialog there is no packaging at all, even for an edited line.
std::optional<WastePackaging> WasteAddOrUpdateLinePage::packagingSource() const
{
    if (m_pickedProduct && m_pickedProduct->batchManagement && m_pickedLot) {
        if (!m_pickedLot->lotExtension)
            return std::nullopt;
        const LotExtension &extension = *m_pickedLot->lotExtension;
        return WastePackaging{extension.unitPerBox, extension.weightPerBox, extension.weightPerUnit};
    }
    if (m_pickedProduct)
        return WastePackaging{m_pickedProduct->unitPerBox,
                              m_pickedProduct->weightPerBox,
                              m_pickedProduct->weightPerUnit};
    return std::nullopt;
}

// An empty report is ignored, so the product picked before stays in force.
void WasteAddOrUpdateLinePage::takeProduct(const std::optional<Product> &product)
{
    if (!product)
        return;
    initFormatters(product);
    m_pickedProduct = product;
    // buyUnitBase() and pricing() ask the picked lot first. Left in place, it would go on setting
    // the price and the outline of a product that has no lots.
    if (!product->batchManagement) {
        m_pickedLot.reset();
        m_lot->setText(QString());
    }
    // The new product has to be stored before refresh(), which reads it through lotEnabled().
    m_lot->setProductId(product->id);
    refresh();
}

// An empty lot is stored too, which sends pricing() and buyUnitBase() back to their next source.
void WasteAddOrUpdateLinePage::takeLot(const std::optional<Lot> &lot)
{
    m_pickedLot = lot;
    refresh();
}

// Needs no refresh(), since the waste type affects neither the lot field nor the outline. An empty
// item, or one with id 0, clears the id and so blocks buildLine().
void WasteAddOrUpdateLinePage::takeWasteType(const std::optional<ValueItem> &item)
{
    m_pickedWasteType = item;
    m_wasteTypeId = item && item->id != 0 ? std::optional<qint64>(item->id) : std::nullopt;
}

// Unreadable text changes nothing. Without packaging the helper still runs, with empty ratios, and
// only the figures it returns are written, so a field without a result keeps its text. A result of
// 24 units with three decimals is written as "24.000".
void WasteAddOrUpdateLinePage::onBoxSubmitted(const QString &text)
{
    const auto boxes = readQuantity(text);
    if (!boxes)
        return;
    const auto packaging = packagingSource();
    const QuantityResult follows = ProductQuantityHelper::onBoxChanged(
        *boxes,
        m_unitDecimals,
        packaging ? packaging->unitPerBox : std::nullopt,
        m_weightDecimals,
        packaging ? packaging->weightPerBox : std::nullopt);
    if (follows.unit)
        m_unit->setText(QString::number(*follows.unit, 'f', m_unitDecimals));
    if (follows.weight)
        m_weight->setText(QString::number(*follows.weight, 'f', m_weightDecimals));
}

// Only the weight follows the units; the number of boxes is left as typed.
void WasteAddOrUpdateLinePage::onUnitSubmitted(const QString &text)
{
    const auto units = readQuantity(text);
    if (!units)
        return;
    const auto packaging = packagingSource();
    const QuantityResult follows = ProductQuantityHelper::onUnitChanged(
        *units, m_weightDecimals, packaging ? packaging->weightPerUnit : std::nullopt);
    if (follows.weight)
        m_weight->setText(QString::number(*follows.weight, 'f', m_weightDecimals));
}

void WasteAddOrUpdateLinePage::refresh()
{
    const bool enabled = lotEnabled();
    m_lot->setSelectorEnabled(enabled);
    m_lot->field()->setReadOnly(!enabled);
    // An empty optional equals none of the three letters, so without a base every outline goes
    // off. At most one can be on, which is why outlinedField() may test them in any order.
    const auto base = buyUnitBase();
    m_boxOutline->setActive(base == QStringLiteral("B"));
    m_unitOutline->setActive(base == QStringLiteral("U"));
    m_weightOutline->setActive(base == QStringLiteral("W"));
}

ZavoNumberForm *WasteAddOrUpdateLinePage::outlinedField() const
{
    if (m_boxOutline->isActive())
        return m_box;
    if (m_unitOutline->isActive())
        return m_unit;
    if (m_weightOutline->isActive())
        return m_weight;
    return nullptr;
}

// The first source present wins as a whole, and gaps in it are not filled from the next one. A
// picked lot without an extension therefore gives buy unit id 0, no unit and no base, but still
// its own cost price.
WasteLinePricing WasteAddOrUpdateLinePage::pricing() const
{
    WasteLinePricing pricing;
    if (m_pickedLot) {
        const auto &extension = m_pickedLot->lotExtension;
        pricing.buyUnitId = extension ? extension->defaultBuyUnitId : 0;
        if (extension) {
            pricing.buyUnit = Unit::empty(extension->defaultBuyUnitCode.value_or(QString()),
                                          extension->defaultBuyUnitName.value_or(QString()));
            pricing.base = extension->defaultBuyUnitBase;
        }
        pricing.costPrice = m_pickedLot->priceExcludingVat;
    } else if (m_line) {
        pricing.buyUnitId = m_line->buyUnitId;
        pricing.buyUnit = m_line->buyUnit;
        pricing.costPrice = m_line->costPrice;
        if (m_line->buyUnit)
            pricing.base = m_line->buyUnit->baseUnit;
    } else if (m_pickedProduct) {
        pricing.buyUnitId = m_pickedProduct->defaultBuyUnitId;
        pricing.buyUnit = m_pickedProduct->defaultBuyUnit;
        pricing.costPrice = m_pickedProduct->weightedAverageStockPrice;
        if (m_pickedProduct->defaultBuyUnit)
            pricing.base = m_pickedProduct->defaultBuyUnit->baseUnit;
    }
    return pricing;
}

double WasteAddOrUpdateLinePage::quantityOf(const QString &text)
{
    return readQuantity(text).value_or(0);
}

// With a cost price of 2.5, base "B" and "4" in the boxes field, the value is 2.5 * 4 = 10. With
// no base and "10" in the units field it is 25. A missing, zero or negative price gives 0, not
// none.
double WasteAddOrUpdateLinePage::valueOf(std::optional<double> costPrice,
                                         const std::optional<QString> &base,
                                         const QString &boxText,
                                         const QString &unitText,
                                         const QString &weightText)
{
    if (!costPrice || *costPrice <= 0)
        return 0;
    const QString &quantity = base == QStringLiteral("B")   ? boxText
                              : base == QStringLiteral("W") ? weightText
                                                            : unitText;
    return *costPrice * quantityOf(quantity);
}

// Only the product and the waste type are required; a line with all quantities at 0 is accepted.
// Since productId() gave a value, either a picked product or an edited line exists to supply the
// code and labels below.
std::optional<WasteDeclarationDetail> WasteAddOrUpdateLinePage::buildLine() const
{
    const auto product = productId();
    if (!product || !m_wasteTypeId)
        return std::nullopt;
    const WasteLinePricing price = pricing();
    WasteDeclarationDetail line;
    line.declarationId = m_line ? m_line->declarationId : 0;
    line.productId = *product;
    line.productCode = m_pickedProduct ? m_pickedProduct->code
                                       : (m_line ? m_line->productCode : QString());
    line.label1 = m_pickedProduct ? m_pickedProduct->label1 : (m_line ? m_line->label1 : QString());
    line.label2 = m_pickedProduct ? std::optional<QString>(m_pickedProduct->label2)
                                  : (m_line ? m_line->label2 : std::nullopt);
    // The lot is copied only while the product takes one, so switching an edited line to a product
    // without batch management drops its old lot.
    if (lotEnabled()) {
        line.lotId = m_pickedLot ? std::optional<qint64>(m_pickedLot->id)
                                 : (m_line ? m_line->lotId : std::nullopt);
        line.lotCode = m_pickedLot ? std::optional<QString>(m_pickedLot->lotCode)
                                   : (m_line ? m_line->lotCode : std::nullopt);
    }
    line.wasteTypeId = *m_wasteTypeId;
    line.wasteTypeCode = m_pickedWasteType ? m_pickedWasteType->code
                                           : (m_line ? m_line->wasteTypeCode : QString());
    line.wasteTypeName = m_pickedWasteType ? std::optional<QString>(m_pickedWasteType->name)
                                           : (m_line ? m_line->wasteTypeName : std::nullopt);
    line.buyUnitId = price.buyUnitId;
    line.buyUnit = price.buyUnit;
    // Quantities come from the texts as they stand, so a figure typed but not yet submitted still
    // counts.
    line.qtyBox = quantityOf(m_box->text());
    line.qtyUnit = quantityOf(m_unit->text());
    line.qtyWeight = quantityOf(m_weight->text());
    // The form has no field for a volume.
    line.qtyVolume = 0;
    line.costPrice = price.costPrice;
    line.wasteValue = valueOf(price.costPrice, price.base, m_box->text(), m_unit->text(),
                              m_weight->text());
    line.referenceDoc = trimmedOrNone(m_reference->text());
    line.notes = trimmedOrNone(m_notes->text());
    return line;
}

// When the product or waste type is missing, the dialog simply stays open.
void WasteAddOrUpdateLinePage::confirm()
{
    if (const auto line = buildLine())
        DialogHelper::closeWith(this, *line);
}

} // namespace zavo

#include "moc_waste_add_or_update_line_page.cpp"
