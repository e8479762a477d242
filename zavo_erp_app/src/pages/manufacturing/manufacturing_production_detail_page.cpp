/*
 * Shows one production order for editing, from its first read to its validation, recipe or
 * deletion. The fields, the dialogs and the two grids, which reach the page as their host, change
 * the working copy m_production; m_original and m_originalForm keep the order as loaded, to tell
 * what changed. A read goes through reload() and apply(), after which the caller must cost or
 * total the order and refresh. An edit ends in updatePrices() when costs may move, in refresh()
 * when they do not. m_busy covers saving and recipe requests, m_deleting a deletion.
 */
#include "pages/manufacturing/manufacturing_production_detail_page.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/small/zavo_switch.h"
#include "components/toast.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/manufacturing_function_helper.h"
#include "helpers/product_sheet_rules.h"
#include "helpers/user_rights.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "pages/manufacturing/manufacturing_inputs_grid.h"
#include "pages/manufacturing/manufacturing_outputs_grid.h"
#include "pages/manufacturing/manufacturing_resource_dialog.h"
#include "router/router.h"
#include "services/audit/audit_scopes.h"
#include "services/manufacturing/manufacturing_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kDeleteRed = 0xFFEF4444;

} // namespace

// Tells the user's right only, not the order's status: what belongs to a draft is tested for both,
// as refresh() does with `editable`.
bool ManufacturingProductionDetailPage::mayUpdate()
{
    return UserRights::holds(UserRights::kManufacturing, UserRights::Grant::update);
}

// The loaded status comes first, then its one successor: "D" offers D and P, "P" offers P and T,
// "C" or an unlisted status only itself. Callers pass the status as loaded, not the one chosen on
// screen, so an order advances by one step per save and a choice can be taken back before it.
QStringList ManufacturingProductionDetailPage::offeredStatuses(const QString &loadedStatus)
{
    static const QMap<QString, QString> next{{QStringLiteral("D"), QStringLiteral("P")},
                                             {QStringLiteral("P"), QStringLiteral("T")},
                                             {QStringLiteral("T"), QStringLiteral("C")}};
    QStringList offered{loadedStatus};
    if (next.contains(loadedStatus))
        offered.append(next.value(loadedStatus));
    return offered;
}

// Counts input lines that carry a product, leaving resources out: none gives an empty text, which
// hides the label and its icon; one gives a sentence that depends on its lot; two or more give the
// count, even if they hold the same product. refresh() recognises the carried-over case by how
// this sentence starts.
QString ManufacturingProductionDetailPage::traceabilityText(const ManufacturingProduction &order)
{
    // Pointers into order.inputs, valid because the list is not changed during this call.
    QList<const ManufacturingProductionInput *> consumed;
    for (const auto &line : order.inputs)
        if (line.lineType != ManufacturingLineType::resource && line.productId)
            consumed.append(&line);
    if (consumed.isEmpty())
        return {};
    if (consumed.size() == 1 && consumed.first()->lot)
        return tx("Traceability carried over from lot %1 to the produced lots.",
                  "Traçabilité reprise du lot %1 sur les lots produits.")
            .arg(consumed.first()->lot->lotCode);
    if (consumed.size() == 1)
        return tx("Traceability not carried over: the consumed article has no lot.",
                  "Traçabilité non reprise : l'article consommé n'a pas de lot.");
    return tx("Traceability not carried over: %1 articles consumed.",
              "Traçabilité non reprise : %1 articles consommés.")
        .arg(consumed.size());
}

// Members are initialised in the order the class declares them, whatever the order written here:
// m_opened must be declared before the copies made from it, and m_original before the form
// computed from it. With the form present from the start, refresh() can dereference it at any
// time.
ManufacturingProductionDetailPage::ManufacturingProductionDetailPage(ManufacturingProduction opened,
                                                                     QWidget *parent)
    : QWidget(parent)
    , m_opened(std::move(opened))
    , m_production(m_opened)
    , m_original(m_opened)
    , m_originalForm(ManufacturingCosting::loadedForm(m_original))
{
    setObjectName(QStringLiteral("ManufacturingProductionDetailPage"));
    setFocusPolicy(Qt::StrongFocus);
    m_stack = new QStackedLayout(this);
    m_loader = new ZavoLoader(this);
    // The first widget added to a stacked layout is its current one, so the loader shows until the
    // order has been read.
    m_stack->addWidget(m_loader);
    m_editor = new QWidget(this);
    m_stack->addWidget(m_editor);
    const Scale scale = Scale::of(this);
    const int gap = int(scale.sf(16));
    auto *column = new QVBoxLayout(m_editor);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    column->addWidget(buildHeader());
    column->addWidget(new ZavoCard(buildInformation(), m_editor));
    column->addWidget(buildLines(), 1);
    new PageBackGuard(this, [this] { return confirmLeave(); });
    // The read starts from the event loop, after the constructor has returned, which leaves the
    // creator time to connect to loaded(). The timer is bound to the page and does not fire once
    // the page is destroyed.
    QTimer::singleShot(0, this, [this] {
        reload([this](bool found) {
            if (!found)
                return;
            // From here on hasChanges() compares for real; before, leaving asks nothing. The order
            // is costed before the editor becomes current, so the editor first appears with its
            // values.
            m_isLoaded = true;
            updatePrices();
            m_stack->setCurrentWidget(m_editor);
            // The page takes the focus first, so that Escape and F4 reach keyPressEvent() even
            // when no entry row is there to take it afterwards.
            setFocus();
            // A draft opens in the inputs' code field.
            QTimer::singleShot(0, this, [this] {
                m_inputs->focusEntryCode();
                emit loaded();
            });
        });
    });
}

