// The INSTAT/XML file of a goods-trade declaration, in the message of
// Eurostat's implementation guide (version 6.2) as French customs take it
// for the EMEBI: one Party, the declarant sending the envelope; the
// elements of each item in the guide's order; masses, amounts and
// supplementary quantities in whole units. Every value goes through
// pugixml, so partner texts are escaped whatever they hold.
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/intrastat_records.h"
#include "server_state.h"

#include <pugixml.hpp>
#include <zavo_shared/xlsx_text.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <sstream>

namespace zavo::server::intrastat {

namespace {

// XML 1.0 holds no control character but tab and line ends, nor U+FFFE and
// U+FFFF, not even as a character reference: one pasted into a stored name
// is written as a space, or the collector refuses the whole file.
std::string xmlCharacters(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (const std::string_view run = std::string_view(text).substr(i, 3);
            run == shared::xlsx::kNotXmlFffe || run == shared::xlsx::kNotXmlFfff) {
            out += ' ';
            i += 2;
        } else {
            const bool control = static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n'
                                 && c != '\r';
            out += control ? ' ' : c;
        }
    }
    return out;
}

void addText(pugi::xml_node parent, const char *name, const std::string &value)
{
    parent.append_child(name).text().set(xmlCharacters(value).c_str());
}

void addTextIfAny(pugi::xml_node parent, const char *name, const std::string &value)
{
    if (!value.empty())
        addText(parent, name, value);
}

std::string twoDigits(long long value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The French collector takes one Party: the declarant (the PSI) that sends
// the envelope, by its number and its name.
void addEnvelopeHeader(pugi::xml_node envelope, ServerState &state, const json &declaration)
{
    addText(envelope, "envelopeId", textOr(memberOf(declaration, "envelopeId")));
    // The declarant's wall clock: at half past midnight in Paris UTC is
    // still on the day before.
    const std::time_t now = std::chrono::system_clock::to_time_t(state.clock.now());
    std::tm local{};
    localtime_r(&now, &local);
    char date[32], time[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    pugi::xml_node when = envelope.append_child("DateTime");
    addText(when, "date", date);
    addText(when, "time", time);
    pugi::xml_node party = envelope.append_child("Party");
    party.append_attribute("partyType") = "PSI";
    party.append_attribute("partyRole") = "sender";
    addText(party, "partyId", vatNumber(textOr(memberOf(declaration, "psiId"))));
    addText(party, "partyName", folderCompanyName(state));
    addText(envelope, "softwareUsed", "Zavo ERP");
}

// Masses, amounts and supplementary quantities are declared in whole units;
// anything declared at all counts at least one.
std::string wholeUnits(double value)
{
    if (value <= 0)
        return "0";
    return std::to_string(std::max<long long>(1, std::llround(value)));
}

void addItem(pugi::xml_node declarationNode, const json &declaration, const json &line)
{
    const bool dispatch = textOr(memberOf(declaration, "flow")) != "A";
    pugi::xml_node item = declarationNode.append_child("Item");
    addText(item, "itemNumber", std::to_string(integerOr(memberOf(line, "itemNumber"))));
    pugi::xml_node cn8 = item.append_child("CN8");
    addText(cn8, "CN8Code", textOr(memberOf(line, "cn8Code")));
    const std::string unit = textOr(memberOf(line, "supplementaryUnit"));
    addTextIfAny(cn8, "SUCode", unit);
    const std::string partnerCountry = textOr(memberOf(line, "partnerCountryCode"));
    addText(item, "MSConsDestCode", partnerCountry);
    // Every item names where its goods come from; a received line built
    // before origins were read takes the supplier's member state, a
    // dispatched one France.
    const std::string origin = textOr(memberOf(line, "countryOfOriginCode"));
    addText(item,
            "countryOfOriginCode",
            !origin.empty() ? origin : dispatch ? std::string("FR") : partnerCountry);
    addText(item, "netMass", wholeUnits(number(memberOf(line, "netMass"))));
    if (!unit.empty())
        addText(item, "quantityInSU", wholeUnits(number(memberOf(line, "quantitySu"))));
    addText(item, "invoicedAmount", wholeUnits(number(memberOf(line, "invoicedAmount"))));
    // The partner's VAT number: required on a dispatch (its lack blocks the
    // export), given on a receipt when the supplier has one.
    addTextIfAny(item, "partnerId", vatNumber(textOr(memberOf(line, "partnerVat"))));
    addText(item,
            "statisticalProcedureCode",
            std::to_string(integerOr(memberOf(declaration, "statisticalProcedureCode"))));
    const std::string nature = textOr(memberOf(declaration, "transactionNatureCode"));
    pugi::xml_node natureNode = item.append_child("NatureOfTransaction");
    addText(natureNode, "natureOfTransactionACode", nature.substr(0, 1));
    addTextIfAny(natureNode, "natureOfTransactionBCode", nature.size() > 1 ? nature.substr(1, 1) : "");
    addText(item, "modeOfTransportCode", textOr(memberOf(declaration, "modeOfTransportCode")));
    addTextIfAny(item, "regionCode", textOr(memberOf(declaration, "regionCode")));
}

} // namespace

// A VAT number as the collector reads it, in capitals without separators:
// the partner's sheet and the declaration keep it as typed ("be
// 0400.000.023"), the collector refuses anything but "BE0400000023". The
// "+" and "*" some Irish numbers hold are theirs, not separators.
std::string vatNumber(const std::string &typed)
{
    std::string out;
    for (const char c : typed)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '*')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string exportBlockingReason(const json &declaration, bool french)
{
    if (textOr(memberOf(declaration, "envelopeId")).empty()
        || vatNumber(textOr(memberOf(declaration, "psiId"))).empty())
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
    addText(node, "PSIId", vatNumber(textOr(memberOf(declaration, "psiId"))));
    pugi::xml_node function = node.append_child("Function");
    addText(function, "functionCode", "O");
    addText(node, "declarationTypeCode", textOr(memberOf(declaration, "declarationTypeCode")));
    addText(node, "flowCode", textOr(memberOf(declaration, "flow")));
    addText(node, "currencyCode", "EUR");
    const json &lines = memberOf(declaration, "lines");
    for (const json &line : lines.is_array() ? lines : json::array())
        addItem(node, declaration, line);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace zavo::server::intrastat
