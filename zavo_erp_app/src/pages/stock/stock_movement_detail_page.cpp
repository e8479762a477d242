#include "pages/stock/stock_movement_detail_page.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "components/selectors/list_pickers.h"
#include "components/zavo_loader.h"
#include "components/zavo_warehouse_selector.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr int kFirstQuantityColumn = 3;
// Decimals of boxes, pieces, weight and volume.
constexpr int kDecimals[] = {0, 0, 3, 5};

QString statusLabel(const QString &status)
{
    if (status == QLatin1String("DRAFT"))
        return QStringLiteral("Brouillon");
    if (status == QLatin1String("CONFIRMED"))
        return QStringLiteral("Confirmé");
    if (status == QLatin1String("CANCELLED"))
        return QStringLiteral("Annulé");
    return QStringLiteral("N/A");
}

double &measureOf(MovementDetail &line, int measure)
{
    switch (measure) {
    case 0:
        return line.box;
    case 1:
        return line.unit;
    case 2:
        return line.weight;
    default:
        return line.volume;
    }
}

// The lot's stock in the source warehouse: a lot chosen in the list comes with
// that row alone, a saved line's lot with all of them.
std::optional<double> stockOf(const MovementDetail &line,
                              int measure,
                              const std::optional<Warehouse> &source)
{
    if (!line.lot || !line.lot->stocks || line.lot->stocks->isEmpty())
        return std::nullopt;
    const Stock *found = &line.lot->stocks->first();
    for (const Stock &candidate : *line.lot->stocks)
        if (source && candidate.warehouseId == source->id)
            found = &candidate;
    const Stock &row = *found;
    const double values[] = {row.totalBox, row.totalUnit, row.totalWeight, row.totalVolume};
    return values[measure];
}

QLabel *labelled(QGridLayout *grid, int row, int column, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row + 1, column);
    return label;
}

} // namespace