ManufacturingProductionDetailPage::~ManufacturingProductionDetailPage() = default;

QWidget *ManufacturingProductionDetailPage::buildHeader()
{
    auto *header = new QWidget(m_editor);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(QStringLiteral("Production ") + m_opened.production, header);
    m_title->setObjectName(QStringLiteral("productionTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_title->setFont(bold);
    row->addWidget(m_title);
    row->addStretch();
    m_history = new ZavoElevatedButton(tx("History", "Historique"), header);
    m_history->setObjectName(QStringLiteral("productionHistoryButton"));
    connect(m_history, &ZavoElevatedButton::clicked, this, &ManufacturingProductionDetailPage::showHistory);
    m_delete = new ZavoElevatedButton(tx("Delete", "Supprimer"), header);
    m_delete->setObjectName(QStringLiteral("productionDeleteButton"));
    m_delete->setBackgroundColor(QColor::fromRgba(kDeleteRed));
    m_delete->setForegroundColor(QColor(Qt::white));
    connect(m_delete, &ZavoElevatedButton::clicked, this, &ManufacturingProductionDetailPage::deleteProduction);
    m_recipe = new ZavoElevatedButton(tx("Save recipe", "Enregistrer recette"), header);
    m_recipe->setObjectName(QStringLiteral("productionRecipeButton"));
    connect(m_recipe, &ZavoElevatedButton::clicked, this, &ManufacturingProductionDetailPage::saveRecipe);
    m_validate = new ZavoElevatedButton(QStringLiteral("Validation"), header);
    m_validate->setObjectName(QStringLiteral("productionValidateButton"));
    connect(m_validate, &ZavoElevatedButton::clicked, this, &ManufacturingProductionDetailPage::validate);
    for (auto *button : {m_history, m_delete, m_recipe, m_validate})
        row->addWidget(button);
    // The order is the manufacturing right's: deleting it, saving its lines as
    // a new recipe, storing it.
    using UserRights::Grant;
    // Rights decide visibility, set once here; refresh() later decides only whether the validation
    // and recipe buttons are enabled.
    m_delete->setVisible(UserRights::holds(UserRights::kManufacturing, Grant::remove));
    m_recipe->setVisible(UserRights::holds(UserRights::kManufacturing, Grant::create));
    m_validate->setVisible(mayUpdate());
    return header;
}

QWidget *ManufacturingProductionDetailPage::buildInformation()
{
    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    // Built without entries: apply() fills them, since the statuses on offer depend on the order
    // that was read.
    m_status = new ZavoDropdownButtonFormField(QString(), {}, QVariant(), [this](const QVariant &value) {
        chooseStatus(value.toString());
    }, card);
    m_status->setObjectName(QStringLiteral("productionStatus"));
    row->addWidget(m_status, 1);
    const auto dateField = [card, row](const QString &label, const char *name, const QString &format) {
        auto *field = new ZavoDateFormField(card);
        field->setObjectName(QString::fromLatin1(name));
        field->setLabel(label);
        field->setDisplayFormat(format);
        row->addWidget(field, 1);
        return field;
    };
    m_planned = dateField(tx("Scheduled for", "Prévu le"), "productionPlannedDate", QStringLiteral("dd/MM/yyyy"));
    connect(m_planned, &ZavoDateFormField::dateCommitted, this,
            &ManufacturingProductionDetailPage::choosePlannedDate);
    const QString moment = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    m_started = dateField(tx("Started on", "Commencé le"), "productionStartDate", moment);
    // Shown but never entered: the start and completion dates stay locked in a draft too, unlike
    // the planned date, whose lock refresh() sets.
    m_started->setLocked(true);
    m_finished = dateField(tx("Finished on", "Fini le"), "productionCompletionDate", moment);
    m_finished->setLocked(true);
    m_total = new ZavoTextForm(tx("Total amount", "Montant total"), card);
    m_total->setObjectName(QStringLiteral("productionTotal"));
    m_total->setReadOnly(true);
    row->addWidget(m_total, 1);
    column->addLayout(row);
    m_notes = new ZavoTextForm(QStringLiteral("Notes"), card);
    m_notes->setObjectName(QStringLiteral("productionNotes"));
    // The notes enter the working copy on submission, and leaving the field submits them; until
    // then hasChanges() does not see the typed text.
    m_notes->setSubmitOnFocusChange(true);
    m_notes->setReadOnly(!mayUpdate());
    connect(m_notes, &ZavoTextForm::submitted, this, [this](const QString &text) {
        // An emptied field is stored as no note rather than as an empty text, the reverse of
        // apply(), which shows a missing note as an empty field.
        m_production.notes = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        refresh();
    });
    column->addWidget(m_notes);
    return card;
}

// Both grids receive the page as their host and read the working order through it. reloadGrids()
// and refresh() use the widgets built here without a null test, so neither may run before this
// method has finished.
QWidget *ManufacturingProductionDetailPage::buildLines()
{
    auto *sides = new QWidget(m_editor);
    auto *row = new QHBoxLayout(sides);
    row->setContentsMargins(0, 0, 0, 0);

    auto *inputs = new QWidget;
    auto *inputColumn = new QVBoxLayout(inputs);
    auto *inputHeader = new QHBoxLayout;
    inputHeader->addWidget(new QLabel(tx("Inputs", "Entrées"), inputs));
    inputHeader->addStretch();
    m_addResource = new ZavoElevatedButton(tx("Add resource", "Ajouter ressource"), inputs);
    m_addResource->setObjectName(QStringLiteral("productionAddResourceButton"));
    connect(m_addResource, &ZavoElevatedButton::clicked, this, &ManufacturingProductionDetailPage::addResource);
    inputHeader->addWidget(m_addResource);
    m_addResource->setVisible(mayUpdate());
    inputColumn->addLayout(inputHeader);
    m_inputs = new ManufacturingInputsGrid(*this, inputs);
    inputColumn->addWidget(m_inputs, 1);
    row->addWidget(new ZavoCard(inputs, sides), 1);

    auto *outputs = new QWidget;
    auto *outputColumn = new QVBoxLayout(outputs);
    outputColumn->addWidget(new QLabel(tx("Outputs", "Sorties"), outputs));
    m_distributionRow = new QWidget(outputs);
    auto *distribution = new QHBoxLayout(m_distributionRow);
    distribution->setContentsMargins(0, 0, 0, 0);
    m_distribution = new ZavoSwitch(tx("Automatic distribution", "Répartition automatique"),
                                    true,
                                    [this](bool on) { setAutomaticDistribution(on); },
                                    m_distributionRow);
    m_distribution->setObjectName(QStringLiteral("productionDistributionSwitch"));
    distribution->addWidget(m_distribution);
    m_distributionNote = new QLabel(tx("Different sales units: manual distribution.",
                                       "Unités de vente différentes : répartition manuelle."),
                                    m_distributionRow);
    m_distributionNote->setObjectName(QStringLiteral("productionDistributionNote"));
    QFont italic = m_distributionNote->font();
    italic.setItalic(true);
    m_distributionNote->setFont(italic);
    m_distributionNote->setStyleSheet(QStringLiteral("color: grey;"));
    distribution->addWidget(m_distributionNote);
    distribution->addStretch();
    // The helper itself captures by reference, as it is used only within this method; the
    // connected lambda outlives the method and therefore copies `unit`.
    const auto distributeButtonFor = [&](const QString &text, const char *name, UnitEnum unit) {
        auto *button = new ZavoElevatedButton(text, m_distributionRow);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &ZavoElevatedButton::clicked, this, [this, unit] { distributeBy(unit); });
        distribution->addWidget(button);
        return button;
    };
    m_byBox = distributeButtonFor(tx("Box", "Colis"), "productionDistributeByBox", UnitEnum::box);
    m_byUnit = distributeButtonFor(tx("Units", "Pièces"), "productionDistributeByUnit", UnitEnum::unit);
    m_byWeight = distributeButtonFor(tx("Weight", "Poids"), "productionDistributeByWeight", UnitEnum::weight);
    outputColumn->addWidget(m_distributionRow);
    auto *traceability = new QHBoxLayout;
    m_traceabilityIcon = new QLabel(outputs);
    m_traceabilityIcon->setObjectName(QStringLiteral("productionTraceabilityIcon"));
    traceability->addWidget(m_traceabilityIcon);
    m_traceability = new QLabel(outputs);
    m_traceability->setObjectName(QStringLiteral("productionTraceability"));
    m_traceability->setFont(italic);
    traceability->addWidget(m_traceability, 1);
    // The colours depend on the theme, so they are computed again when it changes, not only when
    // refresh() finds another traceability.
    followTheme(m_traceabilityIcon, [this] { styleTraceability(); });
    outputColumn->addLayout(traceability);
    m_outputs = new ManufacturingOutputsGrid(*this, outputs);
    outputColumn->addWidget(m_outputs, 1);
    row->addWidget(new ZavoCard(outputs, sides), 1);
    return sides;
}

// Carried over: a light blue link; not carried over: grey, link and text;
// each in the shade of its hue that reads on the card.
void ManufacturingProductionDetailPage::styleTraceability()
{
    // Unset until the first refresh(): a theme call before that has no state to paint.
    if (!m_traceabilityCarried)
        return;
    const ThemeSpec &theme = ZavoTheme::current();
    const QColor grey = readableOnThemeFill(theme, QColor::fromRgba(0xFFA3A3A3), Qt::transparent);
    const QColor link = *m_traceabilityCarried ? readableOnThemeFill(theme,
                                                                     QColor::fromRgba(0xFF93C5FD),
                                                                     Qt::transparent)
                                               : grey;
    // An empty style sheet gives the text its ordinary colour back after it was grey.
    m_traceability->setStyleSheet(
        *m_traceabilityCarried ? QString() : QStringLiteral("color: %1;").arg(grey.name()));
    m_traceabilityIcon->setPixmap(kitIcon(KitIcon::link, link, 16).pixmap(16, 16));
}

// Reads the opened order again and replaces the working copy, unsaved edits included. `done` may
// be empty; it gets true after apply(), so it sees the new order, and false when nothing could be
// read, in which case the page keeps what it had. `leaveUnread` decides whether a failed read also
// closes the page.
void ManufacturingProductionDetailPage::reload(std::function<void(bool)> done, bool leaveUnread)
{
    QPointer<ManufacturingProductionDetailPage> self(this);
    ManufacturingService::getProduction(m_opened.id)
        .then(this,
              [self, done, leaveUnread](const ZavoResponseDTO<ManufacturingProduction> &answer) {
                  if (!self)
                      return;
                  ApiHelpers::readResponse(answer, self.data(), false, true)
                      .then(self.data(),
                            [self, done, leaveUnread](std::optional<ManufacturingProduction> order) {
                                if (!self)
                                    return;
                                if (!order) {
                                    if (done)
                                        done(false);
                                    // Tested again because `done` has just run code of its own,
                                    // which may have ended the page.
                                    if (self && leaveUnread)
                                        self->leave();
                                    return;
                                }
                                self->apply(*order);
                                if (done)
                                    done(true);
                            });
              });
}

void ManufacturingProductionDetailPage::apply(const ManufacturingProduction &order)
{
    // A copy of a record shares nothing that an edit could reach (its lists
    // and nested records are values), so the working copy and the order as
    // loaded are plain copies, without a trip through JSON.
    m_production = order;
    // Comes before the statuses, which are read from m_original: with the former order still
    // there, the list would offer the step already taken.
    keepAsLoaded(order);
    QList<DropdownEntry> entries;
    for (const QString &status : offeredStatuses(m_original.status))
        entries.append({status, ManufacturingFunctionHelper::getProductionStatusLabel(status)});
    m_status->button()->setEntries(entries);
    m_status->button()->setValue(m_production.status);
    // A status without a successor leaves a single entry, and with it nothing to choose.
    m_status->setEnabled(entries.size() > 1 && mayUpdate());
    m_notes->setText(m_production.notes.value_or(QString()));
    // Both callers cost or settle the order next and refresh the page then.
}

// Stored shares are kept outside a draft: only a draft is distributed again.
void ManufacturingProductionDetailPage::updatePrices()
{
    // The order of these steps matters: the costing writes into the lines and gives the totals,
    // the grids then paint both, and refresh() last decides from the costed order whether it can
    // be saved.
    m_totals = ManufacturingCosting::updatePrices(m_production, automaticDistribution());
    reloadGrids();
    refresh();
}

// Automatic while the switch is on and the outputs share one base; only a
// draft is distributed again (stored shares are kept outside it).
bool ManufacturingProductionDetailPage::automaticDistribution() const
{
    // Three conditions together: a draft whose outputs are counted in boxes and in weight has no
    // common unit, so this is false although the switch was never turned off.
    return m_production.status == ManufacturingStatus::draft && !m_manualDistribution
           && ManufacturingCosting::commonOutputUnit(m_production).has_value();
}

void ManufacturingProductionDetailPage::setAutomaticDistribution(bool automatic)
{
    if (m_production.status != ManufacturingStatus::draft)
        return;
    // Only the choice is stored; updatePrices() then asks automaticDistribution(), which can still
    // answer no when the outputs share no unit.
    m_manualDistribution = !automatic;
    updatePrices();
}

// Sets the shares once, from the quantities in `unit`, and returns whether it did. The buttons are
// enabled only under manual distribution, where the costing that follows does not distribute
// again. A busy page or an order past its draft is refused silently, a missing quantity with a
// notification.
bool ManufacturingProductionDetailPage::distributeBy(UnitEnum unit)
{
    if (m_busy || m_production.status != ManufacturingStatus::draft)
        return false;
    if (!ManufacturingCosting::computeAllocationByUnit(m_production, unit)) {
        DialogHelper::showNotification(this,
                                       tx("No quantity to distribute for this unit.",
                                          "Aucune quantité à répartir pour cette unité."),
                                       ToastKind::error);
        return false;
    }
    updatePrices();
    return true;
}

ZavoElevatedButton *ManufacturingProductionDetailPage::distributeButton(UnitEnum unit) const
{
    switch (unit) {
    case UnitEnum::box:
        return m_byBox;
    case UnitEnum::unit:
        return m_byUnit;
    case UnitEnum::weight:
        return m_byWeight;
    case UnitEnum::volume:
        // Volume has no button, so callers must be ready for null.
        return nullptr;
    }
    return nullptr;
}

void ManufacturingProductionDetailPage::reloadGrids()
{
    m_inputs->reload();
    m_outputs->reload();
}

// Derives what the fields and buttons show from m_production, m_original and the flags, and
// changes no order data, so it can be called after any change. The grids, the notes and the status
// list are not touched: reloadGrids() and apply() see to those.
void ManufacturingProductionDetailPage::refresh()
{
    const auto shown = [](const std::optional<ZavoDateTime> &date) -> std::optional<QDateTime> {
        if (!date)
            return std::nullopt;
        return date->toLocal().toQDateTime();
    };
    m_planned->setValue(shown(m_production.plannedDate));
    const bool editable = m_production.status == ManufacturingStatus::draft && mayUpdate();
    m_planned->setLocked(!editable);
    m_started->setValue(shown(m_production.startDate));
    m_finished->setValue(shown(m_production.completionDate));
    // The amount of the order as loaded, not of the working copy: a quantity typed now does not
    // move it before the order has been saved.
    m_total->setText(m_original.totalAmount ? ProductSheetRules::shortestDecimal(*m_original.totalAmount)
                                            : QString());
    m_traceability->setText(traceabilityText(m_production));
    m_traceability->setVisible(!m_traceability->text().isEmpty());
    // Styled again only when that changes: a style sheet set again polishes
    // the label again.
    const bool carried = m_traceability->text().startsWith(tx("Traceability carried", "Traçabilité reprise"));
    // `carried` is read from the first words of the sentence, in either language. The sentences
    // for the other cases have "not" or "non" at that place, so rewording traceabilityText() means
    // changing this prefix as well, or icon and text take the wrong colour.
    if (m_traceabilityCarried != carried) {
        m_traceabilityCarried = carried;
        styleTraceability();
    }
    m_traceabilityIcon->setVisible(!m_traceability->text().isEmpty());
    m_addResource->setEnabled(editable && !m_busy);
    // Outputs without a common unit force typed shares: the switch shows manual and cannot be
    // moved, the note says why, and the three distribution buttons are enabled. An order without
    // outputs is not blocked.
    const bool blocked = !m_production.outputs.isEmpty()
                         && !ManufacturingCosting::commonOutputUnit(m_production);
    const bool showAutomatic = !m_manualDistribution && !blocked;
    m_distributionRow->setVisible(editable);
    m_distribution->setValue(showAutomatic);
    m_distribution->setLabel(showAutomatic ? tx("Automatic distribution", "Répartition automatique")
                                           : tx("Manual distribution", "Répartition manuelle"));
    m_distribution->setEnabled(!blocked && !m_busy);
    m_distributionNote->setVisible(blocked);
    for (ZavoElevatedButton *button : {m_byBox, m_byUnit, m_byWeight})
        button->setEnabled(!showAutomatic && !m_busy);
    m_validate->setEnabled(!m_busy && ManufacturingCosting::canSaveProduction(m_production, *m_originalForm));
    m_recipe->setEnabled(!m_busy && ManufacturingCosting::canSaveBom(m_production));
}

// A day typed or picked again, or the field left as it was, changes nothing.
void ManufacturingProductionDetailPage::choosePlannedDate(const std::optional<QDateTime> &date)
{
    // The field is locked outside a draft; this test keeps the rule for a date committed in any
    // other way.
    if (m_production.status != ManufacturingStatus::draft)
        return;
    const auto current = m_production.plannedDate
                             ? std::optional(m_production.plannedDate->toLocal().toQDateTime())
                             : std::nullopt;
    if (!date && !current)
        return;
    // Days are compared in local time, as refresh() shows them. Without this, leaving the field
    // untouched would write the date again and could count as a change.
    if (date && current && date->date() == current->date())
        return;
    // The field gives a day only, so the hour already planned is kept: 14/03 at 08:30 moved to the
    // 20th becomes 20/03 at 08:30. Without a former date the time is 00:00, and an emptied field
    // removes the date.
    if (!date)
        m_production.plannedDate.reset();
    else
        m_production.plannedDate = ZavoDateTime::fromQDateTime(
            QDateTime(date->date(), current ? current->time() : QTime(0, 0)));
    refresh();
}

// Changes the working copy only; validate() stores it. Moving a draft to its next status ends the
// draft on screen at once: the planned date locks, the distribution row hides and the grids are
// reloaded. Nothing is costed again, so the shares stay as they were.
void ManufacturingProductionDetailPage::chooseStatus(const QString &status)
{
    if (!offeredStatuses(m_original.status).contains(status))
        return;
    m_production.status = status;
    reloadGrids();
    refresh();
}

// The order and its form are replaced together: the total shown and the statuses on offer come
// from the first, the test for changes from the second.
void ManufacturingProductionDetailPage::keepAsLoaded(const ManufacturingProduction &order)
{
    m_original = order;
    m_originalForm = ManufacturingCosting::loadedForm(m_original);
}

// Refreshes at once, as the buttons' state depends on the flag. Lowering it after the order and
// its totals are in place spares a further refresh().
void ManufacturingProductionDetailPage::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

void ManufacturingProductionDetailPage::validate()
{
    // A value typed just before, taken as the click moved the focus here, is
    // costed first: the shares sent are those of the quantities sent.
    m_inputs->costPendingChange();
    m_outputs->costPendingChange();
    // Tested after the pending values have been costed, since a value just taken in can change
    // whether the order may be saved.
    if (m_busy || !ManufacturingCosting::canSaveProduction(m_production, *m_originalForm))
        return;
    setBusy(true);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ManufacturingProductionDetailPage> self(this);
    ManufacturingService::updateProduction(
        ManufacturingProductionUpdate::fromProduction(m_production))
        .then(this, [self, ticket](const ZavoResponseDTO<ManufacturingProduction> &answer) {
            if (!self) {
                DialogHelper::hideLoadingDialog(ticket);
                return;
            }
            // After a refusal the working copy and the order as loaded are left as they were: the
            // edits still count as unsaved and can be validated again.
            if (!changeMade(answer, self.data())) {
                DialogHelper::hideLoadingDialog(ticket);
                self->setBusy(false);
                emit self->saveFinished(false);
                return;
            }
            // The loading dialog and the busy flag are handed on, not ended here: both last until
            // the stored order has been read back.
            self->readBackStored(ticket, true);
        });
}

// The update is stored whatever the read back answers: an order that cannot
// be read back stays on screen as sent, counted as saved, so that it is not
// validated a second time, and is offered to be read again. The save is
// reported once, by its own read back: reading it again reports nothing more.
void ManufacturingProductionDetailPage::readBackStored(LoadingTicket ticket, bool reportsTheSave)
{
    QPointer<ManufacturingProductionDetailPage> self(this);
    reload(
        [self, ticket, reportsTheSave](bool reloaded) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            if (!reloaded) {
                // Makes the order as sent the new point of comparison, so hasChanges() no longer
                // reports the edits just stored.
                self->keepAsLoaded(self->m_production);
                self->setBusy(false);
                if (reportsTheSave)
                    emit self->saveFinished(true);
                self->offerReadingAgain();
                return;
            }
            // What the server stored, as loaded: nothing is recomputed here.
            self->m_totals = ManufacturingCosting::totalsOf(self->m_production);
            // apply() has not refreshed the page: the grids are reloaded with the new totals
            // first, then setBusy() refreshes the rest.
            self->reloadGrids();
            self->setBusy(false);
            DialogHelper::success(self,
                                  tx("The production order has been successfully updated.",
                                     "Le bon de production a été mis à jour avec succès."),
                                  tx("Update successful", "Mise à jour réussie"));
            if (reportsTheSave)
                emit self->saveFinished(true);
        },
        false);
}

