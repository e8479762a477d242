#include "pages/inventory/views/inventory_movements_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/inventory/inventory_filter.h"
#include "models/json/json_fwd.h"
#include "models/product/product_quantity_helper.h"
#include "pages/inventory/inventory_buttons.h"
#include "pages/inventory/views/inventory_details_view.h"
#include "services/inventory/inventory_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

constexpr int kMovementPageSize = 50;
constexpr QRgb kZeroOrange = 0xFFF97316;
constexpr QRgb kFocusBlue = 0xFF1E3A8A;

QString countText(double value)
{
    return QString::number(value, 'f', 2);
}

ZavoDataColumn movementColumn(const QString &label, std::optional<double> width, double design = 0)
{
    ZavoDataColumn column;
    column.label = label;
    column.size = ZavoColumnSize::large;
    // Never narrower than the design width: dates and quantities stay whole
    // on a small window.
    if (width)
        column.fixedWidth = std::max(*width, design * 0.7);
    return column;
}

ZavoDataRow movementRow(const InventoryMovement &movement)
{
    ZavoDataCell code(movement.productCode);
    code.bold = true;
    ZavoDataRow row;
    row.row.cells = {ZavoDataCell(movement.entryDate.toLocal().toQDateTime().toString(
                         QStringLiteral("dd/MM/yyyy HH:mm"))),
                     code,
                     ZavoDataCell(movement.label1),
                     ZavoDataCell(movement.lot ? movement.lot->lotCode : QStringLiteral("—")),
                     ZavoDataCell(countText(movement.box)),
                     ZavoDataCell(countText(movement.unit)),
                     ZavoDataCell(countText(movement.weight))};
    return row;
}

// An empty or unreadable quantity counts as 0.
double typedCount(const QString &text)
{
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? value : 0.0;
}

struct Packaging
{
    std::optional<double> unitPerBox;
    std::optional<double> weightPerBox;
    std::optional<double> weightPerUnit;
};

} // namespace

InventoryMovementsView::InventoryMovementsView(Inventory inventory, std::function<void()> onEscape,
                                               QWidget *parent)
    : QWidget(parent)
    , m_inventory(std::move(inventory))
    , m_onEscape(std::move(onEscape))
    , m_number(std::make_shared<ZavoNumberTextInputFormatter>(
          2, ZavoNumberFormatterOptions{}.integerDigits(7)))
    , m_controller(std::make_unique<ZavoDataListController<InventoryMovement>>())
{
    setObjectName(QStringLiteral("InventoryMovementsView"));
    // Entering, zeroing and deleting counts all update the stock-take.
    m_mayCount = UserRights::holds(UserRights::kStock, UserRights::Grant::update);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(buildHeader());

    const Scale scale = Scale::of(this);
    InventoryMovementFilter filter;
    filter.page = 1;
    filter.take = kMovementPageSize;
    filter.sortBy = {SortLevel{QStringLiteral("_create_date"), QStringLiteral("DESC")}};
    filter.inventoryId = m_inventory.id;
    ZavoDataListConfig<InventoryMovement> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = m_mayCount;
    config.keyboardNavigation = true;
    config.columns = {movementColumn(QStringLiteral("Date"), scale.sw(140), 140),
                      movementColumn(tx("Product code", "Code article"), scale.sw(110), 110),
                      movementColumn(tx("Label", "Désignation"), std::nullopt),
                      movementColumn(QStringLiteral("Lot"), scale.sw(110), 110),
                      movementColumn(tx("Box", "Colis"), scale.sw(80), 80),
                      movementColumn(tx("Units", "Pièces"), scale.sw(80), 80),
                      movementColumn(tx("Weight", "Poids"), scale.sw(90), 90)};
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter, true));
    config.loadItems = [this](ZavoFilterMap map) { return loadMovements(map); };
    config.rowBuilder = [](const SelectionItem<InventoryMovement> &item, int) {
        return movementRow(item.item);
    };
    if (m_mayCount)
        config.onDelete = [this](const InventoryMovement &movement, int) {
            deleteMovement(movement);
        };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<InventoryMovement>(config, content);
    m_list->setObjectName(QStringLiteral("inventoryMovementsList"));
    column->addWidget(m_list, 1);
    QWidget *entry = buildEntry();
    column->addWidget(entry);
    entry->setVisible(m_mayCount);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ZavoCard(content, this));
    connectKeys();
    refresh();
}

InventoryMovementsView::~InventoryMovementsView() = default;

