#pragma once

#include "models/common/zavo_list.h"
#include "models/supplier/supplier.h"
#include "models/supplier/supplier_attribute_model.h"
#include "models/supplier/supplier_filter.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

namespace zavo {

// REST client of the server resource "/Supplier" and its attribute models.
// Each operation sends one request and never throws: failures come back as
// error envelopes.
class SupplierService
{
public:
    SupplierService() = delete;

    static QFuture<ZavoResponseDTO<Supplier>> getSupplierById(qint64 id);
    static QFuture<ZavoResponseDTO<Supplier>> getSupplierByCode(const QString &code);
    static QFuture<ZavoResponseDTO<ZavoList<Supplier>>> getSuppliers(const SupplierFilter &filter);
    // A code or account still holding "<AUTO>" goes as null: the server assigns it.
    static QFuture<ZavoResponseDTO<Supplier>> createSupplier(const SupplierCreate &create);
    static QFuture<ZavoResponseDTO<Supplier>> updateSupplier(const SupplierUpdate &update);
    static QFuture<ZavoResponseDTO<bool>> deleteSupplier(qint64 id);

    static QFuture<ZavoResponseDTO<SupplierAttributeModel>> getSupplierAttributeModel(qint64 id);
    static QFuture<ZavoResponseDTO<ZavoList<SupplierAttributeModel>>> getSupplierAttributeModels(
        const SupplierAttributeFilter &filter);
    static QFuture<ZavoResponseDTO<SupplierAttributeModel>> createSupplierAttributeModel(
        const SupplierAttributeModelCreate &create);
    static QFuture<ZavoResponseDTO<SupplierAttributeModel>> updateSupplierAttributeModel(
        const SupplierAttributeModelUpdate &update);
    static QFuture<ZavoResponseDTO<bool>> deleteSupplierAttributeModel(qint64 id);
};

} // namespace zavo
