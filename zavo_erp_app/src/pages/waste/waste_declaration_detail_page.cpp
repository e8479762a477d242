/*
 * Shows one declaration from two in-memory copies: m_current, which the page edits, and m_saved,
 * the last state read from the server, with the typed remark living only in its field. Reading and
 * saving both hand the returned declaration to apply, which replaces both copies and then redraws.
 * User actions change m_current or a flag and call refresh, which derives the visible page, the
 * enabled buttons and the column layout from that state. Service answers arrive asynchronously, so
 * the callbacks check that the page still exists, and m_busy keeps a save and a delete from
 * overlapping.
 */
#include "pages/waste/waste_declaration_detail_page.h"

#include "components/data_list/columns/list_cells.h"
#include "components/record_sheet/leave_question.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/small/read_failure_panel.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "services/audit/audit_scopes.h"
#include "services/waste/waste_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kSaveGreen = 0xFF22C55E;
constexpr QRgb kDeleteRed = 0xFFE40F0F;

// The values double as indexes, from 0 for linesTile to 4 for valueTile, into both the icons array
// of buildSummaryTile and m_tiles. A new tile needs its icon at the same position, and the header
// loop must still end on the last value.
enum SummaryTile { linesTile, boxTile, unitTile, weightTile, valueTile };

// A missing remark, an empty one and one made of blanks all become the empty string, so hasChanges
// sees no difference between them.
QString trimmedRemark(const std::optional<QString> &remark)
{
    return remark.value_or(QString()).trimmed();
}

// Both hasChanges and buildUpdate go through this copy, so what counts as a change is what gets
// sent. A field left out here, such as wasteValue, neither turns saving on nor reaches the server.
// Line order is kept, so the same lines in another order compare as different.
QList<WasteDeclarationDetailUpdate> updateLinesOf(const QList<WasteDeclarationDetail> &lines)
{
    QList<WasteDeclarationDetailUpdate> updates;
    for (const WasteDeclarationDetail &line : lines) {
        WasteDeclarationDetailUpdate update;
        update.productId = line.productId;
        update.lotId = line.lotId;
        update.wasteTypeId = line.wasteTypeId;
        update.qtyBox = line.qtyBox;
        update.qtyUnit = line.qtyUnit;
        update.qtyWeight = line.qtyWeight;
        update.qtyVolume = line.qtyVolume;
        update.referenceDoc = line.referenceDoc;
        update.notes = line.notes;
        updates.append(update);
    }
    return updates;
}

// The getter is a plain function pointer, so callers can pass only lambdas without captures.
// Without a declaration, or with no lines, the total is 0; two lines of 1.5 and 2 boxes give 3.5,
// which the tile prints as "3.50 col.".
double sumOf(const std::optional<WasteDeclaration> &declaration,
             double (*value)(const WasteDeclarationDetail &))
{
    double total = 0;
    if (declaration)
        for (const WasteDeclarationDetail &line : declaration->details)
            total += value(line);
    return total;
}

} // namespace

WasteDeclarationDetailPage::WasteDeclarationDetailPage(qint64 chrono, QWidget *parent)
    : QWidget(parent)
    , m_chrono(chrono)
    , m_linesController(std::make_unique<ZavoDataListController<Line>>())
{
    setObjectName(QStringLiteral("WasteDeclarationDetailPage"));
    setFocusPolicy(Qt::StrongFocus);
    // refresh picks the pages of this stack by number: 0 is the loader, 1 the body, 2 the
    // failed-read panel. The three addWidget calls must keep that order.
    m_stack = new QStackedLayout(this);
    m_loader = new ZavoLoader(this);
    m_stack->addWidget(m_loader);
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    const int gap = int(Scale::of(this).sf(16));
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    column->addWidget(buildHeader());
    column->addWidget(buildDetailLines(), 1);
    m_stack->addWidget(m_body);
    // A failed first read has no declaration to show: it says so and reads again.
    auto *unread = new ReadFailurePanel({"The declaration could not be read.",
                                         "La déclaration n'a pas pu être lue."},
                                        this);
    unread->setObjectName(QStringLiteral("wasteDeclarationUnread"));
    connect(unread, &ReadFailurePanel::retryClicked, this, [this] { reload(); });
    m_stack->addWidget(unread);
    new PageBackGuard(this, [this] { return confirmLeave(); });
    // The remark follows the typing: "Sauvegarder" turns on as soon as it differs.
    connect(m_remark->lineEdit(), &QLineEdit::textChanged, this, [this] { refresh(); });
    // Must come after both builders, because refresh writes to the title, tiles, buttons and
    // m_addLine without null checks. With no declaration yet and m_loading still true, it puts the
    // loader in front.
    refresh();
    setFocus();
    // The first read waits for the event loop, so whoever creates the page can connect to loaded()
    // before it is emitted.
    QTimer::singleShot(0, this, [this] { reload(); });
}

