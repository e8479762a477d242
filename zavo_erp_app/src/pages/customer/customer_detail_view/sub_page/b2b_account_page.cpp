/*
 * Shows the form of one portal account and sends it as a creation or an update, depending on
 * whether the page was given an account. The form is filled first; the sale segments are read
 * afterwards and replace a loader in their slot. The ticked ids and the default segment live in
 * members of the page, which a save reads instead of asking the widgets. A save checks the fields,
 * blocks the buttons, sends, and closes the dialog with true if the server stored the account;
 * after a refusal the form stays open as typed.
 */
#include "pages/customer/customer_detail_view/sub_page/b2b_account_page.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/zavo_string_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/b2b_password_helper.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/linked_value_items.h"
#include "helpers/typed_data_guard.h"
#include "l10n/app_localizations.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_b2b_list_kit.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_multi_select.h"
#include "validators/zavo_validators.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

using SegmentItem = ZavoMultiSelectItem<qint64, ValueItem>;

// Blank input counts as no value, so a field the user emptied is sent as none and not as an empty
// string: " Ana " gives "Ana", while "   " gives nullopt.
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Validators start switched off because most fields of this form are optional. The e-mail and the
// password switch them on again and set their own. The name must be plain Latin-1, as it becomes
// the object name.
ZavoTextForm *accountTextField(const char *name, const QString &label, QWidget *parent)
{
    auto *field = new ZavoTextForm(label, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setApplyValidators(false);
    return field;
}

// A segment without a name is listed by its code, so its row is not left blank.
QString segmentLabel(const ValueItem &segment)
{
    return segment.name.isEmpty() ? segment.code : segment.name;
}

} // namespace

// Having an account or not decides the mode for the whole life of the page. `customerId` matters
// to a creation alone, since an update is addressed by the account's own id.
B2bAccountPage::B2bAccountPage(std::optional<B2bAccount> account, qint64 customerId, QWidget *parent)
    : QWidget(parent)
    , m_account(std::move(account))
    , m_customerId(customerId)
{
    setObjectName(QStringLiteral("B2bAccountPage"));
    setMinimumWidth(560);
    auto *layout = new QVBoxLayout(this);
    m_email = accountTextField("b2bAccountEmail",
                               tx("E-mail (sign-in identifier)", "E-mail (identifiant de connexion)"),
                               this);
    m_email->setApplyValidators(true);
    m_email->setValidator(&ZavoValidators::isEmailValidator);
    layout->addWidget(m_email);
    // An existing account gets no password field, so m_password stays null there. Code that
    // touches it has to test it first, as the destructor and save() do, and so do callers of
    // passwordField().
    if (isCreation()) {
        m_password = accountTextField("b2bAccountPassword", tx("Password", "Mot de passe"), this);
        m_password->lineEdit()->setEchoMode(QLineEdit::Password);
        m_password->setApplyValidators(true);
        m_password->setValidator([](const std::optional<QString> &value) {
            return B2bPasswordHelper::validator(value, AppLocalizations::current());
        });
        m_password->setAutovalidateMode(ZavoAutovalidateMode::OnUserInteraction);
        layout->addWidget(m_password);
    }
    m_firstname = accountTextField("b2bAccountFirstname", tx("Firstname", "Prénom"), this);
    m_lastname = accountTextField("b2bAccountLastname", tx("Lastname", "Nom"), this);
    auto *names = new QHBoxLayout;
    names->addWidget(m_firstname);
    names->addWidget(m_lastname);
    layout->addLayout(names);
    m_phone = accountTextField("b2bAccountPhone", tx("Phone", "Téléphone"), this);
    layout->addWidget(m_phone);
    // The slot keeps the place of the segments between the phone and the note. It holds the loader
    // until showSegments() swaps the real field in, so the rest of the layout need not change.
    m_segmentsSlot = new QWidget(this);
    auto *slot = new QVBoxLayout(m_segmentsSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->addWidget(new ZavoLoader(m_segmentsSlot));
    layout->addWidget(m_segmentsSlot);
    QLabel *note = customerB2b::noteLabel(
        tx("The account can only order on these segments. At least one is "
           "required.",
           "Le compte ne peut commander que sur ces segments. Au moins un est "
           "obligatoire."),
        this);
    layout->addWidget(note);
    m_defaultSegmentIdText = new QLineEdit(this);
    m_defaultSegmentIdText->hide();
    ZavoTextFormSelectorOptions options;
    options.label = tx("Default sale segment", "Segment de vente par défaut");
    options.listType = ETypeList::saleSegment;
    options.applyValidators = false;
    options.showClear = true;
    options.idController = m_defaultSegmentIdText;
    // Clearing the selector submits no item, which resets the id: the default segment is optional.
    // This member is what gets sent; the hidden line edit only serves the selector as its id text.
    options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        m_defaultSegmentId = item ? std::optional<qint64>(item->id) : std::nullopt;
    };
    m_defaultSegment = new ZavoTextFormSelector(options, this);
    m_defaultSegment->setObjectName(QStringLiteral("b2bAccountDefaultSegment"));
    layout->addWidget(m_defaultSegment);
    auto *active = new ZavoCheckbox(tx("Active", "Actif"), true, this);
    active->setObjectName(QStringLiteral("b2bAccountActive"));
    connect(active, &ZavoCheckbox::toggled, this, [this](bool on) { m_active = on; });
    layout->addWidget(active);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    layout->addWidget(buildButtons());
    // The default segment is written twice, to the member that is sent and to the text the
    // selector works with. The two must stay in step. The selected ids are taken as the account
    // has them and are matched with the list once it has been read.
    if (m_account) {
        m_email->setText(m_account->email);
        m_firstname->setText(m_account->firstname.value_or(QString()));
        m_lastname->setText(m_account->lastname.value_or(QString()));
        m_phone->setText(m_account->phone.value_or(QString()));
        m_defaultSegmentId = m_account->defaultSegmentId;
        m_defaultSegmentIdText->setText(
            m_defaultSegmentId ? QString::number(*m_defaultSegmentId) : QString());
        m_active = m_account->actif;
        active->setValue(m_active);
        for (const B2bAccountSegment &segment : m_account->segments)
            m_selectedSegmentIds << segment.id;
    }
    // Waits for the event loop, so the request starts after the constructor has returned and the
    // caller has finished its current step with the page.
    QTimer::singleShot(0, this, &B2bAccountPage::loadSegments);
}

