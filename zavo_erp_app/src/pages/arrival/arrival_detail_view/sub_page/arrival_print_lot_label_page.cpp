#include "pages/arrival/arrival_detail_view/sub_page/arrival_print_lot_label_page.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/print_provider.h"
#include "printing/printer_backend.h"
#include "services/print/print_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>
#include <QStackedLayout>
#include <QTimer>

#include <cmath>

namespace zavo {

namespace {

const QString kArrivalLabelJobName = QStringLiteral("Document");

ArrivalPrintLotLabelPage::LabelSource &arrivalLabelSource()
{
    static ArrivalPrintLotLabelPage::LabelSource source;
    return source;
}

QFuture<std::optional<FileResponse>> arrivalLabelFromServer(QWidget *context,
                                                            qint64 lotId,
                                                            std::optional<double> width,
                                                            std::optional<double> height)
{
    if (const auto &source = arrivalLabelSource())
        return source(context, lotId, width, height);
    QPointer<QWidget> guard(context);
    return PrintService::printArrivalLabel(lotId, width, height)
        .then([guard](const ZavoResponseDTO<FileResponse> &reply) {
            return ApiHelpers::readResponse(reply, guard.data(), false, true).result();
        });
}

} // namespace

ArrivalPrintLotLabelPage::ArrivalPrintLotLabelPage(qint64 lotId, double labelCount, QWidget *parent)
    : QWidget(parent)
    , m_lotId(lotId)
    , m_labelCount(labelCount)
{
    setObjectName(QStringLiteral("arrivalPrintLotLabelPage"));
    const Scale &scale = Scale::of(this);
    setMinimumWidth(int(scale.sw(600)));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader(this));
    QTimer::singleShot(0, this, &ArrivalPrintLotLabelPage::open);
}

QFuture<void> ArrivalPrintLotLabelPage::showDialog(QWidget *context, qint64 lotId, double labelCount)
{
    auto *page = new ArrivalPrintLotLabelPage(lotId, labelCount);
    return DialogHelper::customDialog(context,
                                      new ZavoDialogModalHeader(tx("Lot infos", "Informations lot")),
                                      page)
        .then([](std::optional<QVariant>) {});
}

void ArrivalPrintLotLabelPage::setLabelSource(LabelSource source)
{
    arrivalLabelSource() = std::move(source);
}

int ArrivalPrintLotLabelPage::labelsFor(double labelCount)
{
    if (!(labelCount > 0))
        return 0;
    return int(std::ceil(labelCount));
}

void ArrivalPrintLotLabelPage::open()
{
    std::optional<double> width, height;
    auto request = [this](std::optional<double> w, std::optional<double> h) {
        const bool sized = w && h;
        arrivalLabelFromServer(this, m_lotId, sized ? w : std::nullopt, sized ? h : std::nullopt)
            .then(this, [this](std::optional<FileResponse> file) {
                if (!file) {
                    closeDialog();
                    return;
                }
                m_label = std::move(file);
                showLabel();
                AppContext *app = AppContext::current();
                if (app && app->printers().isDirectPrintEnabled(kDocumentType))
                    printDirect();
            });
    };
    AppContext *app = AppContext::current();
    if (!app) {
        request(width, height);
        return;
    }
    Utils::getPrinterPageFormat(app->printers(), kDocumentType)
        .then(this, [request](PrinterPageFormat format) { request(format.width, format.height); })
        .onFailed(this, [request] { request(std::nullopt, std::nullopt); });
}

void ArrivalPrintLotLabelPage::showLabel()
{
    ZavoPrintConfiguration configuration;
    configuration.dpi = 203;
    configuration.initialPageFormat = ZavoPageFormat::labelRoll();
    configuration.maxPageWidth = 390;
    auto *preview = new ZavoPdfPreview(m_label->content, m_label->filename, configuration,
                                       [self = QPointer<ArrivalPrintLotLabelPage>(this)] {
                                           if (self)
                                               self->closeDialog();
                                           return QtFuture::makeReadyFuture();
                                       },
                                       this);
    preview->setObjectName(QStringLiteral("arrivalLotLabelPreview"));
    const Scale &scale = Scale::of(this);
    preview->setMinimumSize(int(scale.sw(400)), int(scale.sh(380)));
    m_stack->addWidget(preview);
    m_stack->setCurrentWidget(preview);
}

QFuture<bool> ArrivalPrintLotLabelPage::printDirect()
{
    if (!m_label)
        return QtFuture::makeReadyFuture(false);
    AppContext *app = AppContext::current();
    const std::optional<QString> printer = app ? app->printers().getSelectedPrinter(kDocumentType)
                                               : std::nullopt;
    if (!printer) {
        // Without a label printer the user picks one in the preview.
        auto *preview = findChild<ZavoPdfPreview *>();
        if (preview)
            preview->printNormal();
        return QtFuture::makeReadyFuture(true);
    }
    return printLabels(*printer);
}

QFuture<bool> ArrivalPrintLotLabelPage::printLabels(const QString &printer)
{
    const int count = labelsFor(m_labelCount);
    QPointer<ArrivalPrintLotLabelPage> self(this);
    auto send = [self, printer, count]() -> QFuture<bool> {
        if (!self)
            return QtFuture::makeReadyFuture(false);
        return self->sendCopies(printer, count).then([self] {
            if (self)
                self->closeDialog();
            return true;
        });
    };
    if (count <= kConfirmAbove)
        return send();
    // A box count typed by mistake would otherwise spool thousands of jobs.
    return DialogHelper::confirm(this,
                                 tx("Print %1 lot labels?", "Imprimer %1 étiquettes de lot ?")
                                     .arg(count),
                                 tx("Lot labels", "Étiquettes de lot"))
        .then(this, [send](std::optional<bool> yes) -> QFuture<bool> {
            if (yes.value_or(false))
                return send();
            return QtFuture::makeReadyFuture(false);
        })
        .unwrap();
}

QFuture<void> ArrivalPrintLotLabelPage::sendCopies(QString printer, int remaining)
{
    if (remaining <= 0 || !m_label)
        return QtFuture::makeReadyFuture();
    PrintJob job;
    job.printerName = printer;
    job.jobName = kArrivalLabelJobName;
    job.document = m_label->content;
    job.pageLayout = PrinterBackend::a4Layout();
    QPointer<ArrivalPrintLotLabelPage> self(this);
    return PrinterBackend::instance()
        .print(job)
        .onFailed([] {}) // a failed job is the printing facility's to report
        .then([self, printer, remaining]() -> QFuture<void> {
            if (!self)
                return QtFuture::makeReadyFuture();
            return self->sendCopies(printer, remaining - 1);
        })
        .unwrap();
}

void ArrivalPrintLotLabelPage::closeDialog()
{
    if (m_closed)
        return;
    m_closed = true;
    DialogHelper::close(this);
}

} // namespace zavo
