#pragma once

// Pieces the lot screens share: titled cards, read-only fields and the lines
// of a lot's stock per warehouse with their bars.
#include "models/arrival/arrival_header.h"
#include "models/file/file_response.h"
#include "models/stock/lot.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QColor>
#include <QString>

#include <any>

class QWidget;

namespace zavo {

class ZavoCard;
class ZavoChip;
class ZavoTextForm;

namespace lotparts {

inline constexpr QRgb kGreyText = 0xFF737373;

ZavoCard *titledCard(const QString &title, QWidget *body);
ZavoTextForm *readOnlyField(const QString &label, const QString &objectName);
// The header of the stock list: icon, "Stock par entrepôt" and the total chip.
QWidget *warehouseHeader(ZavoChip *totalChip);
// One warehouse line: name, (the row's state chip), bar against the lot's
// total and the quantity with the unit code.
QWidget *warehouseLine(const Lot &lot, const Stock &stock, double total, bool withState);

// The lot's label as the server drew it; in its place, `missingText` when the
// server has none, a notice when the answer holds no PDF (an empty file, a
// proxy's page), and another when the label could not be read (the server
// failed or refused): never a blank label, nor a failure told as none set up.
QWidget *labelPreview(const ZavoResponseDTO<FileResponse> &label, const QString &missingText);

// Whether attributes a save answered with are this lot's: each names the lot
// it belongs to once stored, so another lot's are told apart.
bool attributesOfLot(const QList<LotAttribute> &attributes, qint64 lotId);

// The navigation extra of "/arrival/detail": the document as its JSON object.
std::any arrivalExtra(const ArrivalHeader &header);

// Opens the production order that made the lot; a red notice when none is found.
void openProductionOfLot(QWidget *context, qint64 lotId);

} // namespace lotparts
} // namespace zavo
