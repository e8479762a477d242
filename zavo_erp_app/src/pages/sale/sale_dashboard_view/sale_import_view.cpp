/*
 * Runs the import of an order file, or its simulation, from one screen. Both buttons lead to the
 * same run: it locks the screen, asks the shared file picker for a file, then sends that file with
 * the current settings to the import service. The answer unlocks the screen before its outcome is
 * shown, and runFinished closes the run, also when the picker was cancelled. A simulation leaves
 * its headline and one row per error on the screen, where they stay until the next simulation
 * replaces them.
 */
#include "pages/sale/sale_dashboard_view/sale_import_view.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_dialog.h"
#include "l10n/tx.h"
#include "pages/import/import_dialog.h"
#include "services/data_import/import_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace sale_import {

QFuture<std::optional<FileHandle>> systemOrderFilePicker(QWidget *context)
{
    return openFileDialog(context,
                          {FileDialogRequest::Mode::openOne,
                           tx("Choose a file", "Choisir un fichier"),
                           {},
                           {}})
        .then([](const QStringList &paths) -> std::optional<FileHandle> {
            // A cancelled dialog gives an empty list, which becomes "no file" so that run can end
            // without a request.
            if (paths.isEmpty())
                return std::nullopt;
            return FileHandle::fromPath(paths.first());
        });
}

// Returns a reference to the one picker shared by all import views, so setFilePicker can assign
// through it and the next run uses the new one.
OrderFilePicker &orderFilePicker()
{
    static OrderFilePicker picker = systemOrderFilePicker;
    return picker;
}

// The small turning arc the button shows while an import runs.
class BusyCircle : public QWidget
{
public:
    explicit BusyCircle(QWidget *parent)
        : QWidget(parent)
    {
        // The timer is a child of the circle and goes with it. Steps of 30 degrees every 80 ms
        // make a full turn in 12 ticks, about 0.96 s.
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            update();
        });
        timer->start(80);
        // The circle lies on top of the import button; mouse events pass through to what is
        // beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::ButtonText));
        pen.setWidthF(2);
        painter.setPen(pen);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise when positive. The
        // negated start makes the arc turn clockwise: m_angle 30 starts at -480. The span of 270
        // degrees leaves a quarter open, without which no turning would show. The inset of 1 keeps
        // the 2-wide stroke inside the widget.
        painter.drawArc(QRectF(rect()).adjusted(1, 1, -1, -1), -m_angle * 16, 270 * 16);
    }

private:
    int m_angle = 0;
};

// Reduces an optional record to its optional id, so a customer, supplier or segment that was not
// chosen reaches the service as absent and not as a zero id.
std::optional<qint64> idOf(const auto &record)
{
    return record ? std::optional<qint64>(record->id) : std::nullopt;
}

} // namespace sale_import

SaleImportView::SaleImportView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SaleImportView"));
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The callback keeps m_config in step with the form; run reads only m_config and never the
    // form itself.
    m_configView = new ZavoEdiImportConfigView(QStringLiteral("QTR-MARVELIN"),
                                               false,
                                               [this](const EdiImportConfig &config) {
                                                   m_config = config;
                                               },
                                               this);
    column->addWidget(m_configView);
    column->addSpacing(int(scale.sh(16)));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_simulate = new ZavoElevatedButton(QStringLiteral("Simuler"), this);
    m_simulate->setObjectName(QStringLiteral("saleImportSimulate"));
    m_import = new ZavoElevatedButton(QStringLiteral("Importer"), this);
    m_import->setObjectName(QStringLiteral("saleImportRun"));
    buttons->addWidget(m_simulate);
    buttons->addWidget(m_import);
    column->addLayout(buttons);
    connect(m_simulate, &QAbstractButton::clicked, this, &SaleImportView::simulateData);
    connect(m_import, &QAbstractButton::clicked, this, &SaleImportView::importData);

    // A child of the button and in no layout, so setLoading has to place it by hand each time it
    // is shown.
    m_busy = new sale_import::BusyCircle(m_import);
    m_busy->setObjectName(QStringLiteral("saleImportBusy"));
    m_busy->setFixedSize(int(scale.sf(20)), int(scale.sf(20)));
    m_busy->hide();

    // Stays hidden until the first simulation; simulationHeadline relies on that to tell that
    // there is no result yet.
    m_headline = new QLabel(this);
    m_headline->setObjectName(QStringLiteral("saleImportHeadline"));
    m_headline->setWordWrap(true);
    m_headline->hide();
    column->addSpacing(int(scale.sh(12)));
    column->addWidget(m_headline);
    m_errors = new QWidget(this);
    m_errorColumn = new QVBoxLayout(m_errors);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_errors);
}

void SaleImportView::setFilePicker(OrderFilePicker picker)
{
    // An empty picker is swapped for the system one here, because run calls the stored function
    // without testing it and an empty std::function throws when called.
    sale_import::orderFilePicker() = picker ? std::move(picker)
                                            : OrderFilePicker(sale_import::systemOrderFilePicker);
}

void SaleImportView::importData()
{
    run(false);
}

void SaleImportView::simulateData()
{
    run(true);
}

