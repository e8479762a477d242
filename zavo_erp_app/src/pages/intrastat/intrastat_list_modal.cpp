/*
 * Shows the declarations in a paged list and starts opening, creating and deleting them. The
 * constructor describes the list to a generic data list widget, which calls back for items, rows
 * and taps; the filter travels between them as an encoded map. Each reset of the list's model puts
 * the delete buttons back on the draft rows. Actions run asynchronously: their continuations hold
 * a guarded pointer to this widget, check it before use, and reload through the shared controller
 * once a page, dialog or deletion has finished.
 */
#include "pages/intrastat/intrastat_list_modal.h"

#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "core/client_clock.h"
#include "extensions/num_extensions.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "l10n/tx.h"
#include "models/intrastat/intrastat_requests.h"
#include "pages/intrastat/intrastat_add_view.h"
#include "pages/intrastat/intrastat_draft.h"
#include "pages/intrastat/intrastat_texts.h"
#include "router/router.h"
#include "services/intrastat/intrastat_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QDate>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

// Position of the Action column in columns(), counted from zero. Adding, removing or moving a
// column there means changing this number and the cell order in rowOf() as well.
constexpr int kIntrastatActionColumn = 8;
constexpr int kIntrastatPageSize = 13;

// A width of nullopt leaves the column without a fixed width; Notes is the column that uses this.
ZavoDataColumn intrastatColumn(const QString &label, std::optional<double> width, Qt::Alignment alignment)
{
    ZavoDataColumn column;
    column.label = label;
    column.fixedWidth = width;
    column.alignment = alignment;
    return column;
}

ZavoDataCell chipCell(const QString &text, QColor colour)
{
    ZavoDataCell cell;
    cell.alignment = Qt::AlignCenter;
    cell.chip = ZavoCellChip{text, colour};
    return cell;
}

ZavoDataCell amountCell(double value)
{
    ZavoDataCell cell(NumExtensions::formatToString(value, false));
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return cell;
}

} // namespace

// The button and the controller exist before the list because its configuration refers to both.
// The controller stays owned by this widget, and the list receives a plain pointer to it.
IntrastatListModal::IntrastatListModal(std::function<void()> escapeAction, QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<IntrastatEntity>>())
{
    setObjectName(QStringLiteral("IntrastatListModal"));
    m_add = new ZavoElevatedButton(tx("Add", "Ajouter"), this);
    m_add->setObjectName(QStringLiteral("intrastatListAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &QAbstractButton::clicked, this, &IntrastatListModal::onAddPressed);

    IntrastatFilter filter;
    filter.page = 1;
    filter.take = kIntrastatPageSize;
    filter.sortBy = SortBy{};
    ZavoDataListConfig<IntrastatEntity> config;
    config.showHeader = true;
    config.showSearch = false;
    config.trailing = m_add;
    config.keyboardNavigation = true;
    config.columns = columns();
    // The filter is encoded here and decoded again in loadIntrastats(), so the page number and
    // size reach the search through this shared map.
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter, true));
    config.loadItems = [this](ZavoFilterMap filters) { return loadIntrastats(filters); };
    config.rowBuilder = [this](const SelectionItem<IntrastatEntity> &item, int) {
        return rowOf(item.item, item.isSelected);
    };
    config.onTap = [this](const IntrastatEntity &declaration, int) { onIntrastatPressed(declaration); };
    config.onEscape = std::move(escapeAction);
    config.controller = m_controller.get();
    m_list = new ZavoDataList<IntrastatEntity>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("intrastatList"));
    // A view drops its index widgets when its model is reset, so the buttons have to be created
    // again after each one.
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, &IntrastatListModal::installDeleteButtons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

IntrastatListModal::~IntrastatListModal() = default;

// The order must match the cells appended in rowOf(), and Action must stay at
// kIntrastatActionColumn.
QList<ZavoDataColumn> IntrastatListModal::columns() const
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {intrastatColumn(tx("Period", "Période"), 130, centre),
            intrastatColumn(tx("Flow", "Flux"), 170, centre),
            intrastatColumn(tx("Status", "Statut"), 120, centre),
            intrastatColumn(tx("Validate by", "Validé par"), 220, centre),
            intrastatColumn(tx("Total amount", "Montant total"), 150, right),
            intrastatColumn(tx("Net mass (kg)", "Masse nette (kg)"), 150, right),
            intrastatColumn(tx("Warnings", "Avertissements"), 140, centre),
            intrastatColumn(tx("Notes", "Remarque(s)"), std::nullopt, Qt::AlignLeft | Qt::AlignVCenter),
            intrastatColumn(QStringLiteral("Action"), 55, Qt::AlignLeft | Qt::AlignVCenter)};
}

