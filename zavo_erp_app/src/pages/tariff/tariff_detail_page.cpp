/*
 * Loads one tariff by id, shows its settings and product lines for editing, and saves, deletes or
 * leaves it. The editor is built only after the first answer arrives, so methods that can run
 * earlier test for a null widget or an absent tariff. Edits go into the working copy m_tariff,
 * while m_origTariff holds the settings as last read or saved; the difference between them enables
 * Save and makes leaving ask a question. Service answers come back through futures tied to the
 * page, and each change is followed by refreshHeader to bring the controls into line. Leaving
 * first settles any running deletion and any inline price saves, then asks about what would be
 * lost.
 */
#include "pages/tariff/tariff_detail_page.h"

#include "components/record_sheet/leave_question.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/tariff_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/tariff/tariff_page_parts.h"
#include "router/router.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/readable_colour.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

namespace {

// Absent equals absent; numbers compare exactly, as stored.
template<class T>
bool settingDiffers(const std::optional<T> &a, const std::optional<T> &b)
{
    // An absent value and a stored 0 count as different, because an empty optional never equals
    // one that holds a value.
    return a != b;
}

} // namespace

// Only the loader exists when construction ends; the editor and its fields come from firstLoad.
// The formatter made here is shared by the coefficient, transport and brokerage fields and also
// parses their text in commitInfoField.
TariffDetailPage::TariffDetailPage(qint64 tariffId, QWidget *parent)
    : QWidget(parent)
    , m_tariffId(tariffId)
    , m_controller(std::make_unique<ZavoDataListController<TariffProduct>>())
    , m_numbers(std::make_shared<ZavoNumberTextInputFormatter>(5))
{
    setObjectName(QStringLiteral("TariffDetailPage"));
    // The page must be able to hold focus itself, or its own keyPressEvent would not receive
    // arrows and Escape when no field is active.
    setFocusPolicy(Qt::StrongFocus);
    m_filters = makeFilterMap(14,
                              {{QStringLiteral("_Page"), 1},
                               {QStringLiteral("tariffId"), tariffId},
                               {QStringLiteral("search"), QString()}});
    // A stacked layout shows one child at a time. The loader is added first and so stays visible
    // until firstLoad makes the editor current.
    auto *stack = new QStackedLayout(this);
    m_loader = new ZavoLoader(this);
    stack->addWidget(m_loader);
    // The back button asks as Escape does.
    new PageBackGuard(this, [this] { return confirmLeave(); });
    // The load starts from the event loop, after the constructor has returned. With the page as
    // context, the call is dropped if the page is destroyed before then.
    QTimer::singleShot(0, this, [this] { firstLoad(); });
}

TariffDetailPage::~TariffDetailPage() = default;

void TariffDetailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Taking focus on each show lets the keyboard work without a click first.
    setFocus(Qt::OtherFocusReason);
}

void TariffDetailPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}

bool TariffDetailPage::isFixed() const
{
    // Returns false while no tariff is loaded. Any type other than "FIX" gets the coefficient
    // fields and the specific tariff part.
    return m_tariff && m_tariff->type == QLatin1String("FIX");
}

void TariffDetailPage::firstLoad()
{
    // The order of the steps below matters: buildEditor dereferences m_tariff and creates the
    // fields, and syncControllersFromTariff returns without effect until those fields exist. A
    // failed read stops here, as reloadTariff has then already asked the router to close the page.
    QPointer<TariffDetailPage> self(this);
    reloadTariff().then(this, [self](bool ok) {
        if (!self || !ok)
            return;
        self->snapshotOrig();
        self->buildEditor();
        self->syncControllersFromTariff();
        // From here on the arrow keys may select a line; keyPressEvent ignores them before this.
        self->m_loaded = true;
        // The cast holds because the constructor installs a QStackedLayout on the page and nothing
        // here replaces it.
        auto *stack = static_cast<QStackedLayout *>(self->layout());
        stack->setCurrentWidget(self->m_editor);
        self->refreshHeader();
        self->refreshPanel();
        self->setFocus(Qt::OtherFocusReason);
    });
}

