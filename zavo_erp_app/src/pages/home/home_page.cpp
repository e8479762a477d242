/*
 * Two static tables describe the counter tiles and the amount cards, and widgets are built from
 * them in table order, so position i in m_tiles or m_cards belongs to row i of its table. The
 * constructor builds everything empty and queues load(), which stores the answer in m_home and
 * hands over to showFigures(). That method is the one place where figures reach tiles, charts and
 * cards. The period filters run it again on the stored figures, without a new request. Titles take
 * a separate path through retranslate(), so a language change leaves the figures alone.
 */
#include "pages/home/home_page.h"

#include "components/dropdown/filter_dropdown_button.h"
#include "components/scrolling_body.h"
#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "services/dashboard/dashboard_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace zavo {

namespace {

// One row per counter tile. The member pointer names which figure of a DashboardHome the tile
// shows, so showFigures() can fill the tiles in one loop without a switch.
struct TileSpec
{
    const char *english;
    const char *french;
    const char *location;
    // Letters that become status filters when the tile is tapped; empty means the list opens
    // unfiltered.
    QStringList statuses;
    int DashboardHome::*count;
    KitIcon icon;
    QRgb colour;
};

// The row's index is the tile's identity: it sets the grid cell, the object name, the tap target
// and the figure. Index 5 lands at row 5 / 4 = 1, column 5 % 4 = 1. Moving a row therefore moves
// the tile and renames its widget from homeTile5 to something else. The table is built once, on
// the first call.
const std::array<TileSpec, 8> &tileSpecs()
{
    static const std::array<TileSpec, 8> specs{{
        {"Customers",
         "Clients",
         "/customer/list",
         {},
         &DashboardHome::customerNumber,
         KitIcon::person,
         Palette::kBlue},
        {"Invoices",
         "Factures",
         "/sale/list",
         {"F"},
         &DashboardHome::saleInvoiceNumber,
         KitIcon::money,
         Palette::kGreen},
        {"Orders",
         "Commandes",
         "/sale/list",
         {"O", "P"},
         &DashboardHome::saleOrderNumber,
         KitIcon::orders,
         Palette::kYellow},
        {"Quotes",
         "Devis",
         "/sale/list",
         {"Q"},
         &DashboardHome::saleQuoteNumber,
         KitIcon::list,
         Palette::kRed},
        {"Suppliers",
         "Fournisseurs",
         "/supplier/list",
         {},
         &DashboardHome::supplierNumber,
         KitIcon::building,
         Palette::kCyan},
        {"Arrivals",
         "Achats",
         "/arrival/list",
         {"F"},
         &DashboardHome::arrivalInvoiceNumber,
         KitIcon::lorry,
         Palette::kPurple},
        {"Orders",
         "Commandes",
         "/arrival/list",
         {"O", "P"},
         &DashboardHome::arrivalOrderNumber,
         KitIcon::truck,
         Palette::kOrange},
        {"Lots in progress",
         "Lots en cours",
         "/lot/list",
         {},
         &DashboardHome::lotInProgressNumber,
         KitIcon::inventory,
         Palette::kBrand},
    }};
    return specs;
}

// One row per amount card, read through member pointers like the tiles, but on double figures.
struct CardSpec
{
    const char *english;
    const char *french;
    double DashboardHome::*value;
    double DashboardHome::*thisMonth; // null: no month line
    // Adds " %" to the title and gives the card "%" as its unit; the figure itself is passed on
    // unscaled.
    bool percent;
    QRgb colour;
};

// The order here is the order from left to right, and showFigures() and retranslate() rely on it
// to match cards with rows.
const std::array<CardSpec, 5> &cardSpecs()
{
    static const std::array<CardSpec, 5> specs{{
        {"Amount invoiced",
         "Montant facturé",
         &DashboardHome::invoicedAmount,
         &DashboardHome::invoicedAmountThisMonth,
         false,
         Palette::kGreen},
        {"Amount delivered",
         "Montant livré",
         &DashboardHome::deliveredAmount,
         &DashboardHome::deliveredAmountThisMonth,
         false,
         Palette::kBlue},
        {"Current quote amount",
         "Montant devis en cours",
         &DashboardHome::quoteAmount,
         &DashboardHome::quoteAmountThisMonth,
         false,
         Palette::kRed},
        {"Margin", "Marge", &DashboardHome::marginPercentage, nullptr, true, Palette::kPurple},
        {"Margin amount",
         "Marge montant",
         &DashboardHome::marginAmount,
         nullptr,
         false,
         Palette::kYellow},
    }};
    return specs;
}

// Used both when a card is built and when the language changes, so the suffix survives a
// translation: "Margin" with percent set gives "Margin %".
QString cardTitle(const CardSpec &spec)
{
    const QString title = tx(spec.english, spec.french);
    return spec.percent ? title + QStringLiteral(" %") : title;
}

// Page 0 is the loader and page 1 the content. showFigures() and the two loader queries use these
// numbers directly, so the order of the two addWidget() calls matters.
QStackedWidget *loaderOver(QWidget *content, QWidget *parent)
{
    auto *stack = new QStackedWidget(parent);
    stack->addWidget(new ZavoLoader(stack));
    stack->addWidget(content);
    stack->setCurrentIndex(0);
    return stack;
}

} // namespace

