/*
 * Tries printing in three independent ways, one per button: listing the installed printers,
 * sending a blank PDF to a printer picked in a dialog, and sending raw PCL text. Normal printing
 * goes from printNormally, through the name returned by printerChoice, to printToChosenPrinter,
 * which builds the job. The work is asynchronous, so continuations hold the page through a
 * QPointer and take the finished future itself, which lets them catch its failure.
 */
#include "pages/test/print_test_page.h"

#include "helpers/dialog_helper.h"
#include "printing/printer_backend.h"
#include "printing/printer_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// A list of printers to pick one from; closes with the picked name.
QWidget *printerChoice(const QStringList &printers)
{
    // The content has no parent here; the caller hands it to the dialog that shows it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("printerChoice"));
    auto *column = new QVBoxLayout(content);
    auto *list = new QListWidget(content);
    list->setObjectName(QStringLiteral("printerChoiceList"));
    list->addItems(printers);
    // The first printer is preselected so that confirming works at once. Without printers there is
    // no current row, and the confirm button below is disabled.
    if (!printers.isEmpty())
        list->setCurrentRow(0);
    auto *row = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), content);
    cancel->setObjectName(QStringLiteral("printerChoiceCancel"));
    auto *choose = new QPushButton(QStringLiteral("Imprimer"), content);
    choose->setObjectName(QStringLiteral("printerChoiceConfirm"));
    choose->setEnabled(!printers.isEmpty());
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(choose);
    column->addWidget(list);
    column->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, content, [content] {
        DialogHelper::close(content);
    });
    // Shared by the button and by activating a row. The result has to be a QString, the type
    // printNormally asks of the dialog; without a current row the dialog stays open.
    const auto pick = [content, list] {
        if (QListWidgetItem *item = list->currentItem())
            DialogHelper::closeWith(content, item->text());
    };
    QObject::connect(choose, &QPushButton::clicked, content, pick);
    QObject::connect(list, &QListWidget::itemActivated, content, pick);
    return content;
}

} // namespace

PrintTestPage::PrintTestPage(QWidget *parent)
    : QWidget(parent)
    , m_document(emptyPdf())
    , m_showPrinters(new ZavoElevatedButton(QStringLiteral("Afficher imprimantes"), this))
    , m_normalPrint(new ZavoElevatedButton(QStringLiteral("Test impression normale"), this))
    , m_directPrint(new ZavoElevatedButton(QStringLiteral("Test impression direct"), this))
{
    setObjectName(QStringLiteral("PrintTestPage"));
    auto *row = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    column->addWidget(m_showPrinters);
    column->addWidget(m_normalPrint);
    column->addWidget(m_directPrint);
    column->addStretch();
    row->addLayout(column, 1);
    row->addStretch(2); // the column is a third of the page wide

    connect(m_showPrinters, &QAbstractButton::clicked, this, &PrintTestPage::showPrinters);
    connect(m_normalPrint, &QAbstractButton::clicked, this, &PrintTestPage::printNormally);
    connect(m_directPrint, &QAbstractButton::clicked, this, &PrintTestPage::printDirect);
}

void PrintTestPage::showPrinters()
{
    QPointer<PrintTestPage> self(this);
    // Taking the QFuture rather than the QStringList matters: a continuation that takes the value
    // is skipped when the future holds an exception, and the error dialog would never appear.
    PrinterService::getInstalledPrinters().then(this, [self](QFuture<QStringList> done) {
        QStringList printers;
        try {
            printers = done.result();
        } catch (const std::exception &e) {
            DialogHelper::error(self, QString::fromUtf8(e.what()), QStringLiteral("Printers"));
            return;
        }
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("printerList"));
        auto *column = new QVBoxLayout(content);
        // With no printers the dialog still opens, holding only its close button.
        for (const QString &name : printers) {
            auto *line = new QLabel(name, content);
            line->setObjectName(QStringLiteral("printerName"));
            column->addWidget(line);
        }
        auto *close = new QPushButton(QStringLiteral("Fermer"), content);
        close->setObjectName(QStringLiteral("printerListClose"));
        column->addWidget(close, 0, Qt::AlignRight);
        QObject::connect(close, &QPushButton::clicked, content, [content] {
            DialogHelper::close(content);
        });
        DialogHelper::customDialog(self,
                                   new ZavoDialogModalHeader(QStringLiteral("Printers")),
                                   content);
    });
}

void PrintTestPage::printNormally()
{
    QPointer<PrintTestPage> self(this);
    // The names are read from the backend at each click, so the choice reflects the printers known
    // at that moment.
    DialogHelper::custom<QString>(this,
                                  new ZavoDialogModalHeader(
                                      QStringLiteral("Sélection de l'imprimante")),
                                  printerChoice(PrinterBackend::instance().printerNames()))
        .then(this, [self](std::optional<QString> printer) {
            if (self && printer) // cancelled: nothing printed, nothing shown
                self->printToChosenPrinter(*printer);
        });
}

