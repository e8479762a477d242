/*
 * Turns bursts of address edits into single geocoding lookups. locate stores the parts and
 * restarts a one-shot timer, locateNow skips the wait, and both end in run, which queries
 * GeocodingService and emits located. m_generation tells the latest lookup from older ones, while
 * m_running counts those still unanswered.
 */
#include "services/geo/delivery_point_locator.h"

#include "services/geo/geocoding_service.h"

#include <QPointer>
#include <QTimer>

namespace zavo {

DeliveryPointLocator::DeliveryPointLocator(QObject *parent)
    : QObject(parent)
    , m_debounce(new QTimer(this))
{
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(kDefaultDebounceMs);
    connect(m_debounce, &QTimer::timeout, this, &DeliveryPointLocator::run);
}

void DeliveryPointLocator::setDebounceMs(int milliseconds)
{
    m_debounce->setInterval(milliseconds);
}

void DeliveryPointLocator::locate(const QStringList &parts)
{
    m_parts = parts;
    // Starting a running timer restarts it: at 400 ms, edits at 0, 300 and 500 ms give one lookup
    // at 900 ms.
    m_debounce->start();
}

void DeliveryPointLocator::locateNow(const QStringList &parts)
{
    m_debounce->stop();
    m_parts = parts;
    // Forgetting the last query makes run ask again even for an unchanged address.
    m_lastQuery.reset();
    run();
}

bool DeliveryPointLocator::isPending() const
{
    return m_debounce->isActive() || m_running > 0;
}

void DeliveryPointLocator::run()
{
    const QString query = GeocodingService::queryText(m_parts);
    // A repeated empty query still goes on, and its answer clears the point.
    if (m_lastQuery == query && !query.isEmpty())
        return; // an edit that changed nothing of the address
    m_lastQuery = query;
    const quint64 generation = ++m_generation;
    ++m_running;
    QPointer<DeliveryPointLocator> self(this);
    GeocodingService::search(m_parts).then(this, [self, generation](std::optional<GeoPoint> point) {
        if (!self)
            return;
        // Counted down before the generation test, since an outdated answer must also stop
        // counting as pending.
        --self->m_running;
        if (generation != self->m_generation)
            return; // a later lookup decides
        self->m_point = point;
        emit self->located(point);
    });
}

} // namespace zavo

#include "moc_delivery_point_locator.cpp"