// Reads the tariff again. The settings being edited and not saved stay in
// the working copy; a tariff that cannot be read closes the page.
QFuture<bool> TariffDetailPage::reloadTariff()
{
    QPointer<TariffDetailPage> self(this);
    return TariffService::getTariff(m_tariffId)
        .then(this, [self](const ZavoResponseDTO<Tariff> &reply) {
            if (!self)
                return false;
            const auto read = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!read) {
                // The flag is the one requestLeave hands to popWhenAllowed, and it is set before
                // the pop so that the page already counts as leaving.
                self->m_leaving = true;
                if (Router *router = Router::of(self.data()))
                    router->pop();
                return false;
            }
            Tariff fresh = *read;
            // One changed setting carries over all eight fields below, while the rest, such as the
            // code and type, come from the fresh answer. For example, with a stored coefficient of
            // 1.2 edited to 1.3, a reload keeps 1.3 on the page. m_origTariff is not renewed here,
            // so the edit still counts as unsaved. On the first load and after a save there is no
            // snapshot, and the answer is taken whole.
            if (self->m_tariff && self->m_origTariff && self->hasInfoChanges()) {
                const Tariff &edited = *self->m_tariff;
                fresh.name = edited.name;
                fresh.coefficient = edited.coefficient;
                fresh.unitId = edited.unitId;
                fresh.unitCode = edited.unitCode;
                fresh.unitName = edited.unitName;
                fresh.transportValue = edited.transportValue;
                fresh.brokerageValue = edited.brokerageValue;
                fresh.offCatalogMode = edited.offCatalogMode;
            }
            self->m_tariff = fresh;
            // Typed and refused fixed prices do not outlive a reload, so askBeforeDropping no
            // longer asks about the refused ones.
            self->m_fixedTyped.clear();
            self->m_fixedFailed.clear();
            // During the first load the table does not exist yet, so there is nothing to reload.
            if (self->m_lines)
                self->m_controller->reload();
            self->refreshHeader();
            emit self->tariffReloaded();
            return true;
        });
}

void TariffDetailPage::snapshotOrig()
{
    // The snapshot is a clone, separate from the working copy that the fields go on changing.
    // Without a tariff the earlier snapshot is left as it is.
    if (m_tariff)
        m_origTariff = m_tariff->clone();
}

void TariffDetailPage::syncControllersFromTariff()
{
    // m_name is null until the info card is built, and stands here for all of the card's fields.
    if (!m_tariff || !m_name)
        return;
    m_name->setText(m_tariff->name);
    // The fields use a decimal comma, so a text such as "1.5" becomes "1,5" before completedText
    // receives it. Transport and brokerage below go the same way.
    m_coefficient->setText(m_coefficient->completedText(plainDecimal(m_tariff->coefficient)
                                                            .replace('.', ',')));
    m_transport->setText(m_transport->completedText(plainDecimal(m_tariff->transportValue)
                                                        .replace('.', ',')));
    m_brokerage->setText(m_brokerage->completedText(plainDecimal(m_tariff->brokerageValue)
                                                        .replace('.', ',')));
    m_offCatalog->setValue(m_tariff->offCatalogMode);
    // The hidden field must hold the new id before idControllerChanged is called, since it is the
    // selector's idController. No unit gives an empty text.
    m_unitId->setText(m_tariff->unitId ? QString::number(*m_tariff->unitId) : QString());
    m_unit->idControllerChanged();
    refreshHeader();
}

bool TariffDetailPage::hasInfoChanges() const
{
    // Without a snapshot nothing counts as changed. onSaveTariffInfo relies on this when it drops
    // the snapshot before reloading.
    if (!m_tariff || !m_origTariff)
        return false;
    const Tariff &a = *m_tariff;
    const Tariff &b = *m_origTariff;
    // The unit's code and name are not compared, because they are set and cleared together with
    // unitId.
    return a.name != b.name || settingDiffers(a.coefficient, b.coefficient) || settingDiffers(a.unitId, b.unitId)
           || settingDiffers(a.transportValue, b.transportValue)
           || settingDiffers(a.brokerageValue, b.brokerageValue) || a.offCatalogMode != b.offCatalogMode;
}

