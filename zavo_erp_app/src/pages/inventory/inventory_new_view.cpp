#include "pages/inventory/inventory_new_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_time_field.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "services/inventory/inventory_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

InventoryNewView::InventoryNewView(QWidget *parent)
    : QWidget(parent)
    , m_date(ClientClock::today())
    , m_time(QTime(ClientClock::now().time().hour(), ClientClock::now().time().minute()))
{
    setObjectName(QStringLiteral("InventoryNewView"));
    const Scale scale = Scale::of(this);
    // Never narrower than its fields need on a small screen.
    setFixedWidth(int(std::max(scale.sw(320), 320.0)));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(int(scale.sh(10)));

    auto *when = new QHBoxLayout;
    m_dateField = new ZavoDateFormField(this);
    m_dateField->setObjectName(QStringLiteral("inventoryNewDate"));
    m_dateField->setLabel(tx("Inventory date", "Date d'inventaire"));
    m_dateField->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(m_dateField, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) {
                if (date)
                    setChosenDate(date->date());
            });
    when->addWidget(m_dateField, 3);
    auto *timeColumn = new QVBoxLayout;
    timeColumn->addWidget(new QLabel(tx("Time", "Heure"), this));
    m_timeField = new ZavoTimeField(this);
    m_timeField->setObjectName(QStringLiteral("inventoryNewTime"));
    m_timeField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(m_timeField, &ZavoTimeField::timeChanged, this,
            [this](const std::optional<ZavoTimeOfDay> &time) {
                // An inventory always has a time: clearing the field keeps the last one.
                if (time)
                    setChosenTime(QTime(time->hour, time->minute));
                else
                    refresh();
            });
    timeColumn->addWidget(m_timeField);
    when->addLayout(timeColumn, 2);
    column->addLayout(when);

    m_warehouseIdText = new QLineEdit(this);
    m_warehouseIdText->hide();
    ZavoTextFormSelectorOptions options;
    options.label = tx("Warehouse", "Entrepôt");
    options.listType = ETypeList::warehouse;
    options.idController = m_warehouseIdText;
    m_warehouse = new ZavoTextFormSelector(options, this);
    m_warehouse->setObjectName(QStringLiteral("inventoryNewWarehouse"));
    connect(m_warehouseIdText, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        m_warehouseId = ok ? std::optional<qint64>(id) : std::nullopt;
        refresh();
    });
    column->addWidget(m_warehouse);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_create = new ZavoElevatedButton(tx("Create inventory", "Créer l'inventaire"), this);
    m_create->setObjectName(QStringLiteral("inventoryNewCreate"));
    connect(m_create, &ZavoElevatedButton::clicked, this, &InventoryNewView::create);
    actions->addWidget(m_create);
    // Only a profile that may create a stock take is offered to.
    m_create->setVisible(UserRights::holds(UserRights::kStock, UserRights::Grant::create));
    column->addLayout(actions);
    m_dateField->setValue(QDateTime(m_date, m_time));
    refresh();
}

ZavoDateTime InventoryNewView::inventoryDate(const QDate &day, const QTime &time)
{
    return ZavoDateTime::local(day.year(), day.month(), day.day(), time.hour(), time.minute());
}

void InventoryNewView::setChosenDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_date = date;
    moveOutOfSkippedHour();
    refresh();
}

void InventoryNewView::setChosenTime(const QTime &time)
{
    if (!time.isValid())
        return;
    m_time = QTime(time.hour(), time.minute());
    moveOutOfSkippedHour();
    refresh();
}

// A time the clocks skip on the chosen day (02:30 as summer time starts in
// Paris) becomes the one they show at that moment, 03:30, as the server
// reads it: the fields show what the inventory is stored with.
void InventoryNewView::moveOutOfSkippedHour()
{
    const ZavoDateTime shown = inventoryDate(m_date, m_time).toUtc().toLocal();
    const QDate day(shown.year(), shown.month(), shown.day());
    m_time = QTime(shown.hour(), shown.minute());
    if (day == m_date)
        return;
    m_date = day;
    m_dateField->setValue(QDateTime(m_date, m_time));
}

void InventoryNewView::create()
{
    if (m_creating || !m_warehouseId)
        return;
    m_creating = true;
    refresh();
    QPointer<InventoryNewView> self(this);
    // Leaving meanwhile waits for the answer: the inventory made opens, a
    // refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(
        this,
        InventoryService::createInventory({inventoryDate(m_date, m_time), *m_warehouseId})
            .then(this, [self](const ZavoResponseDTO<Inventory> &envelope) {
                if (!self)
                    return;
                // A refusal is told and the dialog stays with the date, time and
                // warehouse chosen, to be sent again or dismissed.
                if (changeMade(envelope, self.data())) {
                    DialogHelper::closeWith(self.data(), *envelope.response);
                    return;
                }
                self->m_creating = false;
                self->refresh();
            }));
}

void InventoryNewView::refresh()
{
    m_timeField->setTime(ZavoTimeOfDay{m_time.hour(), m_time.minute()});
    m_create->setEnabled(m_warehouseId.has_value() && !m_creating);
    m_create->setText(m_creating ? QStringLiteral("…")
                                 : tx("Create inventory", "Créer l'inventaire"));
}

} // namespace zavo

#include "moc_inventory_new_view.cpp"
