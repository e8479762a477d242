// Decoding a search page: bytes to records through the codec kit, beside the
// bare JSON parse of the same bytes. Reports rows per second and the ratio.
#include "models/common/zavo_list_json.h"
#include "models/json/codec.h"
#include "models/zavo_dto/zavo_response_dto_json.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace zavo {

// A wide record, as the sales and product lists receive them.
struct BenchRecord
{
    QString label0;
    QString label1;
    QString label2;
    QString label3;
    QString label4;
    QString label5;
    QString label6;
    QString label7;
    QString label8;
    QString label9;
    QString label10;
    QString label11;
    QString label12;
    QString label13;
    QString label14;
    QString label15;
    QString label16;
    QString label17;
    QString label18;
    QString label19;
    std::optional<QString> note20;
    std::optional<QString> note21;
    std::optional<QString> note22;
    std::optional<QString> note23;
    std::optional<QString> note24;
    std::optional<QString> note25;
    std::optional<QString> note26;
    std::optional<QString> note27;
    std::optional<QString> note28;
    std::optional<QString> note29;
    qint64 count30 = 0;
    qint64 count31 = 0;
    qint64 count32 = 0;
    qint64 count33 = 0;
    qint64 count34 = 0;
    qint64 count35 = 0;
    qint64 count36 = 0;
    qint64 count37 = 0;
    qint64 count38 = 0;
    qint64 count39 = 0;
    std::optional<qint64> ref40;
    std::optional<qint64> ref41;
    std::optional<qint64> ref42;
    std::optional<qint64> ref43;
    std::optional<qint64> ref44;
    double amount45 = 0;
    double amount46 = 0;
    double amount47 = 0;
    double amount48 = 0;
    double amount49 = 0;
    double amount50 = 0;
    double amount51 = 0;
    bool flag52 = false;
    bool flag53 = false;
    bool flag54 = false;
    bool flag55 = false;
    std::optional<zavo::ZavoDateTime> date56;
    std::optional<zavo::ZavoDateTime> date57;
    std::optional<zavo::ZavoDateTime> date58;
    std::optional<zavo::ZavoDateTime> date59;

    bool operator==(const BenchRecord &) const = default;
};
QString toString(const BenchRecord &value);

ZAVO_DESCRIBE_STRUCT(BenchRecord,
                     (),
                     (label0,
                      label1,
                      label2,
                      label3,
                      label4,
                      label5,
                      label6,
                      label7,
                      label8,
                      label9,
                      label10,
                      label11,
                      label12,
                      label13,
                      label14,
                      label15,
                      label16,
                      label17,
                      label18,
                      label19,
                      note20,
                      note21,
                      note22,
                      note23,
                      note24,
                      note25,
                      note26,
                      note27,
                      note28,
                      note29),
                     (count30,
                      count31,
                      count32,
                      count33,
                      count34,
                      count35,
                      count36,
                      count37,
                      count38,
                      count39,
                      ref40,
                      ref41,
                      ref42,
                      ref43,
                      ref44,
                      amount45,
                      amount46,
                      amount47,
                      amount48,
                      amount49,
                      amount50,
                      amount51,
                      flag52,
                      flag53,
                      flag54,
                      flag55,
                      date56,
                      date57,
                      date58,
                      date59))

} // namespace zavo

ZAVO_JSON_CODEC(zavo::BenchRecord, on(Truncate, &BenchRecord::count30, &BenchRecord::count31))

