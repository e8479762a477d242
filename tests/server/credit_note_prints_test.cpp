#include "print_test_support.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace zavo::server::testing {
namespace {

// The day of an ISO date as the papers print it.
std::string dateShown(const json &iso)
{
    const std::string text = iso.get<std::string>();
    return text.substr(8, 2) + "/" + text.substr(5, 2) + "/" + text.substr(0, 4);
}

// A printed text without its blanks and line ends: a long heading may wrap.
std::string unbroken(std::string text)
{
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return text;
}

std::string totalText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f EUR", value);
    return text;
}

class CreditNotePrintsTest : public PrintTest
{
protected:
    struct Printed
    {
        const char *path;
        const char *idKey;
        const char *collection; // of the record printed
        const char *title;
        const char *fileStart;
        const char *totalKey; // the record's total incl. VAT
    };

    // Every paper of a credit note names it as one and reads its total as a credit.
    void expectCreditPaper(const Printed &c, const json &record)
    {
        SCOPED_TRACE(std::string(c.path) + " " + record.dump().substr(0, 120));
        const PrintedAnswer answer = get(c.path, {{c.idKey, idText(record)}});
        EXPECT_PRINTED_PDF(answer);
        EXPECT_NE(answer.text.find(c.title), std::string::npos) << answer.text;
        EXPECT_TRUE(answer.filename.starts_with(c.fileStart)) << answer.filename;
        const double total = std::abs(record[c.totalKey].get<double>());
        ASSERT_GT(total, 0);
        EXPECT_NE(answer.text.find(totalText(-total)), std::string::npos) << answer.text;
        // The positive figure appears nowhere but inside its signed form.
        const std::string positive = totalText(total);
        for (auto at = answer.text.find(positive); at != std::string::npos;
             at = answer.text.find(positive, at + 1))
            EXPECT_TRUE(at > 0 && answer.text[at - 1] == '-') << answer.text;
    }
};

TEST_F(CreditNotePrintsTest, EveryPaperOfACreditNoteReadsAsACredit)
{
    const Printed papers[] = {
        {"/Print/Arrival/Order", "order_id", "Arrival", "Supplier credit note",
         "avoir_fournisseur_AF", "totalAmount"},
        {"/Print/Arrival/DeliveryNote", "delivery_note_id", "Arrival", "Supplier credit note",
         "avoir_fournisseur_AF", "totalAmount"},
        {"/Print/Sale/Order", "order_id", "Sale", "Credit note", "avoir_AV", "totalAmount"},
        {"/Print/Sale/DeliveryNote", "delivery_note_id", "Sale", "Return note", "bl_AV",
         "totalAmount"},
        {"/Print/Sale/Proforma", "header_id", "Sale", "Pro-forma credit note", "proforma_AV",
         "totalAmount"},
        {"/Print/Sale/Invoice", "invoice_id", "SaleInvoice", "Credit note", "avoir_",
         "amount"},
    };
    for (const Printed &paper : papers) {
        json record = firstOf(paper.collection, "type", "CREDIT_NOTE");
        // A return note prints its amounts when its customer's notes are figured.
        if (record.contains("isFigured")) {
            record["isFigured"] = true;
            engine.state().store.put(paper.collection, record);
        }
        expectCreditPaper(paper, record);
    }
}

TEST_F(CreditNotePrintsTest, TheDemoPurchaseCreditNotePrintsAsOneInFrench)
{
    const json note = firstOf("Arrival", "type", "CREDIT_NOTE");
    ASSERT_EQ(note["header"], "AF000001");
    const PrintedAnswer answer = get("/Print/Arrival/Order",
                                     {{"order_id", idText(note)}},
                                     "fr-FR");
    EXPECT_PRINTED_PDF(answer);
    EXPECT_EQ(answer.filename, "avoir_fournisseur_AF000001.pdf");
    EXPECT_NE(answer.text.find("Avoir fournisseur"), std::string::npos);
    EXPECT_EQ(answer.text.find("Commande fournisseur"), std::string::npos) << answer.text;
}

// A supplier invoice keeps its amounts signed; one that credits is a credit note.
TEST_F(CreditNotePrintsTest, ASupplierInvoiceThatCreditsPrintsAsACreditNote)
{
    json invoice = engine.state().store.all("ArrivalInvoice").front();
    for (const char *key : {"amount", "amountExcludingTax", "vatAmount"})
        invoice[key] = -std::abs(invoice[key].get<double>());
    engine.state().store.put("ArrivalInvoice", invoice);
    expectCreditPaper({"/Print/Arrival/Invoice", "invoice_id", "ArrivalInvoice",
                       "Supplier credit note", "avoir_fournisseur_", "amount"},
                      invoice);

    // An invoice still prints as one, its total positive.
    json billing = invoice;
    for (const char *key : {"amount", "amountExcludingTax", "vatAmount"})
        billing[key] = std::abs(invoice[key].get<double>());
    engine.state().store.put("ArrivalInvoice", billing);
    const PrintedAnswer answer = get("/Print/Arrival/Invoice", {{"invoice_id", idText(billing)}});
    EXPECT_NE(answer.text.find("Supplier invoice"), std::string::npos);
    EXPECT_NE(answer.text.find(totalText(billing["amount"].get<double>())), std::string::npos);
    EXPECT_TRUE(answer.filename.starts_with("facture_fournisseur_")) << answer.filename;
}

// A price credit note brings no goods back: its delivery paper is no return
// note, and each of its papers names the delivery note and the invoice it
// corrects, not itself.
TEST_F(CreditNotePrintsTest, APriceCreditNoteNamesWhatItCorrects)
{
    const json note = firstOf("Sale", "creditNoteType", "PRICE");
    const json source = engine.state().store.find("Sale", note["parentId"].get<long long>()).value();
    const json sourceInvoice
        = engine.state().store.find("SaleInvoice", source["invoiceId"].get<long long>()).value();
    const json noteInvoice
        = engine.state().store.find("SaleInvoice", note["invoiceId"].get<long long>()).value();
    const std::string corrected = source["header"].get<std::string>() + " du "
                                  + dateShown(source["deliveryDate"]) + ", facture "
                                  + sourceInvoice["invoiceReference"].get<std::string>();
    const std::string number = note["header"];

    const PrintedAnswer delivery = get("/Print/Sale/DeliveryNote",
                                       {{"delivery_note_id", idText(note)}},
                                       "fr-FR");
    EXPECT_PRINTED_PDF(delivery);
    EXPECT_NE(delivery.text.find("Avoir sur prix"), std::string::npos) << delivery.text;
    EXPECT_EQ(delivery.text.find("Bon de retour"), std::string::npos) << delivery.text;
    EXPECT_NE(unbroken(delivery.text).find(unbroken(corrected)), std::string::npos)
        << delivery.text;

    const PrintedAnswer invoice = get("/Print/Sale/Invoice",
                                      {{"invoice_id", idText(noteInvoice)}},
                                      "fr-FR");
    EXPECT_PRINTED_PDF(invoice);
    EXPECT_NE(unbroken(invoice.text)
                  .find(unbroken("Avoir " + number + " sur le bon de livraison " + corrected)),
              std::string::npos)
        << invoice.text;
    EXPECT_EQ(unbroken(invoice.text).find(unbroken("Bon de livraison " + number)), std::string::npos)
        << invoice.text;
}

} // namespace
} // namespace zavo::server::testing