QWidget *InventoryMovementsView::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tx("Movement entry", "Saisie de mouvement"), header);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    row->addWidget(title, 1);
    m_zero = inventoryButton(header, tx("Add zero movement", "Ajouter mouvement à 0"),
                             "movementsAddZero", kZeroOrange);
    connect(m_zero, &ZavoElevatedButton::clicked, this, &InventoryMovementsView::addZeroMovements);
    m_zero->setVisible(m_mayCount);
    row->addWidget(m_zero);
    m_control = inventoryButton(header, tx("Control", "Contrôle"), "movementsControl", std::nullopt);
    connect(m_control, &ZavoElevatedButton::clicked, this, &InventoryMovementsView::showControl);
    row->addWidget(m_control);
    return header;
}

QWidget *InventoryMovementsView::buildEntry()
{
    auto *entry = new QWidget;
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    ProductSelectorOptions productOptions;
    productOptions.showTitle = false;
    m_product = new ZavoProductSelector(
        productOptions, [this](const std::optional<Product> &product) { onProduct(product); }, entry);
    m_product->setObjectName(QStringLiteral("movementProduct"));
    row->addWidget(m_product, 1);
    m_label = new QLabel(entry);
    m_label->setObjectName(QStringLiteral("movementProductLabel"));
    row->addWidget(m_label, 3);
    m_lot = new ZavoLotSelector(LotSelectorOptions{}, entry);
    m_lot->setObjectName(QStringLiteral("movementLot"));
    m_lot->setOnLotChanged([this](const std::optional<Lot> &lot) { onLot(lot); });
    row->addWidget(m_lot, 1);
    m_box = addQuantity(entry, tx("Box", "Colis"), "movementBox");
    m_unit = addQuantity(entry, tx("Units", "Pièces"), "movementUnit");
    m_weight = addQuantity(entry, tx("Weight", "Poids"), "movementWeight");
    for (auto *field : {m_box, m_unit, m_weight})
        row->addWidget(field, 1);
    m_validate = new ZavoElevatedButton(QStringLiteral("✓"), entry);
    m_validate->setObjectName(QStringLiteral("movementValidate"));
    m_validate->setFocusedBorderSide(BorderSide{QColor::fromRgba(kFocusBlue), 5});
    connect(m_validate, &ZavoElevatedButton::clicked, this, &InventoryMovementsView::submit);
    row->addWidget(m_validate);
    return entry;
}

ZavoNumberForm *InventoryMovementsView::addQuantity(QWidget *parent, const QString &label,
                                                    const char *name)
{
    auto *field = new ZavoNumberForm(label, parent);
    field->setObjectName(QLatin1String(name));
    field->setFormatter(m_number);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    field->setTextAlign(Qt::AlignRight);
    return field;
}

// Enter moves on along the row, Escape back; leaving boxes or pieces converts.
void InventoryMovementsView::connectKeys()
{
    m_product->setOnEscape([this] {
        if (m_onEscape)
            m_onEscape();
    });
    // Enter on the product whose line lookup failed looks the line up again.
    m_product->setOnCodeResolved([this] {
        if (m_selectedProduct && !m_line && !m_resolving)
            resolveLine(m_selectedLot ? std::optional<qint64>(m_selectedLot->id) : std::nullopt,
                        m_selectedProduct->id,
                        lotManaged() && !m_selectedLot ? static_cast<QWidget *>(m_lot->field()) : m_box);
    });
    ZavoTextForm *lot = m_lot->field();
    connect(lot, &ZavoTextForm::enterPressed, this, [this] { focusLater(m_box); });
    connect(lot, &ZavoTextForm::escapePressed, this, [this] { focusLater(m_product->field()); });
    connect(m_box, &ZavoTextForm::submitted, this, &InventoryMovementsView::convertFromBoxes);
    connect(m_unit, &ZavoTextForm::submitted, this, &InventoryMovementsView::convertFromUnits);
    connect(m_box, &ZavoTextForm::enterPressed, this, [this] { focusLater(m_unit); });
    connect(m_unit, &ZavoTextForm::enterPressed, this, [this] { focusLater(m_weight); });
    connect(m_weight, &ZavoTextForm::enterPressed, this, [this] { focusLater(m_validate); });
    connect(m_box, &ZavoTextForm::escapePressed, this, [this] {
        focusLater(lotManaged() ? m_lot->field() : m_product->field());
    });
    connect(m_unit, &ZavoTextForm::escapePressed, this, [this] { focusLater(m_box); });
    connect(m_weight, &ZavoTextForm::escapePressed, this, [this] { focusLater(m_unit); });
}

bool InventoryMovementsView::lotManaged() const
{
    return m_selectedProduct && m_selectedProduct->batchManagement;
}

