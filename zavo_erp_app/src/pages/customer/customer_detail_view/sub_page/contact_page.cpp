/*
 * Supplies the customer-specific setup, a table of flags and a set of options, to the generic
 * partner contact editor, which is the base class and does the editing. Both helpers run as
 * arguments of the base constructor, so they cannot rely on any state of the page.
 */
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"

namespace zavo {

namespace {

using CustomerContactFlag = PartnerContactPage<CustomerContact>::Flag;

// The seven mail flags, then the two roles.
const QList<CustomerContactFlag> &customerContactFlags()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Each entry ties a key and its English and French labels to a member of
    // CustomerContact; the two roles also pass an explicit false.
    static const QList<CustomerContactFlag> flags{
        {{"emailQuote", "Quote", "Devis"}, &CustomerContact::emailQuote},
        {{"emailPurchaseOrder", "Purchase order", "Bon de commande"},
         &CustomerContact::emailPurchaseOrder},
        {{"emailDeliveryNote", "Delivery note", "Bon de livraison"},
         &CustomerContact::emailDeliveryNote},
        {{"emailInvoice", "Invoice", "Facture"}, &CustomerContact::emailInvoice},
        {{"emailInvoiceStatement", "Invoice statements", "Relevés de facture"},
         &CustomerContact::emailInvoiceStatement},
        {{"emailAccountingStatement", "Account statements", "Relevés de compte"},
         &CustomerContact::emailAccountingStatement},
        {{"emailTariff", "Tariff", "Tarif"}, &CustomerContact::emailTariff},
        {{"deliveryContact", "Delivery contact", "Contact livraison", false},
         &CustomerContact::deliveryContact},
        {{"accountingContact", "Accounting contact", "Contact comptabilité", false},
         &CustomerContact::accountingContact},
    };
    return flags;
}

PartnerContactOptions customerContactOptions()
{
    PartnerContactOptions options;
    options.serviceEditable = true;
    options.emailFollowsFlags = true;
    options.notesLines = 5;
    return options;
}

} // namespace

ContactPage::ContactPage(QList<CustomerContact> &contacts, qsizetype index, QWidget *parent)
    : PartnerContactPage(contacts, index, customerContactFlags(), customerContactOptions(), true, parent)
{
    // Set after the base constructor has run, so this name replaces any name given there.
    setObjectName(QStringLiteral("ContactPage"));
}

} // namespace zavo

#include "moc_contact_page.cpp"
