/*
 * Requests the proposed mail of a record and checks which attachments it carries. The fixture
 * sends the request with or without the document; the tests pick an invoice, decode its attachment
 * from base64 and look for the invoice's own number and first line in the PDF text. A missing
 * record and a type without a printed document are told apart by status: 404 for the first, 200
 * with an empty list for the second.
 */
#include "print_test_support.h"

namespace zavo::server::testing {
namespace {

class PrintMailAttachmentTest : public PrintTest
{
protected:
    Answer proposedMail(const std::string &type, const std::string &id, bool withDocument)
    {
        return send("POST",
                    "/Mail/GetMailDefault",
                    nullptr,
                    {{"type_doc", type},
                     {"data_id", id},
                     {"with_document", withDocument ? "true" : "false"}});
    }
};

TEST_F(PrintMailAttachmentTest, ProposedMailCarriesThePrintedInvoice)
{
    const json invoice = firstOf("SaleInvoice", "type", "INVOICE");
    const Answer answer = proposedMail("SALE_INVOICE", idText(invoice), true);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const json &attachments = answer.response()["content"]["attachments"];
    ASSERT_EQ(attachments.size(), 1u);
    const std::string number = invoice["invoiceReference"];
    EXPECT_EQ(attachments[0]["fileName"], "facture_" + number + ".pdf");
    EXPECT_EQ(attachments[0]["contentType"], "application/pdf");
    const std::string text = zavo::testing::pdfText(fromBase64(attachments[0]["data"]));
    EXPECT_NE(text.find(number), std::string::npos) << text;
    EXPECT_NE(text.find(invoice["details"][0]["label1"].get<std::string>()), std::string::npos);

    // The same invoice asked without its document: only the flag differs, so the empty list comes
    // from it alone.
    EXPECT_TRUE(proposedMail("SALE_INVOICE", idText(invoice), false)
                    .response()["content"]["attachments"]
                    .empty());
}

TEST_F(PrintMailAttachmentTest, MissingDocumentIsRefusedAndUnprintedTypesCarryNone)
{
    const Answer missing = proposedMail("SALE_INVOICE", "987654", true);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.cause(), "NOT_FOUND");

    const Answer unprinted = proposedMail("STOCK_LABEL", "1", true);
    ASSERT_EQ(unprinted.status, 200) << unprinted.body.dump();
    EXPECT_TRUE(unprinted.response()["content"]["attachments"].empty());
}

} // namespace
} // namespace zavo::server::testing
