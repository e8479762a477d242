// Decoding a page of products as the product list receives it, beside the
// bare JSON parse of the same bytes. Reports the decode/parse ratio.
#include "models/common/zavo_list_json.h"
#include "models/product/product.h"
#include "models/zavo_dto/zavo_response_dto_json.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// One product with its display records and lists filled, as a search sends it.
const char *const kProduct
    = R"({"id": 0, "createDate": "2026-01-05T08:00:00.000000Z", "createUser": 1,
  "code": "", "label1": "", "label2": "Norvège 5-6 kg", "preparationInstructions1": "", "preparationInstructions2": "",
  "description": "Saumon frais de Norvège", "internalNotes": "", "categoryId": 65, "familyId": 56, "subFamilyId": 60,
  "originId": 68, "brandId": 63, "accountingChargeId": 71, "vatApplianceId": 86, "taxProfileId": 81,
  "tariffSegmentId": 75, "euNomenclatureId": 31, "appAvailability": true, "crmAvailability": true,
  "b2bAvailability": true, "state": "1", "sellable": true, "buyable": true, "batchManagement": true, "shortcut": "SAU1",
  "priceDecimal": 2, "tareDecimal": 3, "boxDecimal": 0, "unitDecimal": 0, "weightDecimal": 3, "volumeDecimal": 2,
  "workshopId": null, "durationType": "DLC", "durationManagement": "REQUIRED", "durationApplication": "ARRIVAL",
  "durationComputation": null, "splitable": false, "cuttable": true, "unitPerBox": 1.0, "tarePerBox": 0.6,
  "weightPerBox": 5.5, "weightPerUnit": 5.5, "defaultWarehouseId": 2, "defaultAisleId": null, "defaultLocationId": null,
  "defaultSellUnitId": 1, "defaultOrderUnitId": 4, "defaultBuyUnitId": 1, "defaultSupplierId": 1,
  "printBuyLabel": true, "printSellLabel": true, "printTraceabilityLabel": "YES", "productDefinitionCode": "FISH",
  "euNomenclatureCode": "0302 14 00", "euNomenclatureLabel": "Poissons\nPoissons frais\nSaumons",
  "weightedAveragePurchasePrice": 10.728, "weightedAverageStockPrice": 10.877, "weightedAverageCostPrice": 11.622,
  "weightedAveragePricesCorrect": true, "stockReal": 126.5, "stockAvailable": 101.2, "stockInOrder": 37.95,
  "stockForward": 139.15, "lotOpened": 2,
  "brand": {"id": 63, "createDate": "2026-01-05T08:00:00.000000Z", "createUser": 1, "code": "OCEANE", "name": "Océane",
            "complements": "", "actif": true, "valueItemTrads": null, "dependance": null, "dependanceId": null},
  "origin": null, "category": {"id": 65, "code": "FRESH", "name": "Frais", "complements": "", "actif": true},
  "family": {"id": 56, "code": "FISH", "name": "Poisson", "complements": "", "actif": true}, "subFamily": null,
  "tariffSegment": null,
  "defaultBuyUnit": {"id": 1, "code": "KG", "name": "Kilogramme", "complements": "", "actif": true, "baseUnit": "W"},
  "defaultOrderUnit": {"id": 4, "code": "COL", "name": "Colis", "complements": "", "actif": true, "baseUnit": "B"},
  "defaultSellUnit": {"id": 1, "code": "KG", "name": "Kilogramme", "complements": "", "actif": true, "baseUnit": "W"},
  "defaultSupplier": {"id": 1, "code": "F0001", "companyName": "Pêcheries du Nord", "city": "Boulogne-sur-Mer"},
  "defaultWarehouse": {"id": 2, "code": "COLD", "name": "Chambre froide", "warehouseType": "COLD", "aisles": []},
  "customerPrices": [],
  "productSupplierReferences": [{"id": 1, "createDate": "2026-01-05T08:00:00.000000Z", "createUser": 1, "productId": 1,
      "supplierId": 1, "supplierReference": "F01-SAUM01", "label1": "Saumon Atlantique entier", "label2": "",
      "buyUnitId": 1, "buyTariff": 10.73, "minimumOrderQuantity": 1.0, "deliveryTime": 1, "buyUnit": null,
      "supplier": null}],
  "productTags": [], "productTrads": [{"id": 1, "productId": 1, "label1": "Whole Atlantic salmon", "label2": "",
      "description": null, "langIdentifier": 2, "language": {"id": 2, "identifier": 2, "name": "English"}}],
  "productAttributeModels": [],
  "tariffBase": {"id": 1, "createDate": "2026-01-05T08:00:00.000000Z", "createUser": 1, "productId": 1,
                 "tariff": 14.9, "tariffForecast": 15.35},
  "depositProductLinks": [{"id": 1, "depositProductId": 124, "quantity": 1.0, "unitPriceOverride": null,
                           "depositProduct": null}],
  "productBarcodes": [{"id": 1, "createDate": "2026-01-05T08:00:00.000000Z", "createUser": 1, "productId": 1,
                       "identifier": "3760123450017", "label1": "EAN", "barcodeType": "BARCODE"}],
  "stocks": [{"id": 1, "productId": 1, "productCode": "SAUM01", "lotId": 10, "lotCode": "L2601-SAUM01",
      "warehouseId": 2, "state": "1", "lastInventoryDate": "2026-01-31T18:00:00", "arrivalBox": 28.0,
      "arrivalUnit": 28.0, "arrivalWeight": 154.0, "arrivalVolume": 0.0, "salesBox": 5.0, "salesUnit": 5.0,
      "salesWeight": 27.5, "salesVolume": 0.0, "invCorrectionBox": 0.0, "invCorrectionUnit": 0.0,
      "invCorrectionWeight": 0.0, "invCorrectionVolume": 0.0, "totalBox": 23.0, "totalUnit": 23.0,
      "totalWeight": 126.5, "totalVolume": 0.0, "warehouse": null}]})";

