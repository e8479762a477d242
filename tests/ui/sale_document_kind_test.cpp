// Which document a print of the open sale asks for (by status letter or the
// document's own state) and how many copies it gets (customer, then sale
// settings, then 1, never below 1).
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/print/sale_document_printing.h"

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

using KindRequest = SaleDocumentKind::Request;

// The sale has id 41 and the invoiced cases pass 7, so the id inside an expected kind tells
// whether the sale or its invoice is to be printed.
SaleHeader saleDocumentOf(const QString &status, std::optional<qint64> invoiceId = std::nullopt)
{
    SaleHeader document;
    document.id = 41;
    document.status = status;
    document.invoiceId = invoiceId;
    return document;
}

// A given letter wins over the document. With status C and invoice 7, no letter gives the invoice
// with id 7, while the letter C gives the delivery note with id 41. Without a letter an invoice id
// comes before the status.
TEST(SaleDocumentKind, ChosenByTheLetterElseByTheDocument)
{
    const struct
    {
        const char *name;
        SaleHeader document;
        // No value means that no letter was passed and the document decides. An empty string is a
        // letter that was passed and matches nothing, so it gives no kind even for a confirmed
        // sale.
        std::optional<QString> letter;
        std::optional<SaleDocumentKind> kind;
    } cases[] = {
        {"quote", saleDocumentOf("Q"), std::nullopt,
         SaleDocumentKind{KindRequest::quote, 41, "SALE_QUOTE", "DEVIS"}},
        {"order", saleDocumentOf("O"), std::nullopt,
         SaleDocumentKind{KindRequest::order, 41, "SALE_ORDER", "BON DE COMMANDE"}},
        {"in progress", saleDocumentOf("P"), std::nullopt,
         SaleDocumentKind{KindRequest::order, 41, "SALE_ORDER", "BON DE COMMANDE"}},
        {"confirmed", saleDocumentOf("C"), std::nullopt,
         SaleDocumentKind{KindRequest::deliveryNote, 41, "SALE_DELIVERY_NOTE", "BON DE LIVRAISON"}},
        {"invoiced, no letter", saleDocumentOf("C", 7), std::nullopt,
         SaleDocumentKind{KindRequest::invoice, 7, "SALE_INVOICE", "FACTURE"}},
        {"invoiced, letter C", saleDocumentOf("C", 7), QStringLiteral("C"),
         SaleDocumentKind{KindRequest::deliveryNote, 41, "SALE_DELIVERY_NOTE", "BON DE LIVRAISON"}},
        {"letter Q on an order", saleDocumentOf("O"), QStringLiteral("Q"),
         SaleDocumentKind{KindRequest::quote, 41, "SALE_QUOTE", "DEVIS"}},
        {"invoiced order, its own letter", saleDocumentOf("F", 7), QStringLiteral("F"),
         SaleDocumentKind{KindRequest::deliveryNote, 41, "SALE_DELIVERY_NOTE", "BON DE LIVRAISON"}},
        {"validated order", saleDocumentOf("V"), std::nullopt,
         SaleDocumentKind{KindRequest::deliveryNote, 41, "SALE_DELIVERY_NOTE", "BON DE LIVRAISON"}},
        {"legacy status names nothing", saleDocumentOf("L"), std::nullopt, std::nullopt},
        {"empty letter names nothing", saleDocumentOf("C"), QString(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are optional, so a case that expects no kind passes only when documentKind()
        // returns none; otherwise request, id, type and title are compared together.
        EXPECT_EQ(SaleDocumentPrinting::documentKind(c.document, c.letter), c.kind);
    }
}

// The customer's number is taken as soon as it exists, and the floor of 1 is applied afterwards.
// So a customer's 0 with a setting of 4 gives 1, not 4.
TEST(SaleDocumentKind, CopiesFromTheCustomerThenTheSettingsNeverBelowOne)
{
    const struct
    {
        const char *name;
        bool withCustomer;
        std::optional<qint64> customerCopies; // of the printed type
        std::optional<int> setting;
        const char *type;
        int copies;
    } cases[] = {
        {"customer's own number", true, 3, 2, "SALE_INVOICE", 3},
        {"no customer setting: the sale setting", true, std::nullopt, 2, "SALE_DELIVERY_NOTE", 2},
        {"neither", true, std::nullopt, std::nullopt, "SALE_DELIVERY_NOTE", 1},
        {"customer's 0 gives 1, not the setting", true, 0, 4, "SALE_ORDER", 1},
        {"a negative setting gives 1", true, std::nullopt, -2, "SALE_QUOTE", 1},
        {"no customer read yet", false, std::nullopt, 2, "SALE_QUOTE", 2},
        {"a type outside the four: the setting alone", true, 5, 4, "PICKING_NOTE", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SaleDetailChangeNotifier notifier;
        const QString type = QString::fromLatin1(c.type);
        // In the case without this block the notifier holds no customer, and the setting of 2 must
        // still be found.
        if (c.withCustomer) {
            Customer customer;
            // Another type's number never counts.
            customer.printCopiesDeliveryNote = 9;
            // The 9 acts as a marker, since no case expects it: a resolver that reads the wrong
            // field returns 9 and fails. The field of the tested type is then overwritten, also
            // with "no value", which is how the cases without a customer number lose their 9. For
            // PICKING_NOTE no branch applies, all four fields stay at 9, and the setting of 4 has
            // to win.
            customer.printCopiesOrder = 9;
            customer.printCopiesQuote = 9;
            customer.printCopiesInvoice = 9;
            if (type == "SALE_INVOICE")
                customer.printCopiesInvoice = c.customerCopies;
            else if (type == "SALE_DELIVERY_NOTE")
                customer.printCopiesDeliveryNote = c.customerCopies;
            else if (type == "SALE_ORDER")
                customer.printCopiesOrder = c.customerCopies;
            else if (type == "SALE_QUOTE")
                customer.printCopiesQuote = c.customerCopies;
            notifier.customer = customer;
        }
        // A missing setting leaves the map without an entry for the type, which is a different
        // state from a stored 0. With no customer number either, the result is the default of 1.
        if (c.setting)
            notifier.printCopies.insert(type, *c.setting);
        EXPECT_EQ(SaleDocumentPrinting::resolvePrintCopies(notifier, type), c.copies);
    }
}

} // namespace
} // namespace zavo::test