// {"O", "P"} gives two filters on the same "status" field, one per letter. An empty list gives no
// filters, which openTile() takes as a plain opening of the list.
QList<SearchFilter> HomePage::statusFilters(const QStringList &letters)
{
    QList<SearchFilter> filters;
    for (const QString &letter : letters)
        filters.append(
            SearchFilter{QStringLiteral("status"), QStringLiteral("Status"), letter, true});
    return filters;
}

// The index must be from 0 to 7. at() throws std::out_of_range otherwise, and a negative number
// fails too because the cast turns it into a huge one.
HomePage::TileTarget HomePage::tileTarget(int tile)
{
    const TileSpec &spec = tileSpecs().at(std::size_t(tile));
    return {QString::fromLatin1(spec.location), statusFilters(spec.statuses)};
}

// Labels are positions, not dates: the first value gets "01" and the twelfth "12". Two is a
// minimum width, so a hundredth value would read "100" uncut. An empty list gives no columns.
QList<ChartData> HomePage::incomeColumns(const QList<double> &values)
{
    QList<ChartData> columns;
    for (int i = 0; i < values.size(); ++i)
        columns.append(
            ChartData{QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), values[i]});
    return columns;
}

// An empty loader is replaced by the dashboard service here, so load() can call m_loader without
// testing it.
HomePage::HomePage(Loader loader, QWidget *parent)
    : QWidget(parent)
    , m_loader(loader ? std::move(loader) : Loader(&DashboardService::getDashboardHome))
{
    setObjectName(QStringLiteral("HomePage"));
    QVBoxLayout *column = addScrollingBody(this, QStringLiteral("homeBody"));
    // The widget that carries the scrolling layout; tiles, boxes and cards take it as parent so
    // that they scroll together.
    QWidget *body = column->parentWidget();

    // Counters: two rows of four.
    auto *tiles = new QGridLayout;
    tiles->setSpacing(8);
    for (int i = 0; i < int(tileSpecs().size()); ++i) {
        const TileSpec &spec = tileSpecs()[std::size_t(i)];
        // A list the profile does not read is not offered: the tile only counts.
        std::function<void()> tap;
        if (UserRights::mayOpen(QString::fromLatin1(spec.location)))
            tap = [this, i] { openTile(i); };
        // The 0 is only a starting value, replaced by setValue() or setUnread() once the reading
        // has ended.
        auto *tile = new ZavoOverviewTile(0,
                                          tx(spec.english, spec.french),
                                          spec.icon,
                                          QColor(spec.colour),
                                          ZavoOverviewTileStyle::outlined,
                                          tap,
                                          body);
        tile->setObjectName(QStringLiteral("homeTile%1").arg(i));
        tiles->addWidget(tile, i / 4, i % 4);
        m_tiles.append(tile);
    }
    column->addLayout(tiles);

    // Charts: performance (two shares) and customer families (one share).
    auto *charts = new QHBoxLayout;
    charts->setSpacing(16);
    m_performanceBox = new ZavoShadowContainer(body);
    m_performanceBox->setObjectName(QStringLiteral("performanceBox"));
    // An empty choice is ignored and the current period stays. A choice made before the figures
    // arrive is still remembered, because the setter stores it before showFigures() finds nothing
    // to show.
    m_performanceFilter = new FilterDropdownButton(m_performancePeriod,
                                                   [this](std::optional<int> period) {
                                                       if (period)
                                                           setPerformancePeriod(*period);
                                                   });
    m_performanceBox->setHeaderTrailing(m_performanceFilter);
    m_performanceChart = new NumericAxisChart({}, nullptr);
    m_performanceStack = loaderOver(m_performanceChart, m_performanceBox);
    m_performanceBox->setContent(m_performanceStack);
    m_familyBox = new ZavoShadowContainer(body);
    m_familyBox->setObjectName(QStringLiteral("familyBox"));
    m_familyFilter = new FilterDropdownButton(m_familyPeriod, [this](std::optional<int> period) {
        if (period)
            setFamilyPeriod(*period);
    });
    m_familyBox->setHeaderTrailing(m_familyFilter);
    m_familyChart = new ZavoPieChart({}, Scale::of(body).sw(250));
    m_familyStack = loaderOver(m_familyChart, m_familyBox);
    m_familyBox->setContent(m_familyStack);
    m_performanceBox->setMinimumHeight(340);
    m_familyBox->setMinimumHeight(340);
    // Stretch 2 against 1 shares the row so that the performance box gets about two thirds of the
    // width.
    charts->addWidget(m_performanceBox, 2);
    charts->addWidget(m_familyBox, 1);
    column->addLayout(charts);

    // Amount cards.
    auto *cards = new QHBoxLayout;
    cards->setSpacing(8);
    for (const CardSpec &spec : cardSpecs()) {
        // The month line is switched on only for rows with a thisMonth pointer, so both margin
        // cards are built without it.
        auto *card = new OverviewCardWidget(cardTitle(spec),
                                            0,
                                            0,
                                            QColor(spec.colour),
                                            spec.percent
                                                ? std::optional<QString>(QStringLiteral("%"))
                                                : std::nullopt,
                                            true,
                                            spec.thisMonth != nullptr,
                                            body);
        cards->addWidget(card, 1);
        m_cards.append(card);
    }
    column->addLayout(cards);
    column->addStretch(1);

    // The two chart boxes have no title until this call; tiles and cards already got theirs when
    // built.
    retranslate();
    // Waits for the event loop, so whoever creates the page can connect to figuresShown() before
    // the reading starts. With the page as context, the call is dropped if the page is destroyed
    // first.
    QTimer::singleShot(0, this, &HomePage::load);
}