// Can come round more than once: a yes reads the order again, and another failure leads back to
// this question. Declining leaves the page usable, with the order as sent.
void ManufacturingProductionDetailPage::offerReadingAgain()
{
    ConfirmOptions options;
    options.confirmText = tx("Read again", "Relire");
    options.cancelText = tx("Close", "Fermer");
    options.raisedByData = true;
    QPointer<ManufacturingProductionDetailPage> self(this);
    DialogHelper::confirm(
        this,
        tx("The production order has been updated, but it could not be read back: "
           "the page shows it as sent.",
           "Le bon de production a été mis à jour, mais il n'a pas pu être relu : "
           "la page le montre tel qu'envoyé."),
        tx("Update successful", "Mise à jour réussie"),
        options)
        .then(this, [self](std::optional<bool> again) {
            // Compared with true because the answer has three values: a dialog closed without an
            // answer gives none, and counts as a no.
            if (!self || again != true)
                return;
            // The flag was lowered before the question was asked, so it is raised again for this
            // read.
            self->setBusy(true);
            self->readBackStored(DialogHelper::showLoadingDialog(self), false);
        });
}

// Makes a recipe from the working copy, unsaved lines included, and leaves the order itself
// unsaved. The code and name are asked for first, and the page is not marked busy during that
// dialog.
void ManufacturingProductionDetailPage::saveRecipe()
{
    QPointer<ManufacturingProductionDetailPage> self(this);
    Utils::getNewCodeAndName(this).then(this, [self](std::optional<QPair<QString, QString>> named) {
        // Covers a cancelled dialog, and a save that started while it was open.
        if (!self || !named || self->m_busy)
            return;
        self->setBusy(true);
        const LoadingTicket ticket = DialogHelper::showLoadingDialog(self);
        ManufacturingService::createBom(
            ManufacturingBomCreate::fromProduction(self->m_production, named->first, named->second))
            .then(self.data(), [self, ticket](const ZavoResponseDTO<ManufacturingBom> &answer) {
                DialogHelper::hideLoadingDialog(ticket);
                if (!self)
                    return;
                self->setBusy(false);
                const bool made = changeMade(answer, self.data());
                if (made)
                    DialogHelper::success(self,
                                          tx("The recipe has been successfully saved.",
                                             "La recette a été enregistrée avec succès."),
                                          tx("Creation successful", "Création réussie"));
                emit self->recipeSaveFinished(made);
            });
    });
}

