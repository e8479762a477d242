#pragma once
// The two detail dialogs of the summary tab: the fees and charges, and the
// taxes of the document header the editor holds. They send nothing; with
// nothing to list they show an information notification instead.
#include "models/sale/sale_header.h"
#include "pages/document_editor/synthesis/document_synthesis_details.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace zavo::SaleSynthesisDetails {

using DocumentSynthesisDetails::CostRows;
CostRows costRows(const SaleHeader &header);
// code, name, regime, unit, value, base, amount
QList<QStringList> taxRows(const SaleHeader &header);

void showCosts(QWidget *context, const SaleHeader &header);
void showTaxes(QWidget *context, const SaleHeader &header, bool customerIncluded);

} // namespace zavo::SaleSynthesisDetails
