// Accounting exports: the posted sales and purchase invoices of a period
// written as entries of an accounting software's import file ("saga",
// "quadra" or "sage"), answered as Base64 text. Each exported invoice is
// marked, so that the next export leaves it out unless a re-export is asked;
// the marks are set once the client confirms it has written the file (by the
// file's SHA-256 digest), so that a file never saved leaves its invoices to
// export.
//
// Entries of one invoice, in cents:
//   sales      debit the customer's account (its amount), credit each account
//              of the invoice's stored posting (before tax), the customer's
//              deposit account (its deposits) and its VAT account; a credit
//              note the other way;
//   purchases  credit the supplier's account, debit each account of its
//              accounting breakdown, the supplier's deposit account and
//              its VAT accounts.
// A purchase invoice's VAT goes to the accounts its VAT rows name; what no
// row's account holds, and the VAT of sales, to "445660" or "445710".
// An invoice stored before postings existed posts to "707000" or "607000".
// Centralization "i" keeps one entry group per invoice, "d" sums the entries
// of one journal, day and account, "g" those of one journal and account over
// the whole period. With allowNegative false, an amount below zero is written
// positive in the other column. A quadra file follows each charge or revenue
// entry with its analytic line while the QUADRA module names its centre, the
// partner's nature code on it.
#include "audit_trail.h"
#include "credential.h"
#include "domains/accounting_export_formats.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/module_kinds.h"
#include "domains/partner_records.h"
#include "iso_time.h"
#include "printing/print_values.h"
#include "printing/printed_file.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