// Only an answer of true is a deletion: any other answer leaves the page
// as it is, with the reason.
void ManufacturingProductionDetailPage::deleteProduction()
{
    // The flag is raised only after the yes, so two questions can be open at once; it is tested
    // again after the answer to send a single request.
    if (m_deleting)
        return;
    QPointer<ManufacturingProductionDetailPage> self(this);
    DialogHelper::confirm(this,
                          tx("Do you want to delete the transformation ?",
                             "Voulez-vous supprimer la transformation ?"),
                          tx("Delete the transformation ?", "Supprimer la transformation ?"))
        .then(this, [self](std::optional<bool> yes) {
            if (!self || !yes || !*yes || self->m_deleting)
                return;
            self->m_deleting = true;
            ManufacturingService::deleteProduction(self->m_production.id)
                .then(self.data(), [self](const ZavoResponseDTO<bool> &answer) {
                    if (!self)
                        return;
                    // Three outcomes: no value when the request failed, false when the order was
                    // not deleted, true when it was. Only true closes the page.
                    const auto deleted = changeAnswer(answer, self.data());
                    self->m_deleting = false;
                    // Emitted whatever the answer, because confirmLeave() may be waiting for it:
                    // without the signal after a failure, that question would stay open. The flag
                    // is lowered first, so a slot that asks again does not wait for a deletion
                    // already answered.
                    emit self->deletionAnswered(deleted.value_or(false));
                    if (!deleted)
                        return;
                    if (!*deleted) {
                        DialogHelper::showNotification(self,
                                                       tx("The transformation was not deleted.",
                                                          "La transformation n'a pas été supprimée."),
                                                       ToastKind::error);
                        return;
                    }
                    DialogHelper::success(self,
                                          tx("Transformation deletion successful.",
                                             "Suppression de la transformation réussie."),
                                          tx("Delete", "Supprimer"))
                        .then(self.data(), [self] {
                            // leave() and not requestLeave(): edits to an order that no longer
                            // exists are not worth a question.
                            if (self)
                                self->leave();
                        });
                });
        });
}

