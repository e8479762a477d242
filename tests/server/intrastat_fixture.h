/*
 * Drives a declaration through the /Intrastat routes and turns its exported file back into plain
 * maps that tests can compare. A test usually starts with create, supplies what is lacking through
 * fixMissingData or an update body, then exports. The JSON finders lineOf and productOf pick
 * entries out of a declaration, and their ids go into the next update. The XML helpers are free
 * functions working on bytes alone, so they need no server. State lives on the server: a
 * declaration held in a test keeps its old values after an update.
 */
#pragma once

// The fixture of the goods-trade declaration tests: a declaration made,
// completed, recalculated and exported, and its XML file read by element
// and checked against the collector's schema of the message.
#include "arrivals_test_support.h"
#include "sales_test_support.h"
#include "domains/intrastat_records.h"
#include "iso_time.h"
#include "time_zone_guard.h"
#include "xml_schema.h"

#include <zavo_source_paths.h>

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdio>
#include <map>
#include <vector>

namespace zavo::server::testing {

using XmlFields = std::map<std::string, std::string>;

// The text of every element of the file by element name, for the
// declaration (outside items) and for each item.
struct XmlContent
{
    XmlFields declaration;
    std::vector<XmlFields> items;
    // Stays false unless the reader reaches the end of the document without an error, so an empty
    // export counts as malformed.
    bool wellFormed = false;
};

// The faults the collector's schema of the message finds in a file.
inline std::string schemaFaults(const QByteArray &xml)
{
    // An empty result means no fault. The path is joined by literal concatenation, so the macro
    // must expand to a string literal.
    return zavo::testing::xmlSchemaFaults(xml.toStdString(),
                                          ZAVO_SERVER_TEST_FIXTURE_DIR "/instat_emebi.xsd");
}

// The names of an item's child elements, in the file's order.
inline std::vector<std::string> itemElementOrder(const QByteArray &xml)
{
    std::vector<std::string> names;
    QXmlStreamReader reader(xml);
    // Depth is 0 outside an item, 1 directly inside it and 2 or more inside its children. Only
    // names met at depth 1 are kept, so grandchildren are left out.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (depth == 1)
                names.push_back(reader.name().toString().toStdString());
            if (depth > 0 || reader.name() == u"Item")
                ++depth;
        } else if (reader.isEndElement() && depth > 0) {
            // Depth returns to 0 at the first item's end tag, so later items are not looked at.
            if (--depth == 0)
                break;
        }
    }
    return names;
}

inline XmlContent readXml(const QByteArray &xml)
{
    XmlContent content;
    QXmlStreamReader reader(xml);
    bool inItem = false;
    std::string current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"Item") {
            inItem = true;
            content.items.emplace_back();
        } else if (reader.isEndElement() && reader.name() == u"Item") {
            inItem = false;
        } else if (reader.isStartElement()) {
            // Indexing creates the entry even when no text follows, so an empty element is present
            // with an empty string and can be told from an absent one. Text is appended because
            // the reader may deliver it in pieces; repeated names within one map therefore run
            // together, "A" then "B" giving "AB".
            current = reader.name().toString().toStdString();
            (inItem ? content.items.back() : content.declaration)[current];
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            (inItem ? content.items.back() : content.declaration)[current] += reader.text().toString().toStdString();
        }
    }
    // The loop also ends on a parse error, which only hasError tells from a normal end. Whatever
    // was read before the error stays in the maps.
    content.wellFormed = !reader.hasError();
    return content;
}

class IntrastatTest : public ArrivalsTest
{
protected:
    json create(const std::string &flow, int month = 11)
    {
        return ok("POST",
                  "/Intrastat/New",
                  {{"year", 2026}, {"month", month}, {"flow", flow}, {"includeConfirmed", true},
                   {"includeInvoiced", true}, {"notes", "Novembre"}});
    }
    // The sale saved with a document discount of `percent`; its header as stored.
    json discounted(long long sale, double percent)
    {
        // The sale is read back whole and resent with one change; the keys copied below carry the
        // same values under the names used in the update.
        json update = byId("/Sale/GetById", sale);
        update["headerId"] = sale;
        update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
        update["customerZipcode"] = update["customerZipCode"];
        update["discount"] = percent;
        return ok("PUT", "/Sale/Update", update);
    }

