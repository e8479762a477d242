#pragma once
// The additional information sheet of an arrival line's product; errors stay
// silent and a product that cannot be read closes the dialog.
#include "pages/document_editor/additional_info/product_additional_info_sheet.h"

namespace zavo {

class ArrivalAdditionalInfoPage : public ProductAdditionalInfoSheet
{
    Q_OBJECT
public:
    explicit ArrivalAdditionalInfoPage(const QString &productCode, QWidget *parent = nullptr);

    // The "Additional information" dialog, 700 by 350 units.
    static QFuture<void> show(QWidget *context, const QString &productCode);
};

} // namespace zavo
