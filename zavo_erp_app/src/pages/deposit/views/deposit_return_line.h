#pragma once

// One line of the return editor, as the editor holds it until the return is
// saved: the stored line's identifier (none for a line added in this edit),
// the deposit item and the quantity and price the editor sends back.
#include "models/deposit/deposit_return.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace zavo {

struct DepositReturnEditorLine
{
    std::optional<qint64> lineId;
    qint64 depositProductId = 0;
    QString depositProductCode;
    std::optional<QString> depositProductName;
    double quantity = 0;
    std::optional<double> unitPrice;

    template<DepositReturnType K>
    static DepositReturnEditorLine fromLine(const DepositReturnLineOf<K> &line)
    {
        return {line.id,           line.depositProductId, line.depositProductCode,
                line.depositProductName, line.quantity,   line.unitPrice};
    }

    bool operator==(const DepositReturnEditorLine &) const = default;
};

// "CODE – name", or "CODE – " when the item has no name.
QString depositReturnProductText(const DepositReturnEditorLine &line);
// The shortest decimal that reads back as the same number, always with a
// point: 3 -> "3.0", 2.5 -> "2.5".
QString depositReturnQuantityText(double quantity);
// Two decimals with a point; "–" when there is no price.
QString depositReturnPriceText(const std::optional<double> &price);

} // namespace zavo

Q_DECLARE_METATYPE(zavo::DepositReturnEditorLine)