    static json lineOf(const json &declaration, const std::string &cn8, const std::string &vat)
    {
        for (const json &line : declaration["lines"])
            if (line["cn8Code"] == cn8 && line["partnerVat"] == vat)
                return line;
        // Becomes a JSON null, so a caller can tell "no such line" from a line found. The first
        // match wins.
        return nullptr;
    }
    static json productOf(const json &declaration, const std::string &code)
    {
        for (const json &line : declaration["lines"])
            for (const json &product : line["products"])
                if (product["productCode"] == code)
                    return product;
        return nullptr;
    }
    json update(const json &declaration, const json &lines, const json &codes)
    {
        // Builds the body without sending it. Codes must be an object, even an empty one, since
        // value() throws on other kinds; {"nature", "21"} alone would change the nature and keep
        // the other defaults.
        json body{{"year", declaration["periodYear"]},
                  {"month", declaration["periodMonth"]},
                  {"flow", declaration["flow"]},
                  {"notes", "ok"},
                  {"declarationTypeCode", codes.value("type", "1")},
                  {"statisticalProcedureCode", codes.value("procedure", 21)},
                  {"transactionNatureCode", codes.value("nature", "11")},
                  {"modeOfTransportCode", codes.value("transport", "3")},
                  {"regionCode", nullptr},
                  {"psiId", "FR01380001117"},
                  {"envelopeId", nullptr},
                  {"lines", lines}};
        return body;
    }
    void fixMissingData(const json &declaration)
    {
        json product = send("GET", "/Product/GetByCode", nullptr, {{"code", "VOLA03"}}).response();
        product["productId"] = product["id"];
        product["updateOrders"] = false;
        product["euNomenclatureId"] = 41;
        // ASSERT_EQ needs a function returning void, and its failure leaves this helper but not
        // the calling test.
        ASSERT_EQ(send("PUT", "/Product/Update", product).status, 200);
        json customer = send("GET", "/Customer/GetByCode", nullptr, {{"code", "C0026"}}).response();
        customer["customerId"] = customer["id"];
        customer.erase("id");
        customer["vatIntracom"] = "DE811234567";
        ASSERT_EQ(send("PUT", "/Customer/Update", customer).status, 200);
        // The declaration passed in must already hold this product, as its id is read from a
        // constant value.
        const json eggs = productOf(declaration, "OEUF01");
        ok("PUT", "/Intrastat/Update", update(declaration, {{{"id", eggs["id"]}, {"declarationQuantity", 180}}}, json::object()));
    }
    QByteArray exportedXml(const json &declaration)
    {
        const json content = ok("GET",
                                "/Intrastat/ExportXml",
                                nullptr,
                                {{"id", std::to_string(declaration["id"].get<long long>())}});
        // Anything but a string, or text that is not valid base64, comes back as empty bytes.
        if (!content.is_string())
            return {};
        return QByteArray::fromBase64(QByteArray::fromStdString(content.get<std::string>()),
                                      QByteArray::AbortOnBase64DecodingErrors);
    }
    // November's introductions completed (the eggs' pieces, an envelope) and
    // their file read.
    XmlContent introductionsFile(const json &declaration)
    {
        json body = update(declaration,
                           {{{"id", productOf(declaration, "OEUF01")["id"]},
                             {"declarationQuantity", 360}}},
                           json::object());
        // Set after the body is built, because update() puts null there, and before the export
        // that has to carry it.
        body["envelopeId"] = "ENV-2611-A";
        ok("PUT", "/Intrastat/Update", body);
        const QByteArray xml = exportedXml(declaration);
        EXPECT_EQ(schemaFaults(xml), "");
        return readXml(xml);
    }
    json recalculate(const std::string &flow)
    {
        // The period is fixed, so this reaches declarations created with the default month.
        return ok("PUT", "/Intrastat/Recalculate", nullptr, {{"year", "2026"}, {"month", "11"}, {"flow", flow}});
    }
};

} // namespace zavo::server::testing