WasteDeclarationDetailPage::~WasteDeclarationDetailPage() = default;

QWidget *WasteDeclarationDetailPage::buildHeader()
{
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(16)));
    auto *left = new QVBoxLayout;
    m_title = new QLabel(content);
    m_title->setObjectName(QStringLiteral("wasteDetailTitle"));
    QFont font = m_title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    m_title->setFont(font);
    // A minimum of 1 overrides the label's own size hint, so a long title is cut off instead of
    // forcing the window wider. Zero would count as unset and bring the hint back.
    m_title->setMinimumWidth(1);
    left->addWidget(m_title);
    auto *figures = new QHBoxLayout;
    figures->setSpacing(int(scale.sw(12)));
    m_remark = new ZavoTextForm(QStringLiteral("Remarque"), content);
    m_remark->setObjectName(QStringLiteral("wasteDetailRemark"));
    m_remark->setApplyValidators(false);
    m_remark->setFixedWidth(int(scale.sw(400)));
    figures->addWidget(m_remark);
    // Ascending order matters: each call appends its label to m_tiles, and refresh later finds it
    // there by its enum value. The divider comes before each tile, so the first one separates the
    // tiles from the remark.
    for (int tile = linesTile; tile <= valueTile; ++tile) {
        auto *divider = new QFrame(content);
        divider->setFrameShape(QFrame::VLine);
        divider->setFrameShadow(QFrame::Plain);
        figures->addWidget(divider);
        figures->addWidget(buildSummaryTile(tile, content));
    }
    figures->addStretch();
    left->addLayout(figures);
    row->addLayout(left, 1);
    // Starts with no entries and no value; refresh fills both once a declaration is there. A
    // choice goes through chooseStatus, which checks it again before changing anything.
    m_status = new ZavoDropdownButtonFormField(QStringLiteral("Statut"), {}, QVariant(),
                                               [this](const QVariant &value) {
                                                   chooseStatus(value.toString());
                                               },
                                               content);
    m_status->setObjectName(QStringLiteral("wasteDetailStatus"));
    m_status->setFixedWidth(int(scale.sw(180)));
    row->addWidget(m_status, 0, Qt::AlignVCenter);
    row->addWidget(buildActionButtons(content), 0, Qt::AlignVCenter);
    return new ZavoCard(content, m_body);
}

QWidget *WasteDeclarationDetailPage::buildSummaryTile(int kind, QWidget *parent)
{
    static const KitIcon icons[] = {KitIcon::list, KitIcon::inventory, KitIcon::checkCircle,
                                    KitIcon::chartUp, KitIcon::money};
    const Scale scale = Scale::of(this);
    auto *tile = new QWidget(parent);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(6)));
    const ThemeColour colour = themeIconColour(&ThemeSpec::primary);
    auto *icon = new KitIconWidget(icons[kind], colour(), scale.sf(16), tile);
    followThemeColour(icon, colour);
    row->addWidget(icon);
    auto *text = new QLabel(tile);
    text->setObjectName(QStringLiteral("wasteSummaryTile%1").arg(kind));
    QFont font = text->font();
    font.setWeight(QFont::DemiBold);
    text->setFont(font);
    row->addWidget(text);
    m_tiles.append(text);
    return tile;
}

QWidget *WasteDeclarationDetailPage::buildActionButtons(QWidget *parent)
{
    auto *actions = new QWidget(parent);
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    m_history = new ZavoElevatedButton(QString(), actions);
    m_history->setObjectName(QStringLiteral("wasteHistoryButton"));
    followThemeIcon(m_history, KitIcon::clock, themeColour(&ThemeSpec::onPrimaryContainer));
    m_history->setToolTip(QStringLiteral("Historique de la déclaration"));
    connect(m_history, &ZavoElevatedButton::clicked, this, &WasteDeclarationDetailPage::showAudit);
    row->addWidget(m_history);
    m_save = new ZavoElevatedButton(QStringLiteral("Sauvegarder"), actions);
    m_save->setObjectName(QStringLiteral("wasteSaveButton"));
    m_save->setBackgroundColor(QColor::fromRgba(kSaveGreen));
    m_save->setForegroundColor(QColor(Qt::white));
    connect(m_save, &ZavoElevatedButton::clicked, this, &WasteDeclarationDetailPage::save);
    row->addWidget(m_save);
    // Visibility depends on the rights and is decided once, here, while refresh only switches the
    // button between enabled and disabled.
    m_save->setVisible(mayUpdate());
    m_delete = new ZavoElevatedButton(QStringLiteral("Supprimer"), actions);
    m_delete->setObjectName(QStringLiteral("wasteDeleteButton"));
    m_delete->setBackgroundColor(QColor::fromRgba(kDeleteRed));
    m_delete->setForegroundColor(QColor(Qt::white));
    connect(m_delete, &ZavoElevatedButton::clicked, this,
            &WasteDeclarationDetailPage::deleteDeclaration);
    row->addWidget(m_delete);
    // Deleting has its own grant, separate from updating, so a user may see this button without
    // the save button, or the reverse.
    m_delete->setVisible(UserRights::holds(UserRights::kStock, UserRights::Grant::remove));
    return actions;
}

