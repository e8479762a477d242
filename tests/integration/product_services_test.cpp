// Products, their attribute models, translations and the EU nomenclature
// through the client services against the local server.
#include "integration_fixture.h"
#include "json_keys.h"
#include "models/json/json_fwd.h"
#include "services/eu_nomenclature/eu_nomenclature_service.h"
#include "services/product/product_service.h"
#include "services/product/product_translation_service.h"

#include <QRegularExpression>

namespace zavo::testing {
using zavo::test::keysOf;

namespace {

using ProductServicesTest = SignedInServerTest;

// The server's reply for `path`, with its keys in the order they were sent.
nlohmann::ordered_json rawResponse(const QString &path)
{
    // `path` is a complete URL: the callers put the API's address in front. The reply is taken
    // before the models decode it, so it can serve as the reference for what they write.
    QFuture<HttpAnswer> sent = ApiHelpers::get(QUrl(path));
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function with a
    // result does not allow.
    EXPECT_TRUE(zavo::test::waitFor(sent, std::chrono::seconds(10)));
    const HttpAnswer answer = sent.result();
    // ordered_json keeps the keys as they came, where plain json would sort them and hide a
    // difference of order. The answer's envelope is dropped here, so callers compare the content
    // alone.
    return nlohmann::ordered_json::parse(answer.body.toStdString())["response"];
}

// Two checks on one product: its values and nested objects are decoded, then the decoded product
// is encoded again and its keys are compared with the server's own text. A field lost, added or
// moved on the client side shows in the second part.
TEST_F(ProductServicesTest, ServerProductsDecodeAndReEncodeKeyForKey)
{
    const auto found = awaited(ProductService::getProduct("SAUM01"));
    ASSERT_TRUE(found.response) << found.getErrorMessage().toStdString();
    // A reference into `found`, which lives to the end of the test.
    const Product &salmon = *found.response;
    ASSERT_TRUE(salmon.brand);
    EXPECT_EQ(salmon.brand->code, "OCEANE");
    ASSERT_TRUE(salmon.defaultSellUnit);
    EXPECT_EQ(salmon.defaultSellUnit->baseUnit, "W");
    ASSERT_TRUE(salmon.defaultWarehouse);
    EXPECT_EQ(salmon.defaultWarehouse->code, "COLD");
    ASSERT_TRUE(salmon.tariffBase);
    // An exact comparison is enough here: the number in the reply and the literal 14.9 are read
    // into the same double.
    EXPECT_EQ(salmon.tariffBase->tariff, 14.9);
    // The optional is tested before the list it holds, and the list before front() is called on
    // it.
    ASSERT_TRUE(salmon.stocks && !salmon.stocks->isEmpty());
    ASSERT_TRUE(salmon.stocks->front().warehouse);
    EXPECT_EQ(salmon.euNomenclatureCode, "0302 14 00");
    // Three parts mean two line breaks in the label.
    EXPECT_EQ(salmon.euNomenclatureLabel->split('\n').size(), 3);
    ASSERT_TRUE(salmon.productTrads && !salmon.productTrads->isEmpty());
    ASSERT_TRUE(salmon.productTrads->front().language);
    EXPECT_EQ(salmon.productTrads->front().language->name, "English");
    ASSERT_TRUE(salmon.productSupplierReferences->front().buyUnit);
    // Read and not touched: not modified.
    EXPECT_EQ(salmon.clone(), salmon);

    // Golden: the server's keys, in its order, are the keys the client writes, in table order.
    const nlohmann::ordered_json raw = rawResponse(ZavoConfig::instance().apiUrl
                                                   + "/Product/GetByCode?code=SAUM01");
    const nlohmann::ordered_json written = zavo::json::encode(salmon);
    // Both sides are compared in order, so two swapped keys fail as well as a missing one.
    EXPECT_EQ(keysOf(raw), keysOf(written));
    // With the equality above, this fixes the count on both sides: a field added to the server and
    // the client together still has to be counted here.
    EXPECT_EQ(written.size(), 87u);
    // The comparison above covers the product's own keys; the elements of its lists are compared
    // here through their first one, so each of these lists must hold at least one element.
    for (const char *list : {"productSupplierReferences",
                             "productBarcodes",
                             "productTrads",
                             "stocks",
                             "depositProductLinks"})
        EXPECT_EQ(keysOf(raw[list][0]), keysOf(written[list][0])) << list;
    EXPECT_EQ(keysOf(raw["tariffBase"]), keysOf(written["tariffBase"]));
    EXPECT_EQ(keysOf(raw["stocks"][0]["warehouse"]), keysOf(written["stocks"][0]["warehouse"]));
    EXPECT_EQ(keysOf(raw["defaultSellUnit"]), keysOf(written["defaultSellUnit"]));
    // Values survive the trip (dates are rewritten with milliseconds).
    for (const char *key : {"code",
                            "label1",
                            "unitPerBox",
                            "weightPerBox",
                            "tarePerBox",
                            "categoryId",
                            "stockReal",
                            "productDefinitionCode",
                            "euNomenclatureLabel"})
        EXPECT_EQ(nlohmann::json(raw[key]), nlohmann::json(written[key])) << key;

    // The same comparison for an attribute model, whose reply comes from another route.
    const nlohmann::ordered_json rawModel = rawResponse(ZavoConfig::instance().apiUrl
                                                        + "/Product/Attribute/GetById?id=1");
    const auto model = awaited(ProductService::getProductAttributeModel(1));
    ASSERT_TRUE(model.response);
    EXPECT_EQ(keysOf(rawModel), keysOf(zavo::json::encode(*model.response)));
}

TEST_F(ProductServicesTest, SearchFiltersOfTheProductList)
{
    // Gives the total of matches, not the rows of one page. A failed read gives -1, which cannot
    // pass for the 0 expected from a filter that matches nothing.
    const auto count = [](ProductFilter filter) {
        const auto page = awaited(ProductService::getProducts(filter));
        EXPECT_TRUE(page.response) << page.getErrorMessage().toStdString();
        return page.response ? page.response->totalListCount : -1;
    };
    ProductFilter all;
    // A minimum, as the folder may hold more products than the demo's own; it also guarantees that
    // the page read below is full.
    EXPECT_GE(count(all), 40);
    ProductFilter pageOf10;
    pageOf10.page = 2;
    pageOf10.take = 10;
    const auto second = awaited(ProductService::getProducts(pageOf10));
    ASSERT_TRUE(second.response);
    // With 40 products or more, page 2 of 10 is complete whether pages are counted from 0 (rows 21
    // to 30) or from 1 (rows 11 to 20).
    EXPECT_EQ(second.response->dataList.size(), 10);
    ProductFilter fish;
    fish.family = QList<QString>{"FISH"};
    EXPECT_EQ(count(fish), 7);
    ProductFilter text;
    text.search = "saumon";
    EXPECT_EQ(count(text), 2);
    ProductFilter unknownBrand;
    unknownBrand.brand = QList<QString>{"NO_SUCH_BRAND"};
    // An unknown brand finds nothing. A filter the server ignored would give the whole list, 40 or
    // more.
    EXPECT_EQ(count(unknownBrand), 0);
    ProductFilter atSupplier;
    atSupplier.supplierId = 4;
    EXPECT_GE(count(atSupplier), 3);
    ProductFilter sorted;
    // Descending with a single row taken: the row is the highest code of the folder, so the sort
    // must be applied before the page is cut.
    sorted.sortBy = {{"code", "DESC"}};
    sorted.take = 1;
    const auto last = awaited(ProductService::getProducts(sorted));
    ASSERT_TRUE(last.response && !last.response->dataList.isEmpty());
    EXPECT_EQ(last.response->dataList.front().code, "VOLA03");
}

TEST_F(ProductServicesTest, CreatedWithAutoCodeThenEditedDeletedAndGone)
{
    ProductCreate create = ProductCreate::create();
    // The placeholder leaves the code to the server, which answers with a P and five digits, in
    // the form of P00042.
    create.code = "<AUTO>";
    create.label1 = "Bar de ligne portion";
    create.categoryId = 65;
    create.defaultSellUnitId = 1;
    create.defaultOrderUnitId = 4;
    create.defaultBuyUnitId = 1;
    create.vatApplianceId = 86;
    create.weightPerBox = 4;
    const auto created = awaited(ProductService::createProduct(create));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    EXPECT_TRUE(QRegularExpression("^P\\d{5}$").match(created.response->code).hasMatch())
        << created.response->code.toStdString();
    // The same body a second time is another product with a code of its own, not an error and not
    // the first product again.
    const auto second = awaited(ProductService::createProduct(create));
    ASSERT_TRUE(second.response);
    EXPECT_NE(second.response->code, created.response->code);

    // Add two barcodes and a supplier reference in one save.
    Product product = *created.response;
    ProductBarcode ean = ProductBarcode::create();
    ean.productId = product.id;
    ean.identifier = "3760123459991";
    ean.barcodeType = "BARCODE";
    // Copied from the first barcode, so both start with the same id and product; the text and the
    // type are replaced. The ids checked after the save must therefore come from the server.
    ProductBarcode qr = ean;
    qr.identifier = "https://zavo.example/p/new";
    qr.barcodeType = "QR_CODE";
    product.productBarcodes = QList<ProductBarcode>{ean, qr};
    ProductSupplierReference reference = ProductSupplierReference::create();
    // The reference is not given its product here; the saved one is checked to carry product.id.
    reference.supplierId = 3;
    reference.label1 = "Bar 400-600";
    reference.buyTariff = 17.5;
    product.productSupplierReferences = QList<ProductSupplierReference>{reference};
    product.label2 = "Pêche du jour";
    // The barcodes, the reference and the second label travel together in one update.
    auto saved = awaited(ProductService::updateProduct(*ProductUpdate::fromProduct(product, false)));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    ASSERT_EQ(saved.response->productBarcodes->size(), 2);
    EXPECT_NE(saved.response->productBarcodes->at(0).id, 0);
    EXPECT_NE(saved.response->productBarcodes->at(0).id, saved.response->productBarcodes->at(1).id);
    EXPECT_EQ(saved.response->productSupplierReferences->front().productId, product.id);
    EXPECT_EQ(saved.response->label2, "Pêche du jour");

    // Remove one barcode, add another: exactly that state remains.
    product = *saved.response;
    // The QR code's id, taken before removeFirst() moves it from index 1 to index 0.
    const qint64 kept = product.productBarcodes->at(1).id;
    product.productBarcodes->removeFirst();
    ProductBarcode other = ProductBarcode::create();
    other.productId = product.id;
    other.identifier = "3760123459992";
    other.barcodeType = "BARCODE";
    // The list went from [first, QR] to [QR], and now to [QR, other]: an element kept, one removed
    // and one new in the same save.
    product.productBarcodes->append(other);
    saved = awaited(ProductService::updateProduct(*ProductUpdate::fromProduct(product, true)));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    // Read again by id, so the comparison is with what was stored and not just with the answer to
    // the save.
    const auto fetched = awaited(ProductService::getProductById(product.id));
    ASSERT_TRUE(fetched.response);
    QStringList identifiers;
    for (const auto &barcode : *fetched.response->productBarcodes)
        identifiers << *barcode.identifier;
    EXPECT_EQ(identifiers, QStringList({"https://zavo.example/p/new", "3760123459992"}));
    // The QR code has the id it had before: the save recognised the element it kept and did not
    // delete and create it again.
    EXPECT_EQ(fetched.response->productBarcodes->front().id, kept);
    EXPECT_EQ(*fetched.response, *saved.response);

    // A code travels percent-encoded and comes back whole.
    product = *fetched.response;
    // "&", "/", the space and "é" have a meaning in a URL or no place in it. Unencoded,
    // "code=BAR&LIGNE 2/é" would end at the "&" and ask for "BAR".
    product.code = "BAR&LIGNE 2/é";
    ASSERT_TRUE(awaited(ProductService::updateProduct(*ProductUpdate::fromProduct(product, false)))
                    .response);
    const auto byCode = awaited(ProductService::getProduct("BAR&LIGNE 2/é"));
    ASSERT_TRUE(byCode.response) << byCode.getErrorMessage().toStdString();
    EXPECT_EQ(byCode.response->id, product.id);

    // The copy is a product of its own: another id, a code starting with P, and the two barcodes
    // under new ids.
    const auto copy = awaited(
        ProductService::cloneProduct({product.id, std::nullopt, "Bar de ligne (copie)"}));
    ASSERT_TRUE(copy.response) << copy.getErrorMessage().toStdString();
    EXPECT_NE(copy.response->id, product.id);
    EXPECT_TRUE(copy.response->code.startsWith("P"));
    EXPECT_EQ(copy.response->productBarcodes->size(), 2);
    EXPECT_NE(copy.response->productBarcodes->front().id, kept);

    const auto deleted = awaited(ProductService::deleteProduct(product.id));
    ASSERT_TRUE(deleted.response);
    EXPECT_TRUE(*deleted.response);
    // Reading a deleted product gives an error and no response, not an empty product.
    const auto gone = awaited(ProductService::getProductById(product.id));
    EXPECT_FALSE(gone.response);
    EXPECT_TRUE(gone.error);
}

// The pair of product 25 and supplier 7 is the key: the first call creates its reference, and the
// second finds and changes it.
TEST_F(ProductServicesTest, SupplierReferenceSetCreatesThenUpdates)
{
    const auto first = awaited(ProductService::setSupplierReference({25, 7, "POM-GOLD", 1.05}));
    ASSERT_TRUE(first.response) << first.getErrorMessage().toStdString();
    EXPECT_EQ(first.response->supplierReference, "POM-GOLD");
    const auto again = awaited(ProductService::setSupplierReference({25, 7, "", 1.10}));
    ASSERT_TRUE(again.response);
    // The same id as before: the second call changed the existing reference.
    EXPECT_EQ(again.response->id, first.response->id);
    EXPECT_EQ(again.response->buyTariff, 1.10);
    const auto product = awaited(ProductService::getProductById(25));
    ASSERT_TRUE(product.response);
    // Counted on the product itself: a second call that inserted instead of updating would leave 2
    // references for supplier 7.
    int atSeven = 0;
    for (const auto &reference : *product.response->productSupplierReferences)
        atSeven += reference.supplierId == 7 ? 1 : 0;
    EXPECT_EQ(atSeven, 1);
}

TEST_F(ProductServicesTest, AttributeModelsCreatedRenamedExtendedAndDeleted)
{
    ProductAttributeModelCreate create = ProductAttributeModelCreate::create();
    create.code = "CONSERVATION";
    create.name = "Conservation";
    const auto created = awaited(ProductService::createProductAttributeModel(create));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    const qint64 id = created.response->id;

    ProductAttributeModel model = *created.response;
    // Both attributes are added to the local copy first and saved by a single update below.
    for (const char *title : {"Température", "Durée après ouverture"}) {
        ProductAttribute attribute = ProductAttribute::create();
        attribute.title = title;
        attribute.type = "number";
        attribute.productAttributeValue = ProductAttributeValue::create();
        model.productAttributes->append(attribute);
    }
    ASSERT_TRUE(awaited(ProductService::updateProductAttributeModel(
                            ProductAttributeModelUpdate::fromModel(model)))
                    .response);
    // The model is taken again from the server before each next step, so ids and codes given there
    // are in the copy that is sent back. The value is copied out before the temporary answer goes
    // away.
    model = *awaited(ProductService::getProductAttributeModel(id)).response;
    ASSERT_EQ(model.productAttributes->size(), 2);
    // The test set a title and a type but no code, so this one was filled in by the save.
    EXPECT_FALSE(model.productAttributes->front().code.isEmpty());

    // Renaming sends no attributes and keeps them.
    ProductAttributeModelUpdate rename = ProductAttributeModelUpdate::create();
    rename.productAttributeModelId = id;
    rename.name = "Conservation et stockage";
    ASSERT_TRUE(awaited(ProductService::updateProductAttributeModel(rename)).response);
    model = *awaited(ProductService::getProductAttributeModel(id)).response;
    EXPECT_EQ(model.name, "Conservation et stockage");
    ASSERT_EQ(model.productAttributes->size(), 2);

    // Here the list is sent, one element shorter, and the missing attribute is deleted. The
    // renaming above sent none and lost none: an absent list and a shorter one are different
    // requests.
    model.productAttributes->removeFirst();
    ASSERT_TRUE(awaited(ProductService::updateProductAttributeModel(
                            ProductAttributeModelUpdate::fromModel(model)))
                    .response);
    model = *awaited(ProductService::getProductAttributeModel(id)).response;
    ASSERT_EQ(model.productAttributes->size(), 1);
    EXPECT_EQ(model.productAttributes->front().title, "Durée après ouverture");

    const auto models = awaited(ProductService::getProductAttributeModels({}));
    ASSERT_TRUE(models.response);
    // A minimum again; the model made here is still among those counted, since it is deleted on
    // the next line.
    EXPECT_GE(models.response->totalListCount, 3);
    EXPECT_TRUE(*awaited(ProductService::deleteProductAttributeModel(id)).response);
    EXPECT_FALSE(awaited(ProductService::getProductAttributeModel(id)).response);
}

TEST_F(ProductServicesTest, TranslationGridAndTree)
{
    ProductTranslationFilter filter;
    filter.langIdentifier = 2;
    filter.take = 50;
    const auto grid = awaited(ProductTranslationService::search(filter));
    ASSERT_TRUE(grid.response) << grid.getErrorMessage().toStdString();
    EXPECT_GE(grid.response->totalListCount, 40);
    // The same language and page size, narrowed to the products without a translation. The filter
    // stays this way for the count after the save.
    filter.onlyUntranslated = true;
    const auto untranslated = awaited(ProductTranslationService::search(filter));
    ASSERT_TRUE(untranslated.response);
    const qint64 before = untranslated.response->totalListCount;
    // Strictly fewer: some products of the folder must already be translated, or the narrowing
    // would prove nothing.
    EXPECT_LT(before, grid.response->totalListCount);
    // Copied, since its product is the one translated next.
    const ProductTranslationRow row = untranslated.response->dataList.front();
    EXPECT_FALSE(row.tradLabel1);

    // Language 2 and one row: the product and its translated label, the two other values left
    // absent.
    const auto saved = awaited(ProductTranslationService::save(
        {2, {{row.productId, "Translated", std::nullopt, std::nullopt}}}));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    // The answer is the number of rows saved.
    EXPECT_EQ(*saved.response, 1);
    // The translated product has left the untranslated ones: 30 before would be 29 now. The total
    // is compared, so the page size of 50 plays no part.
    EXPECT_EQ(awaited(ProductTranslationService::search(filter)).response->totalListCount,
              before - 1);

    const auto tree = awaited(EuNomenclatureService::getTree());
    ASSERT_TRUE(tree.response) << tree.getErrorMessage().toStdString();
    // Fish, meat, dairy and the chapters of the fruit, grocery and drinks the demo trades.
    ASSERT_EQ(tree.response->size(), 12);
    // The first entry is a chapter with children, which shows that the levels arrived nested and
    // not as a flat list.
    EXPECT_FALSE(tree.response->front().isLeaf());
}

} // namespace
} // namespace zavo::testing