StockMovementDetailPage::StockMovementDetailPage(std::optional<MovementHeader> movement,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_opened(std::move(movement))
{
    setObjectName(QStringLiteral("StockMovementDetailPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto *stack = new QStackedLayout(this);
    m_loader = new ZavoLoader(this);
    stack->addWidget(m_loader);
    m_editor = new QWidget(this);
    stack->addWidget(m_editor);
    buildEditor();
    refreshWarehouseFields();
    if (!m_opened) {
        m_date->setDateTime(QDateTime::currentDateTime());
        m_status->addItems({});
        m_loaded = true;
        refresh();
        stack->setCurrentWidget(m_editor);
        QTimer::singleShot(0, this, [this] { emit loaded(); });
    } else {
        const qint64 id = m_opened->id;
        QTimer::singleShot(0, this, [this, id, stack] {
            load(id);
            connect(this, &StockMovementDetailPage::loaded, stack, [stack, this] {
                stack->setCurrentWidget(m_editor);
            });
        });
    }
}

void StockMovementDetailPage::buildEditor()
{
    auto *column = new QVBoxLayout(m_editor);

    auto *actions = new QHBoxLayout;
    m_history = new ZavoElevatedButton(tx("Movement history", "Historique du mouvement"), m_editor);
    m_history->setObjectName(QStringLiteral("movementHistoryButton"));
    m_history->setVisible(bool(m_opened));
    connect(m_history, &ZavoElevatedButton::clicked, this, [this] {
        RecordSheetFrame::showHistory(this,
                                      tx("Movement history", "Historique du mouvement"),
                                      m_opened ? std::optional<qint64>(m_opened->id) : std::nullopt,
                                      AuditScopes::movement());
    });
    actions->addWidget(m_history);
    actions->addStretch();
    m_delete = new ZavoElevatedButton(QStringLiteral("Supprimer"), m_editor);
    m_delete->setObjectName(QStringLiteral("movementDeleteButton"));
    m_delete->setBackgroundColor(QColor::fromRgba(0xFFEF4444));
    m_delete->setForegroundColor(QColor(Qt::white));
    m_delete->setVisible(m_opened && m_opened->status == QLatin1String("DRAFT"));
    connect(m_delete, &ZavoElevatedButton::clicked, this, &StockMovementDetailPage::deleteMovement);
    actions->addWidget(m_delete);
    m_save = new ZavoElevatedButton(QStringLiteral("Enregistrer"), m_editor);
    m_save->setObjectName(QStringLiteral("movementSaveButton"));
    connect(m_save, &ZavoElevatedButton::clicked, this, &StockMovementDetailPage::save);
    actions->addWidget(m_save);
    column->addLayout(actions);

    auto *grid = new QGridLayout;
    m_status = new QComboBox(m_editor);
    m_status->setObjectName(QStringLiteral("movementStatus"));
    labelled(grid, 0, 0, QStringLiteral("Status du mouvement"), m_status);
    m_statusNote = new QLabel(m_editor);
    m_statusNote->setWordWrap(true);
    m_statusNote->setStyleSheet(QStringLiteral(
        "background:#FFF7ED;border:1px solid #FDBA74;border-radius:6px;padding:6px;color:#9A3412"));
    grid->addWidget(m_statusNote, 1, 1, 1, 3);
    connect(m_status, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling)
            return;
        refreshLines();
        refresh();
    });

    // Both lists start on the user's default warehouse and offer to create one.
    auto warehouseField = [this](bool asSource) {
        auto *field = new ZavoWarehouseSelector(
            [this, asSource](const Warehouse &warehouse) {
                asSource ? chooseSource(warehouse) : chooseDestination(warehouse);
            },
            [](const Warehouse &warehouse) { return warehouseText(warehouse); },
            m_editor);
        field->setPrefillDefaultWarehouse(true);
        field->setOffersCreation(true);
        return field;
    };
    m_sourceField = warehouseField(true);
    m_sourceField->setObjectName(QStringLiteral("movementSource"));
    labelled(grid, 2, 0, QStringLiteral("Entrepôt source"), m_sourceField);
    m_destinationField = warehouseField(false);
    m_destinationField->setObjectName(QStringLiteral("movementDestination"));
    labelled(grid, 2, 1, QStringLiteral("Entrepôt destination"), m_destinationField);
    m_reference = new QLineEdit(m_editor);
    m_reference->setObjectName(QStringLiteral("movementReference"));
    m_reference->setMaxLength(50);
    labelled(grid, 2, 2, QStringLiteral("Référence document"), m_reference);
    m_date = new QDateTimeEdit(m_editor);
    m_date->setObjectName(QStringLiteral("movementDate"));
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setCalendarPopup(true);
    labelled(grid, 2, 3, QStringLiteral("Date du mouvement"), m_date);
    m_reason = new QPlainTextEdit(m_editor);
    m_reason->setObjectName(QStringLiteral("movementReason"));
    m_reason->setMaximumHeight(70);
    labelled(grid, 4, 0, QStringLiteral("Raison du mouvement"), m_reason);
    m_warning = new QLabel(m_editor);
    m_warning->setObjectName(QStringLiteral("movementCustomsWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral(
        "background:#FEF2F2;border:1px solid #EF4444;border-radius:6px;padding:6px;color:#991B1B"));
    grid->addWidget(m_warning, 5, 1, 1, 3);
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    column->addLayout(grid);

    auto *title = new QHBoxLayout;
    m_linesTitle = new QLabel(m_editor);
    m_linesTitle->setStyleSheet(QStringLiteral("font-weight:bold"));
    title->addWidget(m_linesTitle);
    title->addStretch();
    m_addLots = new QPushButton(QStringLiteral("Ajouter des lots"), m_editor);
    m_addLots->setObjectName(QStringLiteral("movementAddLots"));
    connect(m_addLots, &QPushButton::clicked, this, &StockMovementDetailPage::selectLots);
    title->addWidget(m_addLots);
    m_removeLots = new QPushButton(QStringLiteral("Retirer sélection"), m_editor);
    m_removeLots->setObjectName(QStringLiteral("movementRemoveLots"));
    m_removeLots->setStyleSheet(QStringLiteral("color:#EF4444"));
    connect(m_removeLots,
            &QPushButton::clicked,
            this,
            &StockMovementDetailPage::removeSelectedLines);
    title->addWidget(m_removeLots);
    column->addLayout(title);
    m_noLines = new QLabel(QStringLiteral(
                               "Aucun lot sélectionné.\nSélectionnez d'abord un entrepôt "
                               "source, puis cliquez sur 'Ajouter des lots'"),
                           m_editor);
    m_noLines->setAlignment(Qt::AlignCenter);
    column->addWidget(m_noLines, 1);
    m_table = new QTableWidget(0, 11, m_editor);
    m_table->setObjectName(QStringLiteral("movementLines"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Code lot"),
                                        QStringLiteral("Code article"),
                                        QStringLiteral("Nom article"),
                                        QStringLiteral("Colis stock"),
                                        QStringLiteral("Colis à déplacer"),
                                        QStringLiteral("Unités stock"),
                                        QStringLiteral("Unités à déplacer"),
                                        QStringLiteral("Poids stock"),
                                        QStringLiteral("Poids à déplacer"),
                                        QStringLiteral("Volume stock"),
                                        QStringLiteral("Volume à déplacer")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] { refresh(); });
    column->addWidget(m_table, 1);
    for (QLineEdit *field : {m_reference})
        connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(m_date, &QDateTimeEdit::dateTimeChanged, this, [this] { refresh(); });
}

QStringList StockMovementDetailPage::offeredStatuses(const std::optional<QString> &openingStatus)
{
    if (!openingStatus || *openingStatus == QLatin1String("DRAFT"))
        return {QStringLiteral("DRAFT"), QStringLiteral("CONFIRMED")};
    if (*openingStatus == QLatin1String("CONFIRMED"))
        return {QStringLiteral("CONFIRMED"), QStringLiteral("CANCELLED")};
    if (*openingStatus == QLatin1String("CANCELLED"))
        return {QStringLiteral("CANCELLED")};
    return {QStringLiteral("DRAFT"), QStringLiteral("CONFIRMED"), QStringLiteral("CANCELLED")};
}

QStringList StockMovementDetailPage::allowedDestinationTypes(const QString &sourceType)
{
    if (sourceType == QLatin1String("E2"))
        return {QStringLiteral("E2"), QStringLiteral("E1"), QStringLiteral("STANDARD")};
    if (sourceType == QLatin1String("E1"))
        return {QStringLiteral("E1"), QStringLiteral("STANDARD")};
    return {QStringLiteral("STANDARD")};
}

QString StockMovementDetailPage::customsWarning(const QString &sourceType,
                                                const QString &destinationType)
{
    if (sourceType == QLatin1String("E2") && destinationType == QLatin1String("E1"))
        return QStringLiteral("Attention : vous déplacez des lots d'un entrepôt douanier vers un "
                              "entrepôt fiscal, cela provoque le dedouanement du lot.");
    if (sourceType == QLatin1String("E2") && destinationType == QLatin1String("STANDARD"))
        return QStringLiteral("Attention : vous déplacez des lots d'un entrepôt douanier vers un "
                              "entrepôt standard, cela provoque le dedouanement et fiscalisation "
                              "du lot.");
    if (sourceType == QLatin1String("E1") && destinationType == QLatin1String("STANDARD"))
        return QStringLiteral("Attention : vous déplacez des lots d'un entrepôt fiscal vers un "
                              "entrepôt standard, cela provoque fiscalisation du lot.");
    return {};
}

QString StockMovementDetailPage::warehouseText(const std::optional<Warehouse> &warehouse)
{
    if (!warehouse)
        return {};
    return warehouse->code + QStringLiteral(" - ") + warehouse->name + QStringLiteral(" (")
           + warehouse->warehouseType + QLatin1Char(')');
}

bool StockMovementDetailPage::draft() const
{
    return m_status->currentData().toString() == QLatin1String("DRAFT");
}

bool StockMovementDetailPage::canSave() const
{
    return m_loaded && m_source && m_destination && !m_lines.isEmpty()
           && m_date->dateTime().isValid() && m_status->currentIndex() >= 0;
}

void StockMovementDetailPage::load(qint64 id)
{
    QPointer<StockMovementDetailPage> self(this);
    StockService::getMovementById(id)
        .then(this, [self](const ZavoResponseDTO<MovementHeader> &reply) {
            if (!self)
                return;
            ApiHelpers::readResponse(reply, self.data(), false, true)
                .then(self.data(), [self](std::optional<MovementHeader> movement) {
                    if (!self)
                        return;
                    if (!movement) {
                        self->leave();
                        return;
                    }
                    self->apply(*movement);
                });
        });
}

void StockMovementDetailPage::apply(const MovementHeader &movement)
{
    m_opened = movement;
    m_loadedStatus = movement.status;
    m_reason->setPlainText(movement.reason.value_or(QString()));
    m_reference->setText(movement.referenceDoc.value_or(QString()));
    m_date->setDateTime(movement.movementDate.toLocal().toQDateTime());
    m_source = movement.sourceWarehouse;
    m_destination = movement.destinationWarehouse;
    m_lines = movement.lines;
    m_delete->setVisible(movement.status == QLatin1String("DRAFT"));
    m_loaded = true;
    refreshWarehouseFields();
    refresh(); // offers the statuses first: they decide whether lines may change
    refreshLines();
    refresh();
    emit loaded();
}

// A saved movement keeps its warehouses: the fields show them, locked. The
// destination's list offers the types the source's type may send to.
void StockMovementDetailPage::refreshWarehouseFields()
{
    const bool saved = m_opened.has_value();
    m_sourceField->setText(warehouseText(m_source));
    m_destinationField->setText(warehouseText(m_destination));
    m_sourceField->setSelectorEnabled(!saved);
    m_destinationField->setSelectorEnabled(!saved && m_source.has_value());
    m_destinationField->setWarehouseTypes(
        m_source ? std::optional<QStringList>(allowedDestinationTypes(m_source->warehouseType))
                 : std::nullopt);
}

void StockMovementDetailPage::chooseSource(const Warehouse &warehouse)
{
    if (m_opened)
        return;
    if (m_destination && m_destination->warehouseType != warehouse.warehouseType)
        m_destination.reset();
    if (m_destination && m_destination->id == warehouse.id) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Entrepôt invalide"),
                                       ToastKind::error,
                                       QStringLiteral("Les entrepôts sont identiques."));
        m_destination.reset();
    }
    m_source = warehouse;
    m_lines.clear();
    refreshWarehouseFields();
    refreshLines();
    refresh();
}

