#pragma once

#include <QString>

namespace zavo {

// The printer chosen for one kind of document, and whether that document goes
// to it without a preview.
struct DocumentPrinterConfig
{
    QString documentType; // wire value of the document type, e.g. "SALE_INVOICE"
    QString printerName;  // system printer name, as the printer list gives it
    bool directPrintEnabled = false;

    bool operator==(const DocumentPrinterConfig &) const = default;
};

QString toString(const DocumentPrinterConfig &value);

} // namespace zavo
