/*
 * Drives the editor of one delivery round on top of DeliverySheet, which decides when a save may
 * start and how the page is left. An existing round is read in two calls, the record and then its
 * stops, and both answers feed m_snapshot, the clean state that the fields are compared with.
 * Saving it also takes up to two calls, the record and then the order of its stops, and both paths
 * close in finishUpdate(). A new round takes one call, after which the page leaves. Reply handlers
 * hold the page through a QPointer, because it may be closed while a call travels.
 */
#include "pages/delivery/delivery_round_detail_page.h"

#include "components/data_list/zavo_data_list.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/side_bar_provider.h"
#include "pages/delivery/delivery_page_parts.h"
#include "services/delivery/delivery_service.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// Keeps the order of the list, so two results differ as soon as a stop has moved: this is what
// lets a reordering count as a change.
QList<qint64> addressIdsOf(const QList<DeliveryRoundAddress> &stops)
{
    QList<qint64> ids;
    for (const DeliveryRoundAddress &stop : stops)
        ids.append(stop.addressId);
    return ids;
}

// The stops answered are the round's when they are the ones sent, in
// whatever order the server keeps them.
bool areTheStopsSent(QList<qint64> answered, QList<qint64> sent)
{
    // Both lists are copies, so sorting them leaves the callers' order alone. Repeats count: 4, 7,
    // 7 matches 7, 4, 7 but not 4, 7.
    std::sort(answered.begin(), answered.end());
    std::sort(sent.begin(), sent.end());
    return answered == sent;
}

} // namespace

DeliveryRoundDetailPage::DeliveryRoundDetailPage(std::optional<qint64> roundId,
                                                 SideBarProvider *sideBar,
                                                 QWidget *parent)
    : DeliverySheet(roundId,
                    false,
                    {"The round could not be read; nothing can be saved.",
                     "La tournée n'a pas pu être lue ; rien ne peut être enregistré."},
                    parent)
    , m_sideBar(sideBar)
    , m_stopController(std::make_unique<ZavoDataListController<DeliveryRoundAddress>>())
{
    setObjectName(QStringLiteral("DeliveryRoundDetailPage"));
    // The form comes first: setFields() and the connections below use field pointers that are null
    // until it is built.
    QWidget *form = buildForm();
    setFields(form, m_code);
    for (ZavoTextForm *field : {m_code, m_name})
        connect(field->lineEdit(), &QLineEdit::textChanged, this, [this] {
            refresh();
            // Only an existing round puts its name in the breadcrumb, which then follows the
            // typing.
            if (!isNew())
                updateBreadcrumbTitle();
        });
    connect(m_notes, &QPlainTextEdit::textChanged, this, &DeliveryRoundDetailPage::refresh);
    if (!isNew())
        loadRecord();
    refresh();
    openOnFirstField();
}

DeliveryRoundDetailPage::~DeliveryRoundDetailPage()
{
    // After the frame, so that the next page's breadcrumb is not built twice.
    if (!isNew() && m_sideBar)
        QTimer::singleShot(0, m_sideBar.data(), [sideBar = m_sideBar] {
            // The side bar, not the page, is the timer's context, since the page no longer exists
            // when this runs. The captured pointer is a copy for the same reason.
            if (sideBar)
                sideBar->resetTitle();
        });
}

// Runs at opening and again when the user retries after a failed read. Until a read succeeds
// markRead() is not called, so canSave() refuses an existing round.
void DeliveryRoundDetailPage::loadRecord()
{
    showLoader();
    QPointer<DeliveryRoundDetailPage> self(this);
    DeliveryService::getRoundById(recordId())
        .then(this, [self](const ZavoResponseDTO<DeliveryRound> &reply) {
            if (!self)
                return;
            const auto round = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            self->showRead(round.has_value());
            if (round) {
                self->applyRound(*round);
                self->updateBreadcrumbTitle();
                // Asked for only once the record is on the fields; a failed record read leaves the
                // stops unasked.
                self->loadAddresses();
            }
            self->refresh();
        });
}

