/*
 * Lays out a dashboard of titled blocks holding navigation tiles and figures, and runs the actions
 * behind the tiles. The constructor builds the widgets, while the figures come later: the first
 * show starts load(), and so does the return from a page that covered this one. A successful
 * answer is stored and drawn by showFigures(); a failed one changes the display only if no figures
 * were ever read. Tiles push a route, open a dialog or lead to a printed document. Titles are set
 * in language callbacks, so they can be rewritten when the language changes.
 */
#include "pages/product/product_dashboard_page.h"

#include "components/route_wrapper/uncovered_page_watcher.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/product_function_helper.h"
#include "helpers/user_rights.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/product/product_dashboard_view/product_stock_status_view.h"
#include "pages/product/product_material_balance_document_view.h"
#include "router/router.h"
#include "services/dashboard/dashboard_service.h"
#include "services/print/print_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

ProductDashboardPage::ProductDashboardPage(Loader loader, QWidget *parent)
    : QWidget(parent)
    , m_loader(std::move(loader))
{
    setObjectName(QStringLiteral("ProductDashboardPage"));
    // An empty loader falls back to the dashboard service; a caller can pass its own function to
    // supply the figures.
    if (!m_loader)
        m_loader = [] { return DashboardService::getDashboardProduct(); };
    // Back from a page that covered it, its counts are read afresh.
    new UncoveredPageWatcher(this, [this] { QTimer::singleShot(0, this, &ProductDashboardPage::load); });
    const Scale scale = Scale::of(this);
    const int gap = int(scale.sf(16));
    // A page the profile does not read is not offered: its tile is greyed.
    auto route = [this](const char *location) -> std::function<void()> {
        // The empty function returned here is what makes block() disable the tile. The right is
        // read once, while the page is being built.
        if (!UserRights::mayOpen(QString::fromLatin1(location)))
            return {};
        // Only the pointer is kept, so the location must outlive the page, as the string literals
        // passed below do. The same holds for the titles given to counter and block().
        return [this, location] { open(QString::fromLatin1(location)); };
    };
    // Each call appends a card to m_cards, and showFigures() finds the cards by position. The
    // order of the calls below therefore matters: active products come first, at 0, and active
    // lots second, at 1.
    auto counter = [this](const char *english, const char *french) {
        auto *widget = new OverviewCardWidget(QString(),
                                              0,
                                              0,
                                              QColor(Palette::kGreen),
                                              std::nullopt,
                                              false,
                                              true,
                                              this);
        widget->setObjectName(QStringLiteral("productDashboardCard%1").arg(m_cards.size()));
        widget->setDecimals(0);
        followLanguage(widget, [widget, english, french] { widget->setTitle(tx(english, french)); });
        m_cards.append(widget);
        return widget;
    };
    auto *inventory = new ZavoShadowContainer(this);
    followLanguage(inventory, [inventory] { inventory->setTitle(tx("Last inventory", "Dernier inventaire")); });
    m_lastInventory = new QLabel;
    m_lastInventory->setObjectName(QStringLiteral("productDashboardLastInventory"));
    QFont big = m_lastInventory->font();
    // Scaled from the default font, so it follows the platform's size: 10 points become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_lastInventory->setFont(big);
    inventory->setContent(m_lastInventory);
    // The text depends on the state of the figures as well as on the language, so a language
    // change goes through the same method as a new answer.
    followLanguage(m_lastInventory, [this] { showLastInventory(); });

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(gap, gap, gap, gap);
    columns->setSpacing(gap);
    auto *first = new QWidget;
    auto *firstColumn = new QVBoxLayout(first);
    firstColumn->setContentsMargins(0, 0, 0, 0);
    // The tile for a new product depends on the right to create, while the route tiles beside it
    // depend on whether their page may be opened.
    firstColumn->addWidget(block("Products",
                                 "Articles",
                                 {{"Product list", "Liste des articles", true, route("/product/list")},
                                  {"New product",
                                   "Nouvel article",
                                   UserRights::holds(UserRights::kProduct,
                                                     UserRights::Grant::create),
                                   [this] { onNewProduct(); }},
                                  {"Product attributes",
                                   "Attributs articles",
                                   true,
                                   route("/product/attribute/list")},
                                  {"Product translations",
                                   "Traductions articles",
                                   true,
                                   route("/product/translation")}},
                                 nullptr));
    // This block has the stretch factor and the one above has none, so it takes the spare height
    // of the column. Its counter is the first one created and gets position 0 in m_cards.
    firstColumn->addWidget(block("Deposit",
                                 "Consigne",
                                 {{"Deposit list",
                                   "Liste des consignes",
                                   true,
                                   route("/deposit/product/list")},
                                  {"Retour consignes",
                                   "Retour consignes",
                                   true,
                                   route("/deposit/return/list")}},
                                 counter("Active products", "Articles actifs")),
                           1);
    columns->addWidget(first, 1);
    // Material balance opens its view directly instead of pushing a route. Results per lot has
    // neither the enabled flag nor an action, so it is shown greyed. The counter here is the
    // second one, at position 1.
    columns->addWidget(block("Traceability",
                             "Traçabilité",
                             {{"Lots", "Lots", true, route("/lot/list")},
                              {"Lot balance", "Solde des lots", true, route("/lot/balance")},
                              {"Traceability", "Traçabilité", true, route("/lot/traceability")},
                              {"Material balance",
                               "Balance matière",
                               true,
                               [this] { ProductMaterialBalanceDocumentView::open(this); }},
                              {"Results per lot", "Résultats par lot", false, {}}},
                             counter("Active lots", "Lots actifs")),
                       1);
    columns->addWidget(block("Stocks management",
                             "Gestion des stocks",
                             {{"Stocks status", "État des stocks", true, [this] { onTapStockStatus(); }},
                              {"Warehouses", "Entrepôts", true, route("/warehouse/list")},
                              {"Inventory", "Inventaire", true, route("/inventory/list")},
                              {"Transformation",
                               "Transformation",
                               true,
                               route("/manufacturing/list")},
                              {"Stock movements",
                               "Mouvements de stock",
                               true,
                               route("/stock/movement/list")},
                              {"Déchet", "Déchet", true, route("/waste/declaration/list")}},
                             inventory),
                       1);
    auto *soon = new QLabel;
    followLanguage(soon, [soon] { soon->setText(tx("Coming soon...", "À venir...")); });
    soon->setAlignment(Qt::AlignCenter);
    columns->addWidget(block("Product stats", "Stats articles", {}, soon), 1);
}