void TariffDetailPage::setBusy(bool busy)
{
    // Going through refreshHeader makes the Save button follow the flag at once.
    m_busy = busy;
    refreshHeader();
}

void TariffDetailPage::refreshHeader()
{
    // Before buildEditor there is no Save button and the call does nothing, which lets
    // reloadTariff call it on the first load too.
    if (!m_save || !m_tariff)
        return;
    m_frame->setTitle(m_tariff->code);
    m_save->setEnabled(hasInfoChanges() && !m_busy);
    // Transport and brokerage can be edited only with a unit chosen; settingsUpdate likewise sends
    // them only with one. Their values stay in the working copy when the unit is removed.
    const bool hasUnit = m_tariff->unitId.has_value();
    m_transport->setEnabled(hasUnit);
    m_brokerage->setEnabled(hasUnit);
}

// ---- info card ------------------------------------------------------------------

QWidget *TariffDetailPage::buildTariffInfoCard()
{
    // Needs a loaded tariff, as the reference chip reads m_tariff directly. The values themselves
    // are filled in later by syncControllersFromTariff.
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("tariffInfoCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(12)));
    // Read once, while the card is built. The coefficient rows of a fixed tariff are created but
    // hidden, so code that fills m_coefficient needs no separate case.
    const bool coefficient = !isFixed();

    m_name = new ZavoTextForm(QString(), card);
    m_name->setObjectName(QStringLiteral("tariffDetailName"));
    m_name->setApplyValidators(false);
    m_name->setSubmitOnFocusChange(true);
    row->addWidget(new TextFieldLabelWrapper(tx("Name", "Nom"), m_name, card), 2);

    m_typeBadge = new QLabel(coefficient ? QStringLiteral("% Coefficient") : QStringLiteral("€ Fixe"),
                             card);
    m_typeBadge->setObjectName(QStringLiteral("tariffTypeBadge"));
    // The badge text is white, so the background is chosen by readableOn against white rather than
    // used as it stands.
    m_typeBadge->setStyleSheet(
        QStringLiteral("QLabel{border-radius:6px;padding:6px 10px;font-weight:bold;color:white;"
                       "background:%1}")
            .arg(readableOn(QColor(coefficient ? 0xFF2196F3 : 0xFF4CAF50), Qt::white).name()));
    row->addWidget(new TextFieldLabelWrapper(QStringLiteral("Type"), m_typeBadge, card));

    QList<std::pair<QString, QString>> modes;
    for (const char *mode : {"ALLOWED", "PERMISSIVE", "STRICT"})
        modes.append({mode, TariffHelper::getTariffOffCatalogModeLabel(QString::fromLatin1(mode))});
    m_offCatalog = new TariffChoiceField(tx("Out-of-catalog level", "Niveau hors gamme"),
                                         codeEntries(modes),
                                         card);
    m_offCatalog->setObjectName(QStringLiteral("tariffDetailOffCatalog"));
    connect(m_offCatalog, &TariffChoiceField::chosen, this, [this](const QVariant &value) {
        // A choice goes into the working copy at once, unlike the typed fields, which wait for
        // their submitted signal.
        if (m_tariff)
            m_tariff->offCatalogMode = value.toString();
        refreshHeader();
    });
    row->addWidget(m_offCatalog, 1);

    m_referenceChip = new QLabel(QStringLiteral("🔗 ")
                                     + TariffHelper::getTariffReferenceLabel(m_tariff->reference),
                                 card);
    m_referenceChip->setObjectName(QStringLiteral("tariffReferenceChip"));
    m_referenceRow = new TextFieldLabelWrapper(tx("Coefficient reference",
                                                  "Référence du coefficient"),
                                               m_referenceChip,
                                               card);
    m_referenceRow->setVisible(coefficient);
    row->addWidget(m_referenceRow);

    m_coefficient = tariffNumberField(m_numbers, card);
    m_coefficient->setObjectName(QStringLiteral("tariffDetailCoefficient"));
    m_coefficientRow = new TextFieldLabelWrapper(tx("Value", "Valeur"), m_coefficient, card);
    m_coefficientRow->setVisible(coefficient);
    row->addWidget(m_coefficientRow, 1);

    // Never shown: it only carries the unit id as text between the page and the selector.
    m_unitId = new QLineEdit(card);
    m_unitId->hide();
    ZavoTextFormSelectorOptions unit;
    unit.label = tx("Cost unit", "Unité du coût");
    unit.listType = ETypeList::unit;
    unit.idController = m_unitId;
    unit.applyValidators = false;
    unit.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        if (!m_tariff)
            return;
        // Id, code and name change together, so the working copy never pairs one unit's id with
        // another's name. A cleared selection empties all three, and refreshHeader then disables
        // transport and brokerage.
        if (item) {
            m_tariff->unitId = item->id;
            m_tariff->unitCode = item->code;
            m_tariff->unitName = item->name;
        } else {
            m_tariff->unitId.reset();
            m_tariff->unitCode.reset();
            m_tariff->unitName.reset();
        }
        refreshHeader();
    };
    m_unit = new ZavoTextFormSelector(unit, card);
    m_unit->setObjectName(QStringLiteral("tariffDetailUnit"));
    row->addWidget(m_unit, 2);

    m_transport = tariffNumberField(m_numbers, card);
    m_transport->setObjectName(QStringLiteral("tariffDetailTransport"));
    m_brokerage = tariffNumberField(m_numbers, card);
    m_brokerage->setObjectName(QStringLiteral("tariffDetailBrokerage"));
    row->addWidget(new TextFieldLabelWrapper(QStringLiteral("Transport"), m_transport, card), 1);
    row->addWidget(new TextFieldLabelWrapper(tx("Brokerage", "Courtage"), m_brokerage, card), 1);

    // A typed field commits when it is left; Enter reaches the page, which ignores it.
    connect(m_name, &ZavoTextForm::submitted, this, [this] { commitInfoField(QStringLiteral("name")); });
    // The three number fields share one handler. Each connection captures its own field pointer by
    // value, and comparing that pointer gives the name passed to commitInfoField.
    for (ZavoNumberForm *field : {m_coefficient, m_transport, m_brokerage})
        connect(field, &ZavoTextForm::submitted, this, [this, field] {
            commitInfoField(field == m_coefficient  ? QStringLiteral("coefficient")
                            : field == m_transport ? QStringLiteral("transport")
                                                   : QStringLiteral("brokerage"));
        });
    for (ZavoTextForm *field : {static_cast<ZavoTextForm *>(m_name),
                                static_cast<ZavoTextForm *>(m_coefficient),
                                static_cast<ZavoTextForm *>(m_transport),
                                static_cast<ZavoTextForm *>(m_brokerage)}) {
        connect(field, &ZavoTextForm::enterPressed, this, [] {});
        connect(field, &ZavoTextForm::escapePressed, this, [this] {
            // Escape inside a field takes the same path as on the page: it first clears a selected
            // line, and leaves only when none is selected. A key event built this way is not an
            // auto-repeat, so keyPressEvent does not turn it away.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            keyPressEvent(&escape);
        });
    }
    // "Tarif calculé" follows the coefficient as it is typed.
    connect(m_coefficient, &ZavoTextForm::textEdited, this, [this] { refreshLines(); });
    return card;
}

