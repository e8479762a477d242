#pragma once

// Mutations of a recorded server answer, as a fuzzer of the decoders feeds
// them: byte flips, truncation, type swaps, huge numbers and dates, deep
// nesting, ill-formed UTF-8, and keys missing, added or set to null. The
// same seed text and generator state give the same mutant.
#include <QByteArray>

#include <nlohmann/json.hpp>

#include <random>

namespace zavo::fuzz {

class AnswerMutator
{
public:
    // `seed` is valid JSON text (a recorded answer).
    explicit AnswerMutator(const QByteArray &seed);

    // One to four mutations of the seed.
    QByteArray mutate(std::mt19937_64 &rng) const;

private:
    nlohmann::ordered_json m_seed;
    QByteArray m_seedText; // written once: a quarter of the mutants change bytes only
};

} // namespace zavo::fuzz
