#pragma once

// The home page of the customer module: shortcut tiles to the customer list,
// the creation wizard and the customer reports, and three counter cards
// from the folder's customer figures, read once when the page is first shown.
#include "models/dashboard/dashboard_customer.h"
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
class ZavoShadowContainer;

class CustomerDashboardPage : public QWidget
{
    Q_OBJECT
public:
    using Loader = std::function<QFuture<ZavoResponseDTO<DashboardCustomer>>()>;
    using NewCustomer = std::function<QFuture<void>(QWidget *context)>;
    // Without a loader the figures come from the server; without a creator
    // the tile opens the creation wizard.
    explicit CustomerDashboardPage(Loader loader = {},
                                   NewCustomer newCustomer = {},
                                   QWidget *parent = nullptr);

    const std::optional<DashboardCustomer> &figures() const { return m_figures; }
    const QList<OverviewTileWidget *> &tiles() const { return m_tiles; }
    const QList<OverviewCardWidget *> &cards() const { return m_cards; }
    OverviewTileWidget *tile(const QString &englishTitle) const;

signals:
    void figuresShown();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct TileSpec
    {
        const char *english;
        const char *french;
        bool enabled;
        QString location; // empty: the tile's own action
    };
    ZavoShadowContainer *block(const char *english,
                               const char *french,
                               const QList<TileSpec> &tiles,
                               QWidget *bottom);
    OverviewCardWidget *card(const char *english, const char *french);
    void load();
    void showFigures();
    void open(const QString &location);
    void onNewCustomer();
    void retranslate();

    Loader m_loader;
    NewCustomer m_newCustomer;
    bool m_loaded = false;
    std::optional<DashboardCustomer> m_figures;
    QList<OverviewTileWidget *> m_tiles;
    QList<TileSpec> m_tileSpecs;
    QList<OverviewCardWidget *> m_cards;
    QList<std::pair<const char *, const char *>> m_cardTitles;
    QList<std::pair<ZavoShadowContainer *, std::pair<const char *, const char *>>> m_blocks;
    QLabel *m_comingSoon = nullptr;
};

} // namespace zavo
