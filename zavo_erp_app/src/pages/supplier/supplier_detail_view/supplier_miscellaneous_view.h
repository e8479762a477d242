#pragma once

#include "pages/supplier/supplier_detail_view/supplier_sheet_tab.h"

#include <optional>

namespace zavo {

// The sheet's "Divers" tab: the default number of printed copies of each
// purchase document (empty: the general arrival setting applies).
class SupplierMiscellaneousView : public SupplierSheetTab
{
    Q_OBJECT
public:
    explicit SupplierMiscellaneousView(SupplierDetailChangeNotifier &notifier,
                                       QWidget *parent = nullptr);

    // A whole number clamped to 1..99; none for an empty or unreadable text.
    static std::optional<qint64> copiesValue(const QString &text);
};

} // namespace zavo
