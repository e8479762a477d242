#pragma once

// Feeds one decoder mutated answers and keeps the figures: how many inputs
// were accepted or rejected, which ones escaped with another exception (a
// crash of the decoder) or did not survive the round trip, and the slowest.
// Input i of a decoder is the same on every run with the same seed, so any
// input named in a report can be made again (inputFor).
#include "fuzz_decoders.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace zavo::fuzz {

struct CampaignLimits
{
    std::uint64_t seed = 20261216;
    qint64 inputs = 2000;
    // When set, feeding also stops once this much time has passed.
    std::optional<std::chrono::milliseconds> duration;
};

struct FailedInput
{
    qint64 index;
    QString what;
};

struct CampaignFigures
{
    qint64 inputs = 0;
    qint64 accepted = 0;
    qint64 rejected = 0;
    qint64 crashes = 0;
    qint64 mismatches = 0;
    qint64 slowestIndex = -1;
    qsizetype slowestBytes = 0;
    double slowestMs = 0;
    double seconds = 0;          // the whole campaign
    QList<FailedInput> failures; // the first few crashes and mismatches
};

// The seeds of a decoder, read from the seed folder; empty when one is missing.
QList<QByteArray> seedAnswers(const FuzzDecoder &decoder);

// Input `index` of a decoder's campaign (index 0..seeds-1: the seeds themselves).
QByteArray inputFor(const FuzzDecoder &decoder,
                    const QList<QByteArray> &seeds,
                    std::uint64_t seed,
                    qint64 index);

CampaignFigures runCampaign(const FuzzDecoder &decoder,
                            const QList<QByteArray> &seeds,
                            const CampaignLimits &limits);

} // namespace zavo::fuzz
