/*
 * Builds the editor for one stock movement and keeps its edited values in members that the widgets
 * are redrawn from. A new movement is ready once the constructor ends, while an existing one shows
 * a loader until load has read it and apply has copied it in. User choices change the members
 * first, then refresh recomputes notes, locks and the save button from them. The lines card works
 * on the same line list and reports edits by a signal that leads back to refresh. Saving sends a
 * create or an update request, and a snapshot taken after opening tells whether leaving must ask
 * first.
 */
#include "pages/stock/stock_movement_detail_page.h"

#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/document_code_labels.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/stock/stock_movement_lines_card.h"
#include "router/router.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

// An aggregate filled by position in the constants below. All four members have the same type, so
// two swapped values would compile and only show on screen.
struct NoticeColours
{
    // Written as 0xAARRGGBB and read back with QColor::fromRgba, which keeps the alpha byte; 0xFF
    // is fully opaque.
    QRgb fill, border, icon, text;
};

namespace {

constexpr QRgb kDeleteRed = 0xFFEF4444;
constexpr NoticeColours kStatusNote{0xFFFFF7ED, 0xFFFDBA74, 0xFFF97316, 0xFF9A3412};
constexpr NoticeColours kCustomsNote{0xFFFEF2F2, 0xFFEF4444, 0xFFEF4444, 0xFF991B1B};

} // namespace

// A warning in a tinted, outlined box: the same light colours in both
// themes, with dark text, so it reads the same on either background.
class MovementNotice : public QWidget
{
public:
    // Lays out the icon at the top left and a wrapping label that takes the remaining width. The
    // box has no text yet, so it needs a setText call, which refresh makes, to decide whether it
    // shows.
    MovementNotice(NoticeColours colours, const QString &objectName, QWidget *parent)
        : QWidget(parent)
        , m_colours(colours)
    {
        setObjectName(objectName);
        const Scale scale = Scale::of(this);
        auto *row = new QHBoxLayout(this);
        const int pad = int(scale.sf(8));
        row->setContentsMargins(pad, pad, pad, pad);
        row->setSpacing(int(scale.sw(8)));
        row->addWidget(new KitIconWidget(KitIcon::warning, QColor::fromRgba(colours.icon), scale.sf(18), this),
                       0,
                       Qt::AlignTop);
        m_text = new QLabel(this);
        m_text->setWordWrap(true);
        // QLabel draws its text in the WindowText role, so changing this role alone fixes the text
        // colour and leaves the rest of the palette to the theme.
        QPalette palette = m_text->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(colours.text));
        m_text->setPalette(palette);
        row->addWidget(m_text, 1);
    }
    // The text also controls visibility: an empty one hides the whole box, icon included, so
    // callers pass an empty string instead of hiding it themselves.
    void setText(const QString &text)
    {
        m_text->setText(text);
        setVisible(!text.isEmpty());
    }
    QLabel *label() const { return m_text; }

protected:
    // The fill and border are painted by hand beneath the child widgets, which Qt draws after
    // their parent.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor::fromRgba(m_colours.border));
        painter.setBrush(QColor::fromRgba(m_colours.fill));
        const double radius = Scale::of(this).sf(6);
        // The one-pixel pen is centred on the outline, so the rectangle shrinks by half a pixel on
        // each side. A box 100 wide is outlined from 0.5 to 99.5, which keeps the border whole
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    NoticeColours m_colours;
    QLabel *m_text = nullptr;
};