// Covers the two counts that make up the chip's number. A kind with a zero count adds no line, and
// with both at zero the text is empty.
QString IntrastatListModal::warningsTooltip(const IntrastatEntity &declaration)
{
    QStringList lines;
    if (declaration.excludedLinesCount > 0)
        lines.append(excludedLinesText(declaration.excludedLinesCount));
    if (declaration.missingVatCount > 0)
        lines.append(missingVatText(declaration.missingVatCount));
    return lines.join(QLatin1Char('\n'));
}

// Appends exactly one cell for each entry of columns(), in the same order. Cells with nothing to
// show are still appended, otherwise the following ones would move one column to the left.
ZavoDataRow IntrastatListModal::rowOf(const IntrastatEntity &declaration, bool selected) const
{
    const QColor primary = palette().color(QPalette::Highlight);
    ZavoDataRow row;
    QList<ZavoDataCell> &cells = row.row.cells;
    // The month is padded to two digits, so March 2024 reads 03-2024.
    ZavoDataCell period(QStringLiteral("%1-%2").arg(declaration.periodMonth, 2, 10, QLatin1Char('0')).arg(declaration.periodYear));
    period.bold = true;
    period.alignment = Qt::AlignCenter;
    cells.append(period);
    cells.append(chipCell(intrastatFlowLabel(declaration.flow), primary));
    cells.append(chipCell(intrastatStatusLabel(declaration.isDraft()),
                          QColor(declaration.isDraft() ? kIntrastatDraftColour : kIntrastatCompletedColour)));
    // A name that is blank or only spaces gives an empty cell rather than an empty chip.
    cells.append(declaration.validatedUserName.trimmed().isEmpty() ? ZavoDataCell()
                                                                   : chipCell(declaration.validatedUserName, primary));
    cells.append(amountCell(declaration.totalInvoicedAmount));
    cells.append(amountCell(declaration.totalNetMass));
    // The chip shows the sum and the tooltip splits it: 2 excluded lines and 1 missing VAT number
    // show 3 with two lines of text.
    const int warnings = declaration.excludedLinesCount + declaration.missingVatCount;
    ZavoDataCell warning = warnings > 0 ? chipCell(QString::number(warnings), QColor(kIntrastatDraftColour)) : ZavoDataCell();
    warning.tooltip = warnings > 0 ? warningsTooltip(declaration) : QString();
    cells.append(warning);
    ZavoDataCell notes(declaration.notes);
    notes.tooltip = declaration.notes;
    cells.append(notes);
    // Left empty for drafts and completed declarations alike; installDeleteButtons() lays the
    // button over it on draft rows.
    cells.append(ZavoDataCell());
    // The colours come after the last append because the loop below must reach every cell.
    row.row.color = QColor(declaration.isDraft() ? kIntrastatDraftRow : kIntrastatCompletedRow);
    // The row colours are light in both themes: their texts stay dark.
    for (ZavoDataCell &cell : cells)
        cell.foreground = QColor(kIntrastatRowText);
    row.row.selected = selected;
    return row;
}

// Decodes the list's filter, runs the search and hands back the items, or nullopt when this widget
// is gone by the time the reply arrives.
QFuture<std::optional<ZavoList<IntrastatEntity>>> IntrastatListModal::loadIntrastats(const ZavoFilterMap &filters)
{
    IntrastatFilter filter = decodeFilterMap<IntrastatFilter>(*filters);
    // The default sort replaces whatever sort the decoded map carries, on every load.
    filter.sortBy = SortBy{};
    QPointer<IntrastatListModal> self(this);
    return IntrastatService::searchIntrastats(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<IntrastatEntity>> &reply) -> std::optional<ZavoList<IntrastatEntity>> {
            if (!self)
                return std::nullopt;
            return ApiHelpers::readResponse(reply, self.data(), false, true).result();
        });
}

// The red bin of each draft row.
void IntrastatListModal::installDeleteButtons()
{
    // The model can hold columns of other kinds than the page's own, so a page column's number is
    // not necessarily its model index. The loop looks up the index that belongs to the Action
    // column.
    ZavoDataListModel *model = m_list->model();
    int actionColumn = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).kind == ZavoDataListModel::ColumnKind::page
            && model->column(c).pageColumn == kIntrastatActionColumn)
            actionColumn = c;
    const auto &items = m_list->items();
    // Stops at the shorter of the item list and the model's rows, and does nothing when the Action
    // column was not found.
    for (int row = 0; actionColumn >= 0 && row < items.size() && row < model->rowCount(); ++row) {
        // A copy, because the click handler keeps the declaration beyond this loop and must not
        // depend on the list's items staying in place.
        const IntrastatEntity declaration = items[row].item;
        if (!declaration.isDraft())
            continue;
        // Created without a parent: setIndexWidget() below gives it to the table, which then owns
        // it.
        auto *bin = new QToolButton;
        bin->setObjectName(QStringLiteral("intrastatDelete%1").arg(row));
        bin->setIcon(kitIcon(KitIcon::bin, QColor(DialogHelper::kErrorColour)));
        bin->setAutoRaise(true);
        bin->setToolTip(tx("Delete", "Supprimer"));
        connect(bin, &QToolButton::clicked, this, [this, declaration] { onDeletePressed(declaration); });
        m_list->table()->setIndexWidget(model->index(row, actionColumn), bin);
    }
}

