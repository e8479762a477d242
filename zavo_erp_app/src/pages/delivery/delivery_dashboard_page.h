#pragma once

// The entry page of the delivery area: three panels of tiles that open the
// rounds, a new round, the day's deliveries and the vehicles. It reads
// nothing from the server.
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace zavo {

class OverviewTileWidget;

class DeliveryDashboardPage : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryDashboardPage(QWidget *parent = nullptr);

    const QList<OverviewTileWidget *> &tiles() const { return m_tiles; }

private:
    void addTile(QVBoxLayout *column, const QString &title, const QString &location);

    QList<OverviewTileWidget *> m_tiles;
};

} // namespace zavo
