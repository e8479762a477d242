// The status moves of a purchase document and who may reverse them:
// devalidating, removing the invoice and deleting need the right to delete
// purchases; the demo operator lacks it, the administrator holds every right,
// and a right granted to the operator's profile counts at the next request.
#include "arrivals_test_support.h"

namespace zavo::server::testing {
namespace {

// receipt() and invoice() set up state through ok(), while move(), remove() and deInvoice() hand
// back the whole Answer, so a test can check the status or cause of a refusal.
class ArrivalStatusRightsTest : public ArrivalsTest
{
protected:
    // A receipt of supplier 9 with one received line.
    long long receipt()
    {
        const long long id = document(9, "C")["id"];
        // The numbers are box 10, unit 0, weight 180, price 1.10 and warehouse 1, for product 25.
        ok("POST", "/Arrival/Detail/New", newLine(id, 25, "C", 10, 0, 180, 1.10, 1));
        return id;
    }

    // The invoice id is read back from the document's header. If the header held null there,
    // get<long long>() would throw and end the test at this point.
    long long invoice(long long id)
    {
        ok("POST",
           "/Arrival/Invoice/Generate",
           {{"deliveryNotesIds", {id}},
            {"invoiceDate", "2026-12-20T00:00:00.000"},
            {"dueDate", nullptr},
            {"supplierInvoice", "VF-7"},
            {"manuallyModified", false},
            {"accountingBreakdowns", json::array()},
            {"vatBreakdowns", json::array()}});
        return header(id)["invoiceId"].get<long long>();
    }

    // The id travels twice: as a bare number in the body and as text in the query.
    Answer move(const std::string &path, long long id)
    {
        return send("POST", path, id, {{"id", std::to_string(id)}});
    }
    Answer remove(long long id) { return send("DELETE", "/Arrival/Delete", id, {{"id", std::to_string(id)}}); }
    Answer deInvoice(long long invoiceId)
    {
        // The query key here is invoice_id, where the document routes use id.
        return send("DELETE",
                    "/Arrival/Invoice/Delete",
                    invoiceId,
                    {{"invoice_id", std::to_string(invoiceId)}});
    }

