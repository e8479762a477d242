#include "pages/delivery/delivery_dashboard_page.h"

#include "extensions/scale.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

namespace {

ZavoShadowContainer *deliveryTileCard(const QString &title, QWidget *parent, QVBoxLayout *&column)
{
    auto *card = new ZavoShadowContainer(parent);
    card->setTitle(title);
    auto *body = new QWidget(card);
    column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(parent).sh(12)));
    card->setContent(body);
    return card;
}

} // namespace

DeliveryDashboardPage::DeliveryDashboardPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeliveryDashboardPage"));
    const Scale scale = Scale::of(this);
    auto *row = new QHBoxLayout(this);
    const int margin = int(scale.sf(16));
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(int(scale.sw(16)));

    QVBoxLayout *organisation = nullptr;
    QVBoxLayout *execution = nullptr;
    QVBoxLayout *parameters = nullptr;
    auto *organisationCard = deliveryTileCard(tx("Organisation", "Organisation"), this, organisation);
    auto *executionCard = deliveryTileCard(tx("Execution", "Exécution"), this, execution);
    auto *parametersCard = deliveryTileCard(tx("Settings", "Paramétrage"), this, parameters);
    addTile(organisation,
            tx("Round management", "Gestion des tournées"),
            QStringLiteral("/delivery/rounds/list"));
    if (UserRights::holds(UserRights::kDelivery, UserRights::Grant::create))
        addTile(organisation,
                tx("New round", "Nouvelle tournée"),
                QStringLiteral("/delivery/rounds/detail"));
    addTile(execution, tx("Today's tracking", "Suivi du jour"), QStringLiteral("/delivery/today"));
    addTile(parameters,
            tx("Vehicle management", "Gestion des véhicules"),
            QStringLiteral("/delivery/vehicles/list"));
    for (QVBoxLayout *column : {organisation, execution, parameters})
        column->addStretch(1);
    row->addWidget(organisationCard, 1);
    row->addWidget(executionCard, 1);
    row->addWidget(parametersCard, 1);
}

// Pushed, so that the dashboard stays below in the history.
void DeliveryDashboardPage::addTile(QVBoxLayout *column, const QString &title, const QString &location)
{
    auto *tile = new OverviewTileWidget(KitIcon::pencil, title, this);
    tile->setObjectName(QStringLiteral("deliveryTile:") + location);
    connect(tile, &OverviewTileWidget::activated, this, [this, location] {
        if (Router *router = Router::of(this))
            router->push(location);
    });
    column->addWidget(tile);
    m_tiles.append(tile);
}

} // namespace zavo

#include "moc_delivery_dashboard_page.cpp"