B2bAccountPage::~B2bAccountPage()
{
    // Empties the typed password out of its line edit before the child widgets are destroyed. On
    // an existing account there is no such field.
    if (m_password)
        m_password->lineEdit()->clear();
}

QWidget *B2bAccountPage::buildButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), row);
    m_cancel->setObjectName(QStringLiteral("b2bAccountCancel"));
    connect(m_cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), row);
    m_save->setObjectName(QStringLiteral("b2bAccountSave"));
    connect(m_save, &ZavoElevatedButton::clicked, this, &B2bAccountPage::save);
    layout->addWidget(m_cancel);
    layout->addWidget(m_save);
    return row;
}

void B2bAccountPage::loadSegments()
{
    // The answer may arrive after the dialog was closed, so the continuation holds a guarded
    // pointer and gives up when the page is gone.
    QPointer<B2bAccountPage> self(this);
    ValueListService::getValueList(QStringLiteral("SALE_SEGMENT"))
        .then(this, [self](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            if (!self)
                return;
            const auto items = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            self->m_segments.clear();
            // Without the list the account keeps the segments it was read
            // with: a save must not take them away.
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed)
                self->m_segments = valueItemsOfLinks(self->m_account ? self->m_account->segments
                                                                     : QList<B2bAccountSegment>());
            // Inactive segments are not offered, and the step below therefore drops them from the
            // selection too.
            for (const ValueItem &item : items.value_or(QList<ValueItem>()))
                if (item.actif)
                    self->m_segments.append(item);
            // Keeps the selection within what the field can show, so a save sends no id the user
            // cannot see or untick. An account with 3 and 8, read against a list of 3 and 5, keeps
            // 3. The result follows the order of the list, not that of the account.
            QList<qint64> kept;
            for (const ValueItem &segment : self->m_segments)
                if (self->m_selectedSegmentIds.contains(segment.id))
                    kept << segment.id;
            self->m_selectedSegmentIds = kept;
            self->m_segmentsLoading = false;
            self->showSegments();
        });
}

