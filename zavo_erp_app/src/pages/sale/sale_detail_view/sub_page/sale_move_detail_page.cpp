/*
 * Asks where moved lines should go and answers through the value its dialog closes with. One
 * button closes at once with 0; the other opens the sales list in a second dialog, and a suitable
 * pick closes that list with the order's id, which is then passed on as this dialog's own value.
 * Leaving the list without a pick brings the user back to the two buttons.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_move_detail_page.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_extras_kit.h"
#include "pages/sale/sale_list_modal.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

SaleMoveDetailPage::SaleMoveDetailPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("saleMoveDetailPage"));
    auto *layout = new QVBoxLayout(this);
    m_newOrder = new ZavoElevatedButton(tx("Create a new order", "Créer une nouvelle commande"), this);
    m_newOrder->setObjectName(QStringLiteral("moveToNewOrder"));
    m_existing = new ZavoElevatedButton(tx("In an existing order", "Dans une commande existante"), this);
    m_existing->setObjectName(QStringLiteral("moveToExistingOrder"));
    layout->addWidget(m_newOrder);
    layout->addWidget(m_existing);
    connect(m_newOrder, &QAbstractButton::clicked, this, [this] {
        DialogHelper::closeWith<qint64>(this, 0);
    });
    connect(m_existing, &QAbstractButton::clicked, this, &SaleMoveDetailPage::pickExistingOrder);
}

bool SaleMoveDetailPage::acceptsLines(const QString &status)
{
    return status == u"O" || status == u"P" || status == u"C";
}

void SaleMoveDetailPage::pickExistingOrder()
{
    QPointer<SaleMoveDetailPage> self(this);
    // The callbacks are written before the list exists, because the list's constructor consumes
    // them. They share this holder, which is filled once the list is built, and the inner QPointer
    // turns null if the list is destroyed.
    auto picked = std::make_shared<QPointer<QWidget>>();
    SaleListModalParams params;
    // These are the same three codes acceptsLines() tests, so the two must change together.
    for (const char *status : {"O", "P", "C"})
        params.initialFilters.append(
            {QStringLiteral("status"), QStringLiteral("Status"), QString::fromLatin1(status), true});
    params.onPick = [self, picked](const SaleHeader &header, int) {
        // The status is checked on the pick itself, whatever the list is showing. A refused
        // document gives a warning and leaves the list open for another choice.
        if (!acceptsLines(header.status)) {
            DialogHelper::showNotification(self,
                                           tx("Select an order", "Sélectionner commande"),
                                           ToastKind::warning,
                                           tx("Lines move into an order or a delivery note.",
                                              "Les lignes vont dans une commande ou un bon de livraison."));
            return;
        }
        if (*picked)
            DialogHelper::closeWith<qint64>(*picked, header.id);
    };
    params.onEscape = [picked] {
        if (*picked)
            DialogHelper::close(*picked);
    };
    auto *list = new SaleListModal(std::move(params));
    const Scale scale = Scale::of(this);
    list->setMinimumSize(int(scale.sw(1200)), int(scale.sh(700)));
    *picked = list;
    DialogHelper::custom<qint64>(this,
                                 new ZavoDialogModalHeader(tx("Select an order", "Sélectionner commande")),
                                 list,
                                 SaleHeaderExtrasKit::dialogOptions())
        .then(this, [self](std::optional<qint64> id) {
            if (self && id)
                DialogHelper::closeWith<qint64>(self, *id);
        });
}

} // namespace zavo

#include "moc_sale_move_detail_page.cpp"
