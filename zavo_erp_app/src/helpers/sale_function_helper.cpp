#include "helpers/sale_function_helper.h"

#include "helpers/creation_dialog_stand_in.h"
#include "l10n/tx.h"
#include "router/router.h"

#include <QPointer>

namespace zavo {

QString SaleFunctionHelper::newOrderTitle(OrderStatusEnum status)
{
    switch (status) {
    case OrderStatusEnum::quote:
        return tx("New quote", "Nouveau devis");
    case OrderStatusEnum::confirmed:
        return tx("New sale", "Nouvelle vente");
    default:
        return tx("New order", "Nouvelle commande");
    }
}

namespace {

struct SaleCreationDialogs
{
    SaleFunctionHelper::NewSaleDialog sale;
    SaleFunctionHelper::NewCreditNoteDialog creditNote;
};

SaleCreationDialogs &saleCreationDialogs()
{
    static SaleCreationDialogs dialogs;
    return dialogs;
}

// Opens a created document in the editor while the opener is still shown;
// completes with the document once the editor is left, so the opener reloads
// what the editor stored.
QFuture<std::optional<SaleHeader>> openCreatedSale(const QPointer<QWidget> &context,
                                                   const std::optional<SaleHeader> &created)
{
    Router *router = created && context ? Router::of(context.data()) : nullptr;
    // Nothing created, the opener gone or no router: the result is handed on at once, so a created
    // document still reaches the caller.
    if (!router)
        return QtFuture::makeReadyFuture(created);
    // The value handed back is the one the dialog gave, without the changes made in the editor.
    return router->push(QStringLiteral("/sale/detail"), *created).then([created](const std::any &) {
        return created;
    });
}

} // namespace

void SaleFunctionHelper::setNewSaleDialogs(NewSaleDialog sale, NewCreditNoteDialog creditNote)
{
    saleCreationDialogs() = {std::move(sale), std::move(creditNote)};
}

QFuture<std::optional<SaleHeader>> SaleFunctionHelper::newOrder(QWidget *context,
                                                                OrderStatusEnum status)
{
    if (!saleCreationDialogs().sale)
        return openCreationStandIn(context,
                                   newOrderTitle(status),
                                   QStringLiteral("SaleNewView"),
                                   json::enumText(status))
            .then([] { return std::optional<SaleHeader>(); });
    // The dialog can outlast the widget that opened it, so the continuation holds a guarded
    // pointer, not the raw one.
    QPointer<QWidget> guard(context);
    return saleCreationDialogs()
        .sale(context, status)
        .then([guard](std::optional<SaleHeader> created) { return openCreatedSale(guard, created); })
        .unwrap();
}

QFuture<std::optional<SaleHeader>> SaleFunctionHelper::newCreditNote(QWidget *context)
{
    if (!saleCreationDialogs().creditNote)
        return openCreationStandIn(context,
                                   tx("New credit note", "Nouvel avoir"),
                                   QStringLiteral("SaleNewCreditNoteView"),
                                   QString())
            .then([] { return std::optional<SaleHeader>(); });
    QPointer<QWidget> guard(context);
    return saleCreationDialogs()
        .creditNote(context)
        .then([guard](std::optional<SaleHeader> created) { return openCreatedSale(guard, created); })
        .unwrap();
}

} // namespace zavo