void StockMovementDetailPage::chooseDestination(const Warehouse &warehouse)
{
    if (m_opened)
        return;
    if (m_source && m_source->id == warehouse.id) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Entrepôt invalide"),
                                       ToastKind::error,
                                       QStringLiteral("Les entrepôts sont identiques."));
        m_destination.reset();
        refreshWarehouseFields();
        refresh();
        return;
    }
    m_destination = warehouse;
    m_lines.clear();
    refreshWarehouseFields();
    refreshLines();
    refresh();
}

void StockMovementDetailPage::addLots(const QList<Lot> &lots)
{
    for (const Lot &lot : lots) {
        const bool present = std::any_of(m_lines.begin(),
                                         m_lines.end(),
                                         [&](const MovementDetail &line) {
                                             return line.lotId == lot.id;
                                         });
        if (present)
            continue;
        MovementDetail line;
        line.lotId = lot.id;
        line.lotCode = lot.lotCode;
        line.productId = lot.productId;
        line.productCode = lot.productCode;
        line.lot = lot;
        m_lines.append(line);
    }
    refreshLines();
    refresh();
}

void StockMovementDetailPage::selectLots()
{
    if (!m_source) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Entrepôt source requis"),
                                       ToastKind::error,
                                       QStringLiteral(
                                           "Veuillez d'abord sélectionner un entrepôt source"));
        return;
    }
    PickerRequest request;
    request.multipleSelection = true;
    request.autofocusSearch = false;
    request.warehouseId = m_source->id;
    request.distinctWarehouse = true;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("movementLotDialog"));
    content->setMinimumSize(1100, 620);
    auto *layout = new QVBoxLayout(content);
    QPointer<StockMovementDetailPage> self(this);
    PickerCallbacks callbacks;
    callbacks.onConfirm = [self, content](const QList<std::any> &records) {
        QList<Lot> lots;
        for (const std::any &record : records)
            if (const Lot *lot = std::any_cast<Lot>(&record))
                lots.append(*lot);
        if (self && !lots.isEmpty())
            self->addLots(lots);
        DialogHelper::close(content);
    };
    callbacks.onCancel = [content] { DialogHelper::close(content); };
    if (QWidget *list = ListPickers::make(PickerKind::lot, request, callbacks))
        layout->addWidget(list);
    auto *header = new QLabel(QStringLiteral("Sélection des lots"));
    header->setStyleSheet(QStringLiteral("font-weight:bold;padding:8px"));
    DialogHelper::customDialog(this, header, content).then(this, [self](std::optional<QVariant>) {
        if (self) {
            self->refreshLines();
            self->refresh();
        }
    });
}

