#pragma once

// The signed-in user's printer choices in the current folder: which printer
// serves each document type and whether it prints without a preview.
#include "models/printing/folder_print_configuration.h"

#include <QObject>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace zavo {

class PrintProvider : public QObject
{
    Q_OBJECT
public:
    explicit PrintProvider(QObject *parent = nullptr);

    const FolderPrintConfiguration &configuration() const { return m_configuration; }

    // The stored JSON object of this user and folder; none or an empty object
    // starts from a configuration with an empty folder id and no entries.
    void initializeFromMap(const std::optional<nlohmann::json> &map);

    // The installed printer configured for a document type: none when no name is
    // configured, the name is empty or no installed printer has it.
    std::optional<QString> getSelectedPrinter(const QString &documentType) const;
    // The printer name configured for a document type, installed or not.
    std::optional<QString> getPrinterForDocument(const QString &documentType) const;
    bool isDirectPrintEnabled(const QString &documentType) const;

    // Changes build a new record and keep the folder id.
    // Drops every entry of the type and appends the new one at the end.
    void setDocumentPrinterConfiguration(const QString &documentType,
                                         const QString &printerName,
                                         bool directPrintEnabled);
    // Changes the flag of the type's first entry in place; nothing without one.
    void setDirectPrintEnabled(const QString &documentType, bool enabled);
    void removeDocumentPrinterConfiguration(const QString &documentType);

signals:
    void changed();

private:
    void replace(FolderPrintConfiguration configuration);

    FolderPrintConfiguration m_configuration;
};

} // namespace zavo
