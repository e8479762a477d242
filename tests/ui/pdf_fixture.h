#pragma once

// A PDF made at test time, as the server would send it (Base64 in a file
// record), and a file printer backend installed for the test.
#include "dialog_fixture.h"
#include "printing/file_printer_backend.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace zavo::test {

inline QByteArray makePdf(int pages, const QString &title = QStringLiteral("Bon de livraison"))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(title);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page)
            writer.newPage();
        painter.setFont(QFont(QStringLiteral("Sans"), 24));
        painter.drawText(QRect(400, 400, 8000, 800),
                         title + QStringLiteral(" — page %1").arg(page + 1));
        painter.drawRect(QRect(400, 1400, 8000, 4000));
    }
    painter.end();
    return buffer.data();
}

// The Base64 text of a server's file record, read back into bytes.
inline QByteArray fromServer(const QByteArray &pdf)
{
    const QByteArray wire = pdf.toBase64();
    return QByteArray::fromBase64(wire, QByteArray::AbortOnBase64DecodingErrors);
}

class PdfWindowTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        auto backend = std::make_unique<FilePrinterBackend>(dir.path(), QStringList{"HP", "Zebra"});
        printers = backend.get();
        previous = PrinterBackend::setInstance(std::move(backend));
    }
    void TearDown() override
    {
        PrinterBackend::setInstance(std::move(previous));
        DialogWindowTest::TearDown();
    }

    QTemporaryDir dir;
    FilePrinterBackend *printers = nullptr;
    std::unique_ptr<PrinterBackend> previous;
};

} // namespace zavo::test
