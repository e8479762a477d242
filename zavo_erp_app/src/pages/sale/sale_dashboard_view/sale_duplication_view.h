#pragma once

// "Duplication pour facturation" of the sales home: copies invoiced sales, or
// ordered and confirmed ones, for a new delivery date in one request.
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header.h"
#include "pages/document_editor/rebilling/document_duplication_view.h"

namespace zavo {

struct SaleDuplicationTraits
{
    using Record = SaleHeader;
    using Filter = SaleFilter;
    static QString objectName() { return QStringLiteral("saleDuplicationView"); }
    static QString documentWord() { return QStringLiteral("commande"); }
    static QString commentLabel() { return QStringLiteral("Commentaire libre sur la facture générée"); }
    static QList<QString> orderStatuses() { return {QStringLiteral("O"), QStringLiteral("C")}; }
    static QList<ZavoTableColumnConfig<SaleHeader>> invoicedColumns(QWidget *context);
    static QList<ZavoTableColumnConfig<SaleHeader>> orderColumns(QWidget *context);
    static QFuture<ZavoResponseDTO<ZavoList<SaleHeader>>> search(const SaleFilter &filter);
    static QFuture<ZavoResponseDTO<QList<SaleHeader>>> duplicateList(const DocumentDuplicateListParameters &body);
};

class SaleDuplicationView : public DocumentDuplicationView<SaleDuplicationTraits>
{
public:
    using DocumentDuplicationView::DocumentDuplicationView;
};

} // namespace zavo
