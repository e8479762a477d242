#pragma once

#include "models/json/enum_codes.h"

#include <QList>
#include <QString>

namespace zavo {

// The kinds of tax the tax dialog offers, in the order it lists them.
enum class TaxTypeEnum { standard, fiscal, customs };

// Every kind, in the dialog's order.
QList<TaxTypeEnum> taxTypeValues();
// The code sent to the server ("STANDARD"...), also the label of the choice.
QString taxTypeCode(TaxTypeEnum value);
// The kind whose code is `code`; standard when none is.
TaxTypeEnum taxTypeOf(const QString &code);
// "TaxTypeEnum.fiscal".
QString toString(TaxTypeEnum value);

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::TaxTypeEnum>
{
    static constexpr EnumCode<TaxTypeEnum> table[] = {{TaxTypeEnum::standard, "STANDARD"},
                                                      {TaxTypeEnum::fiscal, "FISCAL"},
                                                      {TaxTypeEnum::customs, "CUSTOMS"}};
    static constexpr TaxTypeEnum fallback = TaxTypeEnum::standard;
};