// All widgets are built before either branch runs, because refresh and refreshWarehouseFields use
// the fields, the notes, the save button and the lines card without null checks. For an existing
// movement the value passed in gives only the id, the early status for the delete button and the
// kind of right to check; the edited data comes from load.
StockMovementDetailPage::StockMovementDetailPage(std::optional<MovementHeader> movement,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_opened(std::move(movement))
{
    setObjectName(QStringLiteral("StockMovementDetailPage"));
    // Lets the page itself take keyboard focus, so that keyPressEvent can receive Escape when no
    // field has it.
    setFocusPolicy(Qt::StrongFocus);
    m_stack = new QStackedLayout(this);
    // The first widget added to a QStackedLayout becomes the current one, so the loader shows
    // until the editor is made current.
    m_loader = new ZavoLoader(this);
    m_stack->addWidget(m_loader);
    m_editor = new QWidget(this);
    m_stack->addWidget(m_editor);

    const Scale scale = Scale::of(this);
    const int gap = int(scale.sf(16));
    auto *column = new QVBoxLayout(m_editor);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    column->addWidget(buildActions());
    column->addWidget(buildHeaderCard());
    // The page never copies lines back from the card: linesChanged only triggers refresh, which
    // reads m_lines again. When the page replaces or clears the list itself, it calls reload on
    // the card afterwards.
    m_linesCard = new StockMovementLinesCard(m_lines, m_editor);
    connect(m_linesCard, &StockMovementLinesCard::linesChanged, this, [this] { refresh(); });
    m_linesCard->setLotButtonsOffered(mayWrite());
    column->addWidget(new ZavoCard(m_linesCard, m_editor), 1);

    new PageBackGuard(this, [this] { return confirmLeave(); });
    if (!m_opened) {
        // A new movement starts as a draft dated now, and counts as loaded because there is
        // nothing to read.
        m_date = ClientClock::now();
        m_status = QStringLiteral("DRAFT");
        m_loaded = true;
        offerStatuses();
        refreshWarehouseFields();
        refresh();
        // Taken after the defaults are set, so the preset date and DRAFT status do not count as
        // changes.
        m_baseline = entered();
        m_stack->setCurrentWidget(m_editor);
        // The zero timer delays the signal until the event loop runs, after the constructor has
        // returned, so the creator has time to connect to it. With the page as context, the call
        // is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this] { emit loaded(); });
    } else {
        const qint64 id = m_opened->id;
        QTimer::singleShot(0, this, [this, id] { load(id); });
    }
}

StockMovementDetailPage::~StockMovementDetailPage() = default;

QWidget *StockMovementDetailPage::buildActions()
{
    auto *actions = new QWidget(m_editor);
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    m_history = new ZavoElevatedButton(tx("Movement history", "Historique du mouvement"), m_editor);
    m_history->setObjectName(QStringLiteral("movementHistoryButton"));
    // A new movement has no id and so no history to show.
    m_history->setVisible(bool(m_opened));
    connect(m_history, &ZavoElevatedButton::clicked, this, [this] {
        // m_opened is read at click time rather than captured when the button is built.
        RecordSheetFrame::showHistory(this,
                                      tx("Movement history", "Historique du mouvement"),
                                      m_opened ? std::optional<qint64>(m_opened->id) : std::nullopt,
                                      AuditScopes::movement());
    });
    row->addWidget(m_history);
    row->addStretch();
    m_delete = new ZavoElevatedButton(QStringLiteral("Supprimer"), actions);
    m_delete->setObjectName(QStringLiteral("movementDeleteButton"));
    m_delete->setBackgroundColor(QColor::fromRgba(kDeleteRed));
    m_delete->setForegroundColor(QColor(Qt::white));
    // A first guess from the movement passed in; apply decides again with the status just read.
    m_delete->setVisible(m_opened && m_opened->status == QLatin1String("DRAFT") && mayDelete());
    connect(m_delete, &ZavoElevatedButton::clicked, this, &StockMovementDetailPage::deleteMovement);
    row->addWidget(m_delete);
    m_save = new ZavoElevatedButton(QStringLiteral("Enregistrer"), actions);
    m_save->setObjectName(QStringLiteral("movementSaveButton"));
    connect(m_save, &ZavoElevatedButton::clicked, this, &StockMovementDetailPage::save);
    m_save->setVisible(mayWrite());
    row->addWidget(m_save);
    return actions;
}

// Makes both warehouse selectors. The flag is captured by the callback, so a pick ends in
// chooseSource or chooseDestination, where the rules for the pair are applied.
ZavoWarehouseSelector *StockMovementDetailPage::warehouseField(bool asSource, const QString &label)
{
    auto *field = new ZavoWarehouseSelector(
        [this, asSource](const Warehouse &warehouse) {
            asSource ? chooseSource(warehouse) : chooseDestination(warehouse);
        },
        [](const Warehouse &warehouse) { return warehouseText(warehouse); },
        m_editor);
    field->field()->setLabel(label);
    // Both lists start on the user's default warehouse and offer to create one.
    field->setPrefillDefaultWarehouse(true);
    field->setOffersCreation(true);
    return field;
}

// Four columns of equal width. Row 0 holds the status and its note over two columns, row 1 the two
// warehouses, the reference and the date, and row 2 the reason and the customs note over two
// columns each.
QWidget *StockMovementDetailPage::buildHeaderCard()
{
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(int(scale.sw(16)));
    grid->setVerticalSpacing(int(scale.sh(12)));

    m_statusField = new ZavoDropdownButtonFormField(QStringLiteral("Status du mouvement"),
                                                    {},
                                                    QVariant(),
                                                    [this](const QVariant &value) {
                                                        // Goes through chooseStatus, not straight to
                                                        // m_status, so that a status outside the offered
                                                        // list is ignored.
                                                        chooseStatus(value.toString());
                                                    },
                                                    content);
    m_statusField->setObjectName(QStringLiteral("movementStatus"));
    grid->addWidget(m_statusField, 0, 0, Qt::AlignTop);
    m_statusNote = new MovementNotice(kStatusNote, QStringLiteral("movementStatusNote"), content);
    grid->addWidget(m_statusNote, 0, 1, 1, 2);

    m_sourceField = warehouseField(true, QStringLiteral("Entrepôt source"));
    m_sourceField->setObjectName(QStringLiteral("movementSource"));
    grid->addWidget(m_sourceField, 1, 0);
    m_destinationField = warehouseField(false, QStringLiteral("Entrepôt destination"));
    m_destinationField->setObjectName(QStringLiteral("movementDestination"));
    grid->addWidget(m_destinationField, 1, 1);
    m_reference = new ZavoTextForm(QStringLiteral("Référence document"), content);
    m_reference->setObjectName(QStringLiteral("movementReference"));
    m_reference->setMaxLength(50);
    m_reference->setApplyValidators(false);
    grid->addWidget(m_reference, 1, 2);
    m_dateField = new ZavoDateFormField(content);
    m_dateField->setObjectName(QStringLiteral("movementDate"));
    m_dateField->setLabel(QStringLiteral("Date du mouvement"));
    m_dateField->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // A text that gives no date leaves the movement without one: it cannot be saved.
    m_dateField->setClearOnInvalid(true);
    connect(m_dateField,
            &ZavoDateFormField::dateCommitted,
            this,
            [this](const std::optional<QDateTime> &date) {
                // An absent date is stored as such, and canSave then keeps the save button
                // disabled.
                m_date = date;
                refresh();
            });
    grid->addWidget(m_dateField, 1, 3);

    m_reason = new ZavoTextForm(QStringLiteral("Raison du mouvement"), content);
    m_reason->setObjectName(QStringLiteral("movementReason"));
    m_reason->setMaxLength(255);
    m_reason->setMaxLines(3);
    m_reason->setApplyValidators(false);
    grid->addWidget(m_reason, 2, 0, 1, 2, Qt::AlignTop);
    m_customsNote = new MovementNotice(kCustomsNote, QStringLiteral("movementCustomsWarning"), content);
    grid->addWidget(m_customsNote, 2, 2, 1, 2);
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    return new ZavoCard(content, m_editor);
}

// The choices follow one direction, DRAFT to CONFIRMED to CANCELLED, and keep the current status
// in the list. They depend on the status at opening, not the one now selected, so a draft switched
// to CONFIRMED can still be put back to DRAFT before saving.
QStringList StockMovementDetailPage::offeredStatuses(const std::optional<QString> &openingStatus)
{
    if (!openingStatus || *openingStatus == QLatin1String("DRAFT"))
        return {QStringLiteral("DRAFT"), QStringLiteral("CONFIRMED")};
    if (*openingStatus == QLatin1String("CONFIRMED"))
        return {QStringLiteral("CONFIRMED"), QStringLiteral("CANCELLED")};
    if (*openingStatus == QLatin1String("CANCELLED"))
        return {QStringLiteral("CANCELLED")};
    // A status code other than the three known ones gets the whole list.
    return {QStringLiteral("DRAFT"), QStringLiteral("CONFIRMED"), QStringLiteral("CANCELLED")};
}

// Stock moves within its type or down the order E2, E1, STANDARD, never up. A source of STANDARD
// or of an unlisted type may only send to STANDARD.
QStringList StockMovementDetailPage::allowedDestinationTypes(const QString &sourceType)
{
    if (sourceType == QLatin1String("E2"))
        return {QStringLiteral("E2"), QStringLiteral("E1"), QStringLiteral("STANDARD")};
    if (sourceType == QLatin1String("E1"))
        return {QStringLiteral("E1"), QStringLiteral("STANDARD")};
    return {QStringLiteral("STANDARD")};
}

// Speaks up for the three downward moves that allowedDestinationTypes permits, and must change
// together with it. A move within one type, such as E1 to E1, returns an empty text, which hides
// the notice.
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

// For example, code "A1", name "Nord" and type "E1" give "A1 - Nord (E1)".
QString StockMovementDetailPage::warehouseText(const std::optional<Warehouse> &warehouse)
{
    if (!warehouse)
        return {};
    return warehouse->code + QStringLiteral(" - ") + warehouse->name + QStringLiteral(" (")
           + warehouse->warehouseType + QLatin1Char(')');
}

// A code without a known label shows as "N/A", so its drop-down entry is not blank.
QString StockMovementDetailPage::statusLabel(const QString &status)
{
    const QString label = DocumentCodeLabels::movementStatusLabel(status, true);
    return label.isEmpty() ? QStringLiteral("N/A") : label;
}

ZavoDropdownButton *StockMovementDetailPage::statusField() const
{
    return m_statusField->button();
}

QLabel *StockMovementDetailPage::statusNote() const
{
    return m_statusNote->label();
}

QLabel *StockMovementDetailPage::customsNote() const
{
    return m_customsNote->label();
}

// Tests the status now selected, not the saved one: picking CONFIRMED locks the reference and the
// lines at once, and going back to DRAFT unlocks them.
bool StockMovementDetailPage::draft() const
{
    return m_status == QLatin1String("DRAFT");
}

// A new movement is the stock right's to create, an opened one its to update.
bool StockMovementDetailPage::mayWrite() const
{
    return UserRights::holds(UserRights::kStock,
                             m_opened ? UserRights::Grant::update : UserRights::Grant::create);
}

bool StockMovementDetailPage::mayDelete()
{
    return UserRights::holds(UserRights::kStock, UserRights::Grant::remove);
}

// Needs both warehouses, at least one line, a valid date and a status. Reason and reference may
// stay empty. m_loaded keeps the answer false while an existing movement is still being read.
bool StockMovementDetailPage::canSave() const
{
    return m_loaded && m_source && m_destination && !m_lines.isEmpty() && m_date
           && m_date->isValid() && !m_status.isEmpty();
}

// Reads in two steps: the service call, then readResponse, which turns the reply into a movement
// or nothing. The QPointer is tested in each continuation because the page may be closed while a
// step is pending.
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
                        // Without a movement there is nothing to edit, so the page closes and asks
                        // no question.
                        self->leave();
                        return;
                    }
                    self->apply(*movement);
                });
        });
}