void TariffDetailPage::commitInfoField(const QString &field)
{
    if (!m_tariff)
        return;
    // Each name copies only its own field into the working copy; an unknown name changes nothing.
    // The number texts go back through the formatter that the fields share.
    if (field == QLatin1String("name"))
        m_tariff->name = m_name->text();
    else if (field == QLatin1String("coefficient"))
        m_tariff->coefficient = m_numbers->formatToDouble(m_coefficient->text());
    else if (field == QLatin1String("transport"))
        m_tariff->transportValue = m_numbers->formatToDouble(m_transport->text());
    else if (field == QLatin1String("brokerage"))
        m_tariff->brokerageValue = m_numbers->formatToDouble(m_brokerage->text());
    // The header needs the new difference from the snapshot, and the lines need the new
    // coefficient.
    refreshHeader();
    refreshLines();
}

Tariff TariffDetailPage::previewTariff() const
{
    // Works on a copy whose coefficient comes from the text in the field, committed or not, so
    // prices can be worked out while the user types. The working copy is untouched, and Save
    // reacts only after commitInfoField. A fixed tariff comes back unchanged, and without a loaded
    // tariff the result starts from a default one.
    Tariff preview = m_tariff.value_or(Tariff());
    if (m_coefficient && !isFixed())
        preview.coefficient = m_numbers->formatToDouble(m_coefficient->text());
    return preview;
}

