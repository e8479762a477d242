/*
 * Lists the deposit links of the product and writes their edits into the product held by the
 * notifier. Rows are read from the notifier at each load, and its changed signal triggers a new
 * one. Links are stored and removed by their content rather than by row: the row position only
 * serves to find the link to show in the dialog, or the deposit to take out. After each change to
 * the links, checkState is called on the notifier.
 */
#include "pages/product/product_detail_view/product_deposit_view.h"

#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "notifier/product/product_detail_change_notifier.h"
#include "pages/product/product_detail_view/product_record_texts.h"
#include "pages/product/product_detail_view/product_sub_list.h"
#include "pages/product/product_detail_view/sub_page/deposit_product_link_view.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>

namespace zavo {

ProductDepositView::ProductDepositView(ProductDetailChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("productDepositView"));
    ProductSubListParams<DepositProductLink> params;
    params.title = QStringLiteral("Consignes");
    params.objectName = QStringLiteral("productDeposits");
    params.columns
        = {subListColumn(QStringLiteral("Code consigne"), ZavoColumnSize::small),
           subListColumn(QStringLiteral("Nom consigne"), ZavoColumnSize::large),
           subListColumn(QStringLiteral("Quantité Unitaire"), ZavoColumnSize::small, true),
           subListColumn(QStringLiteral("Prix unitaire"), ZavoColumnSize::small, true)};
    params.read = [this] { return links(); };
    params.row = [](const DepositProductLink &link) {
        const DepositDisplay deposit = depositDisplay(link.depositProduct);
        // A price set on the link wins over the deposit's own. The test is for presence, not
        // value: an override of 0 shows as 0.00 and does not fall back to the deposit's price.
        // With neither price, the cell is empty.
        const std::optional<double> price = link.unitPriceOverride ? link.unitPriceOverride
                                                                   : deposit.unitPrice;
        ZavoDataTableRow row;
        row.cells = {deposit.code,
                     deposit.name,
                     ProductSheetRules::shortestDecimal(link.quantity),
                     price ? QString::number(*price, 'f', 2) : QString()};
        return row;
    };
    params.edit = [this](std::optional<int> index) { edit(index); };
    params.remove = [this](int index) { remove(index); };
    m_list = buildProductSubList(this, params);
    connect(&m_notifier, &FormChangeNotifierBase::changed, m_list, [this] { m_list->loadItems(); });
}

QList<DepositProductLink> ProductDepositView::links() const
{
    const auto &product = m_notifier.object();
    // A missing product and a missing list both give an empty list, so callers need no test of
    // their own.
    return product ? product->depositProductLinks.value_or(QList<DepositProductLink>())
                   : QList<DepositProductLink>();
}

void ProductDepositView::edit(std::optional<int> index)
{
    const QList<DepositProductLink> current = links();
    std::optional<DepositProductLink> given;
    // A position out of range leaves given empty, and the dialog then opens for a new deposit.
    if (index && *index >= 0 && *index < current.size())
        given = current[*index];
    auto *header = new ZavoDialogModalHeader(given ? QStringLiteral("Modifier consigne")
                                                   : QStringLiteral("Nouvelle consigne"));
    QPointer<ProductDepositView> self(this);
    // The continuation does not capture the index, because putDepositLink takes only the list and
    // the link.
    DialogHelper::custom<DepositProductLink>(this, header, new DepositProductLinkView(given))
        .then(this, [self](std::optional<DepositProductLink> link) {
            // An empty result leaves the product untouched.
            if (!self || !link)
                return;
            Product *product = self->m_notifier.editObject();
            if (!product)
                return;
            if (!product->depositProductLinks)
                product->depositProductLinks = QList<DepositProductLink>();
            ProductSheetRules::putDepositLink(*product->depositProductLinks, *link);
            self->m_notifier.checkState();
        });
}

void ProductDepositView::remove(int index)
{
    Product *product = m_notifier.editObject();
    if (!product || !product->depositProductLinks || index < 0
        || index >= product->depositProductLinks->size())
        return;
    // The id is copied out before the removal, because removeIf moves the elements of the list
    // while it runs. All links with that deposit id go, not just the clicked row: with deposits 7,
    // 9 and 7, removing row 0 leaves only 9.
    const qint64 depositId = (*product->depositProductLinks)[index].depositProductId;
    product->depositProductLinks->removeIf(
        [depositId](const DepositProductLink &link) { return link.depositProductId == depositId; });
    m_notifier.checkState();
}

} // namespace zavo

#include "moc_product_deposit_view.cpp"