// Locks or unlocks the whole screen for a run. The settings become read-only along with the
// buttons, so they can't drift from the file being processed. The caption gives way to the circle,
// centred from the button's current size: a 120-wide button and a 20-wide circle give x = 50.
void SaleImportView::setLoading(bool loading)
{
    m_loading = loading;
    m_configView->setReadOnly(loading);
    m_simulate->setEnabled(!loading);
    m_import->setEnabled(!loading);
    m_import->setText(loading ? QString() : QStringLiteral("Importer"));
    if (loading)
        m_busy->move((m_import->width() - m_busy->width()) / 2,
                     (m_import->height() - m_busy->height()) / 2);
    m_busy->setVisible(loading);
}

void SaleImportView::run(bool simulation)
{
    // One run at a time: both buttons stay disabled until it ends.
    if (m_loading)
        return;
    // Set before the picker opens, so a second call made while the clerk is still choosing a file
    // is turned away as well.
    setLoading(true);
    QPointer<SaleImportView> self(this);
    // The picker and the service answer later, when the view may already be closed; each
    // continuation therefore checks the QPointer before touching the view.
    sale_import::orderFilePicker()(this).then(this, [self, simulation](std::optional<FileHandle> file) {
        if (!self)
            return;
        // A cancelled picker must unlock the screen and report the end itself, as no service
        // answer will follow.
        if (!file) {
            self->setLoading(false);
            emit self->runFinished();
            return;
        }
        // The form has been read-only since the click, so this copy holds the settings that were
        // on screen when the run began.
        const EdiImportConfig config = self->m_config;
        const auto customerId = sale_import::idOf(config.customer);
        const auto supplierId = sale_import::idOf(config.supplier);
        const auto segmentId = sale_import::idOf(config.segment);
        if (simulation) {
            // Takes the same file and settings as the real import below, so both requests describe
            // the same job; a setting added to one belongs in the other too.
            ImportService::validateSaleFile(*file,
                                            config.format,
                                            customerId,
                                            supplierId,
                                            segmentId,
                                            config.searchBySupplierReference)
                .then(self.data(), [self](const ZavoResponseDTO<ImportValidationResult> &answer) {
                    if (!self)
                        return;
                    const auto result = ApiHelpers::readResponse(answer, self, true).result();
                    // Unlocked whatever the answer holds, since an error or an empty result must
                    // also leave the screen ready for another file.
                    self->setLoading(false);
                    if (result)
                        self->showSimulation(*result);
                    // A refusal was shown by the error dialog; an empty answer
                    // checked nothing, which the clerk must not take for a pass.
                    else if (!answer.error)
                        DialogHelper::error(self, ImportDialog::simulationNotRunText(), tx("Error", "Erreur"));
                    emit self->runFinished();
                });
            return;
        }
        ImportService::importSaleFile(*file,
                                      config.format,
                                      customerId,
                                      supplierId,
                                      segmentId,
                                      config.searchBySupplierReference)
            .then(self.data(), [self](const ZavoResponseDTO<bool> &answer) {
                if (!self)
                    return;
                const auto imported = ApiHelpers::readResponse(answer, self, true).result();
                self->setLoading(false);
                // The result is optional: comparing with true lets both an absent value and false
                // fall through to the next branch, whereas testing the optional alone would take a
                // present false for success.
                if (imported == true)
                    DialogHelper::success(self,
                                          tx("Import successful.", "Importation réussie."),
                                          tx("Success", "Succès"));
                // A refusal was shown by the error dialog; a false or empty
                // answer still says that nothing came in.
                else if (!answer.error)
                    DialogHelper::warning(self,
                                          tx("No order was imported.",
                                             "Aucune commande n'a été importée."),
                                          tx("Import", "Importation"));
                // Emitted last, so a listener finds the screen unlocked and the outcome already
                // handled.
                emit self->runFinished();
            });
    });
}

// Replaces the previous simulation entirely: stored answer, headline and error rows. A result
// without errors leaves the rows empty.
void SaleImportView::showSimulation(const ImportValidationResult &result)
{
    m_simulation = result;
    m_headline->setText(ImportDialog::headline(result, true) + QStringLiteral("\n")
                        + ImportDialog::counts(result));
    m_headline->show();
    // takeAt returns null once the layout is empty, which ends the loop. A layout item doesn't own
    // its widget, so both are deleted. Deleting at once, not later, keeps errorRowTexts from
    // finding old rows beside the new ones.
    while (QLayoutItem *item = m_errorColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ImportError &error : result.errors) {
        auto *row = new QLabel(ImportDialog::errorCaption(error) + QStringLiteral("\n") + error.message,
                               m_errors);
        // errorRowTexts finds the rows by this name, so the two must change together.
        row->setObjectName(QStringLiteral("saleImportErrorRow"));
        row->setWordWrap(true);
        row->setStyleSheet(QStringLiteral("color:#D32F2F"));
        m_errorColumn->addWidget(row);
    }
}

QString SaleImportView::simulationHeadline() const
{
    // isHidden looks at the label's own flag, not at whether the window is on screen, so the
    // headline can be read even if the view itself was never shown.
    return m_headline->isHidden() ? QString() : m_headline->text();
}

QStringList SaleImportView::errorRowTexts() const
{
    QStringList texts;
    for (auto *row : m_errors->findChildren<QLabel *>(QStringLiteral("saleImportErrorRow")))
        texts << row->text();
    return texts;
}

} // namespace zavo

#include "moc_sale_import_view.cpp"
