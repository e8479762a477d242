// The dialogs of the day's deliveries: a run's driver and vehicle, and the
// transfers of one order or of the ticked ones to another round and day.
#include "pages/delivery/delivery_today_page.h"

#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"
#include "pages/delivery/delivery_today_parts.h"
#include "pages/delivery/delivery_transfer_view.h"
#include "services/delivery/delivery_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

using namespace delivery_today;

namespace {

QString transferFailedText()
{
    return tx("Transfer failed", "Échec du transfert");
}

// The round is the first thing chosen: the dialog opens with the keys on it.
void openTransferDialog(QWidget *context, DeliveryTransferView *view, const QString &title)
{
    CustomDialogOptions options;
    options.initialFocus = view->roundField();
    DialogHelper::customDialog(context, new ZavoDialogModalHeader(title), view, options);
}

ZavoTextFormSelector *assignmentField(const QString &label,
                                      ETypeList kind,
                                      QLineEdit *id,
                                      std::shared_ptr<std::optional<qint64>> chosen)
{
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.idController = id;
    options.listType = kind;
    options.showClear = true;
    options.onItemSubmitted = [chosen](const std::optional<ValueItem> &item) {
        *chosen = item ? std::optional<qint64>(item->id) : std::nullopt;
    };
    return new ZavoTextFormSelector(std::move(options));
}

} // namespace

void DeliveryTodayPage::showEditInstanceDialog(const DeliveryRoundInstance &instance)
{
    if (!m_mayDispatch)
        return;
    auto driver = std::make_shared<std::optional<qint64>>(instance.delivererId);
    auto vehicle = std::make_shared<std::optional<qint64>>(instance.vehicleId);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("DeliveryAssignmentView"));
    content->setMinimumWidth(420);
    auto *column = new QVBoxLayout(content);
    const auto idText = [content](const std::optional<qint64> &id) {
        auto *edit = new QLineEdit(id ? QString::number(*id) : QString(), content);
        edit->hide();
        return edit;
    };
    auto *driverField = assignmentField(tx("Default driver", "Livreur par défaut"),
                                        ETypeList::deliverer,
                                        idText(instance.delivererId),
                                        driver);
    driverField->setObjectName(QStringLiteral("assignmentDriver"));
    auto *vehicleField = assignmentField(tx("Vehicle", "Véhicule"),
                                         ETypeList::vehicle,
                                         idText(instance.vehicleId),
                                         vehicle);
    vehicleField->setObjectName(QStringLiteral("assignmentVehicle"));
    column->addWidget(driverField);
    column->addWidget(vehicleField);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(tx("Cancel", "Annuler"));
    cancel->setObjectName(QStringLiteral("assignmentCancel"));
    connect(cancel, &QPushButton::clicked, content, [content] { DialogHelper::close(content); });
    auto *save = new QPushButton(tx("Save", "Enregistrer"));
    save->setObjectName(QStringLiteral("assignmentSave"));
    QPointer<DeliveryTodayPage> self(this);
    connect(save, &QPushButton::clicked, content, [self, content, instance, driver, vehicle] {
        const std::optional<qint64> driverId = *driver;
        const std::optional<qint64> vehicleId = *vehicle;
        DialogHelper::close(content);
        if (self)
            self->executeEditInstance(instance, driverId, vehicleId);
    });
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    DialogHelper::customDialog(this, new ZavoDialogModalHeader(tx("Edit assignment", "Modifier l'assignation")), content);
}

void DeliveryTodayPage::executeEditInstance(const DeliveryRoundInstance &instance,
                                            std::optional<qint64> delivererId,
                                            std::optional<qint64> vehicleId)
{
    DeliveryRoundInstanceUpdate body;
    body.instanceId = instance.id;
    body.delivererId = delivererId;
    body.vehicleId = vehicleId;
    QPointer<DeliveryTodayPage> self(this);
    DeliveryService::updateInstance(body).then(this, [self](const ZavoResponseDTO<DeliveryRoundInstance> &reply) {
        if (!self)
            return;
        if (!changeMade(reply, self.data()))
            return;
        DialogHelper::showNotification(self.data(),
                                       tx("Assignment updated", "Assignation mise à jour"),
                                       ToastKind::success);
        self->loadInstances();
    });
}

QFuture<std::optional<QList<DeliveryRound>>> DeliveryTodayPage::loadRounds()
{
    QPointer<DeliveryTodayPage> self(this);
    return DeliveryService::getDeliveryRounds().then(
        this, [self](const ZavoResponseDTO<ZavoList<DeliveryRound>> &reply) -> std::optional<QList<DeliveryRound>> {
            if (!self)
                return std::nullopt;
            const auto page = ApiHelpers::readResponse(reply, self.data(), false, false).result();
            // Rounds that could not be read are not a folder without any.
            if (ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed) {
                DialogHelper::showNotification(self.data(),
                                               tx("The rounds could not be read.",
                                                  "Les tournées n'ont pas pu être lues."),
                                               ToastKind::error);
                return std::nullopt;
            }
            if (!page || page->dataList.isEmpty()) {
                DialogHelper::showNotification(self.data(),
                                               tx("No rounds available", "Aucune tournée disponible"),
                                               ToastKind::warning);
                return std::nullopt;
            }
            return page->dataList;
        });
}