// Builds the field from m_segments and m_selectedSegmentIds, so both must be final before the
// call. A change by the user comes back through chooseSegments(), the same way as a call from
// outside.
void B2bAccountPage::showSegments()
{
    QList<SegmentItem> items;
    QList<SegmentItem> chosen;
    for (const ValueItem &segment : m_segments) {
        items.append({segment.id, segment});
        if (m_selectedSegmentIds.contains(segment.id))
            chosen.append({segment.id, segment});
    }
    ZavoMultiSelect<qint64, ValueItem>::Params params;
    params.label = tx("Accessible sale segments", "Segments de vente accessibles");
    params.items = items;
    params.selectedItems = chosen;
    params.itemLabel = [](const SegmentItem &item) { return segmentLabel(item.data); };
    params.onChanged = [this](const QList<SegmentItem> &selected) {
        QList<qint64> ids;
        for (const SegmentItem &item : selected)
            ids << item.value;
        chooseSegments(ids);
    };
    m_segmentsField = new ZavoMultiSelect<qint64, ValueItem>(std::move(params), m_segmentsSlot);
    m_segmentsField->setObjectName(QStringLiteral("b2bAccountSegments"));
    QLayout *slot = m_segmentsSlot->layout();
    // Clears the slot, the loader included, before the new field goes in. The field is already a
    // child of the slot but not yet in its layout, so this loop does not delete it. takeAt() hands
    // over the layout item, which is why the item is deleted as well as its widget.
    while (QLayoutItem *item = slot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    slot->addWidget(m_segmentsField);
}

void B2bAccountPage::chooseSegments(const QList<qint64> &ids)
{
    m_selectedSegmentIds = ids;
    // Brings the field in line when the choice came from a caller. The comparison below skips the
    // write when the field already shows these segments, as it does when the user has just ticked
    // them. Ids that are not in m_segments have no row to tick.
    if (m_segmentsField) {
        QList<SegmentItem> chosen;
        for (const ValueItem &segment : m_segments)
            if (ids.contains(segment.id))
                chosen.append({segment.id, segment});
        if (chosen != m_segmentsField->selectedItems())
            m_segmentsField->setSelectedItems(chosen);
    }
    // A default the account can no longer order on goes with its segment.
    if (m_defaultSegmentId && !ids.contains(*m_defaultSegmentId)) {
        // With a default of 7 and the choice reduced to 3 and 5, the member and the id text are
        // both emptied, then the selector is told that its text changed.
        m_defaultSegmentId.reset();
        m_defaultSegmentIdText->clear();
        m_defaultSegment->idControllerChanged();
    }
}

void B2bAccountPage::save()
{
    // The disabled button stops a second click, but save() is public and can be called directly;
    // this test stops a second request in that case too.
    if (m_saving)
        return;
    // validate() gives a result when the field is wrong, hence the negation. Both fields are
    // checked before the return, so a wrong e-mail does not keep the password from being checked
    // as well. A missing password field counts as valid.
    const bool emailValid = !m_email->validate();
    const bool passwordValid = !m_password || !m_password->validate();
    if (!emailValid || !passwordValid)
        return;
    if (m_selectedSegmentIds.isEmpty()) {
        DialogHelper::showNotification(this,
                                       tx("Select at least one sale segment.",
                                          "Sélectionnez au moins un segment de vente."),
                                       ToastKind::warning);
        return;
    }
    // Set before sending, so the buttons are already blocked while the request is under way.
    // finishSave() releases them whatever the answer.
    setSaving(true);
    if (isCreation())
        sendCreation();
    else
        sendUpdate();
}

void B2bAccountPage::setSaving(bool saving)
{
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_save->setEnabled(!saving);
}

// What both a new account and an update send of the form.
template<class Body>
void B2bAccountPage::takeForm(Body &body) const
{
    // Works for both bodies because they share these field names; what differs, such as the
    // customer, the id and the password, is set by the caller. The segment ids go as the complete
    // selection, not as a difference from the account read.
    body.email = m_email->text().trimmed();
    body.firstname = trimmedOrNone(m_firstname->text());
    body.lastname = trimmedOrNone(m_lastname->text());
    body.phone = trimmedOrNone(m_phone->text());
    body.actif = m_active;
    body.defaultSegmentId = m_defaultSegmentId;
    body.segmentIds = m_selectedSegmentIds;
}

void B2bAccountPage::sendCreation()
{
    B2bAccountCreate body;
    body.customerId = m_customerId;
    takeForm(body);
    body.password = ZavoStringExtension::hashString(m_password->text()); // as typed, not trimmed
    finishSaveOf(B2bAdminService::createAccount(body));
}

void B2bAccountPage::sendUpdate()
{
    // Reads m_account without a test, so it may run only when isCreation() is false, as save()
    // ensures. It sends no password, since the form has no field for one in this mode.
    B2bAccountUpdate body;
    body.id = m_account->id;
    takeForm(body);
    finishSaveOf(B2bAdminService::updateAccount(body));
}

void B2bAccountPage::finishSaveOf(QFuture<ZavoResponseDTO<B2bAccount>> call)
{
    QPointer<B2bAccountPage> self(this);
    // Leaving meanwhile waits for the answer: a stored account closes the
    // dialog as saved, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this,
                                      call.then(this,
                                                [self](const ZavoResponseDTO<B2bAccount> &envelope) {
                                                    if (self)
                                                        self->finishSave(
                                                            changeMade(envelope, self.data()));
                                                }));
}

void B2bAccountPage::finishSave(bool stored)
{
    // Released first, so that after a refusal the user can correct the form and save again. The
    // true given to the dialog tells its opener that an account was stored; Cancel closes without
    // it.
    setSaving(false);
    if (stored)
        DialogHelper::closeWith(this, true);
}

} // namespace zavo

#include "moc_b2b_account_page.cpp"
