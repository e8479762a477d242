/*
 * Builds the customer home page from four titled columns and fills its three counter cards once
 * the figures arrive. The constructor makes the cards first, then the columns through block(), and
 * each helper records what it built in member lists together with its English and French texts.
 * retranslate() walks those lists to set the texts again, at the end of construction and on a
 * language change. The first showEvent() schedules load(), which stores the reply in m_figures and
 * passes it on to showFigures(). Cards are addressed by position, so their creation order matters.
 */
#include "pages/customer/customer_dashboard_page.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/customer_function_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "services/dashboard/dashboard_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

// Either function may be left empty and gets a default here. User rights are looked at while the
// tiles are built, so a later change of rights does not alter a page that already exists.
CustomerDashboardPage::CustomerDashboardPage(Loader loader, NewCustomer newCustomer, QWidget *parent)
    : QWidget(parent)
    , m_loader(std::move(loader))
    , m_newCustomer(std::move(newCustomer))
{
    setObjectName(QStringLiteral("CustomerDashboardPage"));
    if (!m_loader)
        m_loader = [] { return DashboardService::getDashboardCustomer(); };
    if (!m_newCustomer)
        m_newCustomer = [](QWidget *context) {
            // The empty continuation drops the wizard's result, which turns its future into the
            // QFuture<void> that NewCustomer promises.
            return CustomerFunctionHelper::newCustomer(context).then([](auto) {});
        };
    const Scale scale = Scale::of(this);
    const int gap = int(scale.sf(16));

    // The order of these three calls fixes indexes 0, 1 and 2 in m_cards, which showFigures() and
    // retranslate() use. The last two cards share a title and are told apart by the period text
    // set in retranslate().
    OverviewCardWidget *active = card("Active customers", "Clients actifs");
    OverviewCardWidget *week = card("Customer placing order", "Clients en commande");
    OverviewCardWidget *month = card("Customer placing order", "Clients en commande");

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(gap, gap, gap, gap);
    columns->setSpacing(gap);
    // An empty location makes a click start the customer creation. Here that is meant for the last
    // tile; the other tiles without a location are disabled, so enabling one of them also needs a
    // location. Tiles are numbered across blocks: this one takes 0 to 5, the statistics 6 to 9 and
    // the CRM 10 to 12.
    columns->addWidget(block("Customers",
                             "Clients",
                             {{"Customer list", "Liste des clients", true, "/customer/list"},
                              {"Prospects", "Prospects", false, {}},
                              {"Customers attributes", "Attributs clients", false, {}},
                              {"Customers attributes", "Attributs clients", false, {}},
                              {"Representatives", "Représentants", false, {}},
                              {"New customer",
                               "Nouveau client",
                               UserRights::holds(UserRights::kCustomer, UserRights::Grant::create),
                               {}}},
                             active),
                       1);
    columns->addWidget(
        block("Customer statistics",
              "Statistiques clients",
              {{"Sales by customer", "Ventes par client", true, "/customer/stat/sells_by_family"},
               {"Customer record", "Palmarès clients", true, "/customer/stat/palmares"},
               {"Customer loyalty status",
                "État de fidélité clients",
                true,
                "/customer/stat/fidelity_state"},
               {"Customer comp. N/N-1",
                "Comparatif clients N/N-1",
                true,
                "/customer/stat/comparative_n_n1"}},
              week),
        1);
    columns->addWidget(block("CRM",
                             "CRM",
                             {{"Track tasks", "Suivi tâches", false, {}},
                              {"CRM attributes", "Attributs CRM", false, {}},
                              {"CRM configuration", "Paramétrage CRM", false, {}}},
                             month),
                       1);
    m_comingSoon = new QLabel(this);
    m_comingSoon->setAlignment(Qt::AlignCenter);
    // Built without tiles or a card, then given the label as its content. Going through block()
    // still registers the title for retranslate().
    ZavoShadowContainer *stats = block("Customer stats", "Stats clients", {}, nullptr);
    stats->setContent(m_comingSoon);
    columns->addWidget(stats, 1);
    // Has to come last: it reaches the three cards, every block and the label, and it is what
    // gives the label and the card periods their first text.
    retranslate();
}

// Makes one titled column: the tiles from the top, a stretch, then the optional card at the foot.
// The titles are kept as bare pointers, so callers must pass strings that outlive the page, such
// as literals.
ZavoShadowContainer *CustomerDashboardPage::block(const char *english,
                                                  const char *french,
                                                  const QList<TileSpec> &tiles,
                                                  QWidget *bottom)
{
    const Scale scale = Scale::of(this);
    auto *container = new ZavoShadowContainer(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(10)));
    for (const TileSpec &spec : tiles) {
        // The click handler captures this copy. A tile with a location also needs the right to
        // open it: "/customer/list" is enabled here but stays off when mayOpen() refuses. A tile
        // without one depends on its enabled flag alone.
        const QString location = spec.location;
        // A page the profile does not read is not offered.
        auto *tile = new OverviewTileWidget(
            tx(spec.english, spec.french),
            spec.enabled && (location.isEmpty() || UserRights::mayOpen(location)),
            [this, location] {
                if (location.isEmpty())
                    onNewCustomer();
                else
                    open(location);
            },
            content);
        tile->setObjectName(QStringLiteral("customerDashboardTile%1").arg(m_tiles.size()));
        // Both lists grow together, so index i names the same tile in each; tile() and
        // retranslate() count on that.
        m_tiles.append(tile);
        m_tileSpecs.append(spec);
        column->addWidget(tile);
    }
    // Takes up the spare height, which keeps the tiles at the top and the card at the bottom.
    column->addStretch(1);
    if (bottom)
        column->addWidget(bottom);
    container->setContent(content);
    m_blocks.append(std::make_pair(container, std::make_pair(english, french)));
    return container;
}

