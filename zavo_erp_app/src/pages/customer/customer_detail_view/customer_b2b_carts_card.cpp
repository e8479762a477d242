#include "pages/customer/customer_detail_view/customer_b2b_carts_card.h"

#include "components/data_list/zavo_data_list.h"
#include "components/zavo_text_form.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_b2b_rules.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

using CartColumn = ZavoTableColumnConfig<B2bCart>;

CartColumn cartColumn(const char *key,
                      const QString &label,
                      ZavoColumnSize size,
                      std::function<ZavoDataCell(const B2bCart &)> cell)
{
    CartColumn column;
    column.key = QString::fromLatin1(key);
    column.label = label;
    column.size = size;
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<B2bCart> &row) {
        return cell(row.item);
    };
    return column;
}

ZavoDataCell numberCell(const QString &text, bool bold = false)
{
    ZavoDataCell cell(text);
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cell.bold = bold;
    return cell;
}

ZavoDataCell cartReferenceCell(const B2bCart &cart)
{
    QString text = cart.reference;
    if (cart.isQuote)
        text += QStringLiteral("  ") + tx("Quote", "Devis");
    ZavoDataCell cell(text);
    cell.bold = true;
    if (cart.isFailed()) {
        cell.icon = kitIcon(KitIcon::warning, QColor(0xFFE40F0F));
        cell.tooltip = tx("Failed", "En échec");
    }
    return cell;
}

QList<CartColumn> cartColumns()
{
    return {
        cartColumn("b2b-cart-reference", tx("Cart", "Panier"), ZavoColumnSize::large,
                   &cartReferenceCell),
        cartColumn("b2b-cart-account", tx("Account", "Compte"), ZavoColumnSize::medium,
                   [](const B2bCart &cart) { return ZavoDataCell(cart.accountEmail.value_or(QString())); }),
        cartColumn("b2b-cart-lines", tx("Lines", "Lignes"), ZavoColumnSize::small,
                   [](const B2bCart &cart) { return numberCell(QString::number(cart.lines.size())); }),
        cartColumn("b2b-cart-total", tx("Total excl. tax", "Total HT"), ZavoColumnSize::small,
                   [](const B2bCart &cart) {
                       return numberCell(customerB2b::euroText(cart.estimatedTotal()), true);
                   }),
        cartColumn("b2b-cart-update", tx("Last update", "Dernière MAJ"), ZavoColumnSize::medium,
                   [](const B2bCart &cart) { return ZavoDataCell(customerB2b::lastUpdateText(cart)); }),
    };
}

} // namespace

CustomerB2bCartsCard::CustomerB2bCartsCard(QList<B2bCart> carts, bool mayChange, QWidget *parent)
    : QWidget(parent)
    , m_carts(std::move(carts))
    , m_mayChange(mayChange)
    , m_controller(std::make_unique<ZavoDataListController<B2bCart>>())
{
    setObjectName(QStringLiteral("b2bCartsCard"));
    auto *card = new ZavoShadowContainer(this);
    card->setReplacementHeader(buildHeader());
    buildList();
    card->setContent(m_list);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

CustomerB2bCartsCard::~CustomerB2bCartsCard() = default;

void CustomerB2bCartsCard::replaceCart(const B2bCart &cart)
{
    if (customerB2b::replaceCart(m_carts, cart))
        m_controller->reload();
}

QWidget *CustomerB2bCartsCard::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    auto *title = new QLabel(tx("Open carts", "Paniers en cours"), header);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *count = new QLabel(QStringLiteral("  (%1)").arg(m_carts.size()), header);
    count->setObjectName(QStringLiteral("b2bCartsCount"));
    count->setStyleSheet(QStringLiteral("color: #737373;"));
    row->addWidget(title);
    row->addWidget(count);
    row->addStretch(1);
    m_search = new ZavoTextForm(QString(), header);
    m_search->setObjectName(QStringLiteral("b2bCartsSearch"));
    m_search->setPlaceholder(tx("Search", "Recherche"));
    m_search->setApplyValidators(false);
    m_search->setFixedWidth(220);
    connect(m_search, &ZavoTextForm::textEdited, this, [this] { m_controller->reload(); });
    row->addWidget(m_search);
    return header;
}

void CustomerB2bCartsCard::buildList()
{
    ZavoDataListConfig<B2bCart> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showFooter = false;
    config.showPaginator = false;
    config.keyboardNavigation = true;
    config.showActions = m_mayChange;
    if (m_mayChange)
        config.onDelete = [this](const B2bCart &cart, int) { emit deleteRequested(cart); };
    config.onTap = [this](const B2bCart &cart, int) {
        QTimer::singleShot(0, this, [this, cart] { emit cartRequested(cart); });
    };
    const auto columns = cartColumns();
    config.columns = ZavoDataListFunctionHelper::buildColumns<B2bCart>(this, columns);
    config.loadItems = [this](ZavoFilterMap) {
        const QList<B2bCart> shown = customerB2b::filterCarts(m_carts, m_search ? m_search->text()
                                                                                : QString());
        ZavoList<B2bCart> page{shown.size(), shown};
        return QtFuture::makeReadyFuture(std::optional<ZavoList<B2bCart>>(std::move(page)));
    };
    config.rowBuilder = [this, columns](const SelectionItem<B2bCart> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, columns);
    };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<B2bCart>(std::move(config));
    m_list->setObjectName(QStringLiteral("b2bCartsList"));
}

} // namespace zavo

#include "moc_customer_b2b_carts_card.cpp"
