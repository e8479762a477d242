/*
 * Carries an accounting export from the user's choices to a file on disk. The field callbacks keep
 * the choices in members; onExport sends them, exportAnswered decodes the Base64 answer and offers
 * the save, and fileSaved confirms the written bytes to the server. One loading overlay, opened in
 * onExport, spans these asynchronous steps, so a path that ends the export has to hide it. A
 * failure keeps the dialog open for another try, while a cancelled save or a complete success
 * closes it.
 */
#include "pages/accounting/export_breakdowns_modal.h"

#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "core/client_clock.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "services/data_import/export_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace zavo {

namespace {

ZavoDateFormField *exportDateField(const QString &label, QWidget *parent)
{
    auto *field = new ZavoDateFormField(parent);
    field->setLabel(label);
    field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    field->setClearOnInvalid(true);
    return field;
}

// The server's words for a refusal; an answer without its result has none.
template<class T>
QString failureText(const ZavoResponseDTO<T> &reply)
{
    // Also covers an answer that carries no error but no usable result either, so the user still
    // gets a message.
    return reply.error ? reply.getErrorMessage() : changeNotMadeText();
}

} // namespace

ExportBreakdownsView::ExportBreakdownsView(bool quadraEnabled, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ExportBreakdownsView"));
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(tx("Export settings", "Paramètres d'export"), this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    column->addWidget(title);

    auto *choices = new QHBoxLayout;
    // Unlike the two fields after it, this one has no fallback: an emptied type is stored as it
    // is, and onExport then does nothing.
    m_typeField = new ZavoDropdownButtonFormField(
        QStringLiteral("Type"),
        {{QStringLiteral("purchase"), tx("Arrival", "Achat")},
         {QStringLiteral("sale"), tx("Sale", "Vente")}},
        m_type,
        [this](const QVariant &value) { m_type = value.toString(); },
        this);
    m_centralizationField = new ZavoDropdownButtonFormField(
        tx("Centralization", "Centralisation"),
        {{QStringLiteral("i"), tx("By invoice (i)", "Par facture (i)")},
         {QStringLiteral("d"), tx("Daily (d)", "Quotidien (d)")},
         {QStringLiteral("g"), QStringLiteral("Global (g)")}},
        m_centralization,
        [this](const QVariant &value) {
            // An emptied choice falls back to the initial "i", so the request always carries a
            // centralization.
            m_centralization = value.toString().isEmpty() ? QStringLiteral("i") : value.toString();
        },
        this);
    QList<DropdownEntry> formats{{QStringLiteral("saga"), QStringLiteral("Saga")}};
    // Added here to sit between "saga" and "sage"; when it is disabled the list has just those
    // two.
    if (quadraEnabled)
        formats.append({QStringLiteral("quadra"), QStringLiteral("quadra")});
    formats.append({QStringLiteral("sage"), QStringLiteral("sage")});
    m_formatField = new ZavoDropdownButtonFormField(
        QStringLiteral("Format"),
        formats,
        m_format,
        [this](const QVariant &value) {
            m_format = value.toString().isEmpty() ? QStringLiteral("saga") : value.toString();
        },
        this);
    // The casts give the braced list a single element type; three different pointer types could
    // not be deduced for the loop.
    for (QWidget *field : {static_cast<QWidget *>(m_typeField),
                           static_cast<QWidget *>(m_centralizationField),
                           static_cast<QWidget *>(m_formatField)})
        choices->addWidget(field, 1);
    column->addLayout(choices);

    auto *dates = new QHBoxLayout;
    m_start = exportDateField(QStringLiteral("Date de début"), this);
    m_start->setObjectName(QStringLiteral("exportStartDate"));
    m_end = exportDateField(QStringLiteral("Date de fin"), this);
    m_end->setObjectName(QStringLiteral("exportEndDate"));
    // A commit without a date is stored too, which removes that bound from the next export.
    connect(m_start, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &d) {
        m_startDate = d;
    });
    connect(m_end, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &d) {
        m_endDate = d;
    });
    dates->addWidget(m_start, 1);
    dates->addWidget(m_end, 1);
    column->addLayout(dates);

    m_reexportBox = new ZavoCheckbox(tx("Re-export", "Ré-exporter"), false, this);
    m_reexportBox->setObjectName(QStringLiteral("exportReexport"));
    connect(m_reexportBox, &ZavoCheckbox::toggled, this, [this](bool checked) { m_reexport = checked; });
    column->addWidget(m_reexportBox);
    column->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("exportCancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    m_export = new ZavoElevatedButton(tx("Export", "Exporter"), this);
    m_export->setObjectName(QStringLiteral("exportRun"));
    connect(m_export, &QAbstractButton::clicked, this, &ExportBreakdownsView::onExport);
    buttons->addWidget(cancel);
    buttons->addWidget(m_export);
    column->addLayout(buttons);
}

QString ExportBreakdownsView::fileExtension(const QString &format)
{
    return format == QLatin1String("sage") ? QStringLiteral("pnm") : QStringLiteral("txt");
}

QString ExportBreakdownsView::exportFileName(const QString &format, const QDateTime &now, int number)
{
    // The number is padded with zeros to six digits: 42 with format "sage" ends the name in
    // "-000042.pnm".
    return QStringLiteral("export-") + now.toString(QStringLiteral("yyyyMMddHHmmss"))
           + QLatin1Char('-') + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'))
           + QLatin1Char('.') + fileExtension(format);
}