// The order matters: members are set before the refresh calls that read them, and the baseline is
// taken only after the text fields are filled, since entered reads reason and reference from those
// fields. The editor replaces the loader last, once it is complete.
void StockMovementDetailPage::apply(const MovementHeader &movement)
{
    m_opened = movement;
    // Stays at the status read while m_status follows the user. The offered statuses and the
    // decision to send lines depend on this one.
    m_loadedStatus = movement.status;
    m_status = movement.status;
    m_reason->setText(movement.reason.value_or(QString()));
    m_reference->setText(movement.referenceDoc.value_or(QString()));
    m_date = movement.movementDate.toLocal().toQDateTime();
    m_source = movement.sourceWarehouse;
    m_destination = movement.destinationWarehouse;
    m_lines = movement.lines;
    // The status may differ from the one the page was opened with, so the button's visibility is
    // settled again.
    m_delete->setVisible(movement.status == QLatin1String("DRAFT") && mayDelete());
    m_loaded = true;
    offerStatuses();
    refreshWarehouseFields();
    refresh();
    m_baseline = entered();
    m_linesCard->reload();
    m_stack->setCurrentWidget(m_editor);
    emit loaded();
}

// The entries are set before the value, so the selected status is already in the list. A movement
// read as CONFIRMED offers CONFIRMED and CANCELLED, with the first selected.
void StockMovementDetailPage::offerStatuses()
{
    QList<DropdownEntry> entries;
    for (const QString &status : offeredStatuses(m_loadedStatus))
        entries.append({status, statusLabel(status)});
    statusField()->setEntries(entries);
    statusField()->setValue(m_status);
}

