#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"

namespace zavo {

namespace {

using SupplierContactFlag = PartnerContactPage<SupplierContact>::Flag;

const QList<SupplierContactFlag> &supplierContactFlags()
{
    static const QList<SupplierContactFlag> flags{
        {{"emailQuote", "Quote", "Devis"}, &SupplierContact::emailQuote},
        {{"emailPurchaseOrder", "Purchase order", "Bon de commande"},
         &SupplierContact::emailPurchaseOrder},
        {{"emailDeliveryNote", "Delivery note", "Bon de livraison"},
         &SupplierContact::emailDeliveryNote},
        {{"emailInvoice", "Invoice", "Facture"}, &SupplierContact::emailInvoice},
        {{"emailInvoiceStatement", "Invoice statements", "Relevés de facture"},
         &SupplierContact::emailInvoiceStatement},
        {{"emailAccountingStatement", "Account statements", "Relevés de compte"},
         &SupplierContact::emailAccountingStatement},
    };
    return flags;
}

} // namespace

// An edited contact is marked changed when "Ok" writes it: opening and
// cancelling leaves the list as it was.
SupplierContactPage::SupplierContactPage(QList<SupplierContact> &contacts,
                                         qsizetype index,
                                         QWidget *parent)
    : PartnerContactPage(contacts, index, supplierContactFlags(), PartnerContactOptions{}, false, parent)
{
    setObjectName(QStringLiteral("SupplierContactPage"));
}

} // namespace zavo

#include "moc_supplier_contact_page.cpp"