void StockMovementDetailPage::removeSelectedLines()
{
    QList<qint64> lots;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        if (index.row() < m_lines.size())
            lots.append(m_lines[index.row()].lotId);
    if (lots.isEmpty()) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Aucune sélection"),
                                       ToastKind::warning,
                                       QStringLiteral("Aucun lot sélectionné à retirer"));
        return;
    }
    m_lines.removeIf([&](const MovementDetail &line) { return lots.contains(line.lotId); });
    refreshLines();
    refresh();
}

void StockMovementDetailPage::setQuantity(int row, int measure, double value)
{
    if (row < 0 || row >= m_lines.size())
        return;
    MovementDetail &line = m_lines[row];
    measureOf(line, measure) = value;
    const LotExtension *packing = line.lot && line.lot->lotExtension ? &*line.lot->lotExtension
                                                                     : nullptr;
    if (packing && measure == 0) {
        if (packing->unitPerBox)
            line.unit = std::round(value * *packing->unitPerBox);
        if (packing->weightPerBox)
            line.weight = std::round(value * *packing->weightPerBox * 1000) / 1000;
    } else if (packing && measure == 1 && packing->weightPerUnit) {
        line.weight = std::round(value * *packing->weightPerUnit * 1000) / 1000;
    }
    refreshLines();
}