// Without a router the future is already finished and holds an empty value, so the callers'
// continuations still run and reload the list.
QFuture<std::any> IntrastatListModal::openIntrastat(int year, int month, const QString &flow)
{
    Router *router = Router::of(this);
    if (!router)
        return QtFuture::makeReadyFuture(std::any());
    // The detail route receives these three keys; year, month and flow identify the declaration,
    // not its id.
    nlohmann::json extra{{"year", year}, {"month", month}, {"flow", flow.toStdString()}};
    return router->push(QStringLiteral("/intrastat/detail"), std::any(extra));
}

// Reloads whatever the page returns, since the declaration may have been edited while it was open.
void IntrastatListModal::onIntrastatPressed(const IntrastatEntity &declaration)
{
    QPointer<IntrastatListModal> self(this);
    openIntrastat(declaration.periodYear, declaration.periodMonth, declaration.flow).then(this, [self](const std::any &) {
        if (self)
            self->m_controller->reload();
    });
}

// The dialog yields the created declaration, or nullopt when it closes without one. Both ways end
// in a reload: at once without a declaration, otherwise after the page of the new one has closed.
void IntrastatListModal::onAddPressed()
{
    auto *header = new ZavoDialogModalHeader(tx("New INTRASTAT declaration", "Nouvelle déclaration INTRASTAT"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *form = new IntrastatAddView(ClientClock::today());
    QPointer<IntrastatListModal> self(this);
    CustomDialogOptions options;
    options.initialFocus = form->monthField()->button(); // what is typed at once goes to the month
    options.defaultButton = form->addButton();
    DialogHelper::custom<IntrastatEntity>(this, header, form, options)
        .then(this, [self](const std::optional<IntrastatEntity> &created) {
            if (!self)
                return;
            if (!created) {
                self->m_controller->reload();
                return;
            }
            // Opened with the period and flow of the returned declaration, not with what was typed
            // in the form.
            self->openIntrastat(created->periodYear, created->periodMonth, created->flow)
                .then(self.data(), [self](const std::any &) {
                    if (self)
                        self->m_controller->reload();
                });
        });
}

void IntrastatListModal::onDeletePressed(const IntrastatEntity &declaration)
{
    // Formatted before the dialogs so that the question and both outcome messages name the same
    // period.
    const QString period = intrastatPeriodText(declaration.periodMonth, declaration.periodYear);
    QPointer<IntrastatListModal> self(this);
    DialogHelper::confirm(this,
                          tx("Are you sure you want to delete the INTRASTAT declaration for period \"%1\"?",
                             "Êtes-vous sûr de vouloir supprimer la déclaration INTRASTAT de la période \"%1\" ?")
                              .arg(period),
                          tx("Warning", "Attention"))
        .then(this, [self, declaration, period](std::optional<bool> confirmed) {
            // A dialog closed without an answer gives nullopt, which counts as a refusal.
            if (!self || !confirmed.value_or(false))
                return;
            const LoadingTicket loading = DialogHelper::showLoadingDialog(self.data());
            IntrastatService::deleteIntrastat(declaration.id)
                .then(self.data(), [self, loading, period](const ZavoResponseDTO<bool> &reply) {
                    // Comes before the checks below, so that none of their early returns leaves
                    // the loading dialog open.
                    DialogHelper::hideLoadingDialog(loading);
                    if (!self)
                        return;
                    // There are three outcomes: no usable answer ends here without a message from
                    // this method, false reports that nothing was deleted, and true reports
                    // success and reloads.
                    const auto deleted = changeAnswer(reply, self.data());
                    if (!deleted)
                        return;
                    // Only a true answer is a deletion; false leaves the row where it is.
                    if (!*deleted) {
                        DialogHelper::showNotification(
                            self.data(),
                            tx("Error", "Erreur"),
                            ToastKind::error,
                            tx("The INTRASTAT declaration for period \"%1\" was not deleted.",
                               "La déclaration INTRASTAT de la période \"%1\" n'a pas été supprimée.")
                                .arg(period));
                        return;
                    }
                    DialogHelper::showNotification(
                        self.data(),
                        tx("Success", "Succès"),
                        ToastKind::success,
                        tx("The INTRASTAT declaration for period \"%1\" has been successfully deleted.",
                           "La déclaration INTRASTAT de la période \"%1\" a été supprimée avec succès.")
                            .arg(period));
                    self->m_controller->reload();
                });
        });
}

} // namespace zavo
