/*
 * Describes the delivery rounds to a DeliveryRecordList, which is given how to fetch them, how to
 * turn one into a row and which ones a search keeps. The page itself only lays out the resulting
 * list and puts the focus in its search.
 */
#include "pages/delivery/delivery_round_list_page.h"

#include "pages/delivery/delivery_record_list.h"
#include "services/delivery/delivery_service.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

DeliveryRoundListPage::DeliveryRoundListPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeliveryRoundListPage"));
    DeliveryRecordListSpec<DeliveryRound> spec;
    spec.addText = tx("New round", "Nouvelle tournée");
    spec.addName = QStringLiteral("deliveryRoundAdd");
    spec.listName = QStringLiteral("deliveryRoundList");
    spec.sheetRoute = QStringLiteral("/delivery/rounds/detail");
    // This extra column goes with the driver name passed in the row below; change the two
    // together.
    spec.columns = deliveryListColumns({tx("Driver", "Livreur")});
    spec.fetch = &DeliveryService::getDeliveryRounds;
    spec.matches = &matches;
    spec.row = [](const DeliveryRound &round) {
        // The same status words in both languages.
        return deliveryListRow(round.code,
                               round.name,
                               KitIcon::lorry,
                               round.delivererName,
                               deliveryStatusChip(round.actif,
                                                  QStringLiteral("Active"),
                                                  QStringLiteral("Inactive")));
    };
    // The spec is moved away here, so every member has to be set before this line.
    m_records = std::make_unique<DeliveryRecordList<DeliveryRound>>(this, std::move(spec));
    m_list = m_records->list();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    // Typing searches at once, and Down walks into the rows.
    QTimer::singleShot(0, this, [this] { m_records->controller()->focusSearch(); });
}

// Defined here because the header only declares DeliveryRecordList, and unique_ptr needs the
// complete type to delete it.
DeliveryRoundListPage::~DeliveryRoundListPage() = default;

bool DeliveryRoundListPage::matches(const DeliveryRound &round, const QString &search)
{
    // A round without a driver is searched as if the driver's name were empty.
    return deliverySearchHits(search,
                              {round.code, round.name, round.delivererName.value_or(QString())});
}

} // namespace zavo

#include "moc_delivery_round_list_page.cpp"
