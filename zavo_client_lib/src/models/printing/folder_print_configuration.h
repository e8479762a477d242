#pragma once

#include "models/printing/document_printer_config.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// Every printer choice of one user in one folder. Records are values: a change
// builds a new record.
struct FolderPrintConfiguration
{
    QString folderId; // carried along; the store files records by user and folder
    QList<DocumentPrinterConfig> documentConfigs;

    // Lookups take the first entry of a document type.
    const DocumentPrinterConfig *entryFor(const QString &documentType) const;
    std::optional<QString> printerNameFor(const QString &documentType) const;
    bool directPrintFor(const QString &documentType) const;

    bool operator==(const FolderPrintConfiguration &) const = default;
};

QString toString(const FolderPrintConfiguration &value);

// The document types the printer settings offer, in the order they are listed.
QList<QString> printerSettingDocumentTypes();

} // namespace zavo