// A saved movement keeps its warehouses: the fields show them, locked. The
// destination's list offers the types the source's type may send to.
void StockMovementDetailPage::refreshWarehouseFields()
{
    const bool saved = m_opened.has_value();
    m_sourceField->setText(warehouseText(m_source));
    m_destinationField->setText(warehouseText(m_destination));
    m_sourceField->setSelectorEnabled(!saved);
    // The destination stays disabled until a source is chosen, because the types it may offer
    // depend on the source's type.
    m_destinationField->setSelectorEnabled(!saved && m_source.has_value());
    m_destinationField->setWarehouseTypes(
        m_source ? std::optional<QStringList>(allowedDestinationTypes(m_source->warehouseType))
                 : std::nullopt);
    m_linesCard->setSource(m_source);
}

// The destination is kept only if it has the same type as the new source and is another warehouse.
// With source E2 and destination E1, picking a different E2 source clears the destination, which
// must then be chosen again.
void StockMovementDetailPage::chooseSource(const Warehouse &warehouse)
{
    if (m_opened)
        return;
    if (m_destination && m_destination->warehouseType != warehouse.warehouseType)
        m_destination.reset();
    // The same warehouse on both sides is refused by dropping the destination; the new source is
    // still accepted.
    if (m_destination && m_destination->id == warehouse.id) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Entrepôt invalide"),
                                       ToastKind::error,
                                       QStringLiteral("Les entrepôts sont identiques."));
        m_destination.reset();
    }
    m_source = warehouse;
    linesEmptied();
}