// ---- layout ------------------------------------------------------------------

void TariffDetailPage::buildEditor()
{
    // Called once, from firstLoad, and needs m_tariff to be set, since the title is read from it
    // without a check.
    m_editor = new QWidget(this);
    auto *outer = new QVBoxLayout(m_editor);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new ZavoShadowContainer(m_editor);
    m_frame->setObjectName(QStringLiteral("tariffDetailFrame"));
    m_frame->setTitle(m_tariff->code);
    auto *buttons = new QWidget(m_frame);
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_action = new ZavoElevatedButton(QStringLiteral("Action"), buttons);
    m_action->setObjectName(QStringLiteral("tariffDetailAction"));
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), buttons);
    m_save->setObjectName(QStringLiteral("tariffDetailSave"));
    m_save->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
    m_save->setForegroundColor(QColor(Qt::white));
    m_delete = new ZavoElevatedButton(tx("Delete", "Supprimer"), buttons);
    m_delete->setObjectName(QStringLiteral("tariffDetailDelete"));
    m_delete->setBackgroundColor(QColor(DialogHelper::kErrorColour));
    m_delete->setForegroundColor(QColor(Qt::white));
    buttonRow->addWidget(m_action);
    buttonRow->addWidget(m_save);
    buttonRow->addWidget(m_delete);
    m_frame->setHeaderTrailing(buttons);
    connect(m_action, &QAbstractButton::clicked, this, &TariffDetailPage::showActions);
    connect(m_save, &QAbstractButton::clicked, this, &TariffDetailPage::onSaveTariffInfo);
    connect(m_delete, &QAbstractButton::clicked, this, &TariffDetailPage::onDeleteTariff);

    auto *body = new QWidget(m_frame);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(buildTariffInfoCard());
    // Leaves the table in m_lines, which is added next. Once m_lines is set, reloadTariff reloads
    // the line controller as well.
    buildLinesTable();
    column->addWidget(m_lines, 1);
    // A fixed tariff has no specific part, and keyPressEvent likewise selects no line for it with
    // the arrows.
    if (!isFixed())
        column->addWidget(buildSpecificTariffPart());
    m_frame->setContent(body);
    outer->addWidget(m_frame);
    // Adding the editor does not show it: the loader stays current until firstLoad switches.
    static_cast<QStackedLayout *>(layout())->addWidget(m_editor);
}

// ---- settings ------------------------------------------------------------------

TariffUpdate TariffDetailPage::settingsUpdate() const
{
    // Needs a loaded tariff. Values that do not apply are left as create() made them. For example,
    // if the unit is removed while transport still holds 2.5 in the working copy, neither the unit
    // nor the 2.5 is put into the update.
    TariffUpdate update = TariffUpdate::create();
    const Tariff &t = *m_tariff;
    update.tariffId = t.id;
    update.name = t.name;
    update.offCatalogMode = t.offCatalogMode;
    // This tests for "COEF" itself, which is narrower than isFixed() being false.
    if (t.type == QLatin1String("COEF"))
        update.coefficient = t.coefficient;
    if (t.unitId) {
        update.unitId = t.unitId;
        update.transportValue = t.transportValue;
        update.brokerageValue = t.brokerageValue;
    }
    return update;
}

