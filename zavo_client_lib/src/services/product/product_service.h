/*
 * Declares static entry points that each hand back a QFuture of a ZavoResponseDTO envelope, so the
 * result is read once the future has finished. Single records come as the bare model, searches as
 * a ZavoList of it, and deletions as a bool. Product and attribute model methods follow the same
 * pattern but take separate body and filter types.
 */
#pragma once

#include "models/common/zavo_list.h"
#include "models/product/product.h"
#include "models/product/product_attribute_model.h"
#include "models/product/product_bodies.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

namespace zavo {

// REST client of the product resource ("/Product") and of the product
// attribute models ("/Product/Attribute").
class ProductService
{
public:
    // The class has no instance state, so creating an object is ruled out at compile time.
    ProductService() = delete;

    static QFuture<ZavoResponseDTO<Product>> getProduct(const QString &code);
    static QFuture<ZavoResponseDTO<Product>> getProductById(qint64 id);
    static QFuture<ZavoResponseDTO<ZavoList<Product>>> getProducts(const ProductFilter &filter);
    static QFuture<ZavoResponseDTO<Product>> createProduct(const ProductCreate &body);
    static QFuture<ZavoResponseDTO<Product>> updateProduct(const ProductUpdate &body);
    // The bool sits inside the envelope: a finished future alone does not mean that the product
    // was deleted.
    static QFuture<ZavoResponseDTO<bool>> deleteProduct(qint64 id);
    static QFuture<ZavoResponseDTO<Product>> cloneProduct(const ProductClone &body);
    static QFuture<ZavoResponseDTO<ProductSupplierReference>> setSupplierReference(
        const ProductSupplierReferenceSet &body);

    static QFuture<ZavoResponseDTO<ZavoList<ProductAttributeModel>>> getProductAttributeModels(
        const ProductAttributeFilter &filter);
    static QFuture<ZavoResponseDTO<ProductAttributeModel>> getProductAttributeModel(qint64 id);
    static QFuture<ZavoResponseDTO<ProductAttributeModel>> createProductAttributeModel(
        const ProductAttributeModelCreate &body);
    static QFuture<ZavoResponseDTO<ProductAttributeModel>> updateProductAttributeModel(
        const ProductAttributeModelUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteProductAttributeModel(qint64 id);
};

} // namespace zavo