QString WasteDeclarationDetailPage::statusLabel(const QString &status)
{
    if (status == QLatin1String(kWasteDraft))
        return QStringLiteral("Brouillon");
    if (status == QLatin1String(kWasteValidated))
        return QStringLiteral("Validé");
    // A status other than the two known ones is shown as received, so the title bar's dropdown
    // never has a blank label for it.
    return status;
}

QString WasteDeclarationDetailPage::linesText(int count)
{
    return QString::number(count) + QStringLiteral(" ligne") + (count >= 2 ? QStringLiteral("s") : QString());
}

bool WasteDeclarationDetailPage::mayUpdate()
{
    return UserRights::holds(UserRights::kStock, UserRights::Grant::update);
}

bool WasteDeclarationDetailPage::isDraft() const
{
    // Reads the status on the page, not the saved one: choosing the validated status makes this
    // false at once, before any save.
    return m_current && m_current->status == QLatin1String(kWasteDraft);
}

// A declaration is the stock right's to update, its lines and status with it.
bool WasteDeclarationDetailPage::isEditable() const
{
    return isDraft() && mayUpdate();
}

QStringList WasteDeclarationDetailPage::allowedStatusItems() const
{
    // Looks at the saved status, so a draft switched to validated on the page can still be
    // switched back until it is saved. Once the saved status is no longer draft, only the current
    // one is offered, and refresh disables the dropdown because it needs at least two entries.
    if (m_saved && m_saved->status == QLatin1String(kWasteDraft))
        return {QString::fromLatin1(kWasteDraft), QString::fromLatin1(kWasteValidated)};
    if (m_current)
        return {m_current->status};
    return {};
}

// Every line is compared as the update would send it: editing a line, or
// removing one and adding another, is a change even when the count stays.
bool WasteDeclarationDetailPage::hasChanges() const
{
    // Before the first successful read there is nothing to compare, so saving stays off and
    // leaving does not ask.
    if (!m_current || !m_saved)
        return false;
    // The remark is taken from the field, since typing does not update m_current->remark. Adding
    // only spaces around it is therefore not a change.
    return m_current->status != m_saved->status
           || m_remark->text().trimmed() != trimmedRemark(m_saved->remark)
           || updateLinesOf(m_current->details) != updateLinesOf(m_saved->details);
}

double WasteDeclarationDetailPage::totalBox() const
{
    return sumOf(m_current, [](const Line &line) { return line.qtyBox; });
}

double WasteDeclarationDetailPage::totalUnit() const
{
    return sumOf(m_current, [](const Line &line) { return line.qtyUnit; });
}

double WasteDeclarationDetailPage::totalWeight() const
{
    return sumOf(m_current, [](const Line &line) { return line.qtyWeight; });
}

double WasteDeclarationDetailPage::totalValue() const
{
    // A line without a value counts as 0, so the total covers only the lines that have one.
    return sumOf(m_current, [](const Line &line) { return line.wasteValue.value_or(0); });
}

WasteDeclarationUpdate WasteDeclarationDetailPage::buildUpdate() const
{
    WasteDeclarationUpdate update;
    if (!m_current)
        return update;
    update.declarationId = m_current->declarationChrono;
    update.status = m_current->status;
    update.declarationDate = m_current->declarationDate;
    const QString remark = m_remark->text().trimmed();
    // A blank remark is sent as no remark rather than as an empty string, matching the way
    // trimmedRemark treats the two as equal.
    update.remark = remark.isEmpty() ? std::nullopt : std::optional<QString>(remark);
    update.details = updateLinesOf(m_current->details);
    return update;
}

ZavoDropdownButton *WasteDeclarationDetailPage::statusField() const
{
    return m_status->button();
}

