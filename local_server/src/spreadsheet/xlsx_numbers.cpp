#include "spreadsheet/xlsx_numbers.h"

#include <zavo_shared/xlsx_number_text.h>

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zavo::server::spreadsheet {

namespace {

std::string entryText(zip_t *archive, zip_uint64_t index)
{
    std::string content;
    zip_file_t *file = zip_fopen_index(archive, index, 0);
    if (!file)
        return content;
    char buffer[16384];
    for (zip_int64_t read; (read = zip_fread(file, buffer, sizeof buffer)) > 0;)
        content.append(buffer, static_cast<std::size_t>(read));
    zip_fclose(file);
    return content;
}

bool isWorksheet(const char *name)
{
    constexpr const char *kFolder = "xl/worksheets/sheet";
    return name && std::strncmp(name, kFolder, std::strlen(kFolder)) == 0;
}

} // namespace

bool writeShortestNumbers(const std::filesystem::path &workbook)
{
    int error = 0;
    zip_t *archive = zip_open(workbook.c_str(), 0, &error);
    if (!archive)
        return false;
    bool replaced = true, changed = false;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries && replaced; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        if (!isWorksheet(zip_get_name(archive, index, 0)))
            continue;
        const std::string written = entryText(archive, index);
        const std::string shortened = shared::xlsx::shortestNumberCells(written);
        // A sheet of whole numbers is left as it is: the archive is written
        // again only for what changes.
        if (shortened == written)
            continue;
        changed = true;
        // libzip reads the new content when the archive is closed: it owns a copy.
        void *copy = std::malloc(shortened.size() ? shortened.size() : 1);
        if (!copy) {
            replaced = false;
            break;
        }
        std::memcpy(copy, shortened.data(), shortened.size());
        zip_source_t *source = zip_source_buffer(archive, copy, shortened.size(), 1);
        if (!source) {
            std::free(copy);
            replaced = false;
        } else if (zip_file_replace(archive, index, source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            replaced = false;
        }
    }
    if (!replaced || !changed) {
        zip_discard(archive);
        return replaced;
    }
    return zip_close(archive) == 0;
}

} // namespace zavo::server::spreadsheet