std::optional<qint64> InventoryMovementsView::currentProductId() const
{
    if (m_selectedProduct)
        return m_selectedProduct->id;
    if (m_line)
        return m_line->productId;
    return std::nullopt;
}

bool InventoryMovementsView::canSubmit() const
{
    const bool lotOk = !lotManaged() || m_selectedLot.has_value();
    return m_line && lotOk && !m_submitting && !m_resolving;
}

void InventoryMovementsView::onProduct(const std::optional<Product> &product)
{
    m_selectedProduct = product;
    m_selectedLot.reset();
    m_lot->setText(QString());
    m_line.reset();
    refresh();
    if (!product)
        return;
    resolveLine(std::nullopt, product->id,
                lotManaged() ? static_cast<QWidget *>(m_lot->field()) : m_box);
}

void InventoryMovementsView::onLot(const std::optional<Lot> &lot)
{
    m_selectedLot = lot;
    refresh();
    if (!lot)
        return;
    resolveLine(lot->id, currentProductId(), m_box);
}

// A line that is not there empties the entry; a lookup that failed says so
// and keeps the entry, to be tried again. The focus moves on once the
// loading overlay has gone, whatever was found.
void InventoryMovementsView::resolveLine(std::optional<qint64> lotId,
                                         std::optional<qint64> productId, QWidget *next)
{
    if (!productId)
        return;
    m_resolving = true;
    refresh();
    InventoryDetailFilter filter;
    filter.page = 0;
    filter.take = -1;
    filter.inventoryId = m_inventory.id;
    filter.productId = productId;
    filter.lotId = lotId;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<InventoryMovementsView> self(this);
    QPointer<QWidget> following(next);
    InventoryService::getInventoryDetails(filter).then(
        this, [self, ticket, following](const ZavoResponseDTO<ZavoList<InventoryDetail>> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            self->m_resolving = false;
            const auto page = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            if (!page) {
                self->refresh();
            } else if (page->dataList.isEmpty()) {
                DialogHelper::showNotification(
                    self, tx("Error", "Erreur"), ToastKind::error,
                    tx("This product is not in the inventory.",
                       "Cet article n'est pas dans l'inventaire."));
                self->resetEntry();
            } else {
                self->m_line = page->dataList.first();
                self->refresh();
            }
            if (following)
                self->focusLater(following);
        });
}

void InventoryMovementsView::convertFromBoxes()
{
    const auto boxes = m_number->formatToDouble(m_box->text(), true);
    if (!boxes || !m_selectedProduct)
        return;
    Packaging packaging;
    if (lotManaged() && m_selectedLot) {
        if (m_selectedLot->lotExtension)
            packaging = {m_selectedLot->lotExtension->unitPerBox,
                         m_selectedLot->lotExtension->weightPerBox, std::nullopt};
    } else {
        packaging = {m_selectedProduct->unitPerBox, m_selectedProduct->weightPerBox, std::nullopt};
    }
    const QuantityResult result = ProductQuantityHelper::onBoxChanged(
        boxes, 2, packaging.unitPerBox, 2, packaging.weightPerBox);
    if (result.unit && packaging.unitPerBox)
        m_unit->setText(countText(*result.unit));
    if (result.weight && packaging.weightPerBox)
        m_weight->setText(countText(*result.weight));
}

void InventoryMovementsView::convertFromUnits()
{
    const auto units = m_number->formatToDouble(m_unit->text(), true);
    if (!units || !m_selectedProduct)
        return;
    std::optional<double> weightPerUnit = m_selectedProduct->weightPerUnit;
    if (lotManaged() && m_selectedLot)
        weightPerUnit = m_selectedLot->lotExtension ? m_selectedLot->lotExtension->weightPerUnit
                                                    : std::nullopt;
    const QuantityResult result = ProductQuantityHelper::onUnitChanged(units, 2, weightPerUnit);
    if (result.weight && weightPerUnit)
        m_weight->setText(countText(*result.weight));
}

// The entry is cleared only once the server stored the count: a refused or
// failed post keeps what was typed, so that the operator sends it again.
void InventoryMovementsView::submit()
{
    if (!canSubmit())
        return;
    InventoryMovementCreate body;
    body.inventoryId = m_inventory.id;
    body.productId = m_line->productId;
    body.lotId = m_selectedLot ? std::optional<qint64>(m_selectedLot->id) : m_line->lotId;
    body.box = typedCount(m_box->text());
    body.unit = typedCount(m_unit->text());
    body.weight = typedCount(m_weight->text());
    body.volume = 0;
    body.unitId = m_line->buyUnitId;
    m_submitting = true;
    refresh();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<InventoryMovementsView> self(this);
    InventoryService::addMovement(body).then(
        this, [self, ticket](const ZavoResponseDTO<InventoryMovement> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            self->m_submitting = false;
            const bool stored = changeMade(envelope, self.data());
            if (stored)
                self->resetEntry();
            else
                self->refresh();
            self->m_controller->reload();
            if (!stored)
                emit self->postFailed();
        });
}

