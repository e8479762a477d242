/*
 * Describes the printer choices and declares their JSON codecs, then answers lookups by document
 * type, which all go through entryFor.
 */
#include "models/document/document_type.h"
#include "models/json/codec.h"
#include "models/printing/folder_print_configuration.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(DocumentPrinterConfig, (), (documentType, printerName, directPrintEnabled))
BOOST_DESCRIBE_STRUCT(FolderPrintConfiguration, (), (folderId, documentConfigs))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::DocumentPrinterConfig, all(Default))
ZAVO_JSON_CODEC(zavo::FolderPrintConfiguration, all(Default))

namespace zavo {

// The pointer leads into documentConfigs: it is valid only while this record lives and its list is
// unchanged. With duplicates, later entries are never seen.
const DocumentPrinterConfig *FolderPrintConfiguration::entryFor(const QString &documentType) const
{
    for (const auto &entry : documentConfigs)
        if (entry.documentType == documentType)
            return &entry;
    return nullptr;
}

std::optional<QString> FolderPrintConfiguration::printerNameFor(const QString &documentType) const
{
    const auto *entry = entryFor(documentType);
    // An entry with an empty printer name still gives a present, empty string; only a missing
    // entry gives nullopt.
    return entry ? std::optional<QString>(entry->printerName) : std::nullopt;
}

bool FolderPrintConfiguration::directPrintFor(const QString &documentType) const
{
    const auto *entry = entryFor(documentType);
    // No entry means no direct printing.
    return entry && entry->directPrintEnabled;
}

QList<QString> printerSettingDocumentTypes()
{
    QList<QString> codes;
    for (DocumentTypeEnum type : printerSettingDocumentTypeValues())
        codes.append(documentTypeCode(type));
    return codes;
}

} // namespace zavo