void WasteDeclarationDetailPage::reload()
{
    // The loader only covers the page when there is no declaration yet; a later reload leaves the
    // current one visible while it waits.
    m_loading = true;
    refresh();
    QPointer<WasteDeclarationDetailPage> self(this);
    WasteService::getDeclarationById(m_chrono).then(
        this, [self](const ZavoResponseDTO<WasteDeclaration> &envelope) {
            if (!self)
                return;
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self](std::optional<WasteDeclaration> declaration) {
                    if (!self)
                        return;
                    // On failure the copies are left alone: a page that already shows a
                    // declaration keeps it, and a page without one falls to the retry panel when
                    // refresh runs below.
                    if (declaration)
                        self->apply(*declaration);
                    self->m_loading = false;
                    self->refresh();
                    // Emitted after a failed read as well, so a listener must check declaration()
                    // to know whether there is one.
                    emit self->loaded();
                });
        });
}

void WasteDeclarationDetailPage::apply(const WasteDeclaration &declaration)
{
    // Both copies are set before the remark, because changing the field's text can trigger
    // refresh, which compares the field with m_saved. From here on edits touch m_current only, and
    // m_saved remains the baseline.
    m_current = declaration;
    m_saved = declaration.clone();
    m_remark->setText(declaration.remark.value_or(QString()));
    // refresh reloads the rows itself only when the editable state flips. Comparing the flag
    // before and after tells whether that happened; if a draft is replaced by a draft, it did not,
    // and the new details still need the reload below.
    const bool columnsDraft = m_lastColumnsDraft;
    refresh();
    if (columnsDraft == m_lastColumnsDraft) // else refresh has reloaded them
        reloadLines();
}

void WasteDeclarationDetailPage::refresh()
{
    if (m_loading && !m_current)
        m_stack->setCurrentIndex(0);
    else
        m_stack->setCurrentIndex(m_current ? 1 : 2);
    // Despite its name this also requires the update right, so a user without it sees a draft with
    // a locked remark, no add button and the read-only columns.
    const bool draft = isEditable();
    if (m_current) {
        m_title->setText(QStringLiteral("Déclaration %1 — %2 — %3")
                             .arg(m_current->declarationCode,
                                  list_cells::slashDate(m_current->declarationDate),
                                  m_current->warehouseName.value_or(m_current->warehouseCode)));
        QList<DropdownEntry> entries;
        for (const QString &status : allowedStatusItems())
            entries.append({status, statusLabel(status)});
        // Entries go in before the value, so that the current status is among them when it is
        // selected.
        statusField()->setEntries(entries);
        statusField()->setValue(m_current->status);
    }
    m_status->setEnabled(mayUpdate() && allowedStatusItems().size() >= 2);
    m_remark->setReadOnly(!draft);
    m_remark->setEnabled(draft);
    const int count = m_current ? int(m_current->details.size()) : 0;
    m_tiles[linesTile]->setText(linesText(count));
    m_tiles[boxTile]->setText(QString::number(totalBox(), 'f', 2) + QStringLiteral(" col."));
    m_tiles[unitTile]->setText(QString::number(totalUnit(), 'f', 2) + QStringLiteral(" u."));
    m_tiles[weightTile]->setText(QString::number(totalWeight(), 'f', 3) + QStringLiteral(" kg"));
    m_tiles[valueTile]->setText(QString::number(totalValue(), 'f', 2) + QStringLiteral(" €"));
    // m_busy blocks both buttons while a request runs. Deleting asks for isDraft rather than
    // isEditable, since it does not depend on the update right; it also turns off as soon as the
    // validated status is chosen, even unsaved.
    const bool canSave = hasChanges() && !m_busy;
    const bool canDelete = isDraft() && !m_busy;
    m_save->setEnabled(canSave);
    m_delete->setEnabled(canDelete);
    // Their colours only while they act: a disabled one takes the kit's greyed look.
    m_save->setBackgroundColor(canSave ? std::optional(QColor::fromRgba(kSaveGreen)) : std::nullopt);
    m_delete->setBackgroundColor(canDelete ? std::optional(QColor::fromRgba(kDeleteRed)) : std::nullopt);
    m_addLine->setVisible(draft);
    // The columns depend on whether lines can be edited, so they are rebuilt only when that
    // changes. The flag is stored before the reload, so a nested refresh would find it up to date
    // and not reload again.
    if (m_lastColumnsDraft != draft) {
        m_lastColumnsDraft = draft;
        reloadLines();
    }
}