// Stacks the tiles from the top; the stretch after them pushes the optional bottom widget to the
// foot of the block. A null bottom is left out.
QWidget *ProductDashboardPage::block(const char *english,
                                     const char *french,
                                     const QList<TileSpec> &tiles,
                                     QWidget *bottom)
{
    const Scale scale = Scale::of(this);
    auto *container = new ZavoShadowContainer(this);
    followLanguage(container, [container, english, french] { container->setTitle(tx(english, french)); });
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(10)));
    for (const TileSpec &spec : tiles) {
        // A tile needs both the flag and an action. Warehouses has its flag set, yet it is
        // disabled when route() returned an empty function.
        auto *tile = new OverviewTileWidget(QString(), spec.enabled && spec.action, spec.action, content);
        // The specification is copied into the callback, because the list it comes from is a
        // temporary of the constructor that is gone once the block is built.
        followLanguage(tile, [tile, spec] { tile->setTitle(tx(spec.english, spec.french)); });
        // Numbering runs on across the blocks in the order they are built: the product tiles get 0
        // to 3, the deposit tiles 4 and 5, and traceability starts at 6. A tile inserted early
        // renames those after it.
        tile->setObjectName(QStringLiteral("productDashboardTile%1").arg(m_tiles.size()));
        // The two lists are parallel: tile() matches a title in one and returns the widget at the
        // same index in the other, so they must grow together.
        m_tiles.append(tile);
        m_tileTitles.append(QString::fromUtf8(spec.english));
        column->addWidget(tile);
    }
    column->addStretch(1);
    if (bottom)
        column->addWidget(bottom);
    container->setContent(content);
    return container;
}

// Searches by the exact English title, whatever language is displayed. The first match wins, and
// an unknown title gives null.
OverviewTileWidget *ProductDashboardPage::tile(const QString &englishTitle) const
{
    for (int i = 0; i < m_tiles.size(); ++i)
        if (m_tileTitles[i] == englishTitle)
            return m_tiles[i];
    return nullptr;
}

void ProductDashboardPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show loads from here; a widget can be shown many times, for instance after
    // being hidden.
    if (m_started)
        return;
    m_started = true;
    // Deferred to the event loop, so the show event is finished before the request starts. The
    // timer is tied to this page and does not fire once it is destroyed.
    QTimer::singleShot(0, this, &ProductDashboardPage::load);
}

