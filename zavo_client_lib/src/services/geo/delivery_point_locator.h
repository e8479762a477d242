#pragma once

// Keeps the map point of one address being edited. Edits come in bursts
// (address, zip code, city, country committed one after another), so a
// lookup waits until the edits pause; only the answer to the latest lookup
// is kept, whatever order the answers arrive in.
#include "models/geo/geo_point.h"

#include <QObject>
#include <QStringList>

#include <optional>

class QTimer;

namespace zavo {

class DeliveryPointLocator : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultDebounceMs = 400;

    explicit DeliveryPointLocator(QObject *parent = nullptr);

    void setDebounceMs(int milliseconds);
    // Looks the address up once the edits pause. The same parts as the last
    // lookup send nothing again.
    void locate(const QStringList &parts);
    // Looks the address up at once (opening, a chosen address).
    void locateNow(const QStringList &parts);

    const std::optional<GeoPoint> &point() const { return m_point; }
    bool isPending() const;

signals:
    // After each lookup, with the point found or none.
    void located(const std::optional<GeoPoint> &point);

private:
    void run();

    QTimer *m_debounce = nullptr;
    QStringList m_parts;
    std::optional<QString> m_lastQuery;
    std::optional<GeoPoint> m_point;
    quint64 m_generation = 0;
    int m_running = 0;
};

} // namespace zavo