void PrintTestPage::printToChosenPrinter(const QString &printer)
{
    PrintJob job;
    job.printerName = printer;
    job.jobName = QStringLiteral("Document");
    job.document = m_document;
    job.pageLayout = PrinterBackend::a4Layout();
    QPointer<PrintTestPage> self(this);
    QFuture<void> sent;
    // A print can fail in two places: print() may throw before it returns a future, caught here,
    // or the future may carry the exception, caught in the continuation below. Both end in the
    // same dialog.
    try {
        sent = PrinterBackend::instance().print(job);
    } catch (const std::exception &e) {
        DialogHelper::information(this, QString::fromUtf8(e.what()), QStringLiteral("osef"));
        return;
    }
    sent.then(this, [self](QFuture<void> done) {
        try {
            // The future is already finished, so this does not block; it is called to rethrow a
            // stored exception. A successful print shows nothing.
            done.waitForFinished();
        } catch (const std::exception &e) {
            // The error's text only: no trace reaches the user.
            DialogHelper::information(self, QString::fromUtf8(e.what()), QStringLiteral("osef"));
        }
    });
}

void PrintTestPage::printDirect()
{
    PrinterService::printRawData(sampleDeliveryNotePcl()); // the verdict is not shown
}

QByteArray PrintTestPage::emptyPdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter, then the writer, before the bytes are returned.
        // The PDF is completed only when painting ends, so returning from inside the scope could
        // hand over an unfinished file.
        QPdfWriter writer(&buffer);
        // The layout has to be set before the painter starts, because starting it opens the first
        // page with the layout then in force.
        writer.setPageLayout(PrinterBackend::a4Layout());
        QPainter painter(&writer); // one blank page
    }
    return bytes;
}

QString PrintTestPage::sampleDeliveryNotePcl()
{
    const QString esc = QStringLiteral("\x1b");
    // Builds a PCL cursor move: at(150, 260) gives the escape character followed by "*p150x260Y".
    // The lower-case x lets the y value follow in the same sequence, and the capital Y ends it.
    const auto at = [&esc](int x, int y) { return esc + QStringLiteral("*p%1x%2Y").arg(x).arg(y); };
    const QString body = esc + QStringLiteral("(s0p10h12v0s0b3T"); // fixed pitch, 10 cpi
    // A font stays in force until another is selected, so body is sent again after each heading.
    const QString heading = esc + QStringLiteral("(s1p14v0s3b4148T");
    QString pcl;
    pcl += esc + QStringLiteral("E");     // reset
    pcl += esc + QStringLiteral("&l26A"); // A4
    pcl += esc + QStringLiteral("&l0O");  // portrait
    pcl += body;
    pcl += heading + at(150, 150) + QStringLiteral("BON DE LIVRAISON N° BL-0001");
    pcl += body + at(150, 260) + QStringLiteral("Société Démo - 1 rue du Port - 29900 Concarneau");
    pcl += at(150, 320) + QStringLiteral("Livré à : Poissonnerie du Marché, 12 place Centrale");
    pcl += heading + at(150, 450) + QStringLiteral("Articles");
    pcl += body;
    // Prices are plain text and nothing is computed from them. The total further down is fixed
    // text too, so a changed line needs a changed total: 12 × 9,80 + 8 × 12,40 + 5 × 15,00 =
    // 117,60 + 99,20 + 75,00 = 291,80.
    const struct
    {
        const char *label;
        int quantity;
        const char *price;
    } lines[] = {{"Saumon frais", 12, "9,80"}, {"Cabillaud", 8, "12,40"}, {"Crevettes", 5, "15,00"}};
    int y = 540;
    for (const auto &line : lines) {
        pcl += at(150, y) + QString::fromUtf8(line.label);
        pcl += at(1400, y) + QString::number(line.quantity);
        pcl += at(1800, y) + QString::fromUtf8(line.price) + QStringLiteral(" EUR");
        // The three lines stand at y 540, 600 and 660 and leave y at 720, which puts the total at
        // 780 and the signature at 1020. Both move down by 60 with each added line.
        y += 60;
    }
    pcl += at(1400, y + 60) + QStringLiteral("Total : 291,80 EUR");
    pcl += at(150, y + 300) + QStringLiteral("Signature : ______________________");
    pcl += esc + QStringLiteral("E"); // reset
    return pcl;
}

} // namespace zavo

#include "moc_print_test_page.cpp"