// Compares ids only; the limit on types comes from the list that refreshWarehouseFields gives the
// selector.
void StockMovementDetailPage::chooseDestination(const Warehouse &warehouse)
{
    if (m_opened)
        return;
    if (m_source && m_source->id == warehouse.id) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Entrepôt invalide"),
                                       ToastKind::error,
                                       QStringLiteral("Les entrepôts sont identiques."));
        // A refusal empties the destination and leaves the lines alone. The fields are refreshed
        // because the selector would otherwise not follow m_destination.
        m_destination.reset();
        refreshWarehouseFields();
        refresh();
        return;
    }
    m_destination = warehouse;
    linesEmptied();
}

// Every accepted warehouse choice starts the lines afresh.
void StockMovementDetailPage::linesEmptied()
{
    // Cleared before the calls below, so that the card reloads an empty list and refresh disables
    // saving until a line is added.
    m_lines.clear();
    refreshWarehouseFields();
    m_linesCard->reload();
    refresh();
}

// Checks against the status at opening, so CANCELLED is ignored on a new movement or a draft.
// Nothing is sent until save.
void StockMovementDetailPage::chooseStatus(const QString &status)
{
    if (status.isEmpty() || !offeredStatuses(m_loadedStatus).contains(status))
        return;
    m_status = status;
    statusField()->setValue(status);
    refresh();
}

// Derives notes, locks and the save button from the members and changes no movement data, so it
// can be called after any change. Each new way of editing a member must end here, or the display
// falls behind.
void StockMovementDetailPage::refresh()
{
    m_statusNote->setText(
        m_status == QLatin1String("CONFIRMED")
            ? QStringLiteral("Attention : le mouvement confirmé entrainera le déplacement des lots, "
                             "le seul moyen de revenir en arrière sera d'annuler le mouvement.")
        : m_status == QLatin1String("CANCELLED")
            ? QStringLiteral("Ce mouvement est annulé, aucune modification n'est possible.")
            : QString());
    m_customsNote->setText(m_source && m_destination
                               ? customsWarning(m_source->warehouseType, m_destination->warehouseType)
                               : QString());
    // Only the reference and the lines are locked outside a draft; the date and reason fields keep
    // their state.
    m_reference->setReadOnly(!draft() || !mayWrite());
    m_dateField->setValue(m_date);
    m_linesCard->setEditable(draft() && mayWrite());
    m_save->setEnabled(canSave());
}

