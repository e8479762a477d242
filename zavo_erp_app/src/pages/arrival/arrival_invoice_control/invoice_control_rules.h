#pragma once

// The rules of the supplier-invoice control that do not depend on widgets:
// amount texts, the breakdown and VAT rows as edited, edit tracking against
// the server's preview, VAT synchronisation from the breakdown, rate
// resolution, the posting checks and the posting body.
#include "models/arrival/arrival_invoice_control_parameters.h"
#include "models/arrival/arrival_invoice_preview.h"
#include "models/tax/vat_rate.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace zavo::invoice_control {

// "1234,50": two decimals, a decimal comma, no grouping.
QString toInput(double value);
// Drops spaces (no-break ones too) and "€", reads a comma as the point; 0
// for text that does not read.
double parseAmount(const QString &text);
// Rounded to the hundredth the way the amount text writes it.
double round2(double value);
// "1 livraison", "3 livraisons" / "1 delivery", "3 deliveries".
QString deliveriesText(qsizetype count);
// The account text of an identifier: "" below 1.
QString accountText(qint64 id);
// The identifier an account text names: 0 when empty or not a number.
qint64 accountId(const QString &text);

struct BreakdownRow
{
    QString account;
    QString amount;
    qint64 vatAccountId = 0;
    qint64 vatRateId = 0;
    double vatRate = 0;
    bool vatPrompted = false;
    QString lastSubmittedAmount;

    qint64 accountingNumberId() const { return accountId(account); }
};

struct VatRow
{
    qint64 vatRateId = 0;
    QString account;
    QString rate;
    QString base;
    QString amount;
    bool manual = true; // survives a synchronisation unless the breakdown carries its rate

    qint64 accountingNumberId() const { return accountId(account); }
    // An exempt line needs no account and its amount is not edited.
    bool exempt() const { return parseAmount(rate) == 0; }
};

QList<BreakdownRow> breakdownRowsOf(const std::optional<ArrivalInvoicePreview> &preview);
QList<VatRow> vatRowsOf(const std::optional<ArrivalInvoicePreview> &preview);

// Order-free comparison with the preview's lines.
bool breakdownEdited(const QList<BreakdownRow> &rows,
                     const std::optional<ArrivalInvoicePreview> &preview);
bool vatEdited(const QList<VatRow> &rows, const std::optional<ArrivalInvoicePreview> &preview);

// base x rate / 100, rounded, as amount text.
QString vatAmountText(const QString &base, const QString &rate);

// The VAT lines after a change of the breakdown: the lines of the rates whose
// breakdown no longer comes to the preview's are computed anew, the preview's
// line of that rate moved by the difference; the manual lines of other rates
// come first and stay as they are.
QList<VatRow> syncVatFromBreakdowns(const QList<BreakdownRow> &breakdown,
                                    const QList<VatRow> &vat,
                                    const std::optional<ArrivalInvoicePreview> &preview);

// The rate of that pair of regimes in force on `day`: the latest start not
// after that day (the first on a tie); a rate starting later does not apply yet.
std::optional<VatRate> resolveVatRate(const QList<VatRate> &rates,
                                      qint64 thirdPartyApplianceId,
                                      qint64 productApplianceId,
                                      const QDate &day);

// The positions of the VAT lines that repeat the pair of account and VAT rate
// of another line. One rule serves the red tint of the lines and the posting
// check, whose message speaks of that pair.
QSet<int> duplicateVatRows(const QList<VatRow> &vat);

struct Totals
{
    double breakdown = 0;
    // The deposits are taxed with the goods but allocated to no account of the
    // breakdown: the VAT bases come to both.
    double deposits = 0;
    double vatBase = 0;
    double vat = 0;
    double taxedBase() const { return breakdown + deposits; }
    double includingTax() const { return breakdown + deposits + vat; }
};
Totals totalsOf(const QList<BreakdownRow> &breakdown, const QList<VatRow> &vat, double deposits);
bool withinHalfCent(double left, double right);

bool hasMissingAccount(const QList<BreakdownRow> &breakdown, const QList<VatRow> &vat);

// The first posting check that fails, as its message; none when every check holds.
std::optional<QString> postingError(const QList<qint64> &selection,
                                    const QString &invoiceNumber,
                                    const QList<BreakdownRow> &breakdown,
                                    const QList<VatRow> &vat);

ArrivalInvoiceControlParameters postingBody(const QList<qint64> &selection,
                                            const ZavoDateTime &invoiceDate,
                                            const std::optional<ZavoDateTime> &dueDate,
                                            const QString &invoiceNumber,
                                            bool manuallyModified,
                                            const QList<BreakdownRow> &breakdown,
                                            const QList<VatRow> &vat);

} // namespace zavo::invoice_control
