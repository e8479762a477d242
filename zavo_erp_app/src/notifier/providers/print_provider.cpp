/*
 * Holds one FolderPrintConfiguration and answers from it which printer a document type uses and
 * whether it prints directly. The setters leave the held record alone while they work: they build
 * a new one and pass it to replace(), which stores it and emits changed(). initializeFromMap()
 * ends the same way, so listeners hear of a load as well as of an edit.
 */
#include "notifier/providers/print_provider.h"

#include "models/json/json_fwd.h"
#include "printing/printer_backend.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace zavo {

PrintProvider::PrintProvider(QObject *parent)
    : QObject(parent)
{}

void PrintProvider::initializeFromMap(const std::optional<nlohmann::json> &map)
{
    // Stays the default record unless decode() returns: when it throws, the assignment never
    // happens, and the default then replaces the configuration held before.
    FolderPrintConfiguration configuration;
    if (map && map->is_object() && !map->empty()) {
        try {
            configuration = json::decode<FolderPrintConfiguration>(*map);
        } catch (const std::exception &error) {
            qDebug().noquote() << "Printer configuration not readable:" << error.what();
        }
    }
    replace(std::move(configuration));
}

std::optional<QString> PrintProvider::getSelectedPrinter(const QString &documentType) const
{
    const auto name = m_configuration.printerNameFor(documentType);
    if (!name || name->isEmpty())
        return std::nullopt;
    if (!PrinterBackend::instance().printerNames().contains(*name))
        return std::nullopt;
    return name;
}

std::optional<QString> PrintProvider::getPrinterForDocument(const QString &documentType) const
{
    return m_configuration.printerNameFor(documentType);
}

bool PrintProvider::isDirectPrintEnabled(const QString &documentType) const
{
    return m_configuration.directPrintFor(documentType);
}

void PrintProvider::setDocumentPrinterConfiguration(const QString &documentType,
                                                    const QString &printerName,
                                                    bool directPrintEnabled)
{
    FolderPrintConfiguration next{m_configuration.folderId, {}};
    // With entries for A, B and A again, a call for A keeps B and ends with B, A, so duplicates of
    // the type disappear.
    for (const auto &entry : m_configuration.documentConfigs)
        if (entry.documentType != documentType)
            next.documentConfigs.append(entry);
    next.documentConfigs.append({documentType, printerName, directPrintEnabled});
    replace(std::move(next));
}

void PrintProvider::setDirectPrintEnabled(const QString &documentType, bool enabled)
{
    // Without an entry the call ends before replace(), so changed() is not emitted.
    if (!m_configuration.entryFor(documentType))
        return;
    FolderPrintConfiguration next = m_configuration;
    for (auto &entry : next.documentConfigs)
        if (entry.documentType == documentType) {
            entry.directPrintEnabled = enabled;
            break;
        }
    replace(std::move(next));
}

void PrintProvider::removeDocumentPrinterConfiguration(const QString &documentType)
{
    FolderPrintConfiguration next{m_configuration.folderId, {}};
    for (const auto &entry : m_configuration.documentConfigs)
        if (entry.documentType != documentType)
            next.documentConfigs.append(entry);
    replace(std::move(next));
}

void PrintProvider::replace(FolderPrintConfiguration configuration)
{
    // Stored before the signal goes out, so a slot that reads configuration() already sees the new
    // record.
    m_configuration = std::move(configuration);
    emit changed();
}

} // namespace zavo

#include "moc_print_provider.cpp"
