#pragma once
// The number texts of the summary tab and its fee and tax details: "." as
// separator, no grouping, halves away from zero.
#include "models/trade_document/document_synthesis.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zavo::DocumentSynthesisFormat {

QString money(double value);     // "12.50 €"
QString whole(double value);     // "3"
QString plain(double value);     // shortest text that reads back the same; "12.0" for twelve
QString costValue(double value); // 5 decimals without trailing zeros: "2.5", "3"
QString base(double value);      // 5 decimals as they are: "12.34568"
// The VAT rows of a summary as shown (regime, "20.00 %", base, amount),
// after sorting `details` in place by regime label, plain text order.
QList<QStringList> vatRows(QList<DocumentVatInfo> &details);
// The label of a per-unit cost's unit code ("B", "U", "W", "V", else a percentage).
QString unitLabel(const QString &unit);

} // namespace zavo::DocumentSynthesisFormat