void ExportBreakdownsView::onExport()
{
    // Checked before the overlay opens, as this return does not hide it.
    if (m_type.isEmpty())
        return;
    DialogHelper::showLoadingDialog(this, tx("Exporting...", "Export en cours..."));
    BreakdownExportOptions options;
    options.centralization = m_centralization;
    options.format = m_format;
    options.reexport = m_reexport;
    // A date left empty is not set in the options, so the period can be open at either end.
    if (m_startDate)
        options.startDate = ZavoDateTime::fromQDateTime(*m_startDate);
    if (m_endDate)
        options.endDate = ZavoDateTime::fromQDateTime(*m_endDate);
    // Only "sale" selects the sale export; any other type that is not empty goes to the arrival
    // one.
    auto call = m_type == QLatin1String("sale") ? ExportService::exportSaleBreakdowns(options)
                                                : ExportService::exportArrivalBreakdowns(options);
    QPointer<ExportBreakdownsView> self(this);
    call.then(this, [self](const ZavoResponseDTO<QString> &reply) {
        if (!self) {
            DialogHelper::hideLoadingDialog();
            return;
        }
        // The failure text is built for a success as well, but exportAnswered reads it only when
        // there is no file.
        self->exportAnswered(reply.error ? std::nullopt : reply.response, failureText(reply));
    });
}

void ExportBreakdownsView::exportAnswered(const std::optional<QString> &file, const QString &error)
{
    if (!file) {
        failed(error);
        return;
    }
    // Decoded strictly, so a damaged answer stops here, before the user is asked where to save.
    const auto bytes = Utils::decodeBase64Strict(*file);
    if (!bytes) {
        failed(tx("Error during export.", "Erreur lors de l'export.") + QLatin1Char(' ')
               + tx("The answer is not valid Base64.", "La réponse n'est pas du Base64 valide."));
        return;
    }
    // Seeded from the clock in milliseconds. The bound is exclusive, so the number runs from 0 to
    // 999999 and fits the six digits of the name.
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    const QString name = exportFileName(m_format,
                                        ClientClock::now(),
                                        int(random.bounded(1000000)));
    QPointer<ExportBreakdownsView> self(this);
    // Kept for the continuation, because the confirmation sends the same bytes that were written
    // and the local result is gone by then.
    const QByteArray written = *bytes;
    // The continuation runs in the context of qApp, not of the view: it is still called if the
    // view is destroyed while the save is pending, and can then hide the overlay.
    Utils::saveFileOnDesktopReporting(this,
                                      written,
                                      name,
                                      {fileExtension(m_format)},
                                      tx("Save exported file", "Enregistrer le fichier exporté"))
        .then(qApp, [self, written](const SavedFile &saved) {
            if (!self) {
                DialogHelper::hideLoadingDialog();
                return;
            }
            self->fileSaved(written, saved);
        });
}

// The server counts the invoices as exported only once the file is written:
// a file not saved leaves the period to export, and the user is told so.
void ExportBreakdownsView::fileSaved(const QByteArray &file, const SavedFile &saved)
{
    // Tested before the missing path, so that giving up the save is told as information and not as
    // a write error.
    if (saved.cancelled) {
        DialogHelper::showNotification(this,
                                       tx("Export cancelled", "Export annulé"),
                                       ToastKind::info,
                                       stillToExport());
        DialogHelper::close(this);
        DialogHelper::hideLoadingDialog();
        return;
    }
    if (!saved.path) {
        failed(tx("The file could not be written.", "Le fichier n'a pas pu être écrit.")
               + QLatin1Char(' ') + stillToExport());
        return;
    }
    QPointer<ExportBreakdownsView> self(this);
    // The path is copied into the lambda, since the saved reference is not valid once this method
    // has returned.
    ExportService::confirmBreakdownsWritten(file).then(qApp, [self, path = *saved.path](const ZavoResponseDTO<bool> &reply) {
        if (!self) {
            DialogHelper::hideLoadingDialog();
            return;
        }
        // An answer without a value and an answer of false both differ from true, so each counts
        // as a refusal. The file is already on disk at this point; only the marking failed.
        if (reply.error || reply.response != true) {
            self->failed(tx("The file is saved, but its invoices could not be marked as exported: ",
                            "Le fichier est enregistré, mais ses factures n'ont pas pu être marquées "
                            "comme exportées : ")
                         + failureText(reply));
            return;
        }
        // Comes before the close, while the view still has its window to show the confirmation on.
        FileHelper::confirmSaved(self->window(), path);
        DialogHelper::close(self.data());
        DialogHelper::hideLoadingDialog();
    });
}

QString ExportBreakdownsView::stillToExport()
{
    return tx("The invoices of the period are still to export.",
              "Les factures de la période restent à exporter.");
}

// The dialog stays open with its values; the loading overlay goes once the
// message is read.
void ExportBreakdownsView::failed(const QString &message)
{
    // Hiding waits for the error dialog's future, and qApp as context lets it happen even if the
    // view is gone by then.
    DialogHelper::error(this, message, tx("Error", "Erreur")).then(qApp, [] {
        DialogHelper::hideLoadingDialog();
    });
}

} // namespace zavo

#include "moc_export_breakdowns_modal.cpp"
