#pragma once
// The map of a document's delivery address: a picture while the address has
// no known place, else the tile map with a marker on it. The locator looks
// the address up (opt-in, see GeoSettings); the view follows its answers.
#include <QStackedWidget>
#include <QStringList>

#include <optional>

namespace zavo {

class DeliveryPointLocator;
class ZavoTileMap;
struct GeoPoint;

class DeliveryMapView : public QStackedWidget
{
    Q_OBJECT
public:
    explicit DeliveryMapView(QWidget *parent = nullptr);

    // Once the edits pause (address parts typed one after another).
    void locate(const QStringList &parts);
    // At once (opening, a chosen address).
    void locateNow(const QStringList &parts);

    DeliveryPointLocator *locator() const { return m_locator; }
    ZavoTileMap *map() const { return m_map; }
    QWidget *placeholder() const { return m_placeholder; }
    bool showsMap() const;

private:
    void showPoint(const std::optional<GeoPoint> &point);

    DeliveryPointLocator *m_locator = nullptr;
    QWidget *m_placeholder = nullptr;
    ZavoTileMap *m_map = nullptr;
    bool m_opened = false;
};

} // namespace zavo
