/*
 * Switches one stacked widget between a text placeholder and a tile map as address lookups answer.
 * locate and locateNow only pass the address parts to the locator; its located signal carries the
 * answer to showPoint, the one place that picks the visible page, the zoom and the marker. The
 * zoom depends on what the previous answer left on screen.
 */
#include "pages/document_editor/header/delivery_map_view.h"

#include "components/zavo_tile_map.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "services/geo/delivery_point_locator.h"
#include "styles/readable_ink.h"

#include <QLabel>

namespace zavo {

namespace delivery_map_view_detail {

// The map opens at street level and moves closer on a new address.
constexpr int kOpeningZoom = 15;
constexpr int kMoveZoom = 20;

} // namespace delivery_map_view_detail

DeliveryMapView::DeliveryMapView(QWidget *parent)
    : QStackedWidget(parent)
    , m_locator(new DeliveryPointLocator(this))
{
    setObjectName(QStringLiteral("deliveryMapStack"));
    const Scale scale = Scale::of(parent ? parent : this);
    auto *placeholder = new QLabel(this);
    placeholder->setObjectName(QStringLiteral("mapPlaceholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setWordWrap(true);
    placeholder->setText(tx("Image not available", "Image non disponible"));
    placeholder->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: #eeeeee; border-radius: 8px; }")
            .arg(readableOn(QColor(0xFF8A8A8A), QColor(0xFFEEEEEE)).name()));
    m_placeholder = placeholder;
    m_map = new ZavoTileMap(this);
    m_map->setObjectName(QStringLiteral("deliveryMap"));
    m_map->setMarkerHeight(scale.sh(40));
    m_map->setCornerRadius(scale.sf(8));
    // QStackedWidget makes the first page added the current one, so the placeholder goes in first
    // and stays up until a point arrives.
    addWidget(m_placeholder);
    addWidget(m_map);
    setMinimumHeight(int(scale.sh(220)));
    connect(m_locator, &DeliveryPointLocator::located, this, &DeliveryMapView::showPoint);
}

void DeliveryMapView::locate(const QStringList &parts)
{
    m_locator->locate(parts);
}

void DeliveryMapView::locateNow(const QStringList &parts)
{
    m_locator->locateNow(parts);
}

bool DeliveryMapView::showsMap() const
{
    return currentWidget() == m_map;
}

// The first point finds the placeholder up and opens at 15; a second one while the map shows uses
// 20. An empty answer brings the placeholder back, so the point after it opens at 15 again.
void DeliveryMapView::showPoint(const std::optional<GeoPoint> &point)
{
    using namespace delivery_map_view_detail;
    if (!point) {
        m_map->setMarker(std::nullopt);
        setCurrentWidget(m_placeholder);
        return;
    }
    // Already shown: move closer to the new place; else open on it.
    const int zoom = showsMap() && m_opened ? kMoveZoom : kOpeningZoom;
    m_opened = true;
    m_map->setCenter(*point, zoom);
    m_map->setMarker(point);
    setCurrentWidget(m_map);
}

} // namespace zavo

#include "moc_delivery_map_view.cpp"