void StockMovementDetailPage::refreshLines()
{
    const bool editable = draft() || !m_loaded;
    QSignalBlocker blocker(m_table);
    m_table->setRowCount(int(m_lines.size()));
    QLocale locale(QLocale::French, QLocale::France);
    for (int row = 0; row < m_lines.size(); ++row) {
        MovementDetail &line = m_lines[row];
        m_table->setItem(row, 0, new QTableWidgetItem(line.lotCode));
        m_table->setItem(row, 1, new QTableWidgetItem(line.productCode));
        m_table->setItem(row, 2, new QTableWidgetItem(line.lot ? line.lot->label1 : QString()));
        for (int measure = 0; measure < 4; ++measure) {
            const int column = kFirstQuantityColumn + 2 * measure;
            const auto stock = stockOf(line, measure, m_source);
            auto *stockItem = new QTableWidgetItem(
                stock ? locale.toString(*stock, 'f', kDecimals[measure]) : QStringLiteral("…"));
            stockItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            stockItem->setForeground(QColor(Qt::gray));
            QFont italic = stockItem->font();
            italic.setItalic(true);
            stockItem->setFont(italic);
            m_table->setItem(row, column, stockItem);
            auto *quantity = new QDoubleSpinBox;
            quantity->setObjectName(QStringLiteral("quantity_%1_%2").arg(row).arg(measure));
            quantity->setLocale(locale);
            quantity->setDecimals(kDecimals[measure]);
            quantity->setRange(0, 9999999);
            quantity->setValue(measureOf(line, measure));
            quantity->setReadOnly(!editable);
            quantity->setButtonSymbols(QAbstractSpinBox::NoButtons);
            connect(quantity, &QDoubleSpinBox::editingFinished, this, [this, quantity, row, measure] {
                if (row < m_lines.size() && quantity->value() != measureOf(m_lines[row], measure))
                    QTimer::singleShot(0, this, [this, row, measure, value = quantity->value()] {
                        setQuantity(row, measure, value);
                    });
            });
            m_table->setCellWidget(row, column + 1, quantity);
        }
    }
    m_table->setSelectionMode(editable ? QAbstractItemView::MultiSelection
                                       : QAbstractItemView::NoSelection);
    m_table->setVisible(!m_lines.isEmpty());
    m_noLines->setVisible(m_lines.isEmpty());
}

