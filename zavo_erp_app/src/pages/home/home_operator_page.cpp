#include "pages/home/home_operator_page.h"

#include "components/scrolling_body.h"
#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/customer_function_helper.h"
#include "helpers/sale_function_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/home/dashboard_order_status.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/dashboard/dashboard_service.h"
#include "services/sale/sale_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/dashboard/zavo_home_button.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace zavo {

namespace {

constexpr int kWideWidth = 1240;
constexpr int kMediumWidth = 576;

struct ShortcutSpec
{
    const char *english;
    const char *french;
    KitIcon icon;
    QRgb colour;
    // What the profile must hold for the shortcut to be offered.
    const char *rightKey;
    UserRights::Grant grant;
};

using Grant = UserRights::Grant;
constexpr std::array<ShortcutSpec, 6> kShortcuts{{
    {"New order", "Nouvelle commande", KitIcon::orders, Palette::kBlue, "sale", Grant::create},
    {"New customer", "Nouveau client", KitIcon::person, Palette::kGreen, "customer", Grant::create},
    {"New arrival", "Nouvel arrivage", KitIcon::lorry, Palette::kOrange, "arrival", Grant::create},
    {"Traceability", "Traçabilité", KitIcon::trace, Palette::kPurple, "stock", Grant::read},
    {"Delivery note", "Bon de livraison", KitIcon::truck, Palette::kCyan, "sale", Grant::read},
    {"Order list", "Liste commandes", KitIcon::list, Palette::kBrand, "sale", Grant::read},
}};

struct CounterSpec
{
    const char *english;
    const char *french;
    int DashboardOperatorHome::*count;
};

constexpr std::array<CounterSpec, 3> kTiles{{
    {"Unconfirmed orders",
     "Commandes non confirmées",
     &DashboardOperatorHome::orderNonConfirmedCount},
    {"Partial orders", "Commandes partielles", &DashboardOperatorHome::orderPartialCount},
    {"Confirmed orders", "Commandes confirmées", &DashboardOperatorHome::orderConfirmedCount},
}};
constexpr std::array<QRgb, 3> kTileColours{Palette::kYellow, Palette::kPurple, Palette::kBlue};
constexpr std::array<KitIcon, 3> kTileIcons{KitIcon::clock, KitIcon::orders, KitIcon::checkCircle};

constexpr std::array<CounterSpec, 5> kActivity{{
    {"Orders entered",
     "Commandes de vente saisies",
     &DashboardOperatorHome::monthSaleOrderSeizureCount},
    {"Supplier orders entered",
     "Commandes fournisseur saisies",
     &DashboardOperatorHome::monthArrivalOrderSeizureCount},
    {"Customers created", "Clients créés", &DashboardOperatorHome::monthCustomerCreatedCount},
    {"Items added", "Articles ajoutés", &DashboardOperatorHome::monthProductCreatedCount},
    {"Lots received", "Lots réceptionnés", &DashboardOperatorHome::monthLotCreatedCount},
}};

QFont weighted(QFont font, int pixels, QFont::Weight weight)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QColor muted()
{
    QColor colour = ZavoTheme::current().onSurface;
    colour.setAlphaF(0.6f);
    return colour;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color:%1;").arg(ZavoTheme::current().divider.name()));
    return line;
}

// One of the latest orders: a click, Enter or Space opens it.
class OrderRow : public QWidget
{
public:
    OrderRow(const DashboardOrder &order, std::function<void()> open, QWidget *parent)
        : QWidget(parent)
        , m_open(std::move(open))
    {
        setObjectName(QStringLiteral("latestOrder"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(12);
        auto *icon = new KitIconWidget(KitIcon::list, ZavoTheme::current().primary, 22, this);
        followThemeColour(icon, themeIconColour(&ThemeSpec::primary));
        row->addWidget(icon);
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        auto *number = new QLabel(order.orderNumber, this);
        number->setObjectName(QStringLiteral("orderNumber"));
        number->setFont(weighted(number->font(), 14, QFont::Bold));
        auto *customer = new QLabel(order.customerName, this);
        customer->setObjectName(QStringLiteral("orderCustomer"));
        customer->setFont(weighted(customer->font(), 11, QFont::Normal));
        setTextColour(customer, muted());
        connect(&ZavoTheme::instance(), &ZavoTheme::changed, customer, [customer] {
            setTextColour(customer, muted());
        });
        names->addWidget(number);
        names->addWidget(customer);
        row->addLayout(names, 1);
        m_lines = new QLabel(this);
        m_lines->setObjectName(QStringLiteral("orderLines"));
        row->addWidget(m_lines);
        const DashboardOrderStatus status = DashboardOrderStatus::of(order.status);
        if (status.colour.alpha() == 0) {
            // A transparent chip keeps a readable label.
            m_chip = new ZavoChip(status.label,
                                  ZavoTheme::current().onSurface,
                                  ZavoChipStyle::flat,
                                  this);
            m_chip->setBackgroundColor(QColor(Qt::transparent));
        } else {
            m_chip = new ZavoChip(status.label, status.colour, ZavoChipStyle::tinted, this);
        }
        m_chip->setObjectName(QStringLiteral("orderStatus"));
        m_chip->setBold(true);
        row->addWidget(m_chip);
        m_order = order;
        retranslate();
    }

    void retranslate()
    {
        m_lines->setText(HomeOperatorPage::linesText(m_order.orderLinesCount));
        m_chip->setLabel(DashboardOrderStatus::of(m_order.status).label);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            event->accept();
            m_open();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
            || event->key() == Qt::Key_Space) {
            event->accept();
            m_open();
            return;
        }
        event->ignore();
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!underMouse() && !hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor hover = ZavoTheme::current().primary;
        hover.setAlphaF(0.08f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    void enterEvent(QEnterEvent *event) override
    {
        update();
        QWidget::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QWidget::leaveEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        update();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        update();
        QWidget::focusOutEvent(event);
    }

private:
    std::function<void()> m_open;
    DashboardOrder m_order;
    QLabel *m_lines = nullptr;
    ZavoChip *m_chip = nullptr;
};

QLabel *titled(QLabel *title)
{
    title->setFont(weighted(title->font(), 16, QFont::DemiBold));
    return title;
}

} // namespace

QList<SearchFilter> HomeOperatorPage::deliveryNoteFilters(QList<SearchFilter> baseFilters)
{
    auto status = std::find_if(baseFilters.begin(),
                               baseFilters.end(),
                               [](const SearchFilter &filter) {
                                   return filter.fieldName == QLatin1String("status");
                               });
    if (status == baseFilters.end()) {
        baseFilters.append(
            SearchFilter{QStringLiteral("status"), QStringLiteral("Status"), QString(), true});
        status = std::prev(baseFilters.end());
    }
    status->query = QStringLiteral("C");
    return baseFilters;
}

QString HomeOperatorPage::linesText(int linesCount)
{
    return QString::number(linesCount) + QLatin1Char(' ') + tx("Product", "Article")
           + QStringLiteral("(s)");
}

int HomeOperatorPage::shortcutColumns(int width)
{
    return width >= kWideWidth ? 6 : width >= kMediumWidth ? 2 : 1;
}

HomeOperatorPage::HomeOperatorPage(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("HomeOperatorPage"));
    if (!m_services.load)
        m_services.load = &DashboardService::getDashboardOperatorHome;
    if (!m_services.getSale)
        m_services.getSale = &SaleService::getSale;
    if (!m_services.preferences)
        m_services.preferences = [] { return AppConfig::userPreferences(); };
    if (!m_services.newOrder)
        m_services.newOrder = [](QWidget *context) {
            return SaleFunctionHelper::newOrder(context, OrderStatusEnum::ordered).then([](auto) {});
        };
    if (!m_services.newCustomer)
        m_services.newCustomer = [](QWidget *context) {
            return CustomerFunctionHelper::newCustomer(context).then([](auto) {});
        };
    if (!m_services.newArrival)
        m_services.newArrival = [](QWidget *context) {
            return ArrivalFunctionHelper::newOrder(context, OrderStatusEnum::ordered).then([](auto) {
            });
        };

    QVBoxLayout *column = addScrollingBody(this, QStringLiteral("homeOperatorBody"));
    QWidget *body = column->parentWidget();

    m_shortcutTitle = new QLabel(body);
    m_shortcutTitle->setObjectName(QStringLiteral("shortcutTitle"));
    m_shortcutTitle->setFont(weighted(m_shortcutTitle->font(), 13, QFont::DemiBold));
    column->addWidget(m_shortcutTitle);
    m_shortcutGrid = new QGridLayout;
    m_shortcutGrid->setSpacing(8);
    for (int i = 0; i < int(kShortcuts.size()); ++i) {
        const ShortcutSpec &spec = kShortcuts[std::size_t(i)];
        auto *button = new ZavoHomeButton(
            tx(spec.english, spec.french),
            spec.icon,
            QColor(spec.colour),
            [this, i] { runShortcut(Shortcut(i)); },
            body);
        button->setObjectName(QStringLiteral("shortcut%1").arg(i));
        button->setVisible(UserRights::holds(QString::fromLatin1(spec.rightKey), spec.grant));
        m_shortcuts.append(button);
    }
    column->addLayout(m_shortcutGrid);

    m_tileGrid = new QGridLayout;
    m_tileGrid->setSpacing(8);
    for (int i = 0; i < int(kTiles.size()); ++i) {
        auto *tile = new ZavoOverviewTile(0,
                                          tx(kTiles[std::size_t(i)].english,
                                             kTiles[std::size_t(i)].french),
                                          kTileIcons[std::size_t(i)],
                                          QColor(kTileColours[std::size_t(i)]),
                                          ZavoOverviewTileStyle::colored,
                                          {},
                                          body);
        tile->setObjectName(QStringLiteral("orderTile%1").arg(i));
        m_tiles.append(tile);
    }
    column->addLayout(m_tileGrid);

    // Month activity.
    auto *activity = new QWidget;
    auto *activityColumn = new QVBoxLayout(activity);
    activityColumn->setContentsMargins(0, 0, 0, 0);
    activityColumn->setSpacing(8);
    m_activityTitle = new QLabel(activity);
    m_activityTitle->setObjectName(QStringLiteral("activityTitle"));
    activityColumn->addWidget(titled(m_activityTitle));
    for (std::size_t i = 0; i < kActivity.size(); ++i) {
        activityColumn->addWidget(divider(activity));
        auto *line = new QHBoxLayout;
        auto *label = new QLabel(activity);
        auto *digit
            = new ZavoAnimatedDigit(0, weighted(font(), 18, QFont::Bold), std::nullopt, activity);
        digit->setObjectName(QStringLiteral("activityDigit%1").arg(i));
        line->addWidget(label, 1);
        line->addWidget(digit);
        activityColumn->addLayout(line);
        m_activityLabels.append(label);
        m_activityDigits.append(digit);
    }
    activityColumn->addStretch(1);
    auto *activityCard = new ZavoCard(activity, body);
    activityCard->setObjectName(QStringLiteral("activityCard"));
    activityCard->setShadowStyle(BoxShadowStyleEnum::style1);
    m_activityCard = activityCard;

    // Latest orders.
    auto *orders = new QWidget;
    auto *ordersColumn = new QVBoxLayout(orders);
    ordersColumn->setContentsMargins(0, 0, 0, 0);
    ordersColumn->setSpacing(8);
    m_ordersTitle = new QLabel(orders);
    m_ordersTitle->setObjectName(QStringLiteral("ordersTitle"));
    ordersColumn->addWidget(titled(m_ordersTitle));
    // Orders never read are not an empty list.
    m_ordersUnread = new QLabel(orders);
    m_ordersUnread->setObjectName(QStringLiteral("ordersUnread"));
    m_ordersUnread->setWordWrap(true);
    m_ordersUnread->hide();
    ordersColumn->addWidget(m_ordersUnread);
    auto *ordersScroll = new QScrollArea(orders);
    ordersScroll->setObjectName(QStringLiteral("latestOrders"));
    ordersScroll->setFrameShape(QFrame::NoFrame);
    ordersScroll->setWidgetResizable(true);
    ordersScroll->setFocusPolicy(Qt::NoFocus);
    auto *orderHolder = new QWidget(ordersScroll);
    m_orderList = new QVBoxLayout(orderHolder);
    m_orderList->setContentsMargins(0, 0, 0, 0);
    m_orderList->setSpacing(2);
    m_orderList->addStretch(1);
    ordersScroll->setWidget(orderHolder);
    ordersScroll->viewport()->setAutoFillBackground(false);
    orderHolder->setAutoFillBackground(false);
    ordersColumn->addWidget(ordersScroll, 1);
    auto *ordersCard = new ZavoCard(orders, body);
    ordersCard->setObjectName(QStringLiteral("ordersCard"));
    ordersCard->setShadowStyle(BoxShadowStyleEnum::style1);
    m_ordersCard = ordersCard;
    m_activityCard->setMinimumHeight(320);
    m_ordersCard->setMinimumHeight(320);

    m_cardGrid = new QGridLayout;
    m_cardGrid->setSpacing(16);
    column->addLayout(m_cardGrid);
    column->addStretch(1);

    retranslate();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &HomeOperatorPage::restyle);
    relayout();
    QTimer::singleShot(0, this, &HomeOperatorPage::load);
}

void HomeOperatorPage::load()
{
    // Only the latest reading is shown: the one sent when the page opened may
    // answer after the one sent once a new order was made.
    const int reading = ++m_loads;
    m_services.load().then(this, [this, reading](const ZavoResponseDTO<DashboardOperatorHome> &envelope) {
        ApiHelpers::readResponse(envelope, this, true)
            .then(this, [this, reading](const std::optional<DashboardOperatorHome> &figures) {
                if (figures && reading == m_loads) {
                    m_figures = figures;
                    showFigures();
                } else if (!m_figures && reading == m_loads) {
                    showFiguresUnread();
                }
                ++m_answered;
                emit loadFinished();
            });
    });
}

// Figures never read are not shown as 0.
void HomeOperatorPage::showFiguresUnread()
{
    for (ZavoOverviewTile *tile : std::as_const(m_tiles))
        tile->setUnread();
    for (ZavoAnimatedDigit *digit : std::as_const(m_activityDigits))
        digit->setUnreadText(QStringLiteral("—"));
    m_ordersUnread->show();
}

void HomeOperatorPage::showFigures()
{
    if (!m_figures)
        return;
    for (std::size_t i = 0; i < kTiles.size(); ++i)
        m_tiles[qsizetype(i)]->setValue((*m_figures).*(kTiles[i].count));
    for (std::size_t i = 0; i < kActivity.size(); ++i)
        m_activityDigits[qsizetype(i)]->setValue((*m_figures).*(kActivity[i].count));
    m_ordersUnread->hide();
    rebuildOrders();
}

void HomeOperatorPage::rebuildOrders()
{
    for (QWidget *row : std::as_const(m_orderRows))
        delete row;
    m_orderRows.clear();
    QWidget *holder = m_orderList->parentWidget();
    int at = 0;
    for (const DashboardOrder &order : m_figures->lastOrders) {
        auto *row = new OrderRow(
            order, [this, order] { openOrder(order); }, holder);
        m_orderList->insertWidget(at++, row);
        m_orderRows.append(row);
    }
}

void HomeOperatorPage::runShortcut(Shortcut shortcut)
{
    switch (shortcut) {
    case NewOrder:
        reloadAfter(m_services.newOrder(this));
        break;
    case NewCustomer:
        reloadAfter(m_services.newCustomer(this));
        break;
    case NewArrival:
        reloadAfter(m_services.newArrival(this));
        break;
    case Traceability:
        if (Router *router = Router::of(this))
            router->push(QStringLiteral("/lot/traceability"));
        break;
    case DeliveryNote:
        // Changed on a copy: the session's own default filters stay as they are.
        reloadAfterPush(QStringLiteral("/sale/list"),
                        deliveryNoteFilters(m_services.preferences().baseSaleFilters));
        break;
    case OrderList:
        if (Router *router = Router::of(this))
            router->push(QStringLiteral("/sale/list"), m_services.preferences().baseSaleFilters);
        break;
    }
}

void HomeOperatorPage::reloadAfter(QFuture<void> done)
{
    done.then(this, [this] { load(); });
}

void HomeOperatorPage::reloadAfterPush(const QString &location, std::any extra)
{
    if (Router *router = Router::of(this))
        router->push(location, std::move(extra)).then(this, [this](const std::any &) { load(); });
}

void HomeOperatorPage::openOrder(const DashboardOrder &order)
{
    m_services.getSale(order.orderId).then(this, [this](const ZavoResponseDTO<SaleHeader> &envelope) {
        ApiHelpers::readResponse(envelope, this, false, true)
            .then(this, [this](const std::optional<SaleHeader> &sale) {
                if (!sale)
                    return;
                reloadAfterPush(QStringLiteral("/sale/detail"), *sale);
            });
    });
}

void HomeOperatorPage::relayout()
{
    const int width = window() ? window()->width() : this->width();
    const int columns = shortcutColumns(width);
    const bool wide = width >= kWideWidth;
    if (m_laidOut && columns == m_columns && wide == m_wide)
        return;
    m_laidOut = true;
    m_columns = columns;
    m_wide = wide;

    for (QGridLayout *grid : {m_shortcutGrid, m_tileGrid, m_cardGrid}) {
        while (grid->count() > 0)
            delete grid->takeAt(0);
        for (int c = 0; c < 6; ++c)
            grid->setColumnStretch(c, 0);
    }
    int cell = 0;
    for (ZavoHomeButton *shortcut : std::as_const(m_shortcuts))
        if (!shortcut->isHidden()) {
            m_shortcutGrid->addWidget(shortcut, cell / columns, cell % columns);
            ++cell;
        }
    for (int c = 0; c < columns; ++c)
        m_shortcutGrid->setColumnStretch(c, 1);
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (wide)
            m_tileGrid->addWidget(m_tiles[i], 0, i);
        else
            m_tileGrid->addWidget(m_tiles[i], i, 0);
    }
    for (int c = 0; c < (wide ? 3 : 1); ++c)
        m_tileGrid->setColumnStretch(c, 1);
    if (wide) {
        m_cardGrid->addWidget(m_activityCard, 0, 0);
        m_cardGrid->addWidget(m_ordersCard, 0, 1);
        m_cardGrid->setColumnStretch(0, 1);
        m_cardGrid->setColumnStretch(1, 2);
    } else {
        m_cardGrid->addWidget(m_activityCard, 0, 0);
        m_cardGrid->addWidget(m_ordersCard, 1, 0);
        m_cardGrid->setColumnStretch(0, 1);
    }
}