void DeliveryTodayPage::showTransferDialog(const DeliveryRoundInstanceOrder &log)
{
    if (!m_mayDispatch || !canTransfer(log))
        return;
    QPointer<DeliveryTodayPage> self(this);
    loadRounds().then(this, [self, log](const std::optional<QList<DeliveryRound>> &rounds) {
        if (!self || !rounds)
            return;
        const std::optional<QString> customer = log.header ? log.header->customerCompanyName : std::nullopt;
        auto *view = new DeliveryTransferView(*rounds,
                                              self->m_date.date(),
                                              customer,
                                              [self, log](const DeliveryRound &round, const QDate &date) {
                                                  if (self)
                                                      self->executeTransfer(log, round, date);
                                              });
        openTransferDialog(self.data(), view, tx("Transfer order", "Transférer la commande"));
    });
}

void DeliveryTodayPage::executeTransfer(const DeliveryRoundInstanceOrder &log,
                                        const DeliveryRound &round,
                                        const QDate &date)
{
    QPointer<DeliveryTodayPage> self(this);
    DeliveryService::transferOrder(log.headerId, ZavoDateTime::fromQDateTime(QDateTime(date, QTime(0, 0))), round.id)
        .then(this, [self, round, date](const ZavoResponseDTO<DeliveryRoundInstanceOrder> &reply) {
            if (!self)
                return;
            // An expired sign-in or a maintenance is handled like any other answer.
            const auto moved = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!moved) {
                if (!reply.error)
                    DialogHelper::showNotification(self.data(), transferFailedText(), ToastKind::error);
                emit self->transferFinished(false);
                return;
            }
            DialogHelper::showNotification(self.data(), transferSuccessText(round.name, date), ToastKind::success);
            self->afterTransfer(date);
            emit self->transferFinished(true);
        });
}

void DeliveryTodayPage::showBatchTransferDialog()
{
    if (!m_mayDispatch)
        return;
    QList<DeliveryRoundInstanceOrder> eligible;
    if (auto ticked = m_ordersController->getSelectedItems())
        for (const auto &log : *ticked)
            if (canTransfer(log))
                eligible.append(log);
    if (eligible.isEmpty()) {
        DialogHelper::showNotification(this,
                                       tx("No eligible orders for transfer in the selection",
                                          "Aucune commande éligible au transfert dans la sélection"),
                                       ToastKind::warning);
        return;
    }
    QPointer<DeliveryTodayPage> self(this);
    loadRounds().then(this, [self, eligible](const std::optional<QList<DeliveryRound>> &rounds) {
        if (!self || !rounds)
            return;
        auto *view = new DeliveryTransferView(*rounds,
                                              self->m_date.date(),
                                              std::nullopt,
                                              [self, eligible](const DeliveryRound &round, const QDate &date) {
                                                  if (self)
                                                      self->executeBatchTransfer(eligible, round, date);
                                              });
        const QString title = tx("Transfer ", "Transférer ") + QString::number(eligible.size())
                              + tx(" order(s)", " commande(s)");
        openTransferDialog(self.data(), view, title);
    });
}

void DeliveryTodayPage::executeBatchTransfer(const QList<DeliveryRoundInstanceOrder> &logs,
                                             const DeliveryRound &round,
                                             const QDate &date)
{
    QList<qint64> headerIds;
    for (const auto &log : logs)
        headerIds.append(log.headerId);
    QPointer<DeliveryTodayPage> self(this);
    DeliveryService::transferOrders(headerIds, ZavoDateTime::fromQDateTime(QDateTime(date, QTime(0, 0))), round.id)
        .then(this, [self, round, date](const ZavoResponseDTO<qint64> &reply) {
            if (!self)
                return;
            const auto count = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // Without a count nothing says the documents moved: the selection stays.
            if (!count) {
                if (!reply.error)
                    DialogHelper::showNotification(self.data(), transferFailedText(), ToastKind::error);
                emit self->transferFinished(false);
                return;
            }
            DialogHelper::showNotification(self.data(), batchSuccessText(*count, round.name, date), ToastKind::success);
            self->m_selectionMode = false;
            self->m_ordersController->setSelectedItems({});
            self->afterTransfer(date);
            emit self->transferFinished(true);
        });
}

void DeliveryTodayPage::afterTransfer(const QDate &date)
{
    if (date == m_date.date()) {
        loadInstances();
        return;
    }
    if (m_selected)
        selectInstance(*m_selected); // rebuilt: the list reloads, and drops its check boxes when the mode is off
    else
        refreshOrdersHeader();
}

} // namespace zavo
