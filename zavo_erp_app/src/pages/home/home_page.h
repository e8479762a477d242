#pragma once

// The home dashboard of managers: eight counters that open their lists, the
// income by day or by month, the sales by customer family and five amount
// cards, all from one reading of the folder's figures when the page opens.
#include "models/common/search_filter.h"
#include "models/dashboard/dashboard_home.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "widgets/charts/chart_data.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace zavo {

class FilterDropdownButton;
class NumericAxisChart;
class OverviewCardWidget;
class ZavoOverviewTile;
class ZavoPieChart;
class ZavoShadowContainer;

class HomePage : public QWidget
{
    Q_OBJECT
public:
    using Loader = std::function<QFuture<ZavoResponseDTO<DashboardHome>>()>;
    // Without a loader the figures come from the server's dashboard resource.
    explicit HomePage(Loader loader = {}, QWidget *parent = nullptr);

    // What a tile opens: the list's location and its status filters.
    struct TileTarget
    {
        QString location;
        QList<SearchFilter> filters;
    };
    static TileTarget tileTarget(int tile);
    // One "status" filter per letter, as the lists take them.
    static QList<SearchFilter> statusFilters(const QStringList &letters);
    // One column per value, labelled with its position from "01".
    static QList<ChartData> incomeColumns(const QList<double> &values);

    const std::optional<DashboardHome> &home() const { return m_home; }
    int performancePeriod() const { return m_performancePeriod; }
    int familyPeriod() const { return m_familyPeriod; }

    const QList<ZavoOverviewTile *> &tiles() const { return m_tiles; }
    const QList<OverviewCardWidget *> &cards() const { return m_cards; }
    NumericAxisChart *performanceChart() const { return m_performanceChart; }
    ZavoPieChart *familyChart() const { return m_familyChart; }
    FilterDropdownButton *performanceFilter() const { return m_performanceFilter; }
    FilterDropdownButton *familyFilter() const { return m_familyFilter; }
    bool isPerformanceLoaderShown() const;
    bool isFamilyLoaderShown() const;
    int loadCount() const { return m_loads; }

signals:
    // The figures were applied (after a successful reading).
    void figuresShown();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setPerformancePeriod(int period);
    void setFamilyPeriod(int period);
    void load();
    void showFigures();
    void showFiguresUnread();
    void openTile(int tile);
    void retranslate();

    Loader m_loader;
    std::optional<DashboardHome> m_home;
    int m_performancePeriod = 0;
    int m_familyPeriod = 0;
    int m_loads = 0;
    QList<ZavoOverviewTile *> m_tiles;
    QList<OverviewCardWidget *> m_cards;
    ZavoShadowContainer *m_performanceBox = nullptr;
    ZavoShadowContainer *m_familyBox = nullptr;
    QStackedWidget *m_performanceStack = nullptr;
    QStackedWidget *m_familyStack = nullptr;
    NumericAxisChart *m_performanceChart = nullptr;
    ZavoPieChart *m_familyChart = nullptr;
    FilterDropdownButton *m_performanceFilter = nullptr;
    FilterDropdownButton *m_familyFilter = nullptr;
};

} // namespace zavo
