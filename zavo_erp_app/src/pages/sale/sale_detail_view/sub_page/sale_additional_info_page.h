#pragma once
// The additional information sheet of a sale line: the product's sheet with
// its brand and the portions the line was weighed in.
#include "pages/document_editor/additional_info/product_additional_info_sheet.h"

namespace zavo {

class SaleAdditionalInfoPage : public ProductAdditionalInfoSheet
{
    Q_OBJECT
public:
    SaleAdditionalInfoPage(const QString &productCode, qint64 lineId, QWidget *parent = nullptr);

    // The "Additional information" dialog, 600 width units wide.
    static QFuture<void> show(QWidget *context, const QString &productCode, qint64 lineId);
};

} // namespace zavo