bool InventoryMovementsView::holdsEntry() const
{
    if (!m_mayCount)
        return false;
    if (!m_product->text().isEmpty())
        return true;
    for (const ZavoNumberForm *field : {m_box, m_unit, m_weight})
        if (!field->text().isEmpty())
            return true;
    return false;
}

void InventoryMovementsView::resetEntry()
{
    m_selectedProduct.reset();
    m_selectedLot.reset();
    m_line.reset();
    m_resolving = false;
    m_product->clearProduct();
    m_lot->setText(QString());
    for (auto *field : {m_box, m_unit, m_weight})
        field->setText(QString());
    refresh();
    focusLater(m_product->field());
}

void InventoryMovementsView::refresh()
{
    const std::optional<qint64> productId = currentProductId();
    m_lot->setProductId(productId);
    m_lot->setSelectorEnabled(lotManaged() || (m_line && m_line->lotId));
    for (auto *field : {m_box, m_unit, m_weight})
        field->setEnabled(!m_submitting);
    m_validate->setEnabled(canSubmit());
    m_validate->setText(m_resolving ? QStringLiteral("…") : QStringLiteral("✓"));
    const QString label = m_selectedProduct ? m_selectedProduct->label1
                          : m_line          ? m_line->label1.value_or(QString())
                                            : QString();
    m_label->setText(label.isEmpty() ? QStringLiteral("—") : label);
    m_label->setEnabled(!label.isEmpty());
}

void InventoryMovementsView::focusEntry()
{
    if (m_mayCount)
        focusLater(m_product->field());
}

void InventoryMovementsView::focusLater(QWidget *target)
{
    if (auto *form = qobject_cast<ZavoTextForm *>(target))
        target = form->lineEdit();
    QPointer<QWidget> guarded(target);
    QTimer::singleShot(0, this, [guarded] {
        if (guarded && guarded->isEnabled())
            guarded->setFocus(Qt::OtherFocusReason);
    });
}

void InventoryMovementsView::deleteMovement(const InventoryMovement &movement)
{
    QPointer<InventoryMovementsView> self(this);
    const qint64 id = movement.id;
    DialogHelper::confirm(this,
                          tx("Are you sure you want to delete this movement?",
                             "Êtes-vous sûr de vouloir supprimer ce mouvement ?"),
                          tx("Delete movement", "Supprimer le mouvement"))
        .then(this, [self, id](std::optional<bool> yes) {
            if (!self || yes != true)
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self);
            InventoryService::removeMovement(id).then(
                self.data(), [self, ticket](const ZavoResponseDTO<bool> &envelope) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    changeMade(envelope, self.data());
                    self->m_controller->reload();
                });
        });
}

void InventoryMovementsView::addZeroMovements()
{
    QPointer<InventoryMovementsView> self(this);
    DialogHelper::confirm(this,
                          tx("Add a zero movement on all articles without movement?",
                             "Ajouter un mouvement à zéro sur tous les articles sans mouvement ?"),
                          tx("Add zero movements", "Ajouter mouvements à zéro"))
        .then(this, [self](std::optional<bool> yes) {
            if (!self || yes != true)
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self);
            InventoryService::addMovementToDetailWithoutMovement(self->m_inventory.id)
                .then(self.data(), [self, ticket](const ZavoResponseDTO<bool> &envelope) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    if (changeMade(envelope, self.data()))
                        self->m_controller->reload();
                });
        });
}

void InventoryMovementsView::showControl()
{
    InventoryDetailsView::showControl(this, m_inventory);
}

QFuture<std::optional<ZavoList<InventoryMovement>>> InventoryMovementsView::loadMovements(
    const ZavoFilterMap &map)
{
    InventoryMovementFilter filter;
    try {
        filter = decodeFilterMap<InventoryMovementFilter>(*map);
    } catch (const json::DecodeError &) {
        return QtFuture::makeReadyFuture(std::optional<ZavoList<InventoryMovement>>());
    }
    QPointer<InventoryMovementsView> self(this);
    return InventoryService::searchInventoryMovements(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<InventoryMovement>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

} // namespace zavo

#include "moc_inventory_movements_view.cpp"
