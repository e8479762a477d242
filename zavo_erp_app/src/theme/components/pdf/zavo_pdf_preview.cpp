#include "theme/components/pdf/zavo_pdf_preview.h"

#include "components/focus_frame.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "extensions/zavo_exception_extension.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "printing/pdf_module.h"
#include "printing/pdf_pages.h"
#include "printing/printer_backend.h"
#include "styles/zavo_palette.h"
#include "theme/components/pdf/pdf_page_column.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {
constexpr QRgb kPageBackground = Palette::kNeutral100;
std::chrono::milliseconds drawingBound = std::chrono::seconds(15);

// The action bar's fill: the brand's colour, deeper in the dark theme.
QColor barColour()
{
    const QColor primary = ZavoTheme::current().primary;
    return ZavoTheme::isDark() ? primary.darker(140) : primary;
}

// A fill laid over the bar under the mouse or a press: a lighter shade of it
// while the white icon still reads on it as it does on the bar, else a deeper one.
QString barButtonFill(int alpha)
{
    const QColor lighter(255, 255, 255, alpha);
    if (contrastRatio(Qt::white, colourOver(lighter, barColour())) >= 4.5)
        return QStringLiteral("rgba(255, 255, 255, %1)").arg(alpha);
    return QStringLiteral("rgba(0, 0, 0, %1)").arg(alpha);
}

QToolButton *barButton(KitIcon icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(kitIcon(icon, Qt::white, 24));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    // Under the mouse the white icon stays on a shade of the bar, not on the
    // style's light panel.
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 6px; padding: "
                       "2px; background: transparent; }"
                       "QToolButton:hover { background: %1; }"
                       "QToolButton:pressed { background: %2; }"
                       "QToolButton:focus { border: 2px solid white; }")
            .arg(barButtonFill(46), barButtonFill(82)));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

int ZavoPdfPreview::copiesFromText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return std::clamp(ok ? value : 1, 1, kMaxCopies);
}

ZavoPdfPreview::ZavoPdfPreview(QByteArray content,
                               QString fileName,
                               ZavoPrintConfiguration configuration,
                               AfterCopiesSent afterCopiesSent,
                               QWidget *parent)
    : QWidget(parent)
    , m_content(std::move(content))
    , m_fileName(std::move(fileName))
    , m_configuration(std::move(configuration))
    , m_afterCopiesSent(std::move(afterCopiesSent))
    , m_picker(&pickPrinter)
    , m_pdf(PdfModule::instance())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("pdfActionBar"));
    m_bar->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(12, 4, 12, 4);
    bar->setSpacing(8);
    // The file's name gives way to the buttons in a narrow preview; its
    // tooltip keeps it whole.
    m_pages = new ElidedLabel(QString(), m_bar);
    bar->addWidget(m_pages, 1);
    m_saveButton = barButton(KitIcon::save, m_bar);
    m_saveButton->setObjectName(QStringLiteral("pdfSave"));
    bar->addWidget(m_saveButton);

    // The copies box: 100 wide, the label then the field.
    auto *copiesBox = new QWidget(m_bar);
    copiesBox->setFixedWidth(100);
    auto *copiesRow = new QHBoxLayout(copiesBox);
    copiesRow->setContentsMargins(0, 0, 0, 0);
    copiesRow->setSpacing(4);
    m_copiesLabel = new QLabel(copiesBox);
    copiesRow->addWidget(m_copiesLabel);
    m_copies = new ZavoNumberForm(QString(), copiesBox);
    m_copies->setObjectName(QStringLiteral("pdfCopies"));
    m_copies->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
        0, ZavoNumberFormatterOptions{}.negatives(false).integerDigits(2)));
    m_copies->setTextAlign(Qt::AlignCenter);
    m_copies->setBackgroundColor(Qt::white);
    m_copies->setTextInputAction(ZavoTextInputAction::Next);
    m_copies->setText(QString::number(m_configuration.initialCopies.value_or(1)));
    copiesRow->addWidget(m_copies, 1);
    bar->addWidget(copiesBox);

    m_printButton = barButton(KitIcon::print, m_bar);
    m_printButton->setObjectName(QStringLiteral("pdfPrint"));
    bar->addWidget(m_printButton);
    layout->addWidget(m_bar);

    layout->addWidget(pagesView(), 1);

    connect(m_saveButton, &QToolButton::clicked, this, [this] { save(); });
    connect(m_printButton, &QToolButton::clicked, this, [this] { printNormal(); });
    Scale::follow(this);
    retranslate();
    QPalette barPalette = m_bar->palette();
    barPalette.setColor(QPalette::Window, barColour());
    barPalette.setColor(QPalette::WindowText, Qt::white);
    m_bar->setPalette(barPalette);
    m_pages->setStyleSheet(QStringLiteral("color: white;"));
    m_copiesLabel->setStyleSheet(QStringLiteral("color: white;"));
    QTimer::singleShot(0, this, [this] { fitPages(); });
}

