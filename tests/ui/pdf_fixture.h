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

// One A4 page whose drawing calls a form that calls the next one `copies`
// times over, `depth` forms deep: a file of a few kilobytes that takes
// QtPdf copies^depth drawings to render.
inline QByteArray makeNestedFormsPdf(int depth, int copies = 10)
{
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>"
            << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
            << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
               "/Resources << /XObject << /F 5 0 R >> >> /Contents 4 0 R >>";
    const auto stream = [](const QByteArray &dictionary, const QByteArray &content) {
        return "<< " + dictionary + " /Length " + QByteArray::number(content.size())
               + " >>\nstream\n" + content + "\nendstream";
    };
    objects << stream({}, "/F Do");
    for (int level = 0; level < depth; ++level) {
        const QByteArray next = QByteArray::number(objects.size() + 2) + " 0 R";
        QByteArray content;
        for (int copy = 0; copy < copies; ++copy)
            content += "q 0.99 0 0 0.99 1 1 cm /F Do Q\n";
        objects << stream("/Type /XObject /Subtype /Form /BBox [0 0 595 842] "
                          "/Resources << /XObject << /F "
                              + next + " >> >>",
                          content);
    }
    objects << stream("/Type /XObject /Subtype /Form /BBox [0 0 595 842]",
                      "0.2 g 10 10 200 200 re f");
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1)
           + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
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
