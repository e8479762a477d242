// The goods-trade declaration records: defaults of absent and null keys,
// every key written in order, and the text forms of the bodies.
#include "json_keys.h"
#include "models/intrastat/intrastat_entity.h"
#include "models/intrastat/intrastat_requests.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using zavo::test::keysOf;

namespace {

using Json = nlohmann::json;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

// A deliberately sparse declaration: some keys are null, many are absent, periodMonth and
// itemNumber are written as reals, and only the first of the two lines has products. The tests
// below rely on exactly these gaps.
const char *kDeclaration = R"({"id": 7, "periodYear": 2026, "periodMonth": 11.0, "flow": "D",
    "status": "DRAFT", "statisticalProcedureCode": null, "missingCn8Products": null,
    "missingVatPartners": ["C0026"], "missingSuProducts": null, "totalNetMass": 33,
    "lines": [{"id": 70, "itemNumber": 1.9, "cn8Code": "04072100", "supplementaryUnit": "p/st",
               "products": [{"id": 700, "productCode": "OEUF01"}]},
              {"id": 71, "cn8Code": "02013000"}]})";

// Decodes afresh on each call, so no test can see changes made by another.
IntrastatEntity intrastatDeclaration()
{
    return decode<IntrastatEntity>(Json::parse(kDeclaration));
}

} // namespace

TEST(IntrastatRecords, AbsentAndNullKeysTakeTheirDefaults)
{
    const IntrastatEntity d = intrastatDeclaration();
    // Neither include key is in the text, and both must default to true. Reading an absent key as
    // false would silently change what the declaration says it covers.
    EXPECT_TRUE(d.includeConfirmed);
    EXPECT_TRUE(d.includeInvoiced);
    // Null does not mean the same thing for every field: the procedure code becomes 0 and the null
    // lists become empty, while the absent regionCode below stays unset.
    EXPECT_EQ(d.statisticalProcedureCode, 0);
    EXPECT_EQ(d.periodMonth, 11);
    EXPECT_TRUE(d.missingCn8Products.isEmpty());
    EXPECT_TRUE(d.missingSuProducts.isEmpty());
    EXPECT_EQ(d.missingVatPartners, QList<QString>{"C0026"});
    EXPECT_FALSE(d.regionCode);
    // The JSON holds the whole number 33, which a real field must accept.
    EXPECT_EQ(d.totalNetMass, 33.0);
    ASSERT_EQ(d.lines.size(), 2);
    EXPECT_EQ(d.lines[0].itemNumber, 1) << "whole numbers are cut toward zero";
    EXPECT_EQ(d.lines[0].products.first().declarationQuantity, 0.0);
    EXPECT_TRUE(d.lines[1].products.isEmpty());
    // These three keys are the smallest declaration that decodes. Lists come out empty and flow
    // becomes an empty text, not an unset one.
    const IntrastatEntity bare = decode<IntrastatEntity>(Json::parse(R"({"id": 1, "periodYear": 2026, "periodMonth": 1})"));
    EXPECT_TRUE(bare.lines.isEmpty());
    EXPECT_EQ(bare.flow, "");
}

TEST(IntrastatRecords, MalformedDeclarationsAreRefused)
{
    // The first two texts lack id and periodYear. The others have a sound top level but a bad
    // element inside a list: a line that is not an object, a product code that is a number, and a
    // line without its id. One bad element refuses the whole declaration.
    const char *cases[] = {
        R"({"periodYear": 2026, "periodMonth": 1})",
        R"({"id": 1, "periodMonth": 1})",
        R"({"id": 1, "periodYear": 2026, "periodMonth": 1, "lines": [3]})",
        R"({"id": 1, "periodYear": 2026, "periodMonth": 1, "missingSuProducts": [4]})",
        R"({"id": 1, "periodYear": 2026, "periodMonth": 1, "lines": [{"cn8Code": "1"}]})",
    };
    for (const char *text : cases)
        EXPECT_THROW(decode<IntrastatEntity>(Json::parse(text)), DecodeError) << text;
}

TEST(IntrastatRecords, EveryKeyIsWrittenInOrderAndReadsBackTheSame)
{
    const IntrastatEntity d = intrastatDeclaration();
    const auto out = encode(d);
    // Vectors compare element by element, so a key that moves fails this check just as a missing
    // one does. Keys absent from the input are expected too, since every field is written whatever
    // its value.
    EXPECT_EQ(keysOf(out),
              (std::vector<std::string>{"id", "createDate", "createUser", "periodYear", "periodMonth", "flow",
                                        "status", "includeConfirmed", "includeInvoiced", "declarationTypeCode",
                                        "statisticalProcedureCode", "transactionNatureCode", "modeOfTransportCode",
                                        "regionCode", "psiId", "envelopeId", "totalInvoicedAmount", "totalNetMass",
                                        "excludedLinesCount", "missingVatCount", "missingCn8Products",
                                        "missingVatPartners", "missingSuProducts", "validatedDate", "validatedUser",
                                        "validatedUserName", "notes", "lines"}));
    EXPECT_TRUE(out["regionCode"].is_null());
    EXPECT_EQ(keysOf(out["lines"][0]["products"][0]),
              (std::vector<std::string>{"id", "createDate", "createUser", "productCode", "productLabel", "box",
                                        "unit", "weight", "invoicedAmount", "documentCount", "declarationQuantity"}));
    // The text is parsed into plain nlohmann::json, which sorts its keys, so reading back must not
    // depend on their order. The written defaults and nulls must also decode to the values they
    // came from.
    EXPECT_EQ(decode<IntrastatEntity>(Json::parse(out.dump())), d);
}

TEST(IntrastatRecords, BodiesWriteEveryKeyAndNullsForEmptyTexts)
{
    IntrastatUpdate update;
    update.year = 2026;
    update.month = 3;
    update.flow = "A";
    // An empty text passed through nullWhenEmpty leaves the field unset, so it is written as null,
    // while "FR01" passes unchanged. Fields that skip the helper, such as notes, are written as
    // "".
    update.regionCode = nullWhenEmpty(QString());
    update.psiId = nullWhenEmpty(QStringLiteral("FR01"));
    const auto out = encode(update);
    EXPECT_EQ(out.dump(),
              R"({"year":2026,"month":3,"flow":"A","notes":"","declarationTypeCode":"",)"
              R"("statisticalProcedureCode":0,"transactionNatureCode":"","modeOfTransportCode":"",)"
              R"("regionCode":null,"psiId":"FR01","envelopeId":null,"lines":[]})");
    EXPECT_EQ(toString(IntrastatLineQuantityUpdate{12, 2.5}), "IntrastatLineQuantityUpdate(id: 12, declarationQuantity: 2.5)");
    IntrastatFilter filter;
    filter.page = 1;
    filter.take = 13;
    // A sort that is set but empty is written as {}, not as null.
    filter.sortBy = SortBy{};
    EXPECT_EQ(encode(filter).dump(),
              R"({"_Page":1,"_Take":13,"_SortBy":{},"period_year":null,"flow":null,"status":null,)"
              R"("_create_date_from":null,"_create_date_to":null})");
    // An empty object is a valid filter. Its take is -1 and not 0, so code that checks for an
    // unset page size must test for the negative value.
    const IntrastatFilter empty = decode<IntrastatFilter>(Json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    // Only the start of the text is compared, so the form of the flags and notes that follow is
    // not pinned here.
    EXPECT_TRUE(toString(IntrastatCreate{2026, 11, "D", true, false, "x"}).startsWith("IntrastatCreate(year: 2026, month: 11"));
}
