/*
 * Maps each product and attribute model operation to one HTTP request and passes it to
 * serviceCall, whose template argument fixes the payload type of the returned envelope. Reads by
 * key use GET with a query item, searches and creations use POST with a JSON body, updates use
 * PUT, and both deletions share one helper. No state is kept between calls and no argument is
 * checked here, so whatever the caller passes is sent.
 */
#include "services/product/product_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

// Service label passed with every call in this file, next to the method name; the two strings do
// not influence the request path.
constexpr const char *kProductService = "ProductService";

// The identifier travels twice: in the query and as the whole body.
ServiceRequest deletion(const char *path, qint64 id)
{
    // Identifier 42 gives the body 42 and the query id=42. QByteArray::number writes plain decimal
    // digits, which already form a valid JSON number, so jsonBody is not needed.
    return ServiceRequest::del(path, QByteArray::number(id), {{"id", queryValue(id)}});
}

} // namespace

QFuture<ZavoResponseDTO<Product>> ProductService::getProduct(const QString &code)
{
    // The code is already a string and goes in without queryValue, which the numeric identifiers
    // need. An empty code is not filtered out: the request is still sent.
    return serviceCall<Product>(kProductService,
                                "getProduct",
                                ServiceRequest::get("/Product/GetByCode", {{"code", code}}));
}

QFuture<ZavoResponseDTO<Product>> ProductService::getProductById(qint64 id)
{
    return serviceCall<Product>(kProductService,
                                "getProductById",
                                ServiceRequest::get("/Product/GetById", {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<ZavoList<Product>>> ProductService::getProducts(const ProductFilter &filter)
{
    // A search is a POST because the filter travels as a JSON body rather than as query items.
    return serviceCall<ZavoList<Product>>(kProductService,
                                          "getProducts",
                                          ServiceRequest::post("/Product/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<Product>> ProductService::createProduct(const ProductCreate &body)
{
    return serviceCall<Product>(kProductService,
                                "createProduct",
                                ServiceRequest::post("/Product/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<Product>> ProductService::updateProduct(const ProductUpdate &body)
{
    // No identifier is added to the query, so the body alone must tell which product is meant.
    return serviceCall<Product>(kProductService,
                                "updateProduct",
                                ServiceRequest::put("/Product/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> ProductService::deleteProduct(qint64 id)
{
    return serviceCall<bool>(kProductService, "deleteProduct", deletion("/Product/Delete", id));
}

QFuture<ZavoResponseDTO<Product>> ProductService::cloneProduct(const ProductClone &body)
{
    return serviceCall<Product>(kProductService,
                                "cloneProduct",
                                ServiceRequest::post("/Product/Clone", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ProductSupplierReference>> ProductService::setSupplierReference(
    const ProductSupplierReferenceSet &body)
{
    // The payload is the supplier reference alone; a caller that displays the whole Product gets
    // no refreshed copy from this call.
    return serviceCall<ProductSupplierReference>(
        kProductService,
        "setSupplierReference",
        ServiceRequest::post("/Product/SupplierReference/Set", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ZavoList<ProductAttributeModel>>> ProductService::getProductAttributeModels(
    const ProductAttributeFilter &filter)
{
    return serviceCall<ZavoList<ProductAttributeModel>>(
        kProductService,
        "getProductAttributeModels",
        ServiceRequest::post("/Product/Attribute/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<ProductAttributeModel>> ProductService::getProductAttributeModel(qint64 id)
{
    // Same shape as getProductById, but the identifier is that of an attribute model, not of a
    // product. Both are plain qint64, so the compiler will not catch a mix-up.
    return serviceCall<ProductAttributeModel>(kProductService,
                                              "getProductAttributeModel",
                                              ServiceRequest::get("/Product/Attribute/GetById",
                                                                  {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<ProductAttributeModel>> ProductService::createProductAttributeModel(
    const ProductAttributeModelCreate &body)
{
    return serviceCall<ProductAttributeModel>(kProductService,
                                              "createProductAttributeModel",
                                              ServiceRequest::post("/Product/Attribute/New",
                                                                   jsonBody(body)));
}

QFuture<ZavoResponseDTO<ProductAttributeModel>> ProductService::updateProductAttributeModel(
    const ProductAttributeModelUpdate &body)
{
    return serviceCall<ProductAttributeModel>(kProductService,
                                              "updateProductAttributeModel",
                                              ServiceRequest::put("/Product/Attribute/Update",
                                                                  jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> ProductService::deleteProductAttributeModel(qint64 id)
{
    // Uses the same double transport of the identifier as deleteProduct; a change in deletion
    // affects both endpoints.
    return serviceCall<bool>(kProductService,
                             "deleteProductAttributeModel",
                             deletion("/Product/Attribute/Delete", id));
}

} // namespace zavo
