#include "pages/customer/customer_detail_view/customer_b2b_carts_card.h"

#include "components/data_list/zavo_data_list.h"
#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_b2b_list_kit.h"
#include "pages/customer/customer_detail_view/customer_b2b_rules.h"
#include "theme/icons/kit_icons.h"

#include <QTimer>

namespace zavo {

namespace {

using CartColumn = ZavoTableColumnConfig<B2bCart>;
using customerB2b::numberCell;

constexpr auto cartColumn = &customerB2b::listColumn<B2bCart>;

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

CustomerB2bCartsCard::CustomerB2bCartsCard(std::optional<QList<B2bCart>> carts,
                                           bool mayChange,
                                           QWidget *parent)
    : QWidget(parent)
    , m_carts(std::move(carts))
    , m_mayChange(mayChange)
    , m_controller(std::make_unique<ZavoDataListController<B2bCart>>())
{
    setObjectName(QStringLiteral("b2bCartsCard"));
    customerB2b::layOutCard(
        this, [this] { return buildHeader(); }, [this] { return buildList(); });
}

CustomerB2bCartsCard::~CustomerB2bCartsCard() = default;

void CustomerB2bCartsCard::replaceCart(const B2bCart &cart)
{
    if (m_carts && customerB2b::replaceCart(*m_carts, cart))
        m_controller->reload();
}

QWidget *CustomerB2bCartsCard::buildHeader()
{
    const auto header = customerB2b::cardHeader(this,
                                                tx("Open carts", "Paniers en cours"),
                                                m_carts ? std::optional(m_carts->size()) : std::nullopt,
                                                QStringLiteral("b2bCarts"),
                                                [this] { m_controller->reload(); });
    m_search = header.search;
    return header.widget;
}

QWidget *CustomerB2bCartsCard::buildList()
{
    auto config = customerB2b::memoryListConfig<B2bCart>(
        this,
        cartColumns(),
        [this]() -> std::optional<QList<B2bCart>> {
            if (!m_carts)
                return std::nullopt;
            return customerB2b::filterCarts(*m_carts, m_search ? m_search->text() : QString());
        },
        m_controller.get(),
        m_mayChange);
    if (m_mayChange)
        config.onDelete = [this](const B2bCart &cart, int) { emit deleteRequested(cart); };
    config.onTap = [this](const B2bCart &cart, int) {
        QTimer::singleShot(0, this, [this, cart] { emit cartRequested(cart); });
    };
    config.onRetry = [this] { emit retryRequested(); };
    m_list = new ZavoDataList<B2bCart>(std::move(config));
    m_list->setObjectName(QStringLiteral("b2bCartsList"));
    return m_list;
}

} // namespace zavo

#include "moc_customer_b2b_carts_card.cpp"
