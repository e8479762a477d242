#include "printing/printed_file.h"

#include <openssl/evp.h>

#include <cctype>

namespace zavo::server::printing {

std::string base64Text(const std::string &bytes)
{
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(text.data()),
                                        reinterpret_cast<const unsigned char *>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

json fileReply(const PrintedFile &file)
{
    return json{{"filename", file.filename},
                {"contentType", file.contentType},
                {"content", base64Text(file.content)}};
}

std::string safeFileName(const std::string &stem, const std::string &extension)
{
    std::string name;
    for (const char c : stem) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            name += c;
        else if (c == ' ' && !name.empty() && name.back() != '_')
            name += '_';
    }
    if (name.empty())
        name = "document";
    return name + "." + extension;
}

} // namespace zavo::server::printing
