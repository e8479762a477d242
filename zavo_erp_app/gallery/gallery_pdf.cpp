// Gallery page of the PDF preview: a two-page document made here, printed to
// the file printers of a temporary folder.
#include "gallery_registry.h"
#include "printing/file_printer_backend.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_shadow_container.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QVBoxLayout>

using namespace zavo;

namespace {

// Builds a whole PDF in memory and returns its bytes. Coordinates are device dots at 300 per inch,
// so the 2080-wide box is about 176 mm.
QByteArray sampleDeliveryNote()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter p(&writer);
    const QStringList lines{"Saumon frais   12,500 kg   18,90",
                            "Crevettes     4,000 kg    22,50",
                            "Citrons      10 pièces     0,45"};
    for (int page = 0; page < 2; ++page) {
        // The writer opens on a first page, so a break is needed only before the second; calling
        // it on each pass would leave a blank page in front.
        if (page)
            writer.newPage();
        p.setFont(QFont("Sans", 20, QFont::Bold));
        p.drawText(QRect(200, 200, 2000, 150), QStringLiteral("Bon de livraison BL-1042"));
        p.setFont(QFont("Sans", 11));
        p.drawText(QRect(200, 420, 2000, 100),
                   QStringLiteral("Marée du Port — Page %1 / 2").arg(page + 1));
        p.drawRect(QRect(200, 600, 2080, 1200));
        // Rows start at 660, 780 and 900, each 100 high, inside the box that runs from 600 to
        // 1800.
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRect(260, 660 + i * 120, 1900, 100), lines[i]);
    }
    // The closing part of the PDF is written when painting ends, so the buffer must not be read
    // before this.
    p.end();
    return buffer.data();
}

} // namespace

ZAVO_GALLERY_PAGE(pdf_preview, "pdf-preview")
{
    // With the variable unset or empty, the backend is replaced by one that prints to a folder
    // under the system's temporary directory; otherwise the current backend stays. This is done
    // before the preview is created.
    if (qEnvironmentVariableIsEmpty("ZAVO_FILE_PRINTER_DIR"))
        PrinterBackend::setInstance(
            std::make_unique<FilePrinterBackend>(QDir::temp().filePath("zavo-gallery-prints")));
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    auto *panel = new ZavoShadowContainer(page);
    panel->setTitle(QStringLiteral("Impression"));
    panel->setContentPadding(QMarginsF());
    ZavoPrintConfiguration configuration;
    configuration.initialCopies = 2;
    auto *preview = new ZavoPdfPreview(sampleDeliveryNote(),
                                       QStringLiteral("bl_1042.pdf"),
                                       configuration,
                                       {},
                                       panel);
    panel->setContent(preview);
    layout->addWidget(panel, 1);
    return page;
}
