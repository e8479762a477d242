/*
 * Sends the supplier operations and those of the supplier attribute models to the server, one
 * ServiceRequest per call through serviceCall. Both groups follow the same scheme: GET by key,
 * POST for searches and creations, PUT for updates, and DEL with the id in the body and the query.
 * Attribute models live under their own /Supplier/Attribute paths. Creating a supplier is the one
 * operation that changes its input first, replacing automatic codes on a private copy before the
 * body is built.
 */
#include "services/supplier/supplier_service.h"

#include "helpers/service_call.h"
#include "models/common/auto_code.h"

namespace zavo {

namespace {
// Identifies this service in serviceCall, for suppliers and attribute models alike.
constexpr const char *kSupplierService = "SupplierService";
} // namespace

// The server spells this path with a lower-case "i".
QFuture<ZavoResponseDTO<Supplier>> SupplierService::getSupplierById(qint64 id)
{
    return serviceCall<Supplier>(kSupplierService,
                                 "getSupplierById",
                                 ServiceRequest::get("/Supplier/GetByid", {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<Supplier>> SupplierService::getSupplierByCode(const QString &code)
{
    // The code is sent exactly as given, with no autoCode conversion, so the caller has to pass a
    // real code.
    return serviceCall<Supplier>(kSupplierService,
                                 "getSupplierByCode",
                                 ServiceRequest::get("/Supplier/GetByCode", {{"code", code}}));
}

QFuture<ZavoResponseDTO<ZavoList<Supplier>>> SupplierService::getSuppliers(
    const SupplierFilter &filter)
{
    // The payload is a ZavoList even when a single supplier matches, unlike the lookups by id and
    // by code.
    return serviceCall<ZavoList<Supplier>>(kSupplierService,
                                           "getSuppliers",
                                           ServiceRequest::post("/Supplier/Search",
                                                                jsonBody(filter)));
}

QFuture<ZavoResponseDTO<Supplier>> SupplierService::createSupplier(const SupplierCreate &create)
{
    // The parameter is const and the caller may still be showing it, so the codes are replaced on
    // a copy and the caller's object keeps its own values.
    SupplierCreate body = create;
    // The three conversions have to come before jsonBody, which builds the body from the copy as
    // it then stands.
    body.code = autoCode::forSending(body.code);
    // Each field is converted on its own, so a supplier may have a code typed by the user and
    // still get its account from the server.
    body.accountingAccount = autoCode::forSending(body.accountingAccount);
    body.depositAccountingAccount = autoCode::forSending(body.depositAccountingAccount);
    return serviceCall<Supplier>(kSupplierService,
                                 "createSupplier",
                                 ServiceRequest::post("/Supplier/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<Supplier>> SupplierService::updateSupplier(const SupplierUpdate &update)
{
    // The update is serialised as given; the conversion through autoCode::forSending belongs to
    // createSupplier alone.
    return serviceCall<Supplier>(kSupplierService,
                                 "updateSupplier",
                                 ServiceRequest::put("/Supplier/Update", jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> SupplierService::deleteSupplier(qint64 id)
{
    // The same id goes out as the JSON body and as the query item id; keep the two equal when
    // changing this call.
    return serviceCall<bool>(kSupplierService,
                             "deleteSupplier",
                             ServiceRequest::del("/Supplier/Delete",
                                                 jsonBody(id),
                                                 {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<SupplierAttributeModel>> SupplierService::getSupplierAttributeModel(qint64 id)
{
    // The id is looked up under /Supplier/Attribute, so it is the id of an attribute model and not
    // that of a supplier.
    return serviceCall<SupplierAttributeModel>(kSupplierService,
                                               "getSupplierAttributeModel",
                                               ServiceRequest::get("/Supplier/Attribute/GetById",
                                                                   {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<ZavoList<SupplierAttributeModel>>>
SupplierService::getSupplierAttributeModels(const SupplierAttributeFilter &filter)
{
    return serviceCall<ZavoList<SupplierAttributeModel>>(
        kSupplierService,
        "getSupplierAttributeModels",
        ServiceRequest::post("/Supplier/Attribute/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<SupplierAttributeModel>> SupplierService::createSupplierAttributeModel(
    const SupplierAttributeModelCreate &create)
{
    // Unlike createSupplier, this sends the caller's object directly, with no copy and no
    // automatic codes to replace.
    return serviceCall<SupplierAttributeModel>(kSupplierService,
                                               "createSupplierAttributeModel",
                                               ServiceRequest::post("/Supplier/Attribute/New",
                                                                    jsonBody(create)));
}

QFuture<ZavoResponseDTO<SupplierAttributeModel>> SupplierService::updateSupplierAttributeModel(
    const SupplierAttributeModelUpdate &update)
{
    return serviceCall<SupplierAttributeModel>(kSupplierService,
                                               "updateSupplierAttributeModel",
                                               ServiceRequest::put("/Supplier/Attribute/Update",
                                                                   jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> SupplierService::deleteSupplierAttributeModel(qint64 id)
{
    // Differs from deleteSupplier only in its path and operation name, so it is the Attribute
    // segment that keeps this id from being taken as a supplier's.
    return serviceCall<bool>(kSupplierService,
                             "deleteSupplierAttributeModel",
                             ServiceRequest::del("/Supplier/Attribute/Delete",
                                                 jsonBody(id),
                                                 {{"id", queryValue(id)}}));
}

} // namespace zavo