// A refused or failed save keeps the page open with everything entered.
void StockMovementDetailPage::save()
{
    // Must come before canSave and before the request is built, as both read m_lines, which this
    // call may still change.
    m_linesCard->finishEditing(); // commits the quantity being typed
    if (!canSave())
        return;
    // canSave has just checked that m_date holds a valid date, so it can be dereferenced here.
    const ZavoDateTime date = ZavoDateTime::fromQDateTime(*m_date);
    QFuture<ZavoResponseDTO<MovementHeader>> call;
    // Without an opened movement a create request is sent, carrying the warehouses and lines
    // without line ids. An update carries the movement's id and no warehouses, since those are
    // fixed once saved.
    if (!m_opened) {
        MovementHeaderCreate body;
        body.warehouseSrcId = m_source->id;
        body.warehouseDstId = m_destination->id;
        body.date = date;
        body.status = m_status;
        body.reason = m_reason->text();
        body.referenceDoc = m_reference->text();
        for (const MovementDetail &line : m_lines)
            body.lines.append({line.lotId, line.box, line.unit, line.weight, line.volume});
        call = StockService::createMovement(body);
    } else {
        MovementHeaderUpdate body;
        body.movementId = m_opened->id;
        body.date = date;
        body.reason = m_reason->text();
        body.referenceDoc = m_reference->text();
        body.status = m_status;
        // Tests the saved status, not the selected one: a draft being confirmed still sends its
        // last line edits, while a confirmed movement being cancelled leaves body.lines unset.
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
        // The ticket names the dialog opened for this call. It is closed first, so it no longer
        // covers the page when the outcome is shown.
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return;
        const bool saved = changeMade(reply, self.data());
        // Sent for success and failure alike, and before the page is left.
        emit self->saveFinished(saved);
        if (!saved)
            return;
        DialogHelper::showNotification(self.data(),
                                       tx("Success", "Succès"),
                                       ToastKind::success,
                                       QStringLiteral("Mouvement enregistré avec succès"));
        self->leave();
    });
}

// Does nothing for a new movement, which has no stored record. The id is copied before the
// question, so the request does not depend on the page's state when the answer comes.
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
            // A question closed without an answer gives an empty optional, which differs from true
            // and so counts as no.
            if (!self || answer != true)
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            StockService::deleteMovement(id)
                .then(self.data(), [self, ticket](const ZavoResponseDTO<bool> &reply) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    // Any other reply is handed to changeMade. Its result is not needed, because
                    // the page is left in both cases.
                    if (reply.response == true)
                        DialogHelper::showNotification(self.data(),
                                                       tx("Success", "Succès"),
                                                       ToastKind::success,
                                                       QStringLiteral("Mouvement supprimé"));
                    else
                        changeMade(reply, self.data());
                    self->leave();
                });
        });
}

// Warehouses are compared by id, so a difference in their other details is no edit. Reason and
// reference come straight from the fields, so typing there counts without any signal.
StockMovementDetailPage::Entered StockMovementDetailPage::entered() const
{
    const auto idOf = [](const std::optional<Warehouse> &warehouse) {
        return warehouse ? std::optional<qint64>(warehouse->id) : std::nullopt;
    };
    return {m_status, m_date, idOf(m_source), idOf(m_destination), m_lines, m_reason->text(),
            m_reference->text()};
}

// Compares values, not actions: a reference typed and then erased counts as no change. Before
// loading ends the answer is false, as the baseline is not set yet.
bool StockMovementDetailPage::hasChanges() const
{
    return m_loaded && entered() != m_baseline;
}

// Called by the back guard and by requestLeave. It gives true at once when the page is already
// leaving or nothing changed; otherwise the future carries the user's answer.
QFuture<bool> StockMovementDetailPage::confirmLeave()
{
    m_linesCard->finishEditing(); // a quantity being typed counts
    if (m_leaving || !hasChanges())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(this);
}

void StockMovementDetailPage::requestLeave()
{
    // Hands over the address of m_leaving, the same flag that confirmLeave tests.
    popWhenAllowed(this, [this] { return confirmLeave(); }, &m_leaving);
}

void StockMovementDetailPage::leave()
{
    // Set before the pop, so that if the back guard calls confirmLeave it agrees at once and does
    // not ask about edits already saved or given up.
    m_leaving = true;
    if (Router *router = Router::of(this))
        router->pop();
}

// Escape is handled here and not passed to the base class; other keys are.
void StockMovementDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        requestLeave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StockMovementDetailPage::changeEvent(QEvent *event)
{
    // The history button is the only one whose label comes from tx, so it alone needs setting
    // again; the others have fixed texts.
    if (event->type() == QEvent::LanguageChange)
        m_history->setText(tx("Movement history", "Historique du mouvement"));
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_stock_movement_detail_page.cpp"
