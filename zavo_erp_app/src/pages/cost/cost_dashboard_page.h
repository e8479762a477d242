#pragma once

// The costs area's board: one card with the tile that opens the cost list.
#include <QWidget>

namespace zavo {

class OverviewTileWidget;

class CostDashboardPage : public QWidget
{
    Q_OBJECT
public:
    explicit CostDashboardPage(QWidget *parent = nullptr);

    OverviewTileWidget *listTile() const { return m_listTile; }

private:
    OverviewTileWidget *m_listTile = nullptr;
};

} // namespace zavo