// Resources are costs of a draft only.
void ManufacturingProductionDetailPage::addResource()
{
    if (m_production.status != ManufacturingStatus::draft)
        return;
    QPointer<ManufacturingProductionDetailPage> self(this);
    chooseProductionResource(this, m_inputs->numberFormatter()).then(this, [self](std::optional<std::pair<ValueItem, double>> chosen) {
        // The status is tested again, since it can have changed while the dialog was open; no
        // choice means the dialog was cancelled.
        if (!self || !chosen || self->m_production.status != ManufacturingStatus::draft)
            return;
        auto line = ManufacturingProductionInput::create();
        line.lineType = ManufacturingLineType::resource;
        line.resourceId = chosen->first.id;
        line.resource = chosen->first;
        // A resource has an amount but no product or quantity here, which is why
        // traceabilityText() skips such lines and setInputQuantity() refuses them. It adds to the
        // cost of the inputs, hence the costing below.
        line.totalAmount = chosen->second;
        self->m_production.inputs.append(line);
        self->updatePrices();
    });
}

// Sets the planned quantity in the line's base unit and returns whether it was taken. The index is
// tested before the line is read: the conditions run from left to right and stop at the first that
// holds.
bool ManufacturingProductionDetailPage::setInputQuantity(int index, double quantity)
{
    if (m_busy || index < 0 || index >= m_production.inputs.size()
        || m_production.inputs[index].lineType == ManufacturingLineType::resource
        || !ManufacturingCosting::setPlannedInBase(m_production.inputs[index], quantity))
        return false;
    updatePrices();
    return true;
}

