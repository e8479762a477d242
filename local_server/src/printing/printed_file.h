#pragma once

// A document the server made, as the print routes answer it.
#include "envelope.h"

#include <string>

namespace zavo::server::printing {

inline constexpr const char *kPdfType = "application/pdf";
inline constexpr const char *kXlsxType
    = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

struct PrintedFile
{
    std::string filename;
    std::string contentType;
    std::string content; // the bytes
};

std::string base64Text(const std::string &bytes);

// {"filename", "contentType", "content"}, the content in Base64.
json fileReply(const PrintedFile &file);

// A file name made of the letters, digits, '-' and '_' of `stem`, then
// `extension`: document numbers come from stored data and end in headers.
std::string safeFileName(const std::string &stem, const std::string &extension);

} // namespace zavo::server::printing
