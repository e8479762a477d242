/*
 * Feeds one decoder its seed answers, then mutants of them, and tallies verdicts, escaped
 * exceptions and the slowest input. A mutant's generator starts from the campaign seed, the
 * decoder's name and the input's index, and takes nothing from earlier inputs. That lets inputFor
 * rebuild a single input without replaying the campaign, provided it gets the same seeds in the
 * same order.
 */
#include "zavo_source_paths.h"
#include "fuzz_campaign.h"

#include "answer_mutator.h"
#include "models/json/json_fwd.h"

#include <QElapsedTimer>
#include <QFile>

#include <exception>
#include <random>
#include <vector>

namespace zavo::fuzz {
namespace {

// Caps only the list of kept failures; the crash and mismatch counters go on past it.
constexpr qsizetype kKeptFailures = 5;

std::uint64_t splitMix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t nameHash(const char *name)
{
    std::uint64_t h = 1469598103934665603ULL; // FNV-1a
    for (const char *c = name; *c; ++c)
        h = (h ^ std::uint64_t(static_cast<unsigned char>(*c))) * 1099511628211ULL;
    return h;
}

QByteArray mutated(const std::vector<AnswerMutator> &mutators,
                   const FuzzDecoder &decoder,
                   std::uint64_t seed,
                   qint64 index)
{
    // The name is mixed in so that two decoders sharing a seed file get different mutants at the
    // same index.
    std::mt19937_64 rng(splitMix(seed ^ splitMix(nameHash(decoder.name) + std::uint64_t(index))));
    // Needs at least one seed, since the modulo would otherwise divide by zero. This draw comes
    // before those of mutate(), so moving it changes every mutant.
    const auto &mutator = mutators[std::size_t(rng() % mutators.size())];
    return mutator.mutate(rng);
}

std::vector<AnswerMutator> mutatorsOf(const QList<QByteArray> &seeds)
{
    std::vector<AnswerMutator> out;
    for (const QByteArray &seed : seeds)
        out.emplace_back(seed);
    return out;
}

} // namespace

QList<QByteArray> seedAnswers(const FuzzDecoder &decoder)
{
    QList<QByteArray> out;
    for (const QString &name : decoder.seeds) {
        QFile file(QStringLiteral(ZAVO_FUZZ_SEED_DIR "/") + name);
        // One unreadable file empties the whole result, so a campaign is not run on part of the
        // seeds.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        out.append(file.readAll().trimmed());
    }
    return out;
}

QByteArray inputFor(const FuzzDecoder &decoder,
                    const QList<QByteArray> &seeds,
                    std::uint64_t seed,
                    qint64 index)
{
    // With two seeds, inputs 0 and 1 are the seeds unchanged and input 2 is the first mutant.
    if (index < seeds.size())
        return seeds[index];
    return mutated(mutatorsOf(seeds), decoder, seed, index);
}

CampaignFigures runCampaign(const FuzzDecoder &decoder,
                            const QList<QByteArray> &seeds,
                            const CampaignLimits &limits)
{
    CampaignFigures figures;
    const std::vector<AnswerMutator> mutators = mutatorsOf(seeds);
    QElapsedTimer clock;
    clock.start();
    // The time limit is checked between inputs, so a decode under way is not cut short.
    const auto more = [&](qint64 index) {
        return index < limits.inputs
               && (!limits.duration || clock.elapsed() < limits.duration->count());
    };
    const auto keep = [&](qint64 index, const QString &what) {
        if (figures.failures.size() < kKeptFailures)
            figures.failures.append({index, what});
    };
    for (qint64 index = 0; more(index); ++index) {
        const QByteArray body = index < seeds.size()
                                    ? seeds[index]
                                    : mutated(mutators, decoder, limits.seed, index);
        QElapsedTimer timer;
        timer.start();
        DecodeResult result;
        bool crashed = false;
        try {
            result = decoder.decode(body);
        } catch (const std::exception &e) {
            crashed = true;
            keep(index, QStringLiteral("escaped: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            crashed = true;
            keep(index, QStringLiteral("escaped: an exception of unknown type"));
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        ++figures.inputs;
        // Tested before the verdict: after an exception, result still holds its default, Rejected,
        // and would be counted as a refusal.
        if (crashed) {
            ++figures.crashes;
        } else if (result.verdict == Verdict::Accepted) {
            ++figures.accepted;
        } else if (result.verdict == Verdict::Rejected) {
            ++figures.rejected;
        } else {
            ++figures.mismatches;
            // Shortened because a mismatch's detail can quote whole written answers.
            keep(index, result.detail.left(2000));
        }
        if (ms > figures.slowestMs) {
            figures.slowestMs = ms;
            figures.slowestIndex = index;
            figures.slowestBytes = body.size();
        }
    }
    figures.seconds = double(clock.nsecsElapsed()) / 1e9;
    return figures;
}

} // namespace zavo::fuzz
