/*
 * Lets the user pick a spreadsheet, then simulate or run its import, and shows the outcome in the
 * same dialog. The state is held in m_file, m_running and m_result; pickFile() and run() change it
 * and then call refresh(), which derives texts, buttons and progress from it and has
 * rebuildResult() make the result view anew. Simulation and import share run() and differ in the
 * function called and in the wording. The file picker is shared by all dialogs of the process and
 * can be replaced through setFilePicker().
 */
#include "pages/import/import_dialog.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_dialog.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The leading FF is the alpha byte. It is needed because QColor::fromRgba() reads it: without it
// the colour would be fully transparent.
constexpr QRgb kImportErrorRed = 0xFFD32F2F;
constexpr QRgb kImportSuccessGreen = 0xFF388E3C;

// Offers xlsx files and takes the first path. A closed file dialog gives an empty list, passed on
// as an empty optional that pickFile() ignores.
QFuture<std::optional<FileHandle>> systemSpreadsheetPicker(QWidget *context)
{
    return openFileDialog(context,
                          {FileDialogRequest::Mode::openOne,
                           QStringLiteral("Choisir un fichier"),
                           {},
                           {QStringLiteral("xlsx")}})
        .then([](const QStringList &paths) -> std::optional<FileHandle> {
            if (paths.isEmpty())
                return std::nullopt;
            return FileHandle::fromPath(paths.first());
        });
}

// Returns a reference to a single static object, so assigning to it in setFilePicker() changes the
// picker for every ImportDialog, open or yet to come.
SpreadsheetPicker &importFilePicker()
{
    static SpreadsheetPicker picker = systemSpreadsheetPicker;
    return picker;
}

QFrame *importDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

} // namespace