// The pages, what says they cannot be shown (no PDF module, no readable PDF,
// or a drawing past its bound), and what says they wait for another PDF.
QWidget *ZavoPdfPreview::pagesView()
{
    auto *pages = new QWidget(this);
    m_pagesStack = new QStackedLayout(pages);
    m_unavailable = new QLabel(pages);
    m_unavailable->setObjectName(QStringLiteral("pdfUnavailable"));
    m_unavailable->setAlignment(Qt::AlignCenter);
    m_unavailable->setWordWrap(true);
    m_waiting = new QLabel(pages);
    m_waiting->setObjectName(QStringLiteral("pdfWaiting"));
    m_waiting->setAlignment(Qt::AlignCenter);
    m_waiting->setWordWrap(true);
    m_column = new PdfPageColumn(12, QColor::fromRgba(kPageBackground), pages);
    m_column->setObjectName(QStringLiteral("pdfView"));
    // The pages scroll by keys once Tab reaches them: the frame says so.
    new FocusFrame(m_column);
    m_pagesStack->addWidget(m_column);
    m_pagesStack->addWidget(m_unavailable);
    m_pagesStack->addWidget(m_waiting);
    connect(m_column, &PdfPageColumn::pagesMoved, this, &ZavoPdfPreview::askNextPage);
    m_bound = new QTimer(this);
    m_bound->setObjectName(QStringLiteral("pdfDrawingBound"));
    m_bound->setSingleShot(true);
    connect(m_bound, &QTimer::timeout, this, &ZavoPdfPreview::showUnavailable);
    if (m_pdf)
        readPages();
    else
        showUnavailable();
    return pages;
}

void ZavoPdfPreview::setDrawingBound(std::chrono::milliseconds bound)
{
    drawingBound = bound;
}

void ZavoPdfPreview::readPages()
{
    m_reader = std::make_unique<PdfPages>(m_pdf, m_content);
    connect(m_reader->answers(), &PdfPagesWorker::opened, this, &ZavoPdfPreview::onPagesRead);
    connect(m_reader->answers(), &PdfPagesWorker::rendered, this, &ZavoPdfPreview::onPageDrawn);
    // The bound counts this document's own work, from when it has its turn:
    // not the time another preview's page held QtPdf, which it says it waits for.
    connect(m_reader->answers(), &PdfPagesWorker::waiting, this, [this] {
        if (m_reader)
            showWaiting(true);
    });
    connect(m_reader->answers(), &PdfPagesWorker::begun, this, [this] {
        if (!m_reader)
            return;
        showWaiting(false);
        m_bound->start(drawingBound);
    });
    m_drawing = true;
    m_reader->open();
}

// An answer the reader sent before it was let go is not taken.
void ZavoPdfPreview::onPagesRead(const QList<QSizeF> &pageSizes)
{
    if (!m_reader)
        return;
    m_bound->stop();
    m_drawing = false;
    if (pageSizes.isEmpty()) {
        showUnavailable();
        return;
    }
    m_column->setPageSizes(pageSizes);
    retranslate();
    fitPages();
    askNextPage();
}

