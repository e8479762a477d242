// A picture printed on a document (a recipient's signature) is decoded only
// when its header declares no more pixels than a photograph: a few hundred
// kilobytes can declare one that takes gigabytes once decoded.
#include "printing/pdf_document.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <string>

namespace zavo::server::testing {
namespace {

using printing::PdfDocument;

void appendWord(std::string &out, unsigned long value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void appendChunk(std::string &png, const char *type, const std::string &data)
{
    appendWord(png, data.size());
    const std::string typed = type + data;
    png += typed;
    appendWord(png, crc32(0, reinterpret_cast<const Bytef *>(typed.data()), typed.size()));
}

// A grey PNG of `width` x `height` black pixels.
std::string blackPng(unsigned long width, unsigned long height)
{
    std::string header;
    appendWord(header, width);
    appendWord(header, height);
    header += std::string("\x08\x00\x00\x00\x00", 5);   // 8-bit grey, no interlace
    const std::string rows(height * (width + 1), '\0'); // each row: filter 0, then its pixels
    uLongf packedSize = compressBound(rows.size());
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()),
              &packedSize,
              reinterpret_cast<const Bytef *>(rows.data()),
              rows.size(),
              9);
    packed.resize(packedSize);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The embedded pictures of a finished PDF.
int imagesIn(const std::string &pdf)
{
    int count = 0;
    for (auto at = pdf.find("/Subtype /Image"); at != std::string::npos;
         at = pdf.find("/Subtype /Image", at + 1))
        ++count;
    return count;
}

TEST(PdfPictures, ASignatureIsDrawnAndAHugePictureIsNotDecoded)
{
    PdfDocument signature;
    signature.image(blackPng(400, 150), 60, 30);
    EXPECT_EQ(imagesIn(signature.finish()), 1);

    // 144 million pixels, 576 MB once decoded, from some 150 kB.
    const std::string huge = blackPng(12000, 12000);
    ASSERT_LT(huge.size(), 1024u * 1024);
    const long before = peakResidentKb();
    PdfDocument bomb;
    bomb.image(huge, 60, 30);
    EXPECT_EQ(imagesIn(bomb.finish()), 0);
    EXPECT_LT(peakResidentKb() - before, 100 * 1024) << "kB more at the peak";
}

} // namespace
} // namespace zavo::server::testing