    // Replaces the token that later requests are sent with, so a test that needs the administrator
    // again must save the old one first. The function returns void because ASSERT_FALSE cannot be
    // used in a function that returns a value.
    void asOperator()
    {
        token = signIn("operator", "operator");
        ASSERT_FALSE(token.empty());
    }
};

TEST_F(ArrivalStatusRightsTest, ValidationFollowsTheReceiptAndIsReversedOnlyBeforeInvoicing)
{
    const long long order = document(9, "O")["id"];
    // A document in state O is neither received nor validated, so the two moves fail for different
    // causes.
    EXPECT_EQ(move("/Arrival/Validate", order).cause(), "ARRIVAL_NOT_RECEIVED");
    EXPECT_EQ(move("/Arrival/Devalidate", order).cause(), "ARRIVAL_NOT_VALIDATED");

    const long long id = receipt();
    EXPECT_EQ(move("/Arrival/Validate", id).status, 200);
    EXPECT_EQ(header(id)["status"], "V");
    EXPECT_EQ(move("/Arrival/Validate", id).status, 409) << "validated once";

    const long long invoiceId = invoice(id);
    EXPECT_EQ(move("/Arrival/Devalidate", id).cause(), "ARRIVAL_INVOICED");
    EXPECT_EQ(remove(id).status, 409) << "an invoiced document is not deleted";
    // The invoice has to go first: the devalidation refused above with ARRIVAL_INVOICED passes
    // once it is removed.
    EXPECT_EQ(deInvoice(invoiceId).status, 200);
    const json uninvoiced = header(id);
    EXPECT_TRUE(uninvoiced["invoiceId"].is_null());
    EXPECT_EQ(uninvoiced["status"], "V") << "removing the invoice keeps the validation";
    EXPECT_EQ(move("/Arrival/Devalidate", id).status, 200);
    EXPECT_EQ(header(id)["status"], "C");

    // Each move is in the document's history, newest first.
    const json history = ok("POST",
                            "/Audit/Arrival/Search",
                            {{"_Page", 1}, {"_Take", 50}, {"entity_id", id}});
    // An assertion that stops the test, because the next line reads the first entry and indexing
    // an empty constant list is undefined.
    ASSERT_GE(history["totalListCount"].get<long long>(), 3);
    const json &latest = history["dataList"][0];
    EXPECT_EQ(latest["region"], "arrival");
    EXPECT_EQ(latest["tables"][0]["tableName"], "arr_header");
    EXPECT_EQ(latest["tables"][0]["entityId"], id);
}

TEST_F(ArrivalStatusRightsTest, AUserWithoutTheRightToDeletePurchasesCannotReverseThem)
{
    const long long validated = receipt();
    ok("POST", "/Arrival/Validate", validated, {{"id", std::to_string(validated)}});
    // This receipt is invoiced without being validated, so its refusal below concerns the invoice
    // alone.
    const long long invoiced = receipt();
    const long long invoiceId = invoice(invoiced);
    const long long open = document(9, "O")["id"];
    // Kept because asOperator() overwrites token and the grant further down needs the
    // administrator.
    const std::string admin = token;

    asOperator();
    struct Refused
    {
        const char *what;
        std::function<Answer()> request;
    };
    // The lambdas send nothing while the table is built. They run in the loop, after the switch,
    // and so use the operator's token.
    const Refused refused[] = {
        {"devalidate", [&] { return move("/Arrival/Devalidate", validated); }},
        {"de-invoice", [&] { return deInvoice(invoiceId); }},
        {"delete", [&] { return remove(open); }},
    };
    for (const Refused &row : refused) {
        SCOPED_TRACE(row.what);
        const Answer answer = row.request();
        EXPECT_EQ(answer.cause(), "ACCESS_DENIED");
        EXPECT_NE(answer.status, 200);
    }
    // Nothing was changed by the refused requests.
    EXPECT_EQ(header(validated)["status"], "V");
    EXPECT_EQ(header(invoiced)["invoiceId"], invoiceId);
    // Still read with the operator's token. Finding the document by its id shows that the refused
    // deletion left it in place.
    EXPECT_EQ(header(open)["id"], open);
    // What the operator may do still works.
    EXPECT_EQ(move("/Arrival/Validate", receipt()).status, 200);

    // The administrator grants the right: the operator's next request passes.
    token = admin;
    const json profiles = ok("POST", "/User/Profile/Search", json{{"_Page", 1}, {"_Take", -1}});
    // Starts as null, so the is_object() check after the loop fails if no profile has the code
    // OPERATOR.
    json operatorProfile;
    for (const auto &profile : profiles["dataList"])
        if (profile["code"] == "OPERATOR")
            operatorProfile = profile;
    ASSERT_TRUE(operatorProfile.is_object());
    json arrivalRight;
    for (const auto &right : operatorProfile["rights"])
        if (right["key"] == "arrival")
            arrivalRight = right;
    ASSERT_TRUE(arrivalRight.is_object());
    // Only the arrival right is listed. canDelete is the flag that the three reversals depend on.
    ok("PUT",
       "/User/Profile/Update",
       {{"profileId", operatorProfile["id"]},
        {"name", operatorProfile["name"]},
        {"rights",
         {{{"action", "UPDATE"},
           {"rightId", arrivalRight["id"]},
           {"canCreate", true},
           {"canRead", true},
           {"canUpdate", true},
           {"canDelete", true},
           {"canExecute", true}}}}});
    // Needed because token holds the administrator's sign-in since the grant.
    asOperator();
    // These are the three requests refused above, on the same documents, so what changed the
    // outcome is the right and not the documents' state.
    EXPECT_EQ(move("/Arrival/Devalidate", validated).status, 200);
    EXPECT_EQ(deInvoice(invoiceId).status, 200);
    EXPECT_EQ(remove(open).status, 200);
}

} // namespace
} // namespace zavo::server::testing