// Parses the sample product once, then copies it for each row and wraps the rows in the
// response/information/error envelope. The text is what dump() writes, not the literal above:
// compact, with object keys in alphabetical order, because nlohmann::json keeps them sorted. So
// "error" comes first and "response" last, whatever the order written here.
std::string pageBytes(int rows)
{
    const nlohmann::json product = nlohmann::json::parse(kProduct);
    // Set to an array from the start: a default JSON value is null, and a page of 0 rows would
    // then carry null as its dataList.
    nlohmann::json list = nlohmann::json::array();
    for (int row = 0; row < rows; ++row) {
        nlohmann::json p = product;
        // Only these four fields vary. Row 0 gets id 1, code P10000 and stock 100.0; row 999 gets
        // id 1000, code P10999 and stock 349.75.
        p["id"] = row + 1;
        p["code"] = "P" + std::to_string(10000 + row);
        p["label1"] = "Saumon Atlantique entier n°" + std::to_string(row);
        p["stockReal"] = 100.0 + row * 0.25;
        list.push_back(std::move(p));
    }
    nlohmann::json page = {{"totalListCount", rows}, {"dataList", std::move(list)}};
    return nlohmann::json(
               {{"response", std::move(page)}, {"information", nullptr}, {"error", nullptr}})
        .dump();
}

// Builds the page at the first request for a row count and keeps it until the process ends. The
// library may call a benchmark function several times while it settles the iteration count, and
// both benchmarks must read the same bytes for their ratio to mean anything. The returned
// reference stays valid when other sizes are added, since std::map does not move its elements.
const std::string &bytesFor(int rows)
{
    static std::map<int, std::string> cache;
    auto it = cache.find(rows);
    if (it == cache.end())
        it = cache.emplace(rows, pageBytes(rows)).first;
    return it->second;
}

// The baseline of the ratio: the bytes become a generic JSON tree and nothing more.
void BM_RawParse(benchmark::State &state)
{
    // Fetched before the loop, so building the page is not part of the measured time.
    const std::string &bytes = bytesFor(int(state.range(0)));
    for (auto _ : state) {
        // Declared inside the loop, so each iteration also pays for freeing the tree, as
        // BM_ProductDecode pays for freeing its records.
        nlohmann::json parsed = nlohmann::json::parse(bytes);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Times the step from the same bytes to typed Product records in a list.
void BM_ProductDecode(benchmark::State &state)
{
    const std::string &bytes = bytesFor(int(state.range(0)));
    for (auto _ : state) {
        // The view copies nothing; it points into the cached string, which outlives the loop.
        auto dto = zavo::parseResponse<zavo::ZavoList<zavo::Product>>(
            QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        // The response is tested before it is dereferenced. Comparing the row count as well keeps
        // a page decoded in part from passing as a fast result.
        if (!dto.response || dto.response->dataList.size() != state.range(0))
            state.SkipWithError("page did not decode");
        benchmark::DoNotOptimize(dto);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// Both take the same argument and the same unit: the ratio divides one time by the other, and the
// closing message names 1000 products in fixed text.
BENCHMARK(BM_RawParse)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductDecode)->Arg(1000)->Unit(benchmark::kMillisecond);

// Prints the usual console table and keeps the CPU time of the two benchmarks on the way, to print
// their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string name = run.benchmark_name();
            // With --benchmark_repetitions the library also reports a mean, median, stddev and cv.
            // Single runs have an empty aggregate name and pass; the mean, reported after them,
            // overwrites their time. Letting the others through would leave a spread or a
            // percentage in place of a time.
            if (!run.aggregate_name.empty() && run.aggregate_name != "mean")
                continue;
            // Matched as a prefix because the reported name carries its argument, as in
            // "BM_RawParse/1000".
            if (name.rfind("BM_RawParse", 0) == 0)
                m_raw = run.GetAdjustedCPUTime();
            else if (name.rfind("BM_ProductDecode", 0) == 0)
                m_decode = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Called by the library once the runs are over, when both times are known.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A time still at 0 means that its benchmark was filtered out or gave no time; no ratio is
        // printed then, which also avoids a division by zero. For example, 40 ms raw and 60 ms
        // decoded print 1.50. The target is only text: nothing here compares the ratio with it.
        if (m_raw > 0 && m_decode > 0)
            std::printf("decode/raw ratio (CPU time), 1000 products: %.2f (target <= 2)\n",
                        m_decode / m_raw);
    }

private:
    // CPU time per iteration in the benchmark's own unit, milliseconds here; 0 until a run is
    // reported.
    double m_raw = 0;
    double m_decode = 0;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