bool HomePage::isPerformanceLoaderShown() const
{
    return m_performanceStack->currentIndex() == 0;
}
bool HomePage::isFamilyLoaderShown() const
{
    return m_familyStack->currentIndex() == 0;
}

// Two steps run in turn: the loader's answer arrives, then readResponse() turns it into an
// optional that is empty when there are no figures to use. Both continuations are bound to the
// page and do not run once it is gone. m_loads counts the readings started, whether or not they
// succeed.
void HomePage::load()
{
    ++m_loads;
    m_loader().then(this, [this](const ZavoResponseDTO<DashboardHome> &envelope) {
        ApiHelpers::readResponse(envelope, this, true)
            .then(this, [this](const std::optional<DashboardHome> &home) {
                if (!home) {
                    // A failed reading marks the figures as unread only if none were read before;
                    // older figures stay on screen.
                    if (!m_home)
                        showFiguresUnread();
                    return;
                }
                // Must be stored before showFigures(), which takes everything from m_home.
                m_home = home;
                showFigures();
            });
    });
}

// Figures never read are not shown as 0.
void HomePage::showFiguresUnread()
{
    for (ZavoOverviewTile *tile : std::as_const(m_tiles))
        tile->setUnread();
    for (OverviewCardWidget *card : std::as_const(m_cards))
        card->setUnread();
}

// Runs after a successful reading and after each change of period, and does nothing while m_home
// is empty. figuresShown() thus also goes out when only a period changed. Both charts are filled
// again each time, whichever filter was used.
void HomePage::showFigures()
{
    if (!m_home)
        return;
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setValue((*m_home).*(tileSpecs()[std::size_t(i)].count));
    for (int i = 0; i < m_cards.size(); ++i) {
        const CardSpec &spec = cardSpecs()[std::size_t(i)];
        // The 0 stands in for cards without a month figure; their month line was turned off when
        // they were built.
        m_cards[i]->setValues((*m_home).*(spec.value),
                              spec.thisMonth ? (*m_home).*(spec.thisMonth) : 0);
    }
    // Period 1 selects the months and any other value the days. For the families below, 1 selects
    // this year and any other value this month. Both periods start at 0, so the page opens on the
    // finer view.
    m_performanceChart->setData(
        incomeColumns(m_performancePeriod == 1 ? m_home->monthlyIncome : m_home->dailyIncome));
    m_familyChart->setData(m_familyPeriod == 1 ? m_home->customerFamilySellsThisYear
                                               : m_home->customerFamilySellsThisMonth);
    m_performanceStack->setCurrentIndex(1);
    m_familyStack->setCurrentIndex(1);
    emit figuresShown();
}

// Choosing the current period again returns early, which avoids refilling the charts and sending
// figuresShown() for nothing.
void HomePage::setPerformancePeriod(int period)
{
    if (period == m_performancePeriod)
        return;
    m_performancePeriod = period;
    showFigures();
}

void HomePage::setFamilyPeriod(int period)
{
    if (period == m_familyPeriod)
        return;
    // Set before showFigures(), which reads it to choose between the year and the month.
    m_familyPeriod = period;
    showFigures();
}

// Does nothing when the page has no router. Tile 0 pushes "/customer/list" alone, while tile 2
// pushes "/sale/list" with the status filters O and P.
void HomePage::openTile(int tile)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    const TileTarget target = tileTarget(tile);
    if (target.filters.isEmpty())
        router->push(target.location);
    else
        router->push(target.location, target.filters);
}

// Called at the end of construction and on each language change. It walks the widgets by index and
// looks their texts up in the tables again, so both must keep the same order.
void HomePage::retranslate()
{
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setTitle(
            tx(tileSpecs()[std::size_t(i)].english, tileSpecs()[std::size_t(i)].french));
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setTitle(cardTitle(cardSpecs()[std::size_t(i)]));
    m_performanceBox->setTitle(QStringLiteral("Performance"));
    m_familyBox->setTitle(tx("Sales by customer family", "Ventes par famille client"));
}

void HomePage::changeEvent(QEvent *event)
{
    // Qt sends this event when the application's translators change. The base class still receives
    // every event afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_home_page.cpp"