// As for the inputs, without the resource test, which concerns input lines only. Costing again
// also renews the shares when they are distributed automatically.
bool ManufacturingProductionDetailPage::setOutputQuantity(int index, double quantity)
{
    if (m_busy || index < 0 || index >= m_production.outputs.size()
        || !ManufacturingCosting::setPlannedInBase(m_production.outputs[index], quantity))
        return false;
    updatePrices();
    return true;
}

void ManufacturingProductionDetailPage::showHistory()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Manufacturing history", "Historique de la fabrication"),
                                  m_production.id,
                                  AuditScopes::manufacturing());
}

bool ManufacturingProductionDetailPage::hasChanges() const
{
    if (!m_isLoaded)
        return false;
    // A code typed in an entry row and not yet looked up is the clerk's too.
    for (const ManufacturingLineGrid *grid : {static_cast<const ManufacturingLineGrid *>(m_inputs),
                                              static_cast<const ManufacturingLineGrid *>(m_outputs)})
        if (grid && !grid->entryCode().trimmed().isEmpty())
            return true;
    // Compared with the form made at loading, so an edit undone by hand may leave nothing to ask
    // about.
    return ManufacturingCosting::changedFromLoaded(m_production, *m_originalForm);
}

// A future of true lets the page go. The back guard and requestLeave() both ask here, so either
// way out gets the same question.
QFuture<bool> ManufacturingProductionDetailPage::confirmLeave()
{
    // A deletion under way is answered first: deleted, nothing is left to
    // ask about; refused, it is told and the page stays.
    if (m_deleting)
        return QtFuture::connect(this, &ManufacturingProductionDetailPage::deletionAnswered);
    // m_leaving means the departure is already decided, so the question is not put again.
    if (m_leaving || !hasChanges())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(this);
}

