/*
 * Sends both printer requests through one named channel and turns its failures into plain answers.
 * Each reply is handled in a continuation that takes the future itself, so it runs on failure too,
 * and result() rethrows the stored error there. The application object is the context, so
 * continuations run on its thread.
 */
#include "printing/printer_service.h"

#include "extensions/zavo_exception_extension.h"
#include "printing/method_channel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QVariantMap>

namespace zavo {

namespace {
MethodChannel printerChannel()
{
    return MethodChannel(QString::fromLatin1(PrinterService::kChannelName));
}

} // namespace

QFuture<QStringList> PrinterService::getInstalledPrinters()
{
    return printerChannel()
        .invokeMethod(QStringLiteral("getInstalledPrinters"))
        .then(QCoreApplication::instance(), [](QFuture<QVariant> reply) -> QStringList {
            QVariant value;
            try {
                value = reply.result();
            } catch (const PlatformCallError &e) {
                qDebug().noquote() << QStringLiteral("Failed to get printers: ") + e.message();
                return {};
            } catch (const MissingHandlerError &e) {
                qDebug().noquote()
                    << QStringLiteral("Failed to get printers: ") + QString::fromUtf8(e.what());
                return {};
            }
            // toList() would turn another type into an empty list, which looks like no printers;
            // the throw fails the returned future instead, as does an error of a type not caught
            // above.
            if (value.typeId() != QMetaType::QVariantList
                && value.typeId() != QMetaType::QStringList)
                throw std::runtime_error("the printer list is not a list");
            QStringList names;
            for (const QVariant &name : value.toList())
                names.append(name.toString());
            return names;
        });
}

QFuture<QString> PrinterService::printRawData(const QString &data)
{
    QFuture<QVariant> reply;
    // Covers a failure while the call is being made; one that arrives with the reply is caught in
    // the continuation below.
    try {
        // The text travels as UTF-8 bytes, so "é" goes out as two.
        const QVariantMap argument{{QStringLiteral("printerName"),
                                    QString::fromLatin1(kRawPrinterName)},
                                   {QStringLiteral("job"), QString::fromLatin1(kRawJobName)},
                                   {QStringLiteral("data"), data.toUtf8()}};
        reply = printerChannel().invokeMethod(QStringLiteral("printRawData"), argument);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Error: ")
                                  + ZavoExceptionExtension::textOf(std::current_exception());
        return QtFuture::makeReadyFuture(QString::fromLatin1(kFailure));
    }
    return reply.then(QCoreApplication::instance(), [](QFuture<QVariant> done) {
        try {
            // A reply without a text form gives an empty string, not kFailure.
            return done.result().toString();
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Error: ")
                                      + ZavoExceptionExtension::textOf(std::current_exception());
            return QString::fromLatin1(kFailure);
        }
    });
}

} // namespace zavo
