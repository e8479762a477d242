#include "pages/document_editor/label_print_page.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "notifier/app_context.h"
#include "notifier/providers/print_provider.h"
#include "printing/printer_backend.h"
#include "theme/components/pdf/zavo_pdf_preview.h"

#include <QPointer>
#include <QStackedLayout>
#include <QTimer>

namespace zavo {

LabelPrintPage::LabelPrintPage(QString documentType, const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_documentType(std::move(documentType))
{
    setObjectName(objectName);
    setMinimumWidth(int(Scale::of(this).sw(600)));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader(this));
    QTimer::singleShot(0, this, &LabelPrintPage::open);
}

void LabelPrintPage::open()
{
    AppContext *app = AppContext::current();
    if (!app) {
        request(std::nullopt, std::nullopt);
        return;
    }
    // A printer that cannot tell its size leaves the size to the server.
    Utils::getPrinterPageFormat(app->printers(), m_documentType)
        .then(this, [this](PrinterPageFormat format) { request(format.width, format.height); })
        .onFailed(this, [this] { request(std::nullopt, std::nullopt); });
}

void LabelPrintPage::request(std::optional<double> widthMm, std::optional<double> heightMm)
{
    const bool sized = widthMm && heightMm;
    fetchLabel(sized ? widthMm : std::nullopt, sized ? heightMm : std::nullopt)
        .then(this, [this](std::optional<FileResponse> file) {
            // An answer without a PDF (an empty file, a proxy's page) is no
            // label: neither a blank preview nor a blank job for the printer.
            if (file && !Utils::isPdf(file->content)) {
                Utils::tellNoDocument(this);
                file.reset();
            }
            if (!file) {
                labelMissing();
                return;
            }
            m_label = std::move(file);
            showLabel();
            AppContext *app = AppContext::current();
            if (app && app->printers().isDirectPrintEnabled(m_documentType))
                printDirect();
        });
}

void LabelPrintPage::showLabel()
{
    ZavoPrintConfiguration configuration;
    configuration.dpi = 203;
    configuration.initialPageFormat = ZavoPageFormat::labelRoll();
    configuration.maxPageWidth = 390;
    m_preview = new ZavoPdfPreview(
        m_label->content,
        m_label->filename,
        configuration,
        [self = QPointer<LabelPrintPage>(this)] {
            if (self)
                self->printedFromPreview(self->m_directPick);
            return QtFuture::makeReadyFuture();
        },
        this);
    m_preview->setObjectName(objectName() + QStringLiteral("Preview"));
    const Scale &scale = Scale::of(this);
    m_preview->setMinimumSize(int(scale.sw(400)), int(scale.sh(380)));
    m_stack->addWidget(m_preview);
    m_stack->setCurrentWidget(m_preview);
}

QFuture<bool> LabelPrintPage::printDirect()
{
    if (!m_label)
        return QtFuture::makeReadyFuture(false);
    AppContext *app = AppContext::current();
    const std::optional<QString> printer = app ? app->printers().getSelectedPrinter(m_documentType)
                                               : std::nullopt;
    if (!printer) {
        // Without a label printer the user picks one in the preview.
        m_directPick = true;
        if (m_preview)
            m_preview->printNormal();
        return QtFuture::makeReadyFuture(true);
    }
    return printTo(*printer);
}

QFuture<void> LabelPrintPage::sendLabel(const QString &printer) const
{
    if (!m_label)
        return QtFuture::makeReadyFuture();
    PrintJob job;
    job.printerName = printer;
    job.jobName = kLabelJobName;
    job.document = m_label->content;
    job.pageLayout = PrinterBackend::a4Layout();
    return PrinterBackend::instance().print(job).onFailed([] {});
}

void LabelPrintPage::closeDialog(std::optional<QVariant> value)
{
    if (m_closed)
        return;
    m_closed = true;
    DialogHelper::close(this, std::move(value));
}

} // namespace zavo

#include "moc_label_print_page.cpp"
