// The printed excise declaration: its period, each regime's balances,
// movements, taxable volume, rate and duty, and the total duty.
#include "domains/drm.h"
#include "json_values.h"
#include "printing/reports.h"
#include "server_state.h"

#include <cstdio>

namespace zavo::server::printing {

using namespace report_values;

namespace {

// Up to 5 decimals, trailing zeros dropped, "0" for zero.
std::string volumeText(double value, const Wording &w)
{
    // Adding 0.0 turns a negative zero into a plain one before formatting.
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", value + 0.0);
    std::string out = text;
    // Safe for whole numbers because "%.5f" always writes a point, where the trimming stops:
    // "100.00000" becomes "100." and then "100", while "12.50000" becomes "12.5".
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.')
        out.pop_back();
    // A tiny negative such as -0.000001 rounds to "-0.00000" and is trimmed to "-0", which the
    // addition above does not prevent.
    if (out == "-0")
        out = "0";
    // The comma replaces the point last, since the trimming above looks for a point.
    if (w.french)
        if (const auto point = out.find('.'); point != std::string::npos)
            out[point] = ',';
    return out;
}

ReportCell volumeCell(const json &line, const char *key, const Wording &w)
{
    // The cell keeps the unrounded number next to its text, so the value is not limited to the
    // five decimals shown.
    ReportCell cell{volumeText(numberOf(memberOf(line, key)), w),
                    true,
                    numberOf(memberOf(line, key))};
    return cell;
}

} // namespace

// Builds the report from the stored declaration alone: balances, duties and the total are shown as
// saved and nothing is recalculated here.
Report drmDeclarationReport(ServerState &state, long long declarationId, const Wording &w)
{
    const json declaration = drm::declarationById(state, declarationId);
    const drm::Period period{int(numberOf(memberOf(declaration, "periodYear"))),
                             int(numberOf(memberOf(declaration, "periodMonth")))};
    const std::string month = drm::periodText(period);
    Report report;
    report.title = w("Monthly excise declaration", "Déclaration récapitulative mensuelle");
    // Relies on the period text being a two-character month, one separator, then the year:
    // "03/2024" gives "drm_2024-03", which sorts by date and has no slash in the file name.
    report.fileStem = "drm_" + month.substr(3) + "-" + month.substr(0, 2);
    report.landscape = true;
    report.emptyText = w("No excise regime.", "Aucun régime d'accise.");
    // Any status other than the draft one counts as validated, and that also decides whether the
    // validator and date appear below.
    const bool validated = textOf(memberOf(declaration, "status")) != drm::kDraft;
    report.facts = {{w("Period", "Période"), month},
                    {w("Status", "Statut"),
                     validated ? w("Validated", "Validée") : w("Draft", "Brouillon")}};
    if (validated)
        report.facts.push_back({w("Validated by", "Validée par"),
                                textOf(memberOf(declaration, "validatedUserName")) + " - "
                                    + dateText(memberOf(declaration, "validatedDate"))});
    if (!textOf(memberOf(declaration, "notes")).empty())
        report.facts.push_back({w("Notes", "Remarques"), textOf(memberOf(declaration, "notes"))});
    ReportSection section;
    // The cells of each row are matched to these ten columns by position, so a column added,
    // removed or moved here needs the same change in the row below.
    section.columns = {{w("Regime", "Régime"), 2.6},
                       {w("Previous", "Précédent"), 1, Align::Right},
                       {w("Regul.", "Régul."), 1, Align::Right},
                       {w("Start", "Début"), 1, Align::Right},
                       {w("Entries", "Entrées"), 1, Align::Right},
                       {w("Exits", "Sorties"), 1, Align::Right},
                       {w("Balance", "Solde"), 1, Align::Right},
                       {w("Taxable volume", "Volume taxable"), 1.1, Align::Right},
                       {w("Rate", "Taux"), 1.1, Align::Right},
                       {w("Amount", "Montant"), 1.1, Align::Right}};
    for (const json &line : memberOf(declaration, "lines")) {
        // The unit is read first because it is optional: the rate is followed by " / " and the
        // unit, or stands alone when the unit is empty.
        const std::string unit = textOf(memberOf(line, "taxEntryUnit"));
        // The rate is a text cell because it may carry its unit, while the volumes and the amount
        // go through cells built from their numbers.
        section.rows.push_back({textCell(codeAndName(textOf(memberOf(line, "taxProductApplianceCode")),
                                                     textOf(memberOf(line, "taxProductApplianceName")))),
                                volumeCell(line, "previousBalance", w),
                                volumeCell(line, "regularization", w),
                                volumeCell(line, "openingBalance", w),
                                volumeCell(line, "entries", w),
                                volumeCell(line, "exits", w),
                                volumeCell(line, "closingBalance", w),
                                volumeCell(line, "volumeTaxable", w),
                                textCell(amountText(numberOf(memberOf(line, "taxEntryValue")), w)
                                         + (unit.empty() ? "" : " / " + unit)),
                                amountCell(numberOf(memberOf(line, "amount")), w)});
    }
    // Moved only once all rows are in; section must not be used after this.
    report.sections.push_back(std::move(section));
    // The total comes from the declaration's own totalAmount, not from adding up the rows, so it
    // stays the stored figure even if the lines would sum to something else.
    report.totals = {{w("Total duty", "Total des droits"),
                      amountCell(numberOf(memberOf(declaration, "totalAmount")), w),
                      true}};
    return report;
}

} // namespace zavo::server::printing
