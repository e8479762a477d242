/*
 * Turns stored JSON values into the texts that printed documents show, and builds the blocks
 * issued papers share: issuer lines, address, VAT table, totals, bank details and legal footer.
 * Raw fields pass through textOf or numberOf, which absorb missing or mistyped values, and figures
 * then go through amountText, decimalText or quantityText, which round first and swap the decimal
 * separator last. The company's own lines come from one CompanyInfo record, read from the store at
 * each call, so nothing is cached here. startIssuedDocument joins several of these pieces to open
 * a paper; vatTable draws on the PDF too, while documentTotals only returns its rows.
 */
#include "printing/print_values.h"

#include "domains/document_json.h"
#include "printing/pdf_document.h"
#include "printing/reports.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace zavo::server::printing {

namespace {

// Replaces each point, so it must run on a bare figure: a thousands separator or a sentence passed
// through it would be altered too.
std::string withSeparator(std::string text, const Wording &wording)
{
    if (wording.french)
        for (char &c : text)
            if (c == '.')
                c = ',';
    return text;
}

json companyRecord(ServerState &state)
{
    // Only the first record counts. Without one, an empty object lets callers look up their keys
    // as usual and end up with empty texts.
    const auto companies = state.store.all("CompanyInfo");
    return companies.empty() ? json::object() : companies.front();
}

} // namespace

std::string amountText(double value, const Wording &wording)
{
    // Rounded as the documents round their amounts, not as printf rounds
    // the binary value (2.675 would print 2.67).
    value = round2(value);
    // Negative zero equals zero, so the assignment also replaces -0.0, which creditAmount yields
    // for a zero credit and which small negatives such as -0.001 round to.
    if (value == 0)
        value = 0; // no "-0.00"
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return withSeparator(text, wording);
}

std::string decimalText(double value, int decimals, const Wording &wording)
{
    // Rounding comes before the zero test, so that a value that vanishes at this precision loses
    // its sign too: -0.0004 at 3 decimals prints "0.000".
    value = roundTo(value, decimals);
    if (value == 0)
        value = 0; // no "-0.000"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return withSeparator(text, wording);
}

namespace {
constexpr int kLeastPriceDecimals = 2, kMostPriceDecimals = 6;
}

int unitPriceDecimals(const json &priceDecimal)
{
    // A whole number outside the range is pulled to its nearest end: 0 gives 2 and 8 gives 6.
    // Null, a text or a fractional number gives 3.
    return priceDecimal.is_number_integer()
               ? std::clamp(priceDecimal.get<int>(), kLeastPriceDecimals, kMostPriceDecimals)
               : 3;
}

std::string unitPriceText(double price, const json &priceDecimal, const Wording &wording)
{
    const int decimals = unitPriceDecimals(priceDecimal);
    std::string text = decimalText(price, decimals, wording);
    // At most `decimals` - 2 zeros go, so the loop stops before the last two decimals and never
    // reaches the separator. At 3 decimals 14.9 is "14.900" and becomes "14.90"; 1.235 ends in 5
    // and stays whole.
    for (int dropped = 0; dropped < decimals - kLeastPriceDecimals && text.back() == '0'; ++dropped)
        text.pop_back();
    return text;
}

std::string rateText(double rate, const Wording &w)
{
    // quantityText returns nothing for zero, yet a zero rate must still read "0 %" in the VAT
    // table.
    const std::string text = quantityText(rate, w);
    return (text.empty() ? "0" : text) + " %";
}

void vatTable(PdfDocument &pdf, const VatByRate &split, const Wording &w)
{
    if (split.empty())
        return;
    // The map is ordered by its key, so the rates come out in ascending order.
    std::vector<TableRow> rows;
    for (const auto &[rate, figures] : split)
        rows.push_back({rateText(rate, w), amountText(figures.base, w), amountText(figures.amount, w)});
    pdf.space(3);
    pdf.table({{w("VAT rate", "Taux de TVA"), 1, Align::Right},
               {w("Base excl. VAT", "Base HT"), 1.3, Align::Right},
               {w("VAT amount", "Montant TVA"), 1.3, Align::Right}},
              rows);
}