void ManufacturingProductionDetailPage::requestLeave()
{
    popWhenAllowed(this, [this] { return confirmLeave(); }, &m_leaving);
}

void ManufacturingProductionDetailPage::leave()
{
    // Set before the pop, so that confirmLeave(), should the pop ask it, answers yes despite
    // unsaved edits. Without a router around the page nothing is popped.
    m_leaving = true;
    if (Router *router = Router::of(this))
        router->pop();
}

// Receives the keys that the focused child left unhandled, or those pressed while the page itself
// has the focus. Escape is accepted here so that it does not travel on to the parent widgets and
// act there too.
void ManufacturingProductionDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        requestLeave();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        for (ManufacturingLineGrid *grid : {static_cast<ManufacturingLineGrid *>(m_inputs),
                                            static_cast<ManufacturingLineGrid *>(m_outputs)})
            if (grid->hasEntryCodeFocus()) {
                // F4 is taken only when one of the two code fields has the focus, and that grid
                // receives the chosen product; otherwise the key goes on to QWidget.
                event->accept();
                grid->selectProduct();
                return;
            }
    }
    QWidget::keyPressEvent(event);
}

bool ManufacturingProductionDetailPage::allocationTyped() const
{
    // Also true once the order is past its draft, where nothing is distributed. That does not open
    // the share cells: the outputs grid asks linesEditable() as well.
    return !automaticDistribution();
}

void ManufacturingProductionDetailPage::linesEdited()
{
    // No costing here: the lines are painted again with the totals as they stand, and refresh()
    // checks anew whether the order can be saved.
    reloadGrids();
    refresh();
}

void ManufacturingProductionDetailPage::focusEntryOf(bool outputs)
{
    if (outputs)
        m_outputs->focusEntryCode();
    else
        m_inputs->focusEntryCode();
}

} // namespace zavo

#include "moc_manufacturing_production_detail_page.cpp"
