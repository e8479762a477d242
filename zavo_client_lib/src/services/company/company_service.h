#pragma once

#include "models/company/company_info.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Company": the folder's one company
// record, so no call names an identifier.
class CompanyService
{
public:
    CompanyService() = delete;

    // The record, or an envelope without payload and without error while the
    // folder has none yet.
    static QFuture<ZavoResponseDTO<CompanyInfo>> get();
    static QFuture<ZavoResponseDTO<CompanyInfo>> create(const CompanyInfoCreate &body);
    static QFuture<ZavoResponseDTO<CompanyInfo>> update(const CompanyInfoUpdate &body);
};

} // namespace zavo