void HomeOperatorPage::retranslate()
{
    m_shortcutTitle->setText(tx("Entry shortcuts", "Raccourcis de saisie").toUpper());
    for (std::size_t i = 0; i < kShortcuts.size(); ++i)
        m_shortcuts[qsizetype(i)]->label()->setText(tx(kShortcuts[i].english, kShortcuts[i].french));
    for (std::size_t i = 0; i < kTiles.size(); ++i)
        m_tiles[qsizetype(i)]->setTitle(tx(kTiles[i].english, kTiles[i].french));
    m_activityTitle->setText(tx("Month activity", "Activité du mois"));
    for (std::size_t i = 0; i < kActivity.size(); ++i)
        m_activityLabels[qsizetype(i)]->setText(tx(kActivity[i].english, kActivity[i].french));
    m_ordersTitle->setText(tx("Latest orders entered", "Dernières commandes saisies"));
    m_ordersUnread->setText(tx("The latest orders could not be read.",
                               "Les dernières commandes n'ont pas pu être lues."));
    restyle();
}

void HomeOperatorPage::restyle()
{
    for (QLabel *label : std::as_const(m_activityLabels))
        setTextColour(label, muted());
}

void HomeOperatorPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void HomeOperatorPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

} // namespace zavo

#include "moc_home_operator_page.cpp"
