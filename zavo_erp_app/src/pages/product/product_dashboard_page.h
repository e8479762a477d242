#pragma once

// The home page of the product area ("/product/dashboard"): entry tiles of
// the product, deposit, traceability and stock pages, the counters of active
// products, active lots and the last inventory, the material-balance dialog
// and the stock-status report (saved as a file).
#include "models/dashboard/dashboard_product.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace zavo {

class OverviewCardWidget;
class OverviewTileWidget;

class ProductDashboardPage : public QWidget
{
    Q_OBJECT
public:
    using Loader = std::function<QFuture<ZavoResponseDTO<DashboardProduct>>()>;

    explicit ProductDashboardPage(Loader loader = {}, QWidget *parent = nullptr);

    const std::optional<DashboardProduct> &dashboard() const { return m_dashboard; }
    // The tile titled so in English, or null.
    OverviewTileWidget *tile(const QString &englishTitle) const;
    OverviewCardWidget *card(int index) const { return m_cards.value(index); }
    QLabel *lastInventory() const { return m_lastInventory; }

    void onTapStockStatus();
    void onNewProduct();
    // The stock-status request: none for the current stock.
    void printStockStatus(std::optional<QDateTime> date);

signals:
    void figuresShown();
    void productCreated(const QString &code);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TileSpec
    {
        const char *english;
        const char *french;
        bool enabled;
        std::function<void()> action;
    };
    QWidget *block(const char *english,
                   const char *french,
                   const QList<TileSpec> &tiles,
                   QWidget *bottom);
    void load();
    void showFigures();
    void showLastInventory();
    void open(const QString &location);

    Loader m_loader;
    bool m_started = false;
    std::optional<DashboardProduct> m_dashboard;
    bool m_figuresUnread = false;
    QList<OverviewTileWidget *> m_tiles;
    QList<QString> m_tileTitles;
    QList<OverviewCardWidget *> m_cards;
    QLabel *m_lastInventory = nullptr;
};

} // namespace zavo