// Widgets are created first and refresh() comes last, since it touches nearly all of them. The
// result view is not built here; it appears after a run.
ImportDialog::ImportDialog(ImportUpload validate, ImportUpload import, QWidget *parent)
    : QWidget(parent)
    , m_validate(std::move(validate))
    , m_importRun(std::move(import))
{
    setObjectName(QStringLiteral("importDialog"));
    const Scale scale = Scale::of(this);
    setMinimumWidth(int(scale.sw(640)));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto *fileRow = new QHBoxLayout;
    fileRow->setSpacing(int(scale.sw(12)));
    auto *fileIcon
        = new KitIconWidget(KitIcon::list, ZavoTheme::current().primary, scale.sf(24), this);
    fileIcon->setObjectName(QStringLiteral("importFileIcon"));
    followThemeColour(fileIcon, themeIconColour(&ThemeSpec::primary));
    fileRow->addWidget(fileIcon);
    m_fileName = new QLabel(this);
    m_fileName->setObjectName(QStringLiteral("importFileName"));
    m_fileName->setMinimumWidth(int(scale.sw(200)));
    // With an ignored width hint, a long file name cannot widen the dialog. The stretch given
    // below lets the label fill the space left by the icon and the button.
    m_fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Comes after m_fileName is assigned, because styleFileName() uses that label.
    followTheme(m_fileName, [this] { styleFileName(); });
    fileRow->addWidget(m_fileName, 1);
    m_pick = new ZavoElevatedButton(QString(), this);
    m_pick->setObjectName(QStringLiteral("importPick"));
    fileRow->addWidget(m_pick);
    m_column->addLayout(fileRow);
    m_column->addSpacing(int(scale.sh(20)));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new ZavoElevatedButton(QStringLiteral("Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("importCancel"));
    m_simulate = new ZavoElevatedButton(QStringLiteral("Simuler"), this);
    m_simulate->setObjectName(QStringLiteral("importSimulate"));
    m_import = new ZavoElevatedButton(QStringLiteral("Importer"), this);
    m_import->setObjectName(QStringLiteral("importRun"));
    m_import->setBackgroundColor(QColor::fromRgba(kImportSuccessGreen));
    m_import->setForegroundColor(Qt::white);
    for (auto *button : {m_cancel, m_simulate, m_import})
        buttons->addWidget(button);
    m_column->addLayout(buttons);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setRange(0, 0); // under way, no measure of how far
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(int(scale.sw(240)));
    m_column->addSpacing(int(scale.sh(24)));
    m_column->addWidget(m_progress, 0, Qt::AlignHCenter);
    // Must remain the last item of the layout: rebuildResult() inserts the result view just before
    // it.
    m_column->addStretch(1);

    connect(m_pick, &QAbstractButton::clicked, this, &ImportDialog::pickFile);
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { DialogHelper::close(this); });
    connect(m_simulate, &QAbstractButton::clicked, this, [this] { run(true); });
    connect(m_import, &QAbstractButton::clicked, this, [this] { run(false); });
    refresh();
}

// Asks a run still under way to cancel when the dialog goes. Its continuations are bound to the
// dialog, so they will not touch the destroyed widgets.
ImportDialog::~ImportDialog()
{
    if (m_running)
        m_pending.cancel();
}

// An empty picker restores the system file dialog, which is how a replacement is undone.
void ImportDialog::setFilePicker(SpreadsheetPicker picker)
{
    importFilePicker() = picker ? std::move(picker) : SpreadsheetPicker(systemSpreadsheetPicker);
}

// Does nothing during a run, so the file being sent cannot be changed under it. Closing the file
// dialog without a choice keeps the previous file and its result.
void ImportDialog::pickFile()
{
    if (m_running)
        return;
    importFilePicker()(this).then(this, [this](std::optional<FileHandle> file) {
        if (!file)
            return;
        m_file = std::move(*file);
        // The old result described another file, so it must not stay on screen beside the new
        // name.
        m_result.reset();
        refresh();
    });
}

// Needs a file and allows one run at a time. m_running is set before refresh(), which then
// disables the buttons, shows the progress bar and removes the previous result before the request
// starts.
void ImportDialog::run(bool simulation)
{
    if (!m_file || m_running)
        return;
    m_running = true;
    refresh();
    // Kept in a member so that the destructor can cancel it.
    m_pending = (simulation ? m_validate : m_importRun)(*m_file);
    m_pending.then(this, [this, simulation](ZavoResponseDTO<ImportValidationResult> envelope) {
        // An answer without its result checked nothing, or brought nothing in.
        if (!envelope.error && !envelope.response)
            DialogHelper::showNotification(this,
                                           simulation ? simulationNotRunText() : changeNotMadeText(),
                                           ToastKind::error);
        // May give an empty optional, in which case m_result ends up empty and no result view is
        // shown. The buttons still come back, because m_running is cleared on this path too.
        ApiHelpers::readResponse(envelope, this, false, true)
            .then(this, [this, simulation](std::optional<ImportValidationResult> result) {
                // All three fields are set before refresh(): rebuildResult() shows nothing while
                // m_running is true, and the headline depends on m_lastRunWasSimulation.
                m_running = false;
                m_result = std::move(result);
                m_lastRunWasSimulation = simulation;
                refresh();
            });
    });
}

// Errors take precedence over the kind of run. With 2 errors, a committed result and 5 rows
// created, the sum is 5 and the text says "2 erreur(s)" and that the other lines were imported.
// With the same errors and either no commit or a sum of 0, it says that nothing was imported.
QString ImportDialog::headline(const ImportValidationResult &result, bool simulation)
{
    if (!result.errors.isEmpty()) {
        const QString count = QString::number(result.errors.size());
        // An import keeps the rows that passed: saying nothing was imported
        // would be false then.
        if (result.committed
            && result.wouldCreate + result.wouldUpdate + result.valueListItemsCreated > 0)
            return count + QStringLiteral(" erreur(s) — les autres lignes ont été importées");
        return count + QStringLiteral(" erreur(s) — rien n'a été importé");
    }
    return simulation ? QStringLiteral("Simulation réussie — le fichier est prêt à être importé")
                      : QStringLiteral("Import terminé");
}

QString ImportDialog::simulationNotRunText()
{
    return tx("The simulation did not run: the server gave no result.",
              "La simulation n'a pas été effectuée : le serveur n'a rendu aucun résultat.");
}

// The wording follows the result's committed flag, not the button pressed. Uncommitted with 3, 2
// and 1 it reads "À créer : 3", "À mettre à jour : 2" and "Éléments de liste : 1", with four
// spaces between the parts; committed, the first two become "Créés" and "Mis à jour".
QString ImportDialog::counts(const ImportValidationResult &result)
{
    const bool committed = result.committed;
    return (committed ? QStringLiteral("Créés") : QStringLiteral("À créer")) + QStringLiteral(" : ")
           + QString::number(result.wouldCreate) + QStringLiteral("    ")
           + (committed ? QStringLiteral("Mis à jour") : QStringLiteral("À mettre à jour"))
           + QStringLiteral(" : ") + QString::number(result.wouldUpdate)
           + QStringLiteral("    Éléments de liste : ")
           + QString::number(result.valueListItemsCreated);
}

// Joins only the parts that are present. Sheet "Articles", row 12, no code and field "prix" give
// "Articles • ligne 12 • prix". With nothing known the string is empty, and rebuildResult() then
// leaves the caption label out.
QString ImportDialog::errorCaption(const ImportError &error)
{
    QStringList parts;
    if (!error.sheet.isEmpty())
        parts << error.sheet;
    if (error.row)
        parts << QStringLiteral("ligne ") + QString::number(*error.row);
    if (error.entityCode && !error.entityCode->isEmpty())
        parts << *error.entityCode;
    if (error.field && !error.field->isEmpty())
        parts << *error.field;
    return parts.join(QStringLiteral(" • "));
}

// Empty while no result is shown; rebuildResult() resets the pointer whenever it removes the
// label.
QString ImportDialog::headlineText() const
{
    return m_headline ? m_headline->text() : QString();
}

QString ImportDialog::countsText() const
{
    return m_counts ? m_counts->text() : QString();
}

// One string per error, in the order shown. A row's labels were created caption first, so an error
// with a caption reads as caption, line break, message, and one without is the message alone.
QStringList ImportDialog::errorRowTexts() const
{
    QStringList texts;
    for (QWidget *row : m_errorRows) {
        QStringList lines;
        for (auto *label : row->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            lines << label->text();
        texts << lines.join(QLatin1Char('\n'));
    }
    return texts;
}

// Runs on theme changes and from refresh(). The empty style sheet used once a file is picked
// removes the italic grey and returns the label to its normal look.
void ImportDialog::styleFileName()
{
    // No file yet: an italic note in the grey's shade that reads on the dialog.
    m_fileName->setStyleSheet(
        m_file
            ? QString()
            : QStringLiteral("color: %1; font-style: italic;")
                  .arg(readableOnThemeFill(ZavoTheme::current(), QColor(Qt::gray), Qt::transparent)
                           .name()));
}

// Call it after any change to m_file, m_running or m_result; it can be repeated freely, since it
// sets each widget from the state and not from its earlier look.
void ImportDialog::refresh()
{
    const bool picked = m_file.has_value();
    if (picked) {
        m_fileName->setText(m_file->name());
    } else {
        m_fileName->setText(QStringLiteral("Aucun fichier sélectionné"));
    }
    styleFileName();
    m_pick->setText(picked ? QStringLiteral("Changer") : QStringLiteral("Choisir un fichier"));
    m_pick->setEnabled(!m_running);
    m_cancel->setEnabled(!m_running);
    // Matches the test at the top of run(), so a button that can be clicked is one that will act.
    m_simulate->setEnabled(picked && !m_running);
    m_import->setEnabled(picked && !m_running);
    m_progress->setVisible(m_running);
    rebuildResult();
}

// The view is thrown away and built again instead of updated, so no label from an earlier run can
// remain.
void ImportDialog::rebuildResult()
{
    // Deleting the view also deletes its labels and rows, so the pointers to them are cleared
    // before the early return below; headlineText(), countsText() and errorRowTexts() would
    // otherwise read destroyed widgets. On the first call the pointer is null and the delete does
    // nothing.
    delete m_resultView;
    m_resultView = nullptr;
    m_headline = nullptr;
    m_counts = nullptr;
    m_errorRows.clear();
    if (m_running || !m_result)
        return;
    const Scale scale = Scale::of(this);
    const ImportValidationResult &result = *m_result;
    const bool hasErrors = !result.errors.isEmpty();
    const QColor tone = QColor::fromRgba(hasErrors ? kImportErrorRed : kImportSuccessGreen);

    m_resultView = new QWidget(this);
    m_resultView->setObjectName(QStringLiteral("importResult"));
    auto *column = new QVBoxLayout(m_resultView);
    column->setContentsMargins(0, int(scale.sh(16)), 0, 0);
    column->setSpacing(0);
    column->addWidget(importDivider(m_resultView));
    column->addSpacing(int(scale.sh(8)));

    auto *headRow = new QHBoxLayout;
    headRow->addWidget(new KitIconWidget(hasErrors ? KitIcon::warning : KitIcon::checkCircle,
                                         tone,
                                         scale.sf(22),
                                         m_resultView));
    m_headline = new QLabel(headline(result, m_lastRunWasSimulation), m_resultView);
    m_headline->setObjectName(QStringLiteral("importHeadline"));
    QFont bold = m_headline->font();
    bold.setBold(true);
    m_headline->setFont(bold);
    m_headline->setStyleSheet(QStringLiteral("color: %1;").arg(tone.name()));
    headRow->addWidget(m_headline, 1);
    column->addLayout(headRow);
    column->addSpacing(int(scale.sh(8)));
    m_counts = new QLabel(counts(result), m_resultView);
    m_counts->setObjectName(QStringLiteral("importCounts"));
    column->addWidget(m_counts);

    if (hasErrors) {
        column->addSpacing(int(scale.sh(12)));
        auto *scroll = new QScrollArea(m_resultView);
        scroll->setObjectName(QStringLiteral("importErrors"));
        // A fixed height makes a long list of errors scroll instead of stretching the dialog.
        scroll->setFixedHeight(int(scale.sh(260)));
        // Lets the list follow the width of the scroll area, so long messages wrap.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *list = new QWidget(scroll);
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (qsizetype i = 0; i < result.errors.size(); ++i) {
            const ImportError &error = result.errors[i];
            // Lines go between rows only: 3 errors get 2 dividers.
            if (i > 0)
                rows->addWidget(importDivider(list));
            auto *row = new QWidget(list);
            auto *lines = new QVBoxLayout(row);
            lines->setContentsMargins(0, int(scale.sh(6)), 0, int(scale.sh(6)));
            lines->setSpacing(int(scale.sh(2)));
            const QString caption = errorCaption(error);
            if (!caption.isEmpty()) {
                auto *captionLabel = new QLabel(caption, row);
                captionLabel->setStyleSheet(
                    QStringLiteral("color: #757575; font-size: %1px;").arg(int(scale.sf(12))));
                lines->addWidget(captionLabel);
            }
            auto *message = new QLabel(error.message, row);
            message->setWordWrap(true);
            message->setStyleSheet(
                QStringLiteral("color: %1;").arg(QColor::fromRgba(kImportErrorRed).name()));
            lines->addWidget(message);
            rows->addWidget(row);
            m_errorRows.append(row);
        }
        // Keeps a short list at the top instead of spreading its rows over the height.
        rows->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll);
    }
    // The layout holds six items at this point (file row, spacing, buttons, spacing, progress bar,
    // stretch), so the view goes in at index 5, just above the stretch. The earlier view left the
    // layout when it was deleted, so the count does not grow from run to run.
    m_column->insertWidget(m_column->count() - 1, m_resultView);
}

} // namespace zavo

#include "moc_import_dialog.cpp"
