#pragma once

// The decoders of server answers the fuzzer feeds, one per record family,
// each with the recorded answers (under seeds/) its inputs are mutated from.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

namespace zavo::fuzz {

enum class Verdict {
    Accepted, // decoded, and its re-encoded form decoded to an equal record
    Rejected, // refused with a decoding error
    Mismatch, // decoded, but the re-encoded form did not come back equal
};

struct DecodeResult
{
    Verdict verdict = Verdict::Rejected;
    QString detail; // why, for a mismatch
};

struct FuzzDecoder
{
    const char *name;
    QStringList seeds; // file names under seeds/
    // Decodes the body as the service does; any exception other than a
    // decoding error escapes.
    DecodeResult (*decode)(const QByteArray &body);
};

std::span<const FuzzDecoder> fuzzDecoders();

} // namespace zavo::fuzz