// A line change carries the settings as they are stored, never the ones
// being edited on the page.
TariffUpdate TariffDetailPage::lineUpdate(const QList<TariffProductUpdate> &lines) const
{
    TariffUpdate update = TariffUpdate::create();
    // With a stored coefficient of 1.2 and an unsaved 1.3 on the page, a line change sends 1.2, so
    // the 1.3 still waits for Save. The working copy is used only while there is no snapshot, as
    // between a successful save and the end of its reload.
    const Tariff &stored = m_origTariff ? *m_origTariff : *m_tariff;
    update.tariffId = m_tariff->id;
    update.name = stored.name;
    update.coefficient = stored.coefficient;
    update.unitId = stored.unitId;
    if (stored.unitId) {
        update.transportValue = stored.transportValue;
        update.brokerageValue = stored.brokerageValue;
    }
    update.productTariffs = lines;
    return update;
}

void TariffDetailPage::onSaveTariffInfo()
{
    // A second save cannot start while one is travelling, even if this is called other than by the
    // disabled button.
    if (m_busy || !m_tariff)
        return;
    // The focused field commits first, as leaving it would.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Set after the field has lost focus and before the request is sent. settingsUpdate reads
    // m_tariff, so the field's value must have been committed by then.
    setBusy(true);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<TariffDetailPage> self(this);
    TariffService::updateTariff(settingsUpdate())
        .then(this, [self, ticket](const ZavoResponseDTO<Tariff> &reply) {
            // Closed before any of the returns below, so that a refused save does not leave the
            // loading dialog up.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            // Released before the answer is judged: after a refusal the edits still differ from
            // the snapshot, so Save becomes available again.
            self->setBusy(false);
            // A refusal, or an answer without the tariff, keeps the edits:
            // they are still to be saved.
            if (!changeMade(reply, self.data()))
                return;
            // Dropping the snapshot makes hasInfoChanges false, so reloadTariff takes the stored
            // tariff whole instead of laying the edits just saved over it.
            self->m_origTariff.reset();
            self->reloadTariff().then(self.data(), [self](bool ok) {
                if (!self || !ok)
                    return;
                // The snapshot comes first because syncing ends in refreshHeader, which compares
                // the working copy with it.
                self->snapshotOrig();
                self->syncControllersFromTariff();
                self->refreshLines();
            });
        });
}

// ---- keys, leaving, actions ------------------------------------------------------

