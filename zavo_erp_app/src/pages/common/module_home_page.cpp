#include "pages/common/module_home_page.h"

#include "components/route_wrapper/uncovered_page_watcher.h"
#include "extensions/scale.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

ModuleHomePage::ModuleHomePage(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    // Back from a page that covered it, it reads what that page may have changed.
    new UncoveredPageWatcher(this, [this] { QTimer::singleShot(0, this, [this] { load(); }); });
    const Scale scale = Scale::of(this);
    const int gap = int(scale.sf(16));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(gap, gap, gap, gap);
    row->setSpacing(int(scale.sw(16)));
}

void ModuleHomePage::addColumn(const ModuleHomeColumn &spec)
{
    m_columnSpecs.append(spec);
    const ModuleHomeColumn &column = spec;
    const Scale scale = Scale::of(this);
    auto *container = new ZavoShadowContainer(this);
    auto *content = new QWidget;
    auto *tiles = new QVBoxLayout(content);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(int(scale.sh(10)));
    for (const ModuleHomeTile &tileSpec : column.tiles) {
        if (!tileSpec.shown)
            continue;
        auto *tile = new OverviewTileWidget(tx(tileSpec.english, tileSpec.french),
                                            bool(tileSpec.action),
                                            tileSpec.action,
                                            content);
        tile->setObjectName(objectName() + QStringLiteral("Tile%1").arg(m_tiles.size()));
        m_tiles.append(tile);
        m_tileSpecs.append(tileSpec);
        tiles->addWidget(tile);
    }
    if (column.comingSoon) {
        auto *soon = new QLabel(content);
        soon->setAlignment(Qt::AlignCenter);
        tiles->addWidget(soon, 1);
        m_comingSoon.append(soon);
    } else {
        tiles->addStretch(1);
    }
    if (column.card) {
        auto *card = new OverviewCardWidget(tx(column.card->english, column.card->french),
                                            0,
                                            0,
                                            QColor(Palette::kGreen),
                                            std::nullopt,
                                            column.card->currency,
                                            true,
                                            content);
        card->setObjectName(objectName() + QStringLiteral("Card%1").arg(m_cards.size()));
        if (!column.card->currency)
            card->setDecimals(0);
        tiles->addWidget(card);
        m_cards.append(card);
        m_cardSpecs.append(*column.card);
    }
    container->setContent(content);
    m_columns.append({container, int(m_columnSpecs.size()) - 1});
    static_cast<QHBoxLayout *>(layout())->addWidget(container, 1);
    retranslate();
}

OverviewTileWidget *ModuleHomePage::tile(const QString &englishTitle) const
{
    for (int i = 0; i < m_tiles.size(); ++i)
        if (QString::fromUtf8(m_tileSpecs[i].english) == englishTitle)
            return m_tiles[i];
    return nullptr;
}

QStringList ModuleHomePage::shownTileTitles() const
{
    QStringList titles;
    for (const ModuleHomeTile &spec : m_tileSpecs)
        titles.append(QString::fromUtf8(spec.english));
    return titles;
}

void ModuleHomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first time after the first frame, not while the page is being built.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    QTimer::singleShot(0, this, [this] { load(); });
}

void ModuleHomePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ModuleHomePage::retranslate()
{
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setTitle(tx(m_tileSpecs[i].english, m_tileSpecs[i].french));
    for (int i = 0; i < m_cards.size(); ++i) {
        m_cards[i]->setTitle(tx(m_cardSpecs[i].english, m_cardSpecs[i].french));
        m_cards[i]->setPeriodText(tx(m_cardSpecs[i].periodEnglish, m_cardSpecs[i].periodFrench));
    }
    for (const auto &[container, index] : m_columns)
        container->setTitle(tx(m_columnSpecs[index].english, m_columnSpecs[index].french));
    for (QLabel *soon : m_comingSoon)
        soon->setText(tx("Coming soon...", "À venir..."));
}

std::function<void()> ModuleHomePage::route(const QString &location, std::any extra)
{
    if (!UserRights::mayOpen(location))
        return {};
    return [this, location, extra = std::move(extra)] {
        if (Router *router = Router::of(this))
            router->push(location, extra);
    };
}

QList<ModuleHomeTile> ModuleHomePage::documentTiles(DocumentTiles tiles)
{
    const auto create = [create = tiles.create](OrderStatusEnum status) {
        return [create, status] { create(status); };
    };
    std::function<void()> openList;
    if (UserRights::mayOpen(tiles.listLocation))
        openList = [this, location = tiles.listLocation, filters = tiles.listFilters] {
            if (Router *router = Router::of(this))
                router->push(location, filters());
        };
    return {{"Order list", "Liste des commandes", openList},
            {"New order", "Nouvelle commande", create(OrderStatusEnum::ordered)},
            {tiles.confirmedEnglish, tiles.confirmedFrench, create(OrderStatusEnum::confirmed)},
            {"New credit note", "Nouvel avoir", std::move(tiles.newCreditNote)},
            {"New quote", "Nouveau devis", create(OrderStatusEnum::quote)}};
}

void ModuleHomePage::showFiguresUnread()
{
    for (OverviewCardWidget *card : std::as_const(m_cards))
        card->setUnread();
}

} // namespace zavo

#include "moc_module_home_page.cpp"
