/*
 * Lays out two cards side by side and fills them with tiles, each bound to the action given when
 * it is added. Three tiles push a route; the edition tile opens a dialog instead, through the
 * opener passed to the constructor when there is one. The tiles are kept in m_tiles in the order
 * they were added.
 */
#include "pages/tariff/tariff_dashboard_page.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/tariff/views/tariff_edition_view.h"
#include "router/router.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Returns the card and, through the reference, the empty column inside it, which the caller fills
// afterwards.
ZavoShadowContainer *tariffTileCard(const QString &title, QWidget *parent, QVBoxLayout *&column)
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

TariffDashboardPage::TariffDashboardPage(EditionOpener openEdition, QWidget *parent)
    : QWidget(parent)
    , m_openEdition(std::move(openEdition))
{
    setObjectName(QStringLiteral("TariffDashboardPage"));
    const Scale scale = Scale::of(this);
    auto *row = new QHBoxLayout(this);
    const int margin = int(scale.sf(16));
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(int(scale.sw(16)));

    QVBoxLayout *tariffs = nullptr;
    QVBoxLayout *conditional = nullptr;
    auto *tariffCard = tariffTileCard(tx("Rates", "Tarifs"), this, tariffs);
    auto *conditionalCard = tariffTileCard(tx("Conditional rates", "Tarifs conditionnels"),
                                     this,
                                     conditional);
    // The tile starts as a child of the page; adding it to the column moves it into the card's
    // body. The pointer in m_tiles does not own it.
    const auto addTile = [this](QVBoxLayout *column, const QString &title, auto action) {
        auto *tile = new OverviewTileWidget(KitIcon::pencil, title, this);
        connect(tile, &OverviewTileWidget::activated, this, action);
        column->addWidget(tile);
        m_tiles.append(tile);
    };
    addTile(tariffs, QStringLiteral("Bases"), [this] { push(QStringLiteral("/tariff/base/list")); });
    addTile(tariffs, tx("List", "Liste"), [this] { push(QStringLiteral("/tariff/list")); });
    addTile(tariffs, QStringLiteral("Edition des tarifs"), [this] {
        if (m_openEdition)
            m_openEdition(this);
        else
            showTariffEditionView(this);
    });
    addTile(conditional, tx("Specific conditions", "Conditions spécifiques"), [this] {
        push(QStringLiteral("/tariff/conditional/list"));
    });
    // The stretch under the tiles takes the spare height, which keeps them at the top of their
    // card.
    tariffs->addStretch(1);
    conditional->addStretch(1);
    row->addWidget(tariffCard, 1);
    row->addWidget(conditionalCard, 1);
    // The stretches are 1, 1 and 2: where minimum sizes allow, each card gets a quarter of the
    // free width and the right half stays empty.
    row->addStretch(2);
}

void TariffDashboardPage::push(const QString &location)
{
    // Without a router above the page, a click on the tile does nothing.
    if (Router *router = Router::of(this))
        router->push(location);
}

void TariffDashboardPage::showTariffEditionView(QWidget *context)
{
    auto *header = new ZavoDialogModalHeader(tx("Tariff edition", "Edition des tarifs"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DialogHelper::customDialog(context, header, new TariffEditionView);
}

} // namespace zavo

#include "moc_tariff_dashboard_page.cpp"