// Setting the texts fires textChanged, and so refresh(), while the fields are half filled. On a
// first read that cannot enable saving, because markRead() comes last, after the snapshot.
void DeliveryRoundDetailPage::applyRound(const DeliveryRound &round)
{
    m_code->setText(round.code);
    m_name->setText(round.name);
    m_notes->setPlainText(round.complements);
    m_delivererId = round.delivererId;
    m_vehicleId = round.vehicleId;
    m_delivererIdText->setText(round.delivererId ? QString::number(*round.delivererId) : QString());
    m_vehicleIdText->setText(round.vehicleId ? QString::number(*round.vehicleId) : QString());
    m_deliverer->idControllerChanged();
    m_vehicle->idControllerChanged();
    m_active->setValue(round.actif);
    // Index 0 is Monday and 6 is Sunday. m_days, m_dayFlags and the bodies built in save() all
    // rely on this order.
    m_dayFlags = {round.monday,
                  round.tuesday,
                  round.wednesday,
                  round.thursday,
                  round.friday,
                  round.saturday,
                  round.sunday};
    for (std::size_t day = 0; day < m_days.size(); ++day)
        m_days[day]->setChecked(m_dayFlags[day]);
    // The stops have their own read, so their clean order is carried over the new snapshot. With a
    // stored order of 1, 2, 3 and a page showing 3, 1, 2, taking current() whole would make the
    // move look saved.
    const QList<qint64> stopIds = m_snapshot.stopIds;
    // Taken from the fields and not from the reply, so whatever a widget gives back for the text
    // it was handed is the clean state.
    m_snapshot = current();
    m_snapshot.stopIds = stopIds;
    markRead();
}

void DeliveryRoundDetailPage::loadAddresses()
{
    // Back to the loader page, also when the stops are read anew.
    m_stopPages->setCurrentIndex(0);
    QPointer<DeliveryRoundDetailPage> self(this);
    DeliveryService::getRoundAddresses(recordId())
        .then(this, [self](const ZavoResponseDTO<ZavoList<DeliveryRoundAddress>> &reply) {
            if (!self)
                return;
            const auto page = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // Stops that could not be read are not a round without any: it says
            // so, and the order is not sent while they are unknown.
            if (page)
                self->takeStops(page->dataList);
            else
                self->m_stopPages->setCurrentIndex(kStopsUnread);
            self->refresh();
        });
}

// The stops as the server holds them become the clean state.
void DeliveryRoundDetailPage::takeStops(const QList<DeliveryRoundAddress> &stops)
{
    m_stops = stops;
    // Must follow the assignment above, since stopIds() reads m_stops.
    m_snapshot.stopIds = stopIds();
    showStops();
}

void DeliveryRoundDetailPage::showStops()
{
    m_stopPages->setCurrentIndex(m_stops.isEmpty() ? 1 : 2);
    m_stopController->reload();
}

// Moving 0 to 2 in A, B, C, D gives B, C, A, D. Indexes outside the list and moves onto the same
// place are ignored, so QList::move() only gets valid positions. Nothing is sent here: the new
// order makes the page dirty and travels with the next save.
void DeliveryRoundDetailPage::moveStop(int from, int to)
{
    if (from < 0 || from >= m_stops.size() || to < 0 || to >= m_stops.size() || from == to)
        return;
    m_stops.move(from, to);
    refresh();
}

void DeliveryRoundDetailPage::updateBreadcrumbTitle()
{
    if (!m_sideBar)
        return;
    const QString name = m_name->text().trimmed();
    // Hands over a function, so the fallback title is worded when the side bar calls it. The name
    // is captured by value and does not depend on the page.
    m_sideBar->setTitle([name] {
        return name.isEmpty() ? tx("Round management", "Gestion des tournées") : name;
    });
}

DeliveryRoundDetailPage::Snapshot DeliveryRoundDetailPage::current() const
{
    // The values follow the member order of Snapshot. The code and the active flag are left out,
    // so neither makes the page dirty, and the update body carries neither.
    return {m_name->text(), m_notes->toPlainText(), m_delivererId, m_vehicleId, m_dayFlags, stopIds()};
}

QList<qint64> DeliveryRoundDetailPage::stopIds() const
{
    return addressIdsOf(m_stops);
}

// Compared as typed; a change undone leaves the page clean.
bool DeliveryRoundDetailPage::isDirty() const
{
    return !(current() == m_snapshot);
}

