#include "pages/cost/cost_dashboard_page.h"

#include "extensions/scale.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

CostDashboardPage::CostDashboardPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CostDashboardPage"));
    const Scale scale = Scale::of(this);
    auto *row = new QHBoxLayout(this);
    const int margin = int(scale.sf(16));
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(int(scale.sw(16)));

    auto *card = new ZavoShadowContainer(this);
    card->setObjectName(QStringLiteral("costDashboardCard"));
    card->setTitle(tx("Costs", "Coûts"));
    auto *body = new QWidget(card);
    auto *tiles = new QVBoxLayout(body);
    tiles->setContentsMargins(0, 0, 0, 0);
    m_listTile = new OverviewTileWidget(KitIcon::pencil, tx("List", "Liste"), body);
    m_listTile->setObjectName(QStringLiteral("costListTile"));
    m_listTile->setValueAlign(Qt::AlignLeft);
    connect(m_listTile, &OverviewTileWidget::activated, this, [this] {
        if (Router *router = Router::of(this))
            router->push(QStringLiteral("/cost/list"));
    });
    tiles->addWidget(m_listTile);
    card->setContent(body);

    auto *first = new QVBoxLayout;
    first->addWidget(card);
    first->addStretch(1);
    row->addLayout(first, 1);
    row->addStretch(3);
}

} // namespace zavo

#include "moc_cost_dashboard_page.cpp"