// Once the pages have settled (a resize moves them, then fits them): one
// drawing for the size they end at.
void ZavoPdfPreview::askNextPage()
{
    if (m_nextAsked)
        return;
    m_nextAsked = true;
    QTimer::singleShot(0, this, [this] {
        m_nextAsked = false;
        drawNextPage();
    });
}

// One page is drawn at a time, so a page that takes long is all the reader is
// left with when its bound runs out.
void ZavoPdfPreview::drawNextPage()
{
    if (!m_reader || m_drawing)
        return;
    const std::optional<PdfPageColumn::Wanted> wanted = m_column->wantedPage();
    if (!wanted)
        return;
    m_drawing = true;
    m_reader->render(wanted->page, wanted->pixels);
}

void ZavoPdfPreview::onPageDrawn(int page, const QImage &image)
{
    if (!m_reader)
        return;
    m_bound->stop();
    m_drawing = false;
    if (image.isNull()) {
        showUnavailable();
        return;
    }
    m_column->setPageImage(page, image);
    m_pageShown = true;
    drawNextPage();
}

// The waiting text stands in for pages none of which is drawn yet: once one
// is, the pages stay in view while a later one waits for its turn.
void ZavoPdfPreview::showWaiting(bool waiting)
{
    if (waiting && !m_pageShown)
        m_pagesStack->setCurrentWidget(m_waiting);
    else if (m_pagesStack->currentWidget() == m_waiting)
        m_pagesStack->setCurrentWidget(m_column);
}

// The reader goes (its thread ends after the page it may be drawing); the
// file can still be saved and printed.
void ZavoPdfPreview::showUnavailable()
{
    m_bound->stop();
    if (m_reader) {
        qWarning().noquote() << "The PDF" << m_fileName << "cannot be shown";
        disconnect(m_reader->answers(), nullptr, this, nullptr);
        m_reader.reset();
    }
    m_pagesStack->setCurrentWidget(m_unavailable);
    retranslate();
}

int ZavoPdfPreview::pageCount() const
{
    return m_pagesStack->currentWidget() == m_unavailable ? 0 : m_column->pageCount();
}

bool ZavoPdfPreview::showsPages() const
{
    return m_pagesStack->currentWidget() == m_column;
}

ZavoPdfPreview::~ZavoPdfPreview()
{
    if (m_loading)
        DialogHelper::hideLoadingDialog(m_loading);
    if (m_run) {
        m_run->finish();
        m_run.reset();
    }
}

void ZavoPdfPreview::retranslate()
{
    m_copiesLabel->setText(tx("Copies", "Copies"));
    m_unavailable->setText(tx("The PDF cannot be shown.", "Le PDF ne peut pas être affiché."));
    m_waiting->setText(
        tx("Another PDF is being drawn: this one is shown once it is done.",
           "Un autre PDF est en cours d'affichage : celui-ci s'affiche dès qu'il est terminé."));
    m_saveButton->setToolTip(tx("Save the file", "Enregistrer le fichier"));
    m_printButton->setToolTip(tx("Print", "Imprimer"));
    // The count once the pages are read; the file's name alone until then.
    const int pages = pageCount();
    m_pages->setText(pages == 0 ? m_fileName
                                : m_fileName + QStringLiteral("  ·  ")
                                      + tx("%1 page(s)", "%1 page(s)").arg(pages));
    m_pages->setToolTip(m_pages->text());
}

void ZavoPdfPreview::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ZavoPdfPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPages();
}

// Pages as wide as the view allows, never wider than the configured maximum.
void ZavoPdfPreview::fitPages()
{
    if (m_column)
        m_column->setMaximumPageWidth(
            int(std::lround(Scale::of(this).sw(m_configuration.maxPageWidth.value_or(700)))));
}

