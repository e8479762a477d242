#pragma once

// "Duplication pour facturation" of the arrivals home: copies invoiced
// purchase documents, or orders and receipts, for a new delivery date in one
// request.
#include "models/arrival/arrival_filter.h"
#include "models/arrival/arrival_header.h"
#include "pages/document_editor/rebilling/document_duplication_view.h"

namespace zavo {

struct ArrivalDuplicationTraits
{
    using Record = ArrivalHeader;
    using Filter = ArrivalFilter;
    static QString objectName() { return QStringLiteral("arrivalDuplicationView"); }
    static QString documentWord() { return QStringLiteral("réception"); }
    static QString commentLabel() { return QStringLiteral("Commentaire libre sur la réception générée"); }
    static QList<QString> orderStatuses() { return {QStringLiteral("O"), QStringLiteral("C"), QStringLiteral("V")}; }
    static QList<ZavoTableColumnConfig<ArrivalHeader>> invoicedColumns(QWidget *context);
    static QList<ZavoTableColumnConfig<ArrivalHeader>> orderColumns(QWidget *context);
    static QFuture<ZavoResponseDTO<ZavoList<ArrivalHeader>>> search(const ArrivalFilter &filter);
    static QFuture<ZavoResponseDTO<QList<ArrivalHeader>>> duplicateList(const DocumentDuplicateListParameters &body);
};

class ArrivalDuplicationView : public DocumentDuplicationView<ArrivalDuplicationTraits>
{
public:
    using DocumentDuplicationView::DocumentDuplicationView;
};

} // namespace zavo
