#pragma once

// The computer's printers reached without a page layout: their names, and a
// document already written in a printer language sent byte for byte. Both go
// through the channel "com.test_zavo/printer", whose native side belongs to
// the host program; where it registers no handler, the list is empty and raw
// printing answers "NOK".
#include <QFuture>
#include <QString>
#include <QStringList>

namespace zavo {

class PrinterService
{
public:
    PrinterService() = delete;

    static constexpr const char *kChannelName = "com.test_zavo/printer";
    // The test printer that raw printing targets, and its job name.
    static constexpr const char *kRawPrinterName = "ZAVO_RAW_TEST";
    static constexpr const char *kRawJobName = "job_test";
    // The failure answer of printRawData.
    static constexpr const char *kFailure = "NOK";

    // Empty when the native side fails or is missing; a reply that is not a
    // list fails the future.
    static QFuture<QStringList> getInstalledPrinters();
    // The native side's verdict, or "NOK"; never fails.
    static QFuture<QString> printRawData(const QString &data);
};

} // namespace zavo
