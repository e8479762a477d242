// Every record family's decoder fed mutated server answers: no input may
// escape with anything but a decoding error, and every accepted input,
// written out again, must read back to an equal record.
//
// The campaign's length and seed come from the environment, so that
// scripts/fuzz runs the same harness longer in a sanitizer build:
//   ZAVO_FUZZ_INPUTS   inputs per decoder (default 2000; no limit when only
//                      ZAVO_FUZZ_SECONDS is set)
//   ZAVO_FUZZ_SECONDS  feed each decoder at most this long
//   ZAVO_FUZZ_SEED     generator seed (default fixed)
//   ZAVO_FUZZ_REPORT   when set, one "FUZZ name key=value..." line per decoder
//   ZAVO_FUZZ_SAVE_DIR when set, the slowest and the failing inputs are written there
#include "fuzz_campaign.h"
#include "fuzz_decoders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace zavo::fuzz {

void PrintTo(const FuzzDecoder &decoder, std::ostream *out)
{
    *out << decoder.name;
}

namespace {

CampaignLimits limitsFromEnvironment()
{
    CampaignLimits limits;
    bool ok = false;
    if (const qint64 seconds = qEnvironmentVariable("ZAVO_FUZZ_SECONDS").toLongLong(&ok); ok) {
        limits.duration = std::chrono::seconds(seconds);
        limits.inputs = std::numeric_limits<qint64>::max();
    }
    if (const qint64 inputs = qEnvironmentVariable("ZAVO_FUZZ_INPUTS").toLongLong(&ok); ok)
        limits.inputs = inputs;
    if (const qulonglong seed = qEnvironmentVariable("ZAVO_FUZZ_SEED").toULongLong(&ok); ok)
        limits.seed = seed;
    return limits;
}

void saveInput(const QString &dir, const QString &name, const QByteArray &body)
{
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(body);
}

void report(const FuzzDecoder &decoder, const CampaignFigures &f)
{
    std::printf("FUZZ %s inputs=%lld accepted=%lld rejected=%lld crashes=%lld mismatches=%lld "
                "slowest_ms=%.2f slowest_index=%lld slowest_bytes=%lld seconds=%.0f\n",
                decoder.name,
                f.inputs,
                f.accepted,
                f.rejected,
                f.crashes,
                f.mismatches,
                f.slowestMs,
                f.slowestIndex,
                qint64(f.slowestBytes),
                f.seconds);
    std::fflush(stdout);
}

class Fuzz : public ::testing::TestWithParam<FuzzDecoder>
{};

TEST_P(Fuzz, SeedsAreAcceptedAsRecorded)
{
    const FuzzDecoder &decoder = GetParam();
    const QList<QByteArray> seeds = seedAnswers(decoder);
    ASSERT_EQ(seeds.size(), decoder.seeds.size()) << "a seed of " << decoder.name << " is missing";
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        const DecodeResult result = decoder.decode(seeds[i]);
        EXPECT_EQ(result.verdict, Verdict::Accepted)
            << decoder.seeds[i].toStdString() << ": " << result.detail.toStdString();
    }
}

TEST_P(Fuzz, MutatedAnswersDecodeOrAreRefused)
{
    const FuzzDecoder &decoder = GetParam();
    const QList<QByteArray> seeds = seedAnswers(decoder);
    ASSERT_FALSE(seeds.isEmpty());
    const CampaignLimits limits = limitsFromEnvironment();
    const CampaignFigures figures = runCampaign(decoder, seeds, limits);

    if (qEnvironmentVariableIsSet("ZAVO_FUZZ_REPORT"))
        report(decoder, figures);
    if (const QString dir = qEnvironmentVariable("ZAVO_FUZZ_SAVE_DIR"); !dir.isEmpty()) {
        const QString prefix = QString::fromLatin1(decoder.name) + QLatin1Char('_');
        saveInput(dir,
                  prefix + QStringLiteral("slowest.json"),
                  inputFor(decoder, seeds, limits.seed, figures.slowestIndex));
        for (const FailedInput &failed : figures.failures)
            saveInput(dir,
                      prefix + QString::number(failed.index) + QStringLiteral(".json"),
                      inputFor(decoder, seeds, limits.seed, failed.index));
    }

    EXPECT_EQ(figures.crashes, 0);
    EXPECT_EQ(figures.mismatches, 0);
    for (const FailedInput &failed : figures.failures)
        ADD_FAILURE() << decoder.name << " input " << failed.index << ": "
                      << failed.what.toStdString();
    // The mutations leave some answers readable and break others.
    EXPECT_GT(figures.accepted, 0);
    EXPECT_GT(figures.rejected, 0);
}

INSTANTIATE_TEST_SUITE_P(Decoders,
                         Fuzz,
                         ::testing::ValuesIn(fuzzDecoders().begin(), fuzzDecoders().end()),
                         [](const ::testing::TestParamInfo<FuzzDecoder> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace zavo::fuzz