namespace zavo::server {

namespace {

using accounting_export::compactDay;
using accounting_export::Entry;
using accounting_export::slashedDay;

constexpr const char *kMarks = "AccountingExport";
// Files answered and not yet confirmed as written, with the invoices they hold.
constexpr const char *kPendingFiles = "AccountingExportFile";

enum class Side { Sales, Purchases };
enum class Centralization { ByInvoice, Daily, Global };
enum class Format { Saga, Quadra, Sage };

const char *sideCode(Side side)
{
    return side == Side::Sales ? "sale" : "arrival";
}

long long centsOf(const json &amount)
{
    return std::llround(number(amount) * 100.0);
}

// Texts from stored records end up in a line-based file: no line breaks and
// no field separator inside a field.
std::string flat(const std::string &text)
{
    std::string out = text;
    for (char &c : out)
        if (c == '\r' || c == '\n' || c == '\t' || c == ';')
            c = ' ';
    return out;
}

std::optional<std::string> dayOf(const json &value)
{
    if (!value.is_string())
        return std::nullopt;
    const auto instant = parseIsoTime(value.get<std::string>());
    if (!instant)
        return std::nullopt;
    return localDay(*instant);
}

std::optional<std::string> queryDay(RequestContext &context, const std::string &name)
{
    if (!context.request.queryValue(name))
        return std::nullopt;
    const auto day = dayOf(context.queryText(name));
    if (!day)
        throw ApiError(400,
                       "EXPORT_DATE_INVALID",
                       "The date " + name + " is not a valid date.",
                       "La date " + name + " n'est pas une date valide.",
                       name);
    return day;
}

Centralization centralizationOf(RequestContext &context)
{
    const std::string code = context.queryText("centralization");
    if (code == "i")
        return Centralization::ByInvoice;
    if (code == "d")
        return Centralization::Daily;
    if (code == "g")
        return Centralization::Global;
    throw ApiError(400,
                   "EXPORT_CENTRALIZATION_UNKNOWN",
                   "Unknown centralization \"" + code + "\": use i, d or g.",
                   "Centralisation inconnue \"" + code + "\" : utilisez i, d ou g.",
                   "centralization");
}

Format formatOf(RequestContext &context)
{
    const std::string code = context.queryText("format");
    if (code == "saga")
        return Format::Saga;
    if (code == "quadra")
        return Format::Quadra;
    if (code == "sage")
        return Format::Sage;
    throw ApiError(400,
                   "EXPORT_FORMAT_UNKNOWN",
                   "Unknown export format \"" + code + "\": use saga, quadra or sage.",
                   "Format d'export inconnu \"" + code + "\" : utilisez saga, quadra ou sage.",
                   "format");
}

bool flagOf(RequestContext &context, const std::string &name)
{
    const std::string text = context.queryText(name);
    if (text == "true" || text == "false")
        return text == "true";
    throw invalidRequest("query value " + name + " must be true or false");
}

// The code of the account a posted row names: its own, else that of the
// account its id names (a purchase breakdown stored with ids only).
std::string accountCodeOf(ServerState &state, const json &row)
{
    const std::string code = textOr(memberOf(row, "accountingNumberCode"));
    if (!code.empty() || !memberOf(row, "accountingNumberId").is_number_integer())
        return code;
    const json account = item(state, "ValueItem", memberOf(row, "accountingNumberId"));
    return account.is_object() ? textOr(memberOf(account, "code")) : "";
}

// Cents by account code, in the order the codes first come.
using CentsByAccount = std::vector<std::pair<std::string, long long>>;

void addCents(CentsByAccount &cents, const std::string &code, long long amount)
{
    const auto known = std::find_if(cents.begin(), cents.end(), [&](const auto &c) {
        return c.first == code;
    });
    if (known != cents.end())
        known->second += amount;
    else
        cents.emplace_back(code, amount);
}

// The amounts of an invoice's goods and costs by account code, in the order it
// stores them; what its rows leave out goes to the default account, so that
// every invoice's entries balance. A sale invoice's amount before tax holds
// its deposits, which go to the customer's deposit account instead; a
// purchase invoice's leaves them out.
std::vector<std::pair<std::string, json>> postedAmounts(ServerState &state,
                                                        Side side,
                                                        const json &invoice)
{
    const bool sales = side == Side::Sales;
    const json &rows = memberOf(invoice, sales ? "accountingPostings" : "accountingBreakdowns");
    CentsByAccount cents;
    const auto add = [&cents](const std::string &code, long long amount) {
        addCents(cents, code, amount);
    };
    long long posted = 0;
    for (const json &row : rows.is_array() ? rows : json::array()) {
        const long long amount = centsOf(memberOf(row, "amount"));
        posted += amount;
        add(flat(accountCodeOf(state, row)), amount);
    }
    const long long deposits = sales ? centsOf(memberOf(invoice, "amountDeposit")) : 0;
    const long long rest = centsOf(memberOf(invoice, "amountExcludingTax")) - deposits - posted;
    const std::string fallback = sales ? "707000" : "607000";
    if (rest != 0)
        add(fallback, rest);
    std::vector<std::pair<std::string, json>> out;
    for (const auto &[code, amount] : cents)
        // An invoice stored with its deposits on the default account has that row
        // cancelled by the rest: it is left out rather than written at zero.
        if (amount != 0 || rest == 0 || code != fallback)
            out.emplace_back(code, json(double(amount) / 100.0));
    return out;
}

// The VAT of an invoice by account code: a purchase invoice's VAT rows each
// to the account they name, what they leave out to the side's VAT account.
std::vector<std::pair<std::string, json>> vatAmounts(ServerState &state,
                                                     Side side,
                                                     const json &invoice)
{
    const std::string fallback = side == Side::Sales ? "445710" : "445660";
    CentsByAccount cents;
    long long booked = 0;
    const json &rows = side == Side::Purchases ? memberOf(invoice, "vatBreakdowns") : json();
    for (const json &row : rows.is_array() ? rows : json::array()) {
        const long long amount = centsOf(memberOf(row, "vatAmount"));
        const std::string code = flat(accountCodeOf(state, row));
        if (amount == 0 || code.empty())
            continue;
        addCents(cents, code, amount);
        booked += amount;
    }
    if (const long long rest = centsOf(memberOf(invoice, "vatAmount")) - booked; rest != 0)
        addCents(cents, fallback, rest);
    std::vector<std::pair<std::string, json>> out;
    for (const auto &[code, amount] : cents)
        if (amount != 0)
            out.emplace_back(code, json(double(amount) / 100.0));
    return out;
}

// The entries of one invoice, by invoice.
std::vector<Entry> invoiceEntries(ServerState &state,
                                  Side side,
                                  const json &invoice,
                                  const std::string &day)
{
    const bool sales = side == Side::Sales;
    const std::string prefix = sales ? "customer" : "supplier";
    const std::string account = textOr(memberOf(invoice, prefix + "AccountingAccount"));
    const std::string code = textOr(memberOf(invoice, prefix + "Code"));
    const std::string name = printing::partnerName(invoice, prefix);
    const std::string label = flat(name.empty() ? code : name);
    const std::string piece = flat(textOr(memberOf(invoice, "invoiceReference")));
    // A credit note turns every entry round.
    const bool reversed = memberOf(invoice, "type") == "CREDIT_NOTE";
    const bool thirdPartyDebit = sales != reversed;
    const std::string journal = textOr(memberOf(invoice, "journalCode"), sales ? "VE" : "AC");
    // A credit note may keep its amounts positive or negative: its direction
    // alone says which way they go.
    const std::string nature = textOr(memberOf(invoice, prefix + "NatureCode"));
    const auto entry = [&](std::string account, bool debit, const json &amount) {
        const long long cents = centsOf(amount);
        const bool analytic = accounting_export::carriesAnalyticLine(account);
        return Entry{journal,
                     day,
                     std::move(account),
                     piece,
                     label,
                     debit,
                     reversed ? std::llabs(cents) : cents,
                     reversed,
                     {},
                     analytic ? nature : std::string()};
    };
    std::vector<Entry> entries{entry(account, thirdPartyDebit, memberOf(invoice, "amount"))};
    // What the third party owes falls due on the invoice's due date.
    entries.front().dueDay = dayOf(memberOf(invoice, "dueDate")).value_or("");
    for (const auto &[code, amount] : postedAmounts(state, side, invoice))
        entries.push_back(entry(code, !thirdPartyDebit, amount));
    if (centsOf(memberOf(invoice, "amountDeposit")) != 0)
        entries.push_back(entry(textOr(memberOf(invoice, prefix + "DepositAccountingAccount")),
                                !thirdPartyDebit,
                                memberOf(invoice, "amountDeposit")));
    for (const auto &[code, amount] : vatAmounts(state, side, invoice))
        entries.push_back(entry(code, !thirdPartyDebit, amount));
    return entries;
}

// Entries of one journal, day (daily) and account summed, in a stable order.
std::vector<Entry> centralized(const std::vector<Entry> &entries, Centralization centralization)
{
    if (centralization == Centralization::ByInvoice)
        return entries;
    // An analytic nature apart: quadra writes one on each analytic line.
    std::map<std::tuple<std::string, std::string, std::string, bool, std::string>, Entry> groups;
    std::map<std::string, std::string> lastDay; // of each journal, for the global groups
    for (const Entry &entry : entries)
        lastDay[entry.journal] = std::max(lastDay[entry.journal], entry.day);
    for (const Entry &entry : entries) {
        const std::string day = centralization == Centralization::Daily ? entry.day
                                                                        : lastDay[entry.journal];
        auto [it, added]
            = groups.try_emplace({entry.journal, day, entry.account, entry.debit, entry.nature},
                                 entry);
        Entry &group = it->second;
        if (added) {
            group.day = day;
            group.piece = (centralization == Centralization::Daily ? "J" : "G")
                          + compactDay(day);
            group.label = centralization == Centralization::Daily ? "Centralisation "
                                                                        + slashedDay(day)
                                                                  : "Centralisation periode";
            group.cents = 0;
            group.dueDay.clear();
        }
        group.cents += entry.cents;
    }
    std::vector<Entry> out;
    for (auto &[key, entry] : groups)
        out.push_back(entry);
    return out;
}

// The partner's deposit account, else the one its creation would have given
// it (the folder's prefix of deposit accounts and its code).
std::string depositAccountOf(ServerState &state, Side side, const json &party, const json &invoice)
{
    const bool sales = side == Side::Sales;
    const std::string account = party.is_object()
                                    ? textOr(memberOf(party, "depositAccountingAccount"))
                                    : "";
    if (!account.empty())
        return account;
    const auto &prefixes = sales ? partners::kCustomerAccounts : partners::kSupplierAccounts;
    return partners::defaultPartnerAccount(state,
                                           prefixes.deposit,
                                           prefixes.depositDefault,
                                           textOr(memberOf(invoice,
                                                           sales ? "customerCode" : "supplierCode")));
}

// The partner's nature code of quadra's analytic lines: the value of the
// "NATURE_CODE" attribute of its built-in "QUADRA" model.
std::string natureCodeOf(const json &party, const std::string &prefix)
{
    const json &models = memberOf(party, prefix + "AttributeModels");
    for (const json &model : models.is_array() ? models : json::array()) {
        if (memberOf(model, "code") != "QUADRA")
            continue;
        const json &attributes = memberOf(model, prefix + "Attributes");
        for (const json &attribute : attributes.is_array() ? attributes : json::array())
            if (memberOf(attribute, "code") == "NATURE_CODE")
                return flat(
                    textOr(memberOf(memberOf(attribute, prefix + "AttributeValue"), "valueText")));
    }
    return {};
}

// The centre of quadra's analytic lines: the QUADRA module's setting, while
// the module is installed and enabled; none leaves the file without them.
std::string analyticCentreOf(ServerState &state)
{
    bool enabled = false;
    for (const json &module : state.store.all(modules::kModules))
        enabled = enabled
                  || (memberOf(module, "code") == "QUADRA" && memberOf(module, "enabled") == true);
    if (!enabled)
        return {};
    const std::vector<json> parameters = state.store.all("QuadraParameter");
    return parameters.empty() ? std::string()
                              : flat(textOr(memberOf(parameters.front(), "analyticCenter")));
}

json exportBreakdowns(RequestContext &context, Side side)
{
    ServerState &state = context.state;
    const Centralization centralization = centralizationOf(context);
    const Format format = formatOf(context);
    const bool reexport = flagOf(context, "reexport");
    const bool allowNegative = context.request.queryValue("allowNegative")
                                   ? flagOf(context, "allowNegative")
                                   : false;
    const auto from = queryDay(context, "start_date");
    const auto to = queryDay(context, "end_date");
    const std::string collection = side == Side::Sales ? "SaleInvoice" : "ArrivalInvoice";
    const std::string analyticCentre = format == Format::Quadra ? analyticCentreOf(state) : "";

    std::string file;
    state.database.transaction([&] {
        std::set<long long> exported;
        for (const auto &mark : state.store.all(kMarks))
            if (memberOf(mark, "side") == sideCode(side))
                exported.insert(integerOr(memberOf(mark, "invoiceId")));

        std::vector<std::pair<std::string, json>> chosen; // by day, then id
        for (auto invoice : state.store.all(collection)) {
            const auto day = dayOf(invoice["invoiceDate"]);
            if (!day || (from && *day < *from) || (to && *day > *to))
                continue;
            if (!reexport && exported.count(integerOr(invoice["id"])))
                continue;
            const std::string prefix = side == Side::Sales ? "customer" : "supplier";
            const json party = item(state,
                                    side == Side::Sales ? "Customer" : "Supplier",
                                    invoice[prefix + "Id"]);
            std::string account = party.is_object() ? textOr(memberOf(party, "accountingAccount")) : "";
            if (account.empty()) {
                const auto &prefixes = side == Side::Sales ? partners::kCustomerAccounts
                                                           : partners::kSupplierAccounts;
                account = partners::defaultPartnerAccount(state,
                                                          prefixes.account,
                                                          prefixes.accountDefault,
                                                          textOr(invoice[prefix + "Code"]));
            }
            invoice[prefix + "AccountingAccount"] = flat(account);
            invoice[prefix + "DepositAccountingAccount"] = flat(
                depositAccountOf(state, side, party, invoice));
            if (!analyticCentre.empty())
                invoice[prefix + "NatureCode"] = natureCodeOf(party, prefix);
            chosen.emplace_back(*day, std::move(invoice));
        }
        if (chosen.empty())
            throw ApiError(404,
                           "EXPORT_NOTHING_TO_EXPORT",
                           "No invoice to export in this period.",
                           "Aucune facture à exporter sur cette période.");
        std::stable_sort(chosen.begin(), chosen.end(), [](const auto &a, const auto &b) {
            return a.first < b.first;
        });

        std::vector<Entry> entries;
        for (const auto &[day, invoice] : chosen)
            for (Entry &entry : invoiceEntries(state, side, invoice, day))
                entries.push_back(std::move(entry));
        entries = centralized(entries, centralization);
        switch (format) {
        case Format::Saga:
            file = accounting_export::sagaFile(entries, allowNegative);
            break;
        case Format::Quadra:
            file = accounting_export::quadraFile(entries, allowNegative, analyticCentre);
            break;
        case Format::Sage:
            file = accounting_export::sageFile(entries, allowNegative, folderCompanyName(state));
            break;
        }

        json invoiceIds = json::array();
        for (const auto &[day, invoice] : chosen)
            invoiceIds.push_back(integerOr(memberOf(invoice, "id")));
        state.store.put(kPendingFiles,
                        {{"id", state.store.nextId(kPendingFiles)},
                         {"createDate", state.clock.isoNow()},
                         {"createUser", context.userId() ? json(*context.userId()) : json()},
                         {"side", sideCode(side)},
                         {"digest", sha256Hex(file)},
                         {"format", context.queryText("format")},
                         {"invoiceIds", invoiceIds}});
    });
    return printing::base64Text(file);
}

// The client has written the file of this digest: its invoices not marked
// yet are marked now. Only the user the file was answered to confirms it.
json confirmWritten(RequestContext &context)
{
    ServerState &state = context.state;
    const std::string digest = context.queryText("digest");
    const json user = context.userId() ? json(*context.userId()) : json();
    state.database.transaction([&] {
        std::vector<json> matching;
        for (const json &candidate : state.store.all(kPendingFiles))
            if (memberOf(candidate, "digest") == digest && memberOf(candidate, "createUser") == user)
                matching.push_back(candidate);
        const std::optional<json> pending
            = matching.empty() ? std::nullopt : std::optional<json>(matching.back());
        if (!pending)
            throw ApiError(404,
                           "EXPORT_UNKNOWN",
                           "This export file is unknown or already confirmed.",
                           "Ce fichier d'export est inconnu ou déjà confirmé.");
        std::set<long long> marked;
        for (const auto &mark : state.store.all(kMarks))
            if (memberOf(mark, "side") == memberOf(*pending, "side"))
                marked.insert(integerOr(memberOf(mark, "invoiceId")));
        const CollectionSchema &schema = state.schema(kMarks);
        for (const json &id : memberOf(*pending, "invoiceIds")) {
            const long long invoiceId = integerOr(id);
            if (!marked.insert(invoiceId).second)
                continue;
            json mark{{"id", state.store.nextId(kMarks)},
                      {"createDate", state.clock.isoNow()},
                      {"createUser", user},
                      {"side", memberOf(*pending, "side")},
                      {"invoiceId", invoiceId},
                      {"format", memberOf(*pending, "format")}};
            state.store.put(kMarks, mark);
            audit::recordChange(state, schema, nullptr, mark, context.userId());
        }
        // The same file answered twice is written once.
        for (const json &answered : matching)
            state.store.remove(kPendingFiles, integerOr(memberOf(answered, "id")));
    });
    return true;
}

// An export marks the invoices it carries: the accounting right, as for the breakdowns.
Route accountingExport(std::string path, Side side)
{
    return requiringRight(customRoute(Verb::Post,
                                      std::move(path),
                                      [side](RequestContext &context) {
                                          return exportBreakdowns(context, side);
                                      }),
                          "settings",
                          "canExecute");
}

} // namespace

Domain accountingExportsDomain()
{
    CollectionSchema marks;
    marks.name = kMarks;
    marks.fields = {"id", "createDate", "createUser", "side", "invoiceId", "format"};
    CollectionSchema pending;
    pending.name = kPendingFiles;
    pending.fields = {"id", "createDate", "createUser", "side", "digest", "format", "invoiceIds"};
    pending.hiddenFields = {"digest"};
    return Domain{"accountingExports",
                  {marks, pending},
                  {accountingExport("/Export/SaleBreakdowns", Side::Sales),
                   accountingExport("/Export/ArrivalBreakdowns", Side::Purchases),
                   requiringRight(customRoute(Verb::Post, "/Export/Breakdowns/ConfirmWritten", confirmWritten),
                                  "settings",
                                  "canExecute")}};
}

} // namespace zavo::server