void TariffDetailPage::keyPressEvent(QKeyEvent *event)
{
    // A held key acts once. Otherwise holding Escape could clear the selection and then go
    // straight on to leaving.
    if (event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // The first Escape only drops the selected line; a further one asks to leave.
        if (m_selected) {
            m_selected.reset();
            refreshPanel();
            refreshLines();
        } else {
            requestLeave();
        }
        event->accept();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Breaking out passes the key to the base class, so it is not swallowed while loading or
        // on a fixed tariff.
        if (!m_loaded || isFixed())
            break;
        // With no row selected, either arrow starts at row 0. From row 3, Down asks for 4 and Up
        // for 2.
        keyboardSelectTariffProduct(!m_selectedRow ? 0
                                    : event->key() == Qt::Key_Down ? *m_selectedRow + 1
                                                                   : *m_selectedRow - 1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepted without any action, so that Enter does not travel on to a parent widget.
        event->accept();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Leaving commits the field being typed in; a price it sends, and any still
// travelling, is answered before the page may go (the shell's next step may
// end the session or the program): refused, it is an edit still on screen.
QFuture<bool> TariffDetailPage::confirmLeave()
{
    // The result of the running deletion becomes the answer to this request: true lets the page
    // go, false keeps it. The flag tells takeDeletionAnswer that a leave is waiting, so it does
    // not pop the page a second time.
    if (m_deleting) {
        m_leaveAwaitsDeletion = true;
        return QtFuture::connect(this, &TariffDetailPage::deletionAnswered);
    }
    // When the page itself has the focus there is no field to commit.
    if (QWidget *focused = focusWidget(); focused && focused != this)
        focused->clearFocus();
    // Checked after the focus is cleared, because that commit may itself queue a price. The
    // question waits until the saves settle, so that a price refused meanwhile is counted in
    // m_fixedFailed. unwrap turns the nested future into a plain QFuture<bool>.
    if (m_inlineRunning || !m_inlineQueue.isEmpty())
        return QtFuture::connect(this, &TariffDetailPage::inlineSavesSettled)
            .then(this, [this] { return askBeforeDropping(); })
            .unwrap();
    return askBeforeDropping();
}

QFuture<bool> TariffDetailPage::askBeforeDropping()
{
    // Three kinds of loss are checked: changed settings, edits in the panel, and fixed prices that
    // were refused. With none of them the answer is true at once and no question appears.
    if (!hasInfoChanges() && !hasPanelEdits() && m_fixedFailed.isEmpty())
        return QtFuture::makeReadyFuture(true);
    return askQuitWithoutSaving(this);
}

void TariffDetailPage::requestLeave()
{
    popWhenAllowed(this, [this] { return confirmLeave(); }, &m_leaving);
}

void TariffDetailPage::takeDeletionAnswer(bool deleted)
{
    // Both flags are cleared before the signal, since emitting it can resume a waiting leave,
    // which must find the deletion finished. If the tariff was deleted and no leave waits, the
    // page pops itself; if one waits, that leave goes on with true; if the deletion was refused,
    // the page stays.
    m_deleting = false;
    const bool leaveWaits = std::exchange(m_leaveAwaitsDeletion, false);
    emit deletionAnswered(deleted);
    if (!deleted || leaveWaits)
        return;
    m_leaving = true;
    if (Router *router = Router::of(this))
        router->pop();
}

void TariffDetailPage::showActions()
{
    // The menu entries hold a guarded pointer, so an entry chosen after the page is gone does
    // nothing.
    QPointer<TariffDetailPage> self(this);
    Utils::showActionsMenu(m_action,
                           {ActionItem{tx("Print", "Imprimer"),
                                       std::nullopt,
                                       [self] {
                                           if (self)
                                               self->showTariffPrintView();
                                       }},
                            ActionItem{tx("Tariff history", "Historique tarif"), std::nullopt, [self] {
                                           if (self)
                                               self->showTariffAudit();
                                       }}});
}

void TariffDetailPage::showTariffAudit()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Tariff history", "Historique tarif"),
                                  m_tariffId,
                                  AuditScopes::tariff());
}

// A refused deletion is shown and the page stays; a way out taken while it
// travels goes on once the tariff is deleted.
void TariffDetailPage::onDeleteTariff()
{
    if (m_deleting)
        return;
    QPointer<TariffDetailPage> self(this);
    DialogHelper::confirm(this,
                          tx("Are you sure you want to delete this rate?",
                             "Êtes-vous sûr(e) de vouloir supprimer ce tarif ?"),
                          tx("Confirm deletion", "Confirmer la suppression"))
        .then(this, [self](std::optional<bool> answer) {
            // A dismissed dialog gives an empty optional, which differs from true just as a "no"
            // does. m_deleting is tested again because a deletion may have started while the
            // question was open.
            if (!self || answer != true || self->m_deleting)
                return;
            // Set before the request goes out, so that a leave asked for meanwhile waits in
            // confirmLeave.
            self->m_deleting = true;
            TariffService::deleteTariff(self->m_tariffId)
                .then(self.data(), [self](const ZavoResponseDTO<bool> &reply) {
                    // Called for a refusal as well as a success, so m_deleting is always released
                    // and a waiting leave gets its answer.
                    if (self)
                        self->takeDeletionAnswer(changeMade(reply, self.data(), true));
                });
        });
}

} // namespace zavo

#include "moc_tariff_detail_page.cpp"