QFuture<bool> ZavoPdfPreview::save()
{
    QPointer<ZavoPdfPreview> self(this);
    return Utils::saveFileOnDesktopReporting(this,
                                             m_content,
                                             m_fileName,
                                             {QStringLiteral("pdf")},
                                             tx("Save the PDF", "Enregistrer le PDF"))
        .then([self](const SavedFile &saved) {
            return FileHelper::tellSaved(self,
                                         saved,
                                         tx("The PDF could not be written.",
                                            "Le PDF n'a pas pu être écrit."));
        });
}

QFuture<void> ZavoPdfPreview::printNormal()
{
    if (m_printing)
        return QtFuture::makeReadyFuture();
    m_printing = true;
    m_run = std::make_shared<QPromise<void>>();
    m_run->start();
    auto done = m_run->future();
    m_picker(this, kPickerTitle).then(this, [this](std::optional<QString> printer) {
        onPrinterChosen(printer);
    });
    return done;
}

void ZavoPdfPreview::onPrinterChosen(const std::optional<QString> &printer)
{
    if (!printer) {
        finishRun(0, false); // a cancelled choice ends silently
        return;
    }
    m_printer = *printer;
    m_loading = DialogHelper::showLoadingDialog(this);
    // Let the overlay paint before the first job.
    QTimer::singleShot(0, this, [this] { sendCopy(0); });
}

// The count is read again before every copy; the overlay keeps the user out meanwhile.
void ZavoPdfPreview::sendCopy(int index)
{
    if (index >= copiesFromText(m_copies->text())) {
        onCopiesSent(index);
        return;
    }
    PrintJob job{m_printer, m_fileName, m_content, PrinterBackend::a4Layout()};
    PrinterBackend::instance()
        .print(job)
        .then(this,
              [this, index] { QTimer::singleShot(0, this, [this, index] { sendCopy(index + 1); }); })
        .onFailed(this,
                  [this, index](const std::exception &error) {
                      failRun(index, QString::fromUtf8(error.what()));
                  })
        .onFailed(this, [this, index] { failRun(index, QStringLiteral("unknown error")); });
}

void ZavoPdfPreview::onCopiesSent(int copies)
{
    DialogHelper::hideLoadingDialog(m_loading);
    m_loading = 0;
    if (!m_afterCopiesSent) {
        finishRun(copies, false);
        return;
    }
    QFuture<void> printed;
    try {
        printed = m_afterCopiesSent();
    } catch (...) {
        failRun(copies, ZavoExceptionExtension::textOf(std::current_exception()));
        return;
    }
    QPointer<ZavoPdfPreview> self(this);
    auto run = m_run;
    // The step may close the dialog that holds this preview: finish through
    // the shared promise even when the preview is gone.
    printed
        .then([self, run, copies] {
            if (self)
                self->finishRun(copies, false);
            else if (run)
                run->finish();
        })
        .onFailed([self, run, copies](const std::exception &error) {
            if (self)
                self->failRun(copies, QString::fromUtf8(error.what()));
            else if (run)
                run->finish();
        });
}

void ZavoPdfPreview::failRun(int copies, const QString &error)
{
    if (m_loading) {
        DialogHelper::hideLoadingDialog(m_loading);
        m_loading = 0;
    }
    // Details go to the log; the user reads one short sentence.
    qWarning().noquote() << "Printing" << m_fileName << "on" << m_printer << "failed after"
                         << copies << "copies:" << error;
    DialogHelper::error(this,
                        tx("The document could not be printed: %1",
                           "Le document n'a pas pu être imprimé : %1")
                            .arg(error.section(QLatin1Char('\n'), 0, 0)),
                        QStringLiteral("Erreur"));
    finishRun(copies, true);
}

void ZavoPdfPreview::finishRun(int copies, bool failed)
{
    m_printing = false;
    emit printFinished(copies, failed);
    if (m_run) {
        auto run = std::move(m_run);
        run->finish();
    }
}

} // namespace zavo

#include "moc_zavo_pdf_preview.cpp"