void DeliveryRoundDetailPage::save()
{
    if (!canSave())
        return;
    setSaving(true);
    // A copy of what is sent. It becomes the clean state on success, so anything changed while the
    // call travels still differs from it and stays to be saved.
    const Snapshot sent = current();
    const auto &d = sent.days;
    QPointer<DeliveryRoundDetailPage> self(this);
    if (isNew()) {
        // Both bodies are filled by position, and their orders differ: this one starts with the
        // code, name and notes, the update with the record's id and the two assignments. Only the
        // code is trimmed.
        const DeliveryRoundCreate body{m_code->text().trimmed(),
                                       sent.name,
                                       sent.notes,
                                       sent.delivererId,
                                       sent.vehicleId,
                                       d[0], d[1], d[2], d[3], d[4], d[5], d[6]};
        createThenLeave(DeliveryService::newRound(body));
        return;
    }
    const DeliveryRoundUpdate body{recordId(),
                                   sent.delivererId,
                                   sent.vehicleId,
                                   sent.name,
                                   sent.notes,
                                   d[0],
                                   d[1],
                                   d[2],
                                   d[3],
                                   d[4],
                                   d[5],
                                   d[6]};
    DeliveryService::updateRound(body).then(this, [self, sent](const ZavoResponseDTO<DeliveryRound> &reply) {
        if (!self)
            return;
        if (!changeMadeOn(self->recordId(), reply, self.data())) {
            // The snapshot is untouched, so every edit is still there to be sent again.
            self->setSaving(false);
            return;
        }
        // The sheet is still saving at this point; only finishUpdate() ends it, so a way out that
        // waits does so for both calls. Stops that could not be read leave the list empty, and
        // then no order is sent.
        if (self->m_stops.isEmpty())
            self->finishUpdate(sent);
        else
            self->saveStopOrder(sent);
    });
}

// Sent after every successful update, changed or not; a refusal, or an
// answer without the stops or with others than those sent, keeps the order
// unsaved (the page stays dirty) while the rest counts as saved, and the
// clerk is told which is which.
void DeliveryRoundDetailPage::saveStopOrder(const Snapshot &sent)
{
    QPointer<DeliveryRoundDetailPage> self(this);
    DeliveryService::updateRoundAddressesOrder(recordId(), sent.stopIds)
        .then(this, [self, sent](const ZavoResponseDTO<ZavoList<DeliveryRoundAddress>> &reply) {
            if (!self)
                return;
            bool stored = changeMade(reply, self.data());
            // Another round's stops, or stops it does not hold, are not its
            // order: the page keeps its own, still to be saved.
            if (stored && !areTheStopsSent(addressIdsOf(reply.response->dataList), sent.stopIds)) {
                // Reached only when changeMade() accepted the reply, which is also the condition
                // for reading its list.
                tellOtherRecordAnswered(self.data());
                stored = false;
            }
            // If 1, 2, 3 was sent and the page now shows 2, 1, 3, the snapshot takes 1, 2, 3 and
            // the page stays dirty with the later move.
            if (stored) {
                // Stops moved while the order travelled stay where they were
                // moved, compared with the order stored: still to be saved.
                if (self->stopIds() == sent.stopIds)
                    self->takeStops(reply.response->dataList);
                else
                    self->m_snapshot.stopIds = sent.stopIds;
            }
            self->finishUpdate(sent, stored);
        });
}

// Takes its own copy because the stop order is replaced: m_snapshot already holds the order known
// to be stored. If 3, 1, 2 was refused over a stored 1, 2, 3, the snapshot keeps 1, 2, 3 and the
// order alone remains dirty.
void DeliveryRoundDetailPage::finishUpdate(Snapshot sent, bool stopOrderStored)
{
    sent.stopIds = m_snapshot.stopIds;
    m_snapshot = sent;
    // After the snapshot, because this refreshes the save button and wakes a way out that waits,
    // and both compare the fields with the snapshot.
    setSaving(false);
    if (stopOrderStored)
        DialogHelper::showNotification(this, tx("Success", "Succès"), ToastKind::success);
    else
        DialogHelper::showNotification(
            this,
            tx("The round is saved, its stop order is not: it stays to be saved.",
               "La tournée est enregistrée, l'ordre de ses arrêts ne l'est pas : il "
               "reste à enregistrer."),
            ToastKind::warning);
}

} // namespace zavo

#include "moc_delivery_round_detail_page.cpp"