std::vector<TotalRow> documentTotals(const json &header,
                                     double linesAmount,
                                     bool credit,
                                     const Wording &w)
{
    // On a credit note each stored figure is forced below zero here, whichever sign the record
    // has. `linesAmount` does not pass through this, so the caller must hand it over already
    // signed the same way, or the discount row below would be a sum instead of a difference.
    const auto amount = [&](const char *key) {
        return creditAmount(numberOf(memberOf(header, key)), credit);
    };
    const double total = amount("totalAmount");
    const double vat = amount("totalAmountVat");
    // The stored total of the lines has the document's discount taken off.
    const double net = amount("totalAmountLines");
    const double rate = numberOf(memberOf(header, "discount"));
    std::vector<TotalRow> rows;
    // The discount gets its own row only when a rate is set and it changed the amount by at least
    // a cent. Lines of 200.00 with a stored net of 190.00 at 5 % give "200.00", then "-10.00";
    // otherwise the stored net stands alone.
    if (rate != 0 && round2(net - linesAmount) != 0) {
        rows.push_back({w("Lines excl. VAT", "Total lignes HT"), amountText(linesAmount, w)});
        rows.push_back({w("Discount ", "Remise ") + rateText(rate, w), amountText(net - linesAmount, w)});
    } else {
        rows.push_back({w("Lines excl. VAT", "Total lignes HT"), amountText(net, w)});
    }
    if (const double fees = amount("totalAmountFees"); fees != 0)
        rows.push_back({w("Fees", "Frais"), amountText(fees, w)});
    if (const double deposit = amount("totalAmountDeposit"); deposit != 0)
        rows.push_back({w("Deposits", "Consignes"), amountText(deposit, w)});
    // Derived by subtraction rather than read from the record, so the last three rows agree:
    // 120.00 with 20.00 of VAT leaves 100.00. On a credit, -120.00 less -20.00 leaves -100.00.
    rows.push_back({w("Total excl. VAT", "Total HT"), amountText(total - vat, w)});
    rows.push_back({w("VAT", "TVA"), amountText(vat, w)});
    rows.push_back({w("Total incl. VAT", "Total TTC"), amountText(total, w) + " EUR", true});
    return rows;
}

double creditAmount(double value, bool credit)
{
    // Taking the absolute value first makes the sign independent of how it was stored: 120 and
    // -120 both give -120.
    return credit ? -std::abs(value) : value;
}

std::string quantityText(double value, const Wording &wording)
{
    value = roundTo(value, 3);
    if (value == 0)
        return {};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // The fixed three decimals guarantee a point in the text, which stops this loop before the
    // whole part: "100.000" becomes "100." and then "100". The separator is swapped afterwards
    // because the trimming looks for a point.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return withSeparator(text, wording);
}

std::string dateText(const json &isoDate)
{
    if (!isoDate.is_string())
        return {};
    const std::string text = isoDate.get<std::string>();
    // Tested before any slicing, so a short or free text is returned as it was stored.
    // "2025-01-31" passes and reads "31/01/2025".
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return text;
    const std::string day = report_values::dayOf(isoDate);
    return day.substr(8, 2) + "/" + day.substr(5, 2) + "/" + day.substr(0, 4);
}

std::string textOf(const json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    // Whole numbers are taken before the general number test, which they would also pass, so that
    // identifiers keep all their digits. Fractions are rounded to three decimals with a point,
    // whatever the document's language.
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    if (value.is_number())
        return quantityText(value.get<double>(), Wording{false});
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return {};
}