void StockMovementDetailPage::refresh()
{
    if (!m_filling && m_status->count() == 0) {
        m_filling = true;
        for (const QString &status : offeredStatuses(m_loadedStatus))
            m_status->addItem(statusLabel(status), status);
        if (m_loadedStatus)
            m_status->setCurrentIndex(std::max(0, m_status->findData(*m_loadedStatus)));
        m_filling = false;
    }
    const QString status = m_status->currentData().toString();
    m_statusNote->setText(
        status == QLatin1String("CONFIRMED") ? QStringLiteral(
            "Attention : le mouvement confirmé entrainera le déplacement des lots, "
            "le seul moyen de revenir en arrière sera d'annuler le mouvement.")
        : status == QLatin1String("CANCELLED")
            ? QStringLiteral("Ce mouvement est annulé, aucune modification n'est possible.")
            : QString());
    m_statusNote->setVisible(!m_statusNote->text().isEmpty());
    const QString warning = m_source && m_destination ? customsWarning(m_source->warehouseType,
                                                                       m_destination->warehouseType)
                                                      : QString();
    m_warning->setText(warning);
    m_warning->setVisible(!warning.isEmpty());
    const bool editable = status == QLatin1String("DRAFT");
    m_reference->setReadOnly(!editable);
    m_linesTitle->setText(QStringLiteral("Lots sélectionnés (%1)").arg(m_lines.size()));
    m_addLots->setEnabled(m_source.has_value() && editable);
    m_removeLots->setVisible(!m_lines.isEmpty());
    m_removeLots->setEnabled(editable && m_table->selectionModel()->hasSelection());
    m_save->setEnabled(canSave());
}

// A refused or failed save keeps the page open with everything entered.
void StockMovementDetailPage::save()
{
    if (!canSave())
        return;
    m_table->setFocus(); // commits the quantity being typed
    const ZavoDateTime date = ZavoDateTime::fromQDateTime(m_date->dateTime());
    const QString status = m_status->currentData().toString();
    QFuture<ZavoResponseDTO<MovementHeader>> call;
    if (!m_opened) {
        MovementHeaderCreate body;
        body.warehouseSrcId = m_source->id;
        body.warehouseDstId = m_destination->id;
        body.date = date;
        body.status = status;
        body.reason = m_reason->toPlainText();
        body.referenceDoc = m_reference->text();
        for (const MovementDetail &line : m_lines)
            body.lines.append({line.lotId, line.box, line.unit, line.weight, line.volume});
        call = StockService::createMovement(body);
    } else {
        MovementHeaderUpdate body;
        body.movementId = m_opened->id;
        body.date = date;
        body.reason = m_reason->toPlainText();
        body.referenceDoc = m_reference->text();
        body.status = status;
        if (m_loadedStatus == QLatin1String("DRAFT")) {
            QList<MovementDetailUpdate> lines;
            for (const MovementDetail &line : m_lines)
                lines.append({line.id, line.lotId, line.box, line.unit, line.weight, line.volume});
            body.lines = lines;
        }
        call = StockService::updateMovement(body);
    }
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<StockMovementDetailPage> self(this);
    call.then(this, [self, ticket](const ZavoResponseDTO<MovementHeader> &reply) {
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return;
        ApiHelpers::readResponse(reply, self.data(), false, true)
            .then(self.data(), [self](std::optional<MovementHeader> saved) {
                if (!self)
                    return;
                emit self->saveFinished(saved.has_value());
                if (!saved)
                    return;
                DialogHelper::showNotification(self.data(),
                                               tx("Success", "Succès"),
                                               ToastKind::success,
                                               QStringLiteral("Mouvement enregistré avec succès"));
                self->leave();
            });
    });
}

void StockMovementDetailPage::deleteMovement()
{
    if (!m_opened)
        return;
    QPointer<StockMovementDetailPage> self(this);
    const qint64 id = m_opened->id;
    DialogHelper::confirm(this,
                          QStringLiteral("Voulez-vous vraiment supprimer ce mouvement ?"),
                          QStringLiteral("Confirmation"))
        .then(this, [self, id](std::optional<bool> answer) {
            if (!self || answer != true)
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            StockService::deleteMovement(id)
                .then(self.data(), [self, ticket](const ZavoResponseDTO<bool> &reply) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    if (reply.response == true)
                        DialogHelper::showNotification(self.data(),
                                                       tx("Success", "Succès"),
                                                       ToastKind::success,
                                                       QStringLiteral("Mouvement supprimé"));
                    else
                        ApiHelpers::readResponse(reply, self.data(), false, true);
                    self->leave();
                });
        });
}

void StockMovementDetailPage::leave()
{
    if (Router *router = Router::of(this))
        router->pop();
}

void StockMovementDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_stock_movement_detail_page.cpp"
