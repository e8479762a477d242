// Requests of the product, product translation and EU nomenclature services.
#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "services/eu_nomenclature/eu_nomenclature_service.h"
#include "services/product/product_service.h"
#include "services/product/product_translation_service.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

const QByteArray kProduct
    = R"({"id": 7, "code": "SAUM01", "label1": "Saumon", "categoryId": 65, "state": "1",
    "sellable": true, "buyable": true, "batchManagement": true, "durationManagement": "REQUIRED",
    "splitable": false, "defaultWarehouseId": 2, "defaultSellUnitId": 1, "defaultOrderUnitId": 4,
    "defaultBuyUnitId": 1, "printBuyLabel": false, "printSellLabel": false, "printTraceabilityLabel": "NO",
    "weightedAveragePurchasePrice": 9.8, "weightedAverageStockPrice": 9.9, "weightedAverageCostPrice": 10.4,
    "weightedAveragePricesCorrect": true})";
const QByteArray kModel = R"({"id": 4, "code": "FISH", "name": "Seafood", "internal": true,
    "isProductDefinition": true, "productAttributes": null})";
const QByteArray kReference = R"({"id": 2, "productId": 7, "supplierId": 3, "label1": "Saumon 5-6 kg",
    "buyTariff": 9.5})";

class ProductServicesTest : public ApiTestFixture
{
public:
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(ProductServicesTest, ProductRequestsMatchTheirTable)
{
    ProductFilter filter;
    filter.page = 1;
    filter.take = 20;
    filter.search = "saumon";
    ProductCreate create = ProductCreate::create();
    create.code = "<AUTO>";
    create.label1 = "Bar de ligne";
    const auto update = *ProductUpdate::fromProduct(
        [] {
            Product p;
            p.id = 7;
            p.code = "SAUM01";
            p.vatApplianceId = 86;
            return p;
        }(),
        false);
    const ProductClone clone{7, std::nullopt, "Saumon (copie)"};
    const ProductSupplierReferenceSet reference{7, 3, "NS-55", 9.5};

    runRequestCases(
        *this,
        server,
        {
            // Codes travel as percent-encoded query values.
            {"by code",
             [] { return hasPayload(ProductService::getProduct("A&B=C D/é+#")); },
             envelope(kProduct),
             "GET",
             "/Product/GetByCode",
             "code=A%26B%3DC%20D%2F%C3%A9%2B%23",
             ""},
            {"by id",
             [] { return hasPayload(ProductService::getProductById(7)); },
             envelope(kProduct),
             "GET",
             "/Product/GetById",
             "id=7",
             ""},
            {"search",
             [filter] { return hasPayload(ProductService::getProducts(filter)); },
             page(kProduct),
             "POST",
             "/Product/Search",
             "",
             jsonBody(filter)},
            {"create",
             [create] { return hasPayload(ProductService::createProduct(create)); },
             envelope(kProduct),
             "POST",
             "/Product/New",
             "",
             jsonBody(create)},
            {"update",
             [update] { return hasPayload(ProductService::updateProduct(update)); },
             envelope(kProduct),
             "PUT",
             "/Product/Update",
             "",
             jsonBody(update)},
            {"delete",
             [] { return hasPayload(ProductService::deleteProduct(42)); },
             envelope("true"),
             "DELETE",
             "/Product/Delete",
             "id=42",
             "42"},
            {"clone",
             [clone] { return hasPayload(ProductService::cloneProduct(clone)); },
             envelope(kProduct),
             "POST",
             "/Product/Clone",
             "",
             R"x({"sourceProductId":7,"newCode":null,"newLabel1":"Saumon (copie)"})x"},
            {"supplier reference",
             [reference] { return hasPayload(ProductService::setSupplierReference(reference)); },
             envelope(kReference),
             "POST",
             "/Product/SupplierReference/Set",
             "",
             R"({"productId":7,"supplierId":3,"supplierReference":"NS-55","buyTariff":9.5})"},
            {"models",
             [] { return hasPayload(ProductService::getProductAttributeModels({})); },
             page(kModel),
             "POST",
             "/Product/Attribute/Search",
             "",
             R"({"_Page":0,"_Take":-1,"_SortBy":null})"},
            {"model",
             [] { return hasPayload(ProductService::getProductAttributeModel(4)); },
             envelope(kModel),
             "GET",
             "/Product/Attribute/GetById",
             "id=4",
             ""},
            {"new model",
             [] {
                 return hasPayload(
                     ProductService::createProductAttributeModel({"ORIGIN", "Origine", {}}));
             },
             envelope(kModel),
             "POST",
             "/Product/Attribute/New",
             "",
             R"({"code":"ORIGIN","name":"Origine","attributes":null})"},
            {"rename model",
             [] {
                 return hasPayload(
                     ProductService::updateProductAttributeModel({4, "Produits de la mer", {}}));
             },
             envelope(kModel),
             "PUT",
             "/Product/Attribute/Update",
             "",
             R"({"productAttributeModelId":4,"name":"Produits de la mer","attributes":null})"},
            {"delete model",
             [] { return hasPayload(ProductService::deleteProductAttributeModel(4)); },
             envelope("true"),
             "DELETE",
             "/Product/Attribute/Delete",
             "id=4",
             "4"},
        });
    // The placeholder code never reaches the server.
    EXPECT_FALSE(server.requests().at(3).body.contains("<AUTO>"));
    EXPECT_TRUE(server.requests().at(3).body.startsWith(R"({"code":null,"label1":"Bar de ligne")"));
    EXPECT_EQ(server.requests().at(5).header("Content-Type"),
              QByteArray("application/json; charset=UTF-8"));
}

TEST_F(ProductServicesTest, AnswersAndFailures)
{
    server.enqueueJson(200, R"({"response": {"totalListCount": 0, "dataList": []}})");
    const auto none = finished(ProductService::getProducts({}));
    ASSERT_TRUE(none.response);
    EXPECT_EQ(none.response->totalListCount, 0);
    EXPECT_TRUE(none.response->dataList.isEmpty());

    server.enqueueJson(200, R"({"information": null})");
    const auto empty = finished(ProductService::getProduct("X"));
    EXPECT_FALSE(empty.response);
    EXPECT_FALSE(empty.error);

    server.enqueueJson(502, envelope(kProduct));
    const auto gateway = finished(ProductService::getProductById(7));
    EXPECT_FALSE(gateway.response);
    ASSERT_TRUE(gateway.error);

    // Each malformed answer is one log line naming the operation.
    const std::vector<std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>>> cases = {
        {"getProduct", "not json", [] { return failedAsInternet(ProductService::getProduct("X")); }},
        {"getProductById",
         envelope(R"({"code": "SAUM01"})"),
         [] { return failedAsInternet(ProductService::getProductById(7)); }},
        {"getProducts",
         page(R"({"id": 1})"),
         [] { return failedAsInternet(ProductService::getProducts({})); }},
        {"deleteProduct",
         envelope("1"),
         [] { return failedAsInternet(ProductService::deleteProduct(1)); }},
        {"setSupplierReference",
         envelope(R"({"id": 2, "productId": 7, "supplierId": 3, "label1": "x"})"),
         [] { return failedAsInternet(ProductService::setSupplierReference({})); }},
        {"deleteProductAttributeModel",
         envelope(R"("true")"),
         [] { return failedAsInternet(ProductService::deleteProductAttributeModel(1)); }},
        {"search",
         page(R"({"productId": 1, "label1": "x"})"),
         [] { return failedAsInternet(ProductTranslationService::search({})); }},
        {"save",
         envelope("2.5"),
         [] { return failedAsInternet(ProductTranslationService::save({})); }},
        {"getTree",
         envelope(R"({"id": 1})"),
         [] { return failedAsInternet(EuNomenclatureService::getTree()); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().contains(QString(" ") + operation + " exception:\n\t"))
            << lines.first().toStdString();
    }
}

TEST_F(ProductServicesTest, TranslationAndNomenclatureRequests)
{
    ProductTranslationFilter filter;
    filter.langIdentifier = 2;
    const ProductTranslationSave save{2, {{7, "Whole salmon", std::nullopt, std::nullopt}}};
    runRequestCases(
        *this,
        server,
        {
            {"search",
             [filter] { return hasPayload(ProductTranslationService::search(filter)); },
             page(R"({"productId": 7, "code": "SAUM01", "label1": "Saumon", "tradLabel2": null})"),
             "POST",
             "/ProductTranslation/Search",
             "",
             R"({"_Page":1,"_Take":12,"lang_identifier":2,"search":null,"category_ids":null,"family_ids":null,)"
             R"("only_untranslated":null})"},
            {"save",
             [save] { return hasPayload(ProductTranslationService::save(save)); },
             envelope("1"),
             "PUT",
             "/ProductTranslation/Save",
             "",
             R"({"langIdentifier":2,"entries":[{"productId":7,"label1":"Whole salmon","label2":null,"description":null}]})"},
            {"empty save",
             [] {
                 return hasPayload(ProductTranslationService::save({3, {}}));
             },
             envelope("0"),
             "PUT",
             "/ProductTranslation/Save",
             "",
             R"({"langIdentifier":3,"entries":[]})"},
            {"tree",
             [] { return hasPayload(EuNomenclatureService::getTree()); },
             envelope("[]"),
             "GET",
             "/EuNomenclature/GetTree",
             "",
             ""},
        });

    server.enqueueJson(200, envelope(R"([{"id": 3.0, "code": "03", "label": "Poissons", "children": [
        {"id": 30, "code": "0302", "label": "Poissons frais", "supplementaryUnit": "kg", "children": null},
        {"id": 31, "code": "0303"}]}, {"id": 4}])"));
    const auto tree = finished(EuNomenclatureService::getTree());
    ASSERT_TRUE(tree.response);
    ASSERT_EQ(tree.response->size(), 2);
    const EuNomenclatureNode &fish = tree.response->front();
    EXPECT_EQ(fish.id, 3);
    EXPECT_FALSE(fish.isLeaf());
    EXPECT_TRUE(fish.children[0].isLeaf());
    EXPECT_EQ(fish.children[1].label, "");
    EXPECT_EQ(fish.supplementaryUnit, "");

    // A tree nested deeper than any nomenclature is refused, not recursed into.
    QByteArray deep;
    for (int i = 0; i < 5000; ++i)
        deep += R"({"id": 1, "children": [)";
    deep += R"({"id": 2})";
    for (int i = 0; i < 5000; ++i)
        deep += "]}";
    server.enqueueJson(200, envelope("[" + deep + "]"));
    EXPECT_TRUE(finished(failedAsInternet(EuNomenclatureService::getTree())));
}

} // namespace
