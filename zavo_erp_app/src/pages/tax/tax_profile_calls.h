#pragma once

// The profile operations of one kind of tax profile, picked by the kind text
// the routes give ("CUSTOMER", then "SUPPLIER", any other text is product),
// each answered in the profiles' common shape.
#include "models/tax/tax_profile.h"
#include "models/common/zavo_list.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

namespace zavo {

inline constexpr const char *kCustomerProfileKind = "CUSTOMER";
inline constexpr const char *kSupplierProfileKind = "SUPPLIER";
inline constexpr const char *kProductProfileKind = "PRODUCT";

bool isCustomerProfileKind(const QString &kind);
bool isSupplierProfileKind(const QString &kind);

QFuture<ZavoResponseDTO<ZavoList<TaxProfile>>> getTaxProfiles(const QString &kind);
QFuture<ZavoResponseDTO<TaxProfile>> createTaxProfile(const QString &kind,
                                                      const TaxProfileCreate &body);
QFuture<ZavoResponseDTO<TaxProfile>> updateTaxProfile(const QString &kind,
                                                      const TaxProfileUpdate &body);
QFuture<ZavoResponseDTO<bool>> deleteTaxProfile(const QString &kind, qint64 id);

} // namespace zavo
