// The INSTAT XML file of a goods-trade declaration. Every value goes
// through pugixml, so partner texts are escaped whatever they hold.
#include "domains/document_json.h"
#include "domains/intrastat_records.h"
#include "server_state.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace zavo::server::intrastat {

namespace {

// A decimal without trailing zeros: 15.0 -> "15", 2.5 -> "2.5".
std::string decimalText(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

void addText(pugi::xml_node parent, const char *name, const std::string &value)
{
    parent.append_child(name).text().set(value.c_str());
}

std::string twoDigits(long long value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

void addEnvelopeHeader(pugi::xml_node envelope, ServerState &state, const json &declaration)
{
    addText(envelope, "envelopeId", textOr(memberOf(declaration, "envelopeId")));
    const std::string now = state.clock.isoNow();
    pugi::xml_node when = envelope.append_child("DateTime");
    addText(when, "date", now.substr(0, 10));
    addText(when, "time", now.size() >= 19 ? now.substr(11, 8) : "00:00:00");
    pugi::xml_node party = envelope.append_child("Party");
    party.append_attribute("partyType") = "PSI";
    party.append_attribute("partyRole") = "sender";
    addText(party, "partyId", textOr(memberOf(declaration, "psiId")));
    addText(envelope, "softwareUsed", "Zavo ERP");
}

// Net masses are declared in whole kilograms; a consignment under half a
// kilogram still weighs one.
std::string wholeKilograms(double mass)
{
    if (mass <= 0)
        return "0";
    return std::to_string(std::max<long long>(1, std::llround(mass)));
}

void addItem(pugi::xml_node declarationNode, const json &declaration, const json &line)
{
    pugi::xml_node item = declarationNode.append_child("Item");
    addText(item, "itemNumber", std::to_string(integerOr(memberOf(line, "itemNumber"))));
    pugi::xml_node cn8 = item.append_child("CN8");
    addText(cn8, "CN8Code", textOr(memberOf(line, "cn8Code")));
    const std::string unit = textOr(memberOf(line, "supplementaryUnit"));
    if (!unit.empty())
        addText(cn8, "SUCode", unit);
    addText(item, "MSConsDestCode", textOr(memberOf(line, "partnerCountryCode")));
    // Goods received are declared with their country of origin; a line built
    // before origins were read takes the supplier's member state.
    if (textOr(memberOf(declaration, "flow")) == "A") {
        const std::string origin = textOr(memberOf(line, "countryOfOriginCode"));
        addText(item,
                "countryOfOriginCode",
                origin.empty() ? textOr(memberOf(line, "partnerCountryCode")) : origin);
    }
    addText(item, "partnerId", textOr(memberOf(line, "partnerVat")));
    addText(item, "netMass", wholeKilograms(number(memberOf(line, "netMass"))));
    if (!unit.empty())
        addText(item, "quantityInSU", decimalText(number(memberOf(line, "quantitySu")), 5));
    addText(item, "invoicedAmount", decimalText(number(memberOf(line, "invoicedAmount")), 2));
    addText(item,
            "statisticalProcedureCode",
            std::to_string(integerOr(memberOf(declaration, "statisticalProcedureCode"))));
    const std::string nature = textOr(memberOf(declaration, "transactionNatureCode"));
    pugi::xml_node natureNode = item.append_child("NatureOfTransaction");
    addText(natureNode, "natureOfTransactionACode", nature.substr(0, 1));
    addText(natureNode, "natureOfTransactionBCode", nature.size() > 1 ? nature.substr(1, 1) : "");
    addText(item, "modeOfTransportCode", textOr(memberOf(declaration, "modeOfTransportCode")));
    const std::string region = textOr(memberOf(declaration, "regionCode"));
    if (!region.empty())
        addText(item, "regionCode", region);
}

} // namespace

std::string exportBlockingReason(const json &declaration, bool french)
{
    if (textOr(memberOf(declaration, "envelopeId")).empty()
        || textOr(memberOf(declaration, "psiId")).empty())
        return french ? "Renseignez l'ID enveloppe et le n° PSI de la déclaration avant d'en "
                        "exporter le fichier."
                      : "Fill in the declaration's envelope ID and PSI number before exporting "
                        "its file.";
    return {};
}

std::string xmlFile(ServerState &state, const json &declaration)
{
    pugi::xml_document document;
    pugi::xml_node prolog = document.append_child(pugi::node_declaration);
    prolog.append_attribute("version") = "1.0";
    prolog.append_attribute("encoding") = "UTF-8";
    pugi::xml_node envelope = document.append_child("INSTAT").append_child("Envelope");
    addEnvelopeHeader(envelope, state, declaration);
    pugi::xml_node node = envelope.append_child("Declaration");
    addText(node, "declarationId", std::to_string(integerOr(memberOf(declaration, "id"))));
    addText(node,
            "referencePeriod",
            std::to_string(integerOr(memberOf(declaration, "periodYear"))) + "-"
                + twoDigits(integerOr(memberOf(declaration, "periodMonth"))));
    addText(node, "PSIId", textOr(memberOf(declaration, "psiId")));
    pugi::xml_node function = node.append_child("Function");
    addText(function, "functionCode", "O");
    addText(node, "declarationTypeCode", textOr(memberOf(declaration, "declarationTypeCode")));
    addText(node, "flowCode", textOr(memberOf(declaration, "flow")));
    addText(node, "currencyCode", "EUR");
    const json &lines = memberOf(declaration, "lines");
    for (const json &line : lines.is_array() ? lines : json::array())
        addItem(node, declaration, line);
    addText(node, "totalNumberLines", std::to_string(lines.is_array() ? lines.size() : 0));
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace zavo::server::intrastat