void ProductDashboardPage::load()
{
    QPointer<ProductDashboardPage> self(this);
    m_loader().then(this, [self](const ZavoResponseDTO<DashboardProduct> &envelope) {
        if (!self)
            return;
        const auto figures = ApiHelpers::readResponse(envelope, self, false, true).result();
        // Cards never filled say that they could not be read rather than 0.
        if (!figures) {
            // When earlier figures exist, a failed refresh leaves them on screen and the unread
            // flag stays down.
            if (!self->m_dashboard) {
                for (OverviewCardWidget *card : std::as_const(self->m_cards))
                    card->setUnread();
                self->m_figuresUnread = true;
                self->showLastInventory();
            }
            return;
        }
        // Must be cleared before the figures are drawn: showLastInventory() tests this flag first,
        // and after a failed first load it would go on saying that the date could not be read.
        self->m_figuresUnread = false;
        self->m_dashboard = figures;
        self->showFigures();
        // Sent for a successful read only, once the cards and the date are up to date.
        emit self->figuresShown();
    });
}

void ProductDashboardPage::showFigures()
{
    const DashboardProduct figures = m_dashboard.value_or(DashboardProduct{});
    // The positions follow the order in which the constructor created the cards. Each card takes
    // the total and this month's number.
    m_cards[0]->setValues(figures.productActifNumber, figures.productActifNumberThisMonth);
    m_cards[1]->setValues(figures.lotActifNumber, figures.lotActifNumberThisMonth);
    showLastInventory();
}

void ProductDashboardPage::showLastInventory()
{
    // Unread, the folder may well have been counted: not "Never".
    if (m_figuresUnread) {
        m_lastInventory->setText(tx("Could not be read", "Lecture impossible"));
        return;
    }
    // Missing figures and figures without a date both end as "Never". A date is shown as a local
    // day with two-digit day and month, so the fifth of March begins with 05/03.
    const std::optional<ZavoDateTime> date = m_dashboard ? m_dashboard->lastInventoryDate : std::nullopt;
    m_lastInventory->setText(date ? date->localDate().toString(QStringLiteral("dd/MM/yyyy"))
                                  : tx("Never", "Jamais"));
}

void ProductDashboardPage::open(const QString &location)
{
    // Does nothing when no router is found for this page.
    if (Router *router = Router::of(this))
        router->push(location);
}

void ProductDashboardPage::onNewProduct()
{
    QPointer<ProductDashboardPage> self(this);
    ProductFunctionHelper::newProduct(this).then(this, [self](const std::optional<Product> &product) {
        // An empty result means no product came back, so the page stays as it is.
        if (!self || !product)
            return;
        // The signal goes out before the navigation, so listeners hear of the product while this
        // page is still in front. The detail route receives the code inside a std::any and must
        // take it out with the same type.
        emit self->productCreated(product->code);
        if (Router *router = Router::of(self))
            router->push(QStringLiteral("/product/detail"), std::any(product->code));
    });
}

void ProductDashboardPage::onTapStockStatus()
{
    QPointer<ProductDashboardPage> self(this);
    DialogHelper::custom<QDateTime>(this,
                                    new ZavoDialogModalHeader(QStringLiteral("Statut des stocks")),
                                    new ProductStockStatusView)
        .then(this, [self](std::optional<QDateTime> answer) {
            // The answer has three cases. No value means the dialog gave no answer, and nothing is
            // printed. An invalid date is an answer too: it prints the status without a date. A
            // valid date is passed on as chosen.
            if (!self || !answer)
                return;
            self->printStockStatus(answer->isValid() ? answer : std::nullopt);
        });
}

void ProductDashboardPage::printStockStatus(std::optional<QDateTime> date)
{
    // The ticket is copied into the answer's handler, so that this request hides the loading
    // dialog it opened.
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ProductDashboardPage> self(this);
    PrintService::getStockStatus(date ? std::optional(ZavoDateTime::fromQDateTime(*date))
                                      : std::nullopt)
        .then(this, [self, ticket](const ZavoResponseDTO<FileResponse> &answer) {
            // Hidden before the answer is read, so the loading dialog is gone whether a file
            // arrived or the request was refused.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            // Without a readable file there is nothing to save, and the method ends here.
            const auto file = ApiHelpers::readResponse(answer, self, false, true).result();
            if (file)
                FileHelper::saveReceivedDocument(self, file->content, file->filename);
        });
}

} // namespace zavo

#include "moc_product_dashboard_page.cpp"
