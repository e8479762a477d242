#pragma once
// The two detail dialogs of the arrival summary tab: the fees and charges,
// and the taxes of the header the editor holds (which may hold unsaved
// edits). They send nothing; with nothing to list they show an information
// notification instead.
#include "models/arrival/arrival_header.h"
#include "pages/document_editor/synthesis/document_synthesis_details.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace zavo::ArrivalSynthesisDetails {

// code, name, type, method, unit, value, amount
DocumentSynthesisDetails::CostRows costRows(const ArrivalHeader &header);
// code, name, regime, unit, value, base, amount; the included taxes last.
QList<QStringList> taxRows(const ArrivalHeader &header);

void showCosts(QWidget *context, const ArrivalHeader &header);
void showTaxes(QWidget *context, const ArrivalHeader &header);

} // namespace zavo::ArrivalSynthesisDetails