namespace {

std::string pageBytes(int rows)
{
    nlohmann::json list = nlohmann::json::array();
    for (int row = 0; row < rows; ++row) {
        nlohmann::json o = nlohmann::json::object();
        o["label0"] = "Libellé label0 " + std::to_string(row);
        o["label1"] = "Libellé label1 " + std::to_string(row);
        o["label2"] = "Libellé label2 " + std::to_string(row);
        o["label3"] = "Libellé label3 " + std::to_string(row);
        o["label4"] = "Libellé label4 " + std::to_string(row);
        o["label5"] = "Libellé label5 " + std::to_string(row);
        o["label6"] = "Libellé label6 " + std::to_string(row);
        o["label7"] = "Libellé label7 " + std::to_string(row);
        o["label8"] = "Libellé label8 " + std::to_string(row);
        o["label9"] = "Libellé label9 " + std::to_string(row);
        o["label10"] = "Libellé label10 " + std::to_string(row);
        o["label11"] = "Libellé label11 " + std::to_string(row);
        o["label12"] = "Libellé label12 " + std::to_string(row);
        o["label13"] = "Libellé label13 " + std::to_string(row);
        o["label14"] = "Libellé label14 " + std::to_string(row);
        o["label15"] = "Libellé label15 " + std::to_string(row);
        o["label16"] = "Libellé label16 " + std::to_string(row);
        o["label17"] = "Libellé label17 " + std::to_string(row);
        o["label18"] = "Libellé label18 " + std::to_string(row);
        o["label19"] = "Libellé label19 " + std::to_string(row);
        o["note20"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note21"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note22"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note23"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note24"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note25"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note26"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note27"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note28"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["note29"] = row % 3 ? nlohmann::json("note " + std::to_string(row * 7))
                              : nlohmann::json();
        o["count30"] = row * 31 + 30;
        o["count31"] = row * 31 + 31;
        o["count32"] = row * 31 + 32;
        o["count33"] = row * 31 + 33;
        o["count34"] = row * 31 + 34;
        o["count35"] = row * 31 + 35;
        o["count36"] = row * 31 + 36;
        o["count37"] = row * 31 + 37;
        o["count38"] = row * 31 + 38;
        o["count39"] = row * 31 + 39;
        o["ref40"] = row % 2 ? nlohmann::json(row) : nlohmann::json();
        o["ref41"] = row % 2 ? nlohmann::json(row) : nlohmann::json();
        o["ref42"] = row % 2 ? nlohmann::json(row) : nlohmann::json();
        o["ref43"] = row % 2 ? nlohmann::json(row) : nlohmann::json();
        o["ref44"] = row % 2 ? nlohmann::json(row) : nlohmann::json();
        o["amount45"] = row * 1.25 + 0.01;
        o["amount46"] = row * 1.25 + 0.01;
        o["amount47"] = row * 1.25 + 0.01;
        o["amount48"] = row * 1.25 + 0.01;
        o["amount49"] = row * 1.25 + 0.01;
        o["amount50"] = row * 1.25 + 0.01;
        o["amount51"] = row * 1.25 + 0.01;
        o["flag52"] = row % 2 == 0;
        o["flag53"] = row % 2 == 0;
        o["flag54"] = row % 2 == 0;
        o["flag55"] = row % 2 == 0;
        o["date56"] = "2024-0" + std::to_string(1 + row % 9) + "-1" + std::to_string(row % 10)
                      + "T08:30:15.123456Z";
        o["date57"] = "2024-0" + std::to_string(1 + row % 9) + "-1" + std::to_string(row % 10)
                      + "T08:30:15.123456Z";
        o["date58"] = "2024-0" + std::to_string(1 + row % 9) + "-1" + std::to_string(row % 10)
                      + "T08:30:15.123456Z";
        o["date59"] = "2024-0" + std::to_string(1 + row % 9) + "-1" + std::to_string(row % 10)
                      + "T08:30:15.123456Z";
        list.push_back(std::move(o));
    }
    nlohmann::json page = {{"totalListCount", rows * 3}, {"dataList", std::move(list)}};
    nlohmann::json envelope = {{"response", std::move(page)},
                               {"information", nullptr},
                               {"error", nullptr}};
    return envelope.dump();
}

const std::string &bytesFor(int rows)
{
    static std::map<int, std::string> cache;
    auto it = cache.find(rows);
    if (it == cache.end())
        it = cache.emplace(rows, pageBytes(rows)).first;
    return it->second;
}

void BM_RawParse(benchmark::State &state)
{
    const std::string &bytes = bytesFor(int(state.range(0)));
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(bytes);
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_CodecDecode(benchmark::State &state)
{
    const std::string &bytes = bytesFor(int(state.range(0)));
    for (auto _ : state) {
        auto dto = zavo::parseResponse<zavo::ZavoList<zavo::BenchRecord>>(
            QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        if (!dto.response || dto.response->dataList.size() != state.range(0))
            state.SkipWithError("page did not decode");
        benchmark::DoNotOptimize(dto);
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// The mapping step alone: records from an already parsed page.
void BM_DecodeFromDom(benchmark::State &state)
{
    const nlohmann::json parsed = nlohmann::json::parse(bytesFor(int(state.range(0))));
    for (auto _ : state) {
        auto dto = zavo::responseFromJson<zavo::ZavoList<zavo::BenchRecord>>(parsed);
        benchmark::DoNotOptimize(dto);
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_RawParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecDecode)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFromDom)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Prints codec/raw per page size once both have run. With repetitions the
// ratio is of the means; the other aggregates (median, stddev, cv) are not
// times to divide.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || !isTimeOfOneRun(run))
                continue;
            const std::string &family = run.run_name.function_name;
            const std::string &rows = run.run_name.args;
            if (family == "BM_RawParse")
                record(m_raw[rows], run);
            else if (family == "BM_CodecDecode")
                record(m_codec[rows], run);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[rows, codec] : m_codec) {
            const auto raw = m_raw.find(rows);
            if (raw != m_raw.end() && raw->second.cpuTime() > 0)
                std::printf("codec/raw ratio (CPU time), %s rows: %.2f\n",
                            rows.c_str(),
                            codec.cpuTime() / raw->second.cpuTime());
        }
    }

private:
    // The CPU time of one family and size: the mean aggregate when the runs
    // were repeated, else the run itself.
    struct Timing
    {
        double mean = -1;
        double single = -1;
        double cpuTime() const { return mean >= 0 ? mean : single; }
    };

    static bool isTimeOfOneRun(const Run &run)
    {
        return run.run_type == Run::RT_Iteration || run.aggregate_name == "mean";
    }
    static void record(Timing &timing, const Run &run)
    {
        if (run.run_type == Run::RT_Aggregate)
            timing.mean = run.GetAdjustedCPUTime();
        else
            timing.single = run.GetAdjustedCPUTime();
    }

    std::map<std::string, Timing> m_raw, m_codec;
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