// The card starts at 0 and is numbered by its place in m_cards. Its title pair is appended
// alongside, so the two lists share their indexes.
OverviewCardWidget *CustomerDashboardPage::card(const char *english, const char *french)
{
    auto *widget = new OverviewCardWidget(tx(english, french),
                                          0,
                                          0,
                                          QColor(Palette::kGreen),
                                          std::nullopt,
                                          false,
                                          true,
                                          this);
    widget->setObjectName(QStringLiteral("customerDashboardCard%1").arg(m_cards.size()));
    widget->setDecimals(0);
    m_cards.append(widget);
    m_cardTitles.append(std::make_pair(english, french));
    return widget;
}

// Looks up by the English title whatever language is displayed. With a repeated title the first
// match wins: "Customers attributes" gives tile 2, not 3. An unknown title gives null.
OverviewTileWidget *CustomerDashboardPage::tile(const QString &englishTitle) const
{
    for (int i = 0; i < m_tiles.size(); ++i)
        if (QString::fromUtf8(m_tileSpecs[i].english) == englishTitle)
            return m_tiles[i];
    return nullptr;
}

void CustomerDashboardPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before the load is scheduled, so showing the page again does not start a second read.
    m_loaded = true;
    QTimer::singleShot(0, this, [this] { load(); });
}

void CustomerDashboardPage::load()
{
    QPointer<CustomerDashboardPage> self(this);
    m_loader().then(this, [self](const ZavoResponseDTO<DashboardCustomer> &envelope) {
        if (!self || !self->isVisible())
            return;
        // Reading the envelope is itself asynchronous, so the page is checked again once the
        // figures are there.
        ApiHelpers::readResponse(envelope, self.data(), false, true)
            .then(self.data(), [self](const std::optional<DashboardCustomer> &figures) {
                if (!self)
                    return;
                // Cards never filled say that they could not be read rather than 0.
                if (!figures) {
                    if (!self->m_figures)
                        for (OverviewCardWidget *card : std::as_const(self->m_cards))
                            card->setUnread();
                    return;
                }
                // Stored first because showFigures() reads m_figures. The signal comes last, so
                // listeners find both figures() and the cards up to date.
                self->m_figures = figures;
                self->showFigures();
                emit self->figuresShown();
            });
    });
}

// Cards 1 and 2 share their main number and differ in the second. With 12 customers ordering, 3 in
// the week and 9 in the month, card 1 gets 12 and 3, card 2 gets 12 and 9.
void CustomerDashboardPage::showFigures()
{
    const DashboardCustomer figures = m_figures.value_or(DashboardCustomer{});
    m_cards[0]->setValues(figures.customerActifNumber, figures.customerActifNumberThisMonth);
    m_cards[1]->setValues(figures.customerOrderingNumber, figures.customerOrderingNumberInWeek);
    m_cards[2]->setValues(figures.customerOrderingNumber, figures.customerOrderingNumberInMonth);
}

// Does nothing when no router is found for the page.
void CustomerDashboardPage::open(const QString &location)
{
    if (Router *router = Router::of(this))
        router->push(location);
}

void CustomerDashboardPage::onNewCustomer()
{
    // The counters stay as read: they are not reloaded after a creation.
    m_newCustomer(this);
}

void CustomerDashboardPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Replaces texts only; numbers and the enabled state of the tiles stay as they are. The fixed
// indexes need all three cards to exist.
void CustomerDashboardPage::retranslate()
{
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setTitle(tx(m_tileSpecs[i].english, m_tileSpecs[i].french));
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setTitle(tx(m_cardTitles[i].first, m_cardTitles[i].second));
    m_cards[0]->setPeriodText(tx("this month", "ce mois"));
    m_cards[1]->setPeriodText(tx("over 7 days (rolling)", "sur 7 jours (glissant)"));
    m_cards[2]->setPeriodText(tx("over 1 month (rolling)", "sur 1 mois (glissant)"));
    for (const auto &[container, title] : m_blocks)
        container->setTitle(tx(title.first, title.second));
    m_comingSoon->setText(tx("Coming soon...", "À venir..."));
}

} // namespace zavo

#include "moc_customer_dashboard_page.cpp"