void WasteDeclarationDetailPage::chooseStatus(const QString &status)
{
    // Picking the status already shown stops here, which also ends any echo of refresh setting the
    // dropdown's value.
    if (!m_current || !mayUpdate() || status.isEmpty() || !allowedStatusItems().contains(status)
        || status == m_current->status)
        return;
    // Changes only the page's copy; the server learns of it through save. Going from draft to
    // validated makes refresh lock the remark and the lines until the status is set back.
    m_current->status = status;
    refresh();
}

void WasteDeclarationDetailPage::save()
{
    if (!m_current || m_busy)
        return;
    // Set before the dialog and the request, so a second call returns at the guard above and
    // refresh greys both buttons.
    m_busy = true;
    refresh();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<WasteDeclarationDetailPage> self(this);
    const WasteDeclarationUpdate update = buildUpdate();
    // The declaration's number is captured as sent, to be checked against the answer. Whether the
    // envelope carried an error is captured too, because the inner callback receives only the
    // record.
    WasteService::updateDeclaration(update)
        .then(this,
              [self, ticket, sent = update.declarationId](
                  const ZavoResponseDTO<WasteDeclaration> &envelope) {
                  // Comes before any early return, so the loading dialog is closed however the
                  // answer turns out.
                  DialogHelper::hideLoadingDialog(ticket);
                  if (!self)
                      return;
                  ApiHelpers::readResponse(envelope, self.data(), false, true)
                      .then(self.data(),
                            [self, sent, refused = bool(envelope.error)](
                                std::optional<WasteDeclaration> saved) {
                                if (!self)
                                    return;
                                // Covers an answer with neither a record nor an error, which would
                                // otherwise leave the user without a word.
                                if (!saved && !refused)
                                    tellChangeNotMade(self.data());
                                // Another declaration must not take this one's place on the page.
                                if (saved && saved->declarationChrono != sent) {
                                    tellOtherRecordAnswered(self.data());
                                    // Dropping the record sends the rest down the failure path: if
                                    // 12 was sent and 15 comes back, the page keeps 12 with its
                                    // unsaved edits and saveFinished reports false.
                                    saved.reset();
                                }
                                // Cleared before apply or refresh, because both work out the
                                // button states from it; cleared later, the buttons would stay
                                // grey until the next refresh.
                                self->m_busy = false;
                                // The server's prices and totals replace the page's, rows included.
                                if (saved)
                                    self->apply(*saved);
                                else
                                    self->refresh();
                                emit self->saveFinished(saved.has_value());
                            });
              });
}

void WasteDeclarationDetailPage::deleteDeclaration()
{
    if (!isDraft() || m_busy)
        return;
    QPointer<WasteDeclarationDetailPage> self(this);
    DialogHelper::confirm(this,
                          QStringLiteral("Êtes-vous sûr de vouloir supprimer cette déclaration ? "
                                         "Cette action est irréversible."),
                          QStringLiteral("Supprimer la déclaration"))
        .then(this, [self](std::optional<bool> answer) {
            // The answer may be empty as well as false, and an empty optional also differs from
            // true, so only an explicit yes continues.
            if (!self || answer != true)
                return;
            self->m_busy = true;
            self->refresh();
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            WasteService::deleteDeclaration(self->m_chrono)
                .then(self.data(), [self, ticket](const ZavoResponseDTO<bool> &envelope) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    // The page becomes usable again before the result is examined, so after a
                    // refused deletion the user stays on it and can retry.
                    self->m_busy = false;
                    self->refresh();
                    if (!changeMade(envelope, self.data()))
                        return;
                    // Must precede the pop: confirmLeave then agrees at once instead of asking
                    // about unsaved edits to a declaration that is gone.
                    self->m_leaving = true;
                    if (Router *router = Router::of(self.data()))
                        router->pop();
                });
        });
}

void WasteDeclarationDetailPage::showAudit()
{
    if (!m_current)
        return;
    RecordSheetFrame::showHistory(this,
                                  QStringLiteral("Historique de la déclaration"),
                                  m_current->declarationChrono,
                                  AuditScopes::waste());
}

QFuture<bool> WasteDeclarationDetailPage::confirmLeave()
{
    // Used by both the back guard and requestLeave, so every way out through them follows the same
    // rule. With nothing to lose the future is already finished, and no question appears.
    if (m_leaving || !hasChanges())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(this);
}

void WasteDeclarationDetailPage::requestLeave()
{
    // Passes the address of m_leaving, the same flag confirmLeave reads, so the helper and the
    // guard share one leaving state.
    popWhenAllowed(this, [this] { return confirmLeave(); }, &m_leaving);
}

void WasteDeclarationDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        requestLeave();
        // Returning here keeps Escape from the base class, which would ignore the event and let it
        // travel on to the parent widget. Other keys do take that path.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_waste_declaration_detail_page.cpp"