double numberOf(const json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

std::string partnerName(const json &record, const std::string &partner)
{
    // "customer" leads to "customerCompanyName", while an empty partner uses the plain key with
    // its small initial.
    const std::string company = partner.empty() ? "companyName" : partner + "CompanyName";
    const std::string commercial = partner.empty() ? "commercialName" : partner + "CommercialName";
    std::string name = textOf(memberOf(record, company));
    return name.empty() ? textOf(memberOf(record, commercial)) : name;
}

std::string codeAndName(const std::string &code, const std::string &name)
{
    return name.empty() ? code : code + " - " + name;
}

std::map<long long, json> recordsById(ServerState &state, const std::string &collection)
{
    std::map<long long, json> records;
    // Records without a whole-number id are left out, and of two with the same id the later one
    // replaces the earlier.
    for (auto &record : state.store.all(collection))
        if (const json &id = memberOf(record, "id"); id.is_number_integer())
            records[id.get<long long>()] = std::move(record);
    return records;
}

std::vector<std::string> issuerLines(ServerState &state)
{
    const json company = companyRecord(state);
    std::string name = textOf(memberOf(company, "commercialName"));
    if (name.empty())
        name = textOf(memberOf(company, "companyName"));
    std::vector<std::string> lines{name};
    // The legal name is added only when it differs from the name above it, so a company without a
    // trade name is not printed twice.
    if (const std::string legal = textOf(memberOf(company, "companyName")); legal != name)
        lines.push_back(legal);
    for (auto &line : addressLines(company, ""))
        lines.push_back(line);
    const std::string phone = textOf(memberOf(company, "phone"));
    const std::string mail = textOf(memberOf(company, "email"));
    // With one contact missing, joining the two gives just the other, without a stray dash.
    lines.push_back(phone.empty() || mail.empty() ? phone + mail : phone + " - " + mail);
    if (const std::string vat = textOf(memberOf(company, "vatIntracom")); !vat.empty())
        lines.push_back("TVA / VAT " + vat);
    return lines;
}

std::string legalFooter(ServerState &state)
{
    const json company = companyRecord(state);
    std::string footer = textOf(memberOf(company, "legalNotice1"));
    if (const std::string second = textOf(memberOf(company, "legalNotice2")); !second.empty())
        footer += (footer.empty() ? "" : "\n") + second;
    return footer;
}

void startIssuedDocument(PdfDocument &pdf,
                         ServerState &state,
                         const std::string &title,
                         const std::string &number,
                         std::vector<std::pair<std::string, std::string>> facts,
                         const Wording &w)
{
    pdf.setTitle(title + " " + number);
    // setFooter acts from the call onwards, so it comes before the first block is drawn.
    pdf.setFooter(legalFooter(state));
    facts.insert(facts.begin(), {w("Number", "Numéro"), number});
    pdf.titleBlock(issuerLines(state), title, facts, w.colon());
}

std::vector<std::string> bankLines(ServerState &state)
{
    const json company = companyRecord(state);
    std::vector<std::string> lines;
    if (const std::string bank = textOf(memberOf(company, "bankDomiciliation1")); !bank.empty())
        lines.push_back(bank);
    if (const std::string iban = textOf(memberOf(company, "bankIban")); !iban.empty())
        lines.push_back("IBAN " + iban);
    if (const std::string bic = textOf(memberOf(company, "bankBic")); !bic.empty())
        lines.push_back("BIC " + bic);
    return lines;
}

std::vector<std::string> addressLines(const json &record, const std::string &prefix)
{
    // Builds the key as the record spells it: "customer" and "address1" give "customerAddress1",
    // and an empty prefix leaves "address1".
    const auto key = [&](const std::string &name) {
        if (prefix.empty())
            return name;
        std::string capitalised = name;
        capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
        return prefix + capitalised;
    };
    std::vector<std::string> lines;
    for (const char *name : {"address1", "address2", "address3"})
        if (std::string line = textOf(memberOf(record, key(name).c_str())); !line.empty())
            lines.push_back(line);
    std::string zip = textOf(memberOf(record, key("zipCode").c_str()));
    // Records may spell this key with a small c, so that form is tried when the first finds
    // nothing.
    if (zip.empty())
        zip = textOf(memberOf(record, key("zipcode").c_str()));
    const std::string city = textOf(memberOf(record, key("city").c_str()));
    if (!zip.empty() || !city.empty())
        lines.push_back(zip.empty() || city.empty() ? zip + city : zip + " " + city);
    if (std::string country = textOf(memberOf(record, key("countryName").c_str())); !country.empty())
        lines.push_back(country);
    return lines;
}

} // namespace zavo::server::printing
