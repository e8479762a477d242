/*
 * Shows one vehicle in a form and creates, updates or deletes it through DeliveryService. The
 * constructor builds the fields, hands them to the DeliverySheet base and, for a stored vehicle,
 * starts the read whose reply fills them. applyVehicle() then records the field contents as
 * m_baseline, and isDirty() compares the current contents with it. A successful update moves the
 * baseline forward to what was sent. Replies arrive later, so each one checks a QPointer before
 * touching the page.
 */
#include "pages/delivery/vehicle_detail_page.h"

#include "components/small/zavo_switch.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_page_parts.h"
#include "services/delivery/delivery_service.h"
#include "theme/components/zavo_card.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Turns an empty field into "no registration" for the request. Blanks are not trimmed: "" gives
// nullopt, while " " is sent as a value.
std::optional<QString> vehicleRegistration(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

VehicleDetailPage::VehicleDetailPage(std::optional<qint64> vehicleId, QWidget *parent)
    : DeliverySheet(vehicleId,
                    true,
                    {"The vehicle could not be read; nothing can be saved.",
                     "Le véhicule n'a pas pu être lu ; rien ne peut être enregistré."},
                    parent)
{
    setObjectName(QStringLiteral("VehicleDetailPage"));
    // Built in its own statement because it also sets m_code. Nested in the setFields() call,
    // m_code could be read first, while still null, as C++ does not fix the order of arguments.
    QWidget *identity = buildIdentity();
    setFields(identity, m_code);
    if (!isNew())
        loadRecord();
    refresh();
    openOnFirstField();
}

QWidget *VehicleDetailPage::buildIdentity()
{
    auto *body = new QWidget;
    auto *fields = new QVBoxLayout(body);
    auto *title = new QLabel(tx("Identity", "Identité"), body);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    fields->addWidget(title);
    // Adds one labelled text field to the form. Every keystroke calls refresh(), so the sheet
    // follows edits, and also follows texts set from code.
    const auto field = [this, fields, body](const QString &label, const char *name) {
        auto *form = new ZavoTextForm(label, body);
        form->setObjectName(QString::fromLatin1(name));
        connect(form->lineEdit(), &QLineEdit::textChanged, this, &VehicleDetailPage::refresh);
        fields->addWidget(form);
        return form;
    };
    m_code = field(QStringLiteral("Code"), "vehicleCode");
    // The code can be typed only while creating; an update request does not carry it.
    m_code->setReadOnly(!isNew());
    m_name = field(tx("Name", "Nom"), "vehicleName");
    m_registration = field(tx("Registration", "Immatriculation"), "vehicleRegistration");
    fields->addWidget(new QLabel(tx("Notes", "Remarque(s)"), body));
    m_notes = new QPlainTextEdit(body);
    m_notes->setObjectName(QStringLiteral("vehicleNotes"));
    // Tab leaves the notes for the next field instead of inserting a tab character.
    m_notes->setTabChangesFocus(true);
    // Room for three lines plus 16 pixels: with a line spacing of 18 the height is 70.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 16);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &VehicleDetailPage::refresh);
    fields->addWidget(m_notes);
    // current() reads m_actif, not the switch, so the callback must store the new state before it
    // refreshes.
    m_active = new ZavoSwitch(tx("Active", "Actif"), true, [this](bool on) {
        m_actif = on;
        refresh();
    });
    m_active->setObjectName(QStringLiteral("vehicleActive"));
    m_active->setValue(true);
    // Laid in the form before it is shown: shown first, it opens as a window of its own.
    fields->addWidget(m_active);
    // A create request has no active flag, so the switch is shown only for a stored vehicle.
    m_active->setVisible(!isNew());
    auto *card = new ZavoCard(body);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(card);
    layout->addStretch(1);
    return page;
}

void VehicleDetailPage::loadRecord()
{
    showLoader();
    QPointer<VehicleDetailPage> self(this);
    DeliveryService::getVehicleById(recordId())
        .then(this, [self](const ZavoResponseDTO<Vehicle> &reply) {
            if (!self)
                return;
            const auto vehicle = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // A failed read leaves fields and baseline untouched, and showRead() is told that no
            // vehicle arrived.
            if (vehicle)
                self->applyVehicle(*vehicle);
            self->showRead(vehicle.has_value());
            self->refresh();
        });
}

void VehicleDetailPage::applyVehicle(const Vehicle &vehicle)
{
    m_code->setText(vehicle.code);
    m_name->setText(vehicle.name);
    m_notes->setPlainText(vehicle.complements);
    m_registration->setText(vehicle.registration.value_or(QString()));
    m_actif = vehicle.actif;
    m_active->setValue(vehicle.actif);
    // Taken from the widgets after all of them are filled, not from the vehicle. The notes editor
    // may hand text back in another form, such as "\r\n" as "\n", and an untouched form would then
    // count as changed. The refreshes fired while filling still see the old baseline, so
    // loadRecord() refreshes once more.
    m_baseline = current();
    markRead();
}

// The code is left out: on a stored vehicle it is read-only and cannot differ.
VehicleDetailPage::Baseline VehicleDetailPage::current() const
{
    return {m_name->text(), m_notes->toPlainText(), m_registration->text(), m_actif};
}

// Texts are compared as typed: a trailing blank is a change.
bool VehicleDetailPage::isDirty() const
{
    const Baseline now = current();
    return now.name != m_baseline.name || now.complements != m_baseline.complements
           || now.registration != m_baseline.registration || now.actif != m_baseline.actif;
}

void VehicleDetailPage::save()
{
    if (!canSave())
        return;
    setSaving(true);
    QPointer<VehicleDetailPage> self(this);
    // One snapshot serves both the request and the later baseline. If the name goes out as "Van 1"
    // and reads "Van 12" when the reply comes, the sheet is still dirty.
    const Baseline sent = current();
    if (isNew()) {
        const VehicleCreate body{m_code->text().trimmed(),
                                 sent.name,
                                 sent.complements,
                                 vehicleRegistration(sent.registration)};
        // The base class takes over from here, so this path does not end the saving state itself.
        createThenLeave(DeliveryService::createVehicle(body));
        return;
    }
    const VehicleUpdate body{recordId(),
                             sent.name,
                             sent.complements,
                             sent.actif,
                             vehicleRegistration(sent.registration)};
    DeliveryService::updateVehicle(body).then(this, [self, sent](const ZavoResponseDTO<Vehicle> &reply) {
        if (!self)
            return;
        // On a refused update the old baseline stays, so the edits still count as changes and can
        // be saved again. The saving state ends either way.
        if (changeMade(reply, self.data())) {
            self->m_baseline = sent;
            DialogHelper::showNotification(self.data(), tx("Success", "Succès"), ToastKind::success);
        }
        self->setSaving(false);
    });
}

// A delete the server refuses still returns to the list, where the vehicle
// stays; a way out taken meanwhile goes on only once the vehicle is deleted.
void VehicleDetailPage::confirmDelete()
{
    ConfirmOptions options;
    options.confirmText = tx("Delete", "Supprimer");
    QPointer<VehicleDetailPage> self(this);
    DialogHelper::confirm(this,
                          tx("Are you sure you want to delete this vehicle?",
                             "Êtes-vous sûr de vouloir supprimer ce véhicule ?"),
                          tx("Delete vehicle", "Supprimer le véhicule"),
                          options)
        .then(this, [self](std::optional<bool> answer) {
            // An empty optional also differs from true, so a dismissed question stops here just
            // like a "no".
            if (!self || answer != true)
                return;
            self->setSaving(true);
            DeliveryService::deleteVehicle(self->recordId())
                .then(self.data(), [self](const ZavoResponseDTO<bool> &reply) {
                    if (!self)
                        return;
                    self->endSavingAndLeave(changeMade(reply, self.data()));
                });
        });
}

} // namespace zavo

#include "moc_vehicle_detail_page.cpp"
