/*
 * Turns the server's preview into rows of editable text, tells whether those rows still match it,
 * and turns them back into figures for the totals and the posting body. Amounts and accounts stay
 * as text in the rows and are read through parseAmount and accountId, so text that does not read
 * counts as 0. After a change of the breakdown, syncVatFromBreakdowns compares its sums by VAT
 * rate with the preview's and recomputes the VAT lines of the rates that moved. postingError has
 * to run before postingBody, which copies the rows without checking them. The functions keep
 * nothing between calls.
 */
#include "pages/arrival/arrival_invoice_control/invoice_control_rules.h"

#include "l10n/tx.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zavo::invoice_control {

// QString::number writes a point whatever the locale, so a single replacement gives the decimal
// comma: 1234.5 becomes "1234,50".
QString toInput(double value)
{
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// "1 234,50 €" is cleaned to "1234.50" and reads as 1234.5. A point used for grouping is not
// dropped: "1.234,50" becomes "1.234.50", which does not read and gives 0.
double parseAmount(const QString &text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x20AC))
            continue;
        cleaned.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Going through the same formatting as toInput keeps a computed figure equal to the one shown.
// 1.005 is stored slightly below its written value, so both give 1.00.
double round2(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

// Zero is where the two languages part: "0 livraison" but "0 deliveries".
QString deliveriesText(qsizetype count)
{
    // French keeps the singular below two, English only for one.
    const bool single = uiIsFrench() ? count < 2 : count == 1;
    return QString::number(count) + (single ? tx(" delivery", " livraison") : tx(" deliveries", " livraisons"));
}

QString accountText(qint64 id)
{
    return id < 1 ? QString() : QString::number(id);
}

// A negative number is returned as it reads, so callers test for below 1 rather than for 0. Text
// too large for 64 bits gives 0.
qint64 accountId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

QList<BreakdownRow> breakdownRowsOf(const std::optional<ArrivalInvoicePreview> &preview)
{
    QList<BreakdownRow> rows;
    if (!preview)
        return rows;
    for (const ArrivalInvoicePreviewBreakdown &line : preview->accountingBreakdowns) {
        BreakdownRow row;
        row.account = accountText(line.accountingNumberId);
        row.amount = toInput(line.amount);
        // The amount as proposed counts as already submitted, which gives later submissions a text
        // to compare with.
        row.lastSubmittedAmount = row.amount;
        row.vatRateId = line.vatRateId;
        row.vatRate = line.vatRate;
        // A line at 0 % carries no VAT account, even if the preview names one.
        row.vatAccountId = line.vatRate != 0 ? line.vatAccountId : 0;
        row.vatPrompted = line.vatRateId > 0;
        rows.append(row);
    }
    return rows;
}

QList<VatRow> vatRowsOf(const std::optional<ArrivalInvoicePreview> &preview)
{
    QList<VatRow> rows;
    if (!preview)
        return rows;
    for (const ArrivalInvoicePreviewVat &line : preview->vatBreakdowns) {
        VatRow row;
        row.vatRateId = line.vatRateId;
        row.account = accountText(line.accountingNumberId);
        row.rate = toInput(line.vatRate);
        row.base = toInput(line.vatBase);
        row.amount = toInput(line.vatAmount);
        // Lines taken from the preview start as manual: a synchronisation keeps them until the
        // breakdown of their rate moves.
        row.manual = true;
        rows.append(row);
    }
    return rows;
}

namespace {

// Identifiers below 1 all become 0, so an empty account text equals a preview line without an
// account.
QString signatureAccount(qint64 id)
{
    return QString::number(id < 1 ? 0 : id);
}

// Two decimals on both sides keep rounding from passing for an edit: a previewed 12.344 is shown
// as "12,34", and both are written "12.34" here.
QString point2(double value)
{
    return QString::number(value, 'f', 2);
}

// The lists are taken by value because they are sorted here. Repeated lines count: two equal rows
// against one differ by size.
bool signaturesDiffer(QStringList left, QStringList right)
{
    if (left.size() != right.size())
        return true;
    left.sort();
    right.sort();
    return left != right;
}

} // namespace

// Each line is reduced to "account:amount" from its parsed values, so retyping "12,50" as "12,5"
// is no edit. Without a preview the other side is empty, and a single row is enough to count as
// edited.
bool breakdownEdited(const QList<BreakdownRow> &rows,
                     const std::optional<ArrivalInvoicePreview> &preview)
{
    QStringList mine, theirs;
    for (const BreakdownRow &row : rows)
        mine << signatureAccount(row.accountingNumberId()) + u':' + point2(parseAmount(row.amount));
    if (preview)
        for (const auto &line : preview->accountingBreakdowns)
            theirs << signatureAccount(line.accountingNumberId) + u':' + point2(line.amount);
    return signaturesDiffer(mine, theirs);
}

// The rate counts by its identifier; its percentage text is not compared.
bool vatEdited(const QList<VatRow> &rows, const std::optional<ArrivalInvoicePreview> &preview)
{
    QStringList mine, theirs;
    for (const VatRow &row : rows)
        mine << QString::number(row.vatRateId) + u':' + signatureAccount(row.accountingNumberId())
                    + u':' + point2(parseAmount(row.base)) + u':' + point2(parseAmount(row.amount));
    if (preview)
        for (const auto &line : preview->vatBreakdowns)
            theirs << QString::number(line.vatRateId) + u':'
                          + signatureAccount(line.accountingNumberId) + u':' + point2(line.vatBase)
                          + u':' + point2(line.vatAmount);
    return signaturesDiffer(mine, theirs);
}

// A base of "33,33" at "20,00" gives 6.666, written "6,67".
QString vatAmountText(const QString &base, const QString &rate)
{
    return toInput(round2(parseAmount(base) * parseAmount(rate) / 100.0));
}

namespace {

// The breakdown's amounts by VAT rate, with the line that gives each rate its
// percentage and account, in the order the rates first appear.
struct RateBases
{
    // QHash has no stable order, so this list keeps the order in which computed lines are
    // appended.
    QList<qint64> rates;
    QHash<qint64, double> bases;
    QHash<qint64, BreakdownRow> models;

    void add(const BreakdownRow &row)
    {
        const double amount = parseAmount(row.amount);
        // Lines without a rate or with a zero amount are left out. Lines of 100 and -100 at one
        // rate still enter it, with a base of 0.
        if (row.vatRateId <= 0 || amount == 0)
            return;
        if (!bases.contains(row.vatRateId))
            rates.append(row.vatRateId);
        bases[row.vatRateId] += amount;
        // The last line of a rate overwrites the earlier ones as its model.
        models[row.vatRateId] = row;
    }
};

// The preview passes through breakdownRowsOf so that its amounts are rounded to text exactly like
// the edited rows; untouched rows then sum to the same base.
RateBases previewedBases(const std::optional<ArrivalInvoicePreview> &preview)
{
    RateBases previewed;
    for (const BreakdownRow &row : breakdownRowsOf(preview))
        previewed.add(row);
    return previewed;
}

// The VAT line the preview proposes for a rate, if any.
std::optional<ArrivalInvoicePreviewVat> previewedVat(
    const std::optional<ArrivalInvoicePreview> &preview, qint64 rateId)
{
    if (preview)
        for (const ArrivalInvoicePreviewVat &line : preview->vatBreakdowns)
            if (line.vatRateId == rateId)
                return line;
    return std::nullopt;
}

// The rates whose VAT lines are computed anew: those whose breakdown no longer
// comes to the preview's, one that has left the breakdown included, and those
// of a line computed before, which is the preview's again once back at it.
QList<qint64> ratesToCompute(const RateBases &current,
                             const RateBases &previewed,
                             const QList<VatRow> &vat,
                             const std::optional<ArrivalInvoicePreview> &preview)
{
    auto edited = [&](qint64 rateId) {
        // value() gives 0 for an absent rate, so a rate new to the breakdown or gone from it is
        // compared with 0.
        return !withinHalfCent(current.bases.value(rateId), previewed.bases.value(rateId));
    };
    QList<qint64> rates;
    for (const qint64 rateId : current.rates)
        if (edited(rateId))
            rates.append(rateId);
    for (const qint64 rateId : previewed.rates)
        if (!current.bases.contains(rateId) && edited(rateId))
            rates.append(rateId);
    // A computed line whose rate is back at the preview's base is listed again, with a shift of 0,
    // which restores the preview's figures. If the preview has no VAT line for that rate, it is
    // not listed and the synchronisation drops it.
    for (const VatRow &row : vat)
        if (!row.manual && !rates.contains(row.vatRateId) && previewedVat(preview, row.vatRateId))
            rates.append(row.vatRateId);
    return rates;
}

// The preview's line of the rate moved by what its breakdown moved: it keeps
// what the breakdown does not hold (the deposits) and each document's VAT
// rounded as it was billed. None when nothing is left at that rate.
std::optional<VatRow> computedVatRow(qint64 rateId,
                                     const RateBases &current,
                                     const RateBases &previewed,
                                     const std::optional<ArrivalInvoicePreview> &preview,
                                     const QHash<qint64, QString> &accounts)
{
    // A rate whose last line was removed from the previewed breakdown still finds its percentage
    // and account there.
    const BreakdownRow &model = current.models.contains(rateId) ? current.models[rateId]
                                                                : previewed.models[rateId];
    const auto proposed = previewedVat(preview, rateId);
    // Say the preview has a base of 150 (100 of goods, 50 of deposits) with 30 of VAT at 20 %.
    // Goods raised to 130 give a shift of 30, a base of 180 and a VAT of 30 + 6 = 36. With the
    // goods removed the shift is -100, and the line stays at 50 and 10 for the deposits.
    const double shift = current.bases.value(rateId) - previewed.bases.value(rateId);
    const double base = (proposed ? proposed->vatBase : 0) + shift;
    // Only the VAT of the shift is rounded; recomputing it from the whole base could change cents
    // already billed.
    const double amount = (proposed ? proposed->vatAmount : 0) + round2(model.vatRate * shift / 100.0);
    if (withinHalfCent(base, 0) && withinHalfCent(amount, 0))
        return std::nullopt;
    VatRow row;
    row.manual = false;
    row.vatRateId = rateId;
    row.rate = toInput(model.vatRate);
    row.base = toInput(base);
    row.amount = toInput(amount);
    // An account already on a VAT line of this rate wins over the model's. A line at 0 % is left
    // without one, as hasMissingAccount allows.
    if (model.vatRate != 0)
        row.account = accounts.value(rateId, accountText(model.vatAccountId));
    return row;
}

} // namespace

// Both sums are built first, then the rates to compute, and the accounts are collected from the
// old lines before those are replaced.
QList<VatRow> syncVatFromBreakdowns(const QList<BreakdownRow> &breakdown,
                                    const QList<VatRow> &vat,
                                    const std::optional<ArrivalInvoicePreview> &preview)
{
    RateBases current;
    for (const BreakdownRow &row : breakdown)
        current.add(row);
    const RateBases previewed = previewedBases(preview);
    const QList<qint64> rates = ratesToCompute(current, previewed, vat, preview);
    QHash<qint64, QString> accounts;
    // The first usable account of each rate is kept, so an account typed by the user survives the
    // recomputation of its line.
    for (const VatRow &row : vat)
        if (row.vatRateId > 0 && row.accountingNumberId() > 0 && !accounts.contains(row.vatRateId))
            accounts.insert(row.vatRateId, row.account);
    QList<VatRow> result;
    // A manual line of a recomputed rate is left out here because its computed line replaces it;
    // keeping both would count that VAT twice.
    for (const VatRow &row : vat)
        if (row.manual && !rates.contains(row.vatRateId))
            result.append(row);
    for (const qint64 rateId : rates)
        if (const auto row = computedVatRow(rateId, current, previewed, preview, accounts))
            result.append(*row);
    return result;
}

std::optional<VatRate> resolveVatRate(const QList<VatRate> &rates,
                                      qint64 thirdPartyApplianceId,
                                      qint64 productApplianceId,
                                      const QDate &day)
{
    // A rate starting later in the day it is asked for already applies.
    const QDate nextDay = day.addDays(1);
    // The limit is the start of the next day and is itself excluded: for 31 December, a rate
    // starting on 1 January does not apply.
    const ZavoDateTime limit = ZavoDateTime::local(nextDay.year(), nextDay.month(), nextDay.day());
    std::optional<VatRate> best;
    for (const VatRate &rate : rates) {
        if (rate.thirdPartyApplianceId != thirdPartyApplianceId
            || rate.productApplianceId != productApplianceId || !(rate.startDate < limit))
            continue;
        // The strict comparison keeps the first rate met when two start at the same moment.
        if (!best || rate.startDate > best->startDate)
            best = rate;
    }
    return best;
}

QSet<int> duplicateVatRows(const QList<VatRow> &vat)
{
    QHash<QString, int> firstOf;
    QSet<int> duplicates;
    for (int i = 0; i < vat.size(); ++i) {
        // Accounts that are empty, unreadable or negative share the key 0, so two exempt lines of
        // one rate without an account are duplicates.
        const QString key = QString::number(vat[i].vatRateId) + u'/'
                            + QString::number(std::max<qint64>(0, vat[i].accountingNumberId()));
        const auto found = firstOf.constFind(key);
        if (found == firstOf.cend()) {
            firstOf.insert(key, i);
            continue;
        }
        // The first line is marked together with each repeat: the same pair at 0, 2 and 5 gives
        // all three positions.
        duplicates.insert(*found);
        duplicates.insert(i);
    }
    return duplicates;
}

// Amounts are summed as doubles without rounding, so totals are to be compared with withinHalfCent
// and not with ==.
Totals totalsOf(const QList<BreakdownRow> &breakdown, const QList<VatRow> &vat, double deposits)
{
    Totals totals;
    totals.deposits = deposits;
    for (const BreakdownRow &row : breakdown)
        totals.breakdown += parseAmount(row.amount);
    for (const VatRow &row : vat) {
        totals.vatBase += parseAmount(row.base);
        totals.vat += parseAmount(row.amount);
    }
    return totals;
}

// Absorbs the noise of double sums, such as 0.1 + 0.2 against 0.3, yet tells 10.00 from 10.01. An
// infinite or undefined difference counts as no match.
bool withinHalfCent(double left, double right)
{
    const double difference = std::abs(left - right);
    return std::isfinite(difference) && difference < 0.005;
}

bool hasMissingAccount(const QList<BreakdownRow> &breakdown, const QList<VatRow> &vat)
{
    for (const BreakdownRow &row : breakdown)
        if (row.accountingNumberId() < 1)
            return true;
    for (const VatRow &row : vat)
        if (!row.exempt() && row.accountingNumberId() < 1)
            return true;
    return false;
}

// The order decides which message is shown. Missing accounts come before duplicates, so two taxed
// lines of one rate with empty accounts are reported as lacking an account, not as repeated.
std::optional<QString> postingError(const QList<qint64> &selection,
                                    const QString &invoiceNumber,
                                    const QList<BreakdownRow> &breakdown,
                                    const QList<VatRow> &vat)
{
    if (selection.isEmpty())
        return tx("Select at least one delivery", "Sélectionnez au moins une livraison");
    if (invoiceNumber.trimmed().isEmpty())
        return tx("The supplier invoice number is required",
                  "Le n° de facture fournisseur est requis");
    if (hasMissingAccount(breakdown, vat))
        return tx("Each line must have an accounting number",
                  "Chaque ligne doit avoir un compte comptable");
    for (const VatRow &row : vat)
        if (row.vatRateId < 1)
            return tx("VAT rate not found in the referential", "Taux de TVA inconnu du référentiel");
    if (!duplicateVatRows(vat).isEmpty())
        return tx("The same account / VAT rate association appears on several lines",
                  "La même association compte / taux de TVA est présente sur plusieurs lignes");
    return std::nullopt;
}

// Nothing is checked here: an unreadable amount goes out as 0, and so would an empty breakdown
// account.
ArrivalInvoiceControlParameters postingBody(const QList<qint64> &selection,
                                            const ZavoDateTime &invoiceDate,
                                            const std::optional<ZavoDateTime> &dueDate,
                                            const QString &invoiceNumber,
                                            bool manuallyModified,
                                            const QList<BreakdownRow> &breakdown,
                                            const QList<VatRow> &vat)
{
    ArrivalInvoiceControlParameters body;
    body.deliveryNotesIds = selection;
    body.invoiceDate = invoiceDate;
    body.dueDate = dueDate;
    body.supplierInvoice = invoiceNumber.trimmed();
    body.manuallyModified = manuallyModified;
    for (const BreakdownRow &row : breakdown)
        body.accountingBreakdowns.append({row.accountingNumberId(), parseAmount(row.amount)});
    for (const VatRow &row : vat) {
        ArrivalInvoiceVatLine line;
        line.vatRateId = row.vatRateId;
        // The account stays unset when there is none, as on an exempt line, instead of being sent
        // as 0.
        if (row.accountingNumberId() >= 1)
            line.accountingNumberId = row.accountingNumberId();
        line.vatBase = parseAmount(row.base);
        line.vatAmount = parseAmount(row.amount);
        body.vatBreakdowns.append(line);
    }
    return body;
}

} // namespace zavo::invoice_control
