#include "printing/printed_file.h"

#include <glib.h>
#include <openssl/evp.h>
#include <zavo_shared/file_name_length.h>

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

// Letters and figures of any script are kept ("tarif_ÉTÉ"), so that a name
// reads as its code does; what a file system or a save dialog may refuse or
// show misleadingly (separators, dots, controls, direction marks) is not, nor
// what a file system holds no more of in one name.
std::string safeFileName(const std::string &stem, const std::string &extension)
{
    std::string name;
    const char *end = stem.data() + stem.size();
    for (const char *at = stem.data(); at < end;) {
        const gunichar c = *at ? g_utf8_get_char_validated(at, end - at) : 0;
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            ++at;
            continue;
        }
        const char *next = g_utf8_next_char(at);
        if (g_unichar_isalnum(c) || c == '-' || c == '_')
            name.append(at, next);
        else if (c == ' ' && !name.empty() && name.back() != '_')
            name += '_';
        at = next;
    }
    if (name.empty())
        name = "document";
    return shared::fileNameWithinLimit(name + "." + extension);
}

} // namespace zavo::server::printing
