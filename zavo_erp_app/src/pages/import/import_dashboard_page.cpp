/*
 * A table of four entities drives the page: each row yields an export tile and an import tile,
 * wired to the service functions held in that row. An import tap opens an ImportDialog with the
 * row's validate and import functions, and the dialog does the rest. An export tap goes through a
 * chain of futures: choice, loading dialog, download, reading of the answer, saving. Each link of
 * that chain can end it early with a finished future, so a caller waiting on openExport() is still
 * answered when the user chooses nothing.
 */
#include "pages/import/import_dashboard_page.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "pages/import/export_article_dialog.h"
#include "pages/import/import_dialog.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Everything one entity needs for its two tiles. The tile texts label the page, and the title
// texts head the dialogs that the tiles open.
struct EntityTiles
{
    KitIcon icon;
    const char *exportTile;
    const char *exportTitle;
    // all and templateSheet share one type, as do validate and import below. Swapping two of them
    // in the table would still compile, and a simulation would then run the real import.
    ExportDownload all;
    ExportDownload templateSheet;
    const char *importTile;
    const char *importTitle;
    ImportUpload validate;
    ImportUpload import;
};

// Row order is the order of the tiles in both columns. The list is built anew on each call and
// returned by value, so nothing may keep a reference into it.
QList<EntityTiles> entityTiles()
{
    return {
        {KitIcon::inventory,
         "Exporter les articles",
         "Export des articles",
         [] { return ImportService::exportProducts(); },
         [] { return ImportService::exportProductsTemplate(); },
         "Importer des articles",
         "Import des articles",
         &ImportService::validateProductsFromFile,
         &ImportService::importProductsFromFile},
        {KitIcon::person,
         "Exporter les clients",
         "Export des clients",
         &ImportService::exportCustomers,
         &ImportService::exportCustomersTemplate,
         "Importer des clients",
         "Import des clients",
         &ImportService::validateCustomersFromFile,
         &ImportService::importCustomersFromFile},
        {KitIcon::truck,
         "Exporter les fournisseurs",
         "Export des fournisseurs",
         &ImportService::exportSuppliers,
         &ImportService::exportSuppliersTemplate,
         "Importer des fournisseurs",
         "Import des fournisseurs",
         &ImportService::validateSuppliersFromFile,
         &ImportService::importSuppliersFromFile},
        {KitIcon::money,
         "Exporter les tarifs",
         "Export des tarifs",
         &ImportService::exportTariffs,
         &ImportService::exportTariffsTemplate,
         "Importer des tarifs",
         "Import des tarifs",
         &ImportService::validateTariffsFromFile,
         &ImportService::importTariffsFromFile},
    };
}

// Gives back two widgets: the frame as the result, and through body the empty content widget on
// which the caller installs its layout.
ZavoShadowContainer *importTileFrame(const QString &title, QWidget *parent, QWidget *&body)
{
    auto *frame = new ZavoShadowContainer(parent);
    frame->setTitle(title);
    body = new QWidget(frame);
    frame->setContent(body);
    return frame;
}

ZavoDialogModalHeader *importDialogHeader(const QString &title)
{
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return header;
}

} // namespace

// Both columns are filled in the same loop, so exportTiles() and importTiles() hold the same
// entity at the same index.
ImportDashboardPage::ImportDashboardPage(AppContext &, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("importDashboardPage"));
    const Scale scale = Scale::of(this);
    auto *grid = new QGridLayout(this);
    const int margin = int(scale.sf(16));
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setHorizontalSpacing(int(scale.sw(16)));

    QWidget *exportBody = nullptr;
    QWidget *importBody = nullptr;
    auto *exportFrame = importTileFrame(QStringLiteral("Export des données"), this, exportBody);
    auto *importFrame = importTileFrame(QStringLiteral("Import des données"), this, importBody);
    exportFrame->setObjectName(QStringLiteral("exportFrame"));
    importFrame->setObjectName(QStringLiteral("importFrame"));
    auto *exportColumn = new QVBoxLayout(exportBody);
    auto *importColumn = new QVBoxLayout(importBody);
    for (auto *column : {exportColumn, importColumn}) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(int(scale.sh(12)));
    }
    for (const EntityTiles &entity : entityTiles()) {
        auto *exportTile = new OverviewTileWidget(entity.icon,
                                                  QString::fromUtf8(entity.exportTile),
                                                  exportBody);
        auto *importTile = new OverviewTileWidget(entity.icon,
                                                  QString::fromUtf8(entity.importTile),
                                                  importBody);
        exportColumn->addWidget(exportTile);
        importColumn->addWidget(importTile);
        m_exportTiles.append(exportTile);
        m_importTiles.append(importTile);
        // The row is captured by copy because the list being looped over is gone once the
        // constructor ends, long before a tap. Its const char pointers stay valid, as they point
        // to string literals.
        connect(exportTile, &OverviewTileWidget::activated, this, [this, entity] {
            openExport(QString::fromUtf8(entity.exportTitle), entity.all, entity.templateSheet);
        });
        connect(importTile, &OverviewTileWidget::activated, this, [this, entity] {
            openImport(QString::fromUtf8(entity.importTitle), entity.validate, entity.import);
        });
    }
    exportColumn->addStretch(1);
    importColumn->addStretch(1);
    // Four equal columns while the frames occupy only the first two, so each frame takes about a
    // quarter of the width and the right half stays empty.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    grid->addWidget(exportFrame, 0, 0, Qt::AlignTop);
    grid->addWidget(importFrame, 0, 1, Qt::AlignTop);
    // The empty second row takes the spare height, which keeps the frames at the top.
    grid->setRowStretch(1, 1);
}

// The order of the two functions matters: the dialog runs the first for a simulation and the
// second for the real import.
void ImportDashboardPage::openImport(const QString &title,
                                     ImportUpload validate,
                                     ImportUpload import)
{
    auto *dialog = new ImportDialog(std::move(validate), std::move(import));
    DialogHelper::customDialog(this, importDialogHeader(title), dialog);
}

// The continuation returns a future of its own, and unwrap() flattens the two, so the result
// finishes after the download and not as soon as a choice is made. Closing without a choice gives
// an empty optional and ends at once.
QFuture<void> ImportDashboardPage::openExport(const QString &title,
                                              ExportDownload all,
                                              ExportDownload templateSheet)
{
    // Becomes null if the page is destroyed while the dialog is open, so the continuation can test
    // it before touching the page.
    QPointer<ImportDashboardPage> guard(this);
    return DialogHelper::custom<int>(this, importDialogHeader(title), new ExportArticleDialog)
        .then(this,
              [guard, all, templateSheet](std::optional<int> choice) -> QFuture<void> {
                  if (!guard || !choice)
                      return QtFuture::makeReadyFuture();
                  // Only 1, the value of templateSheet, selects the blank sheet; any other number
                  // downloads all the data.
                  const bool wantsTemplate = *choice
                                             == static_cast<int>(ExportArticleChoice::templateSheet);
                  return guard->downloadExport(wantsTemplate ? templateSheet : all);
              })
        .unwrap();
}

// Runs the download behind a loading dialog, then reads the answer and saves the file. The two
// unwrap() calls flatten the nested futures, so the returned one waits for the saving too.
QFuture<void> ImportDashboardPage::downloadExport(const ExportDownload &download)
{
    // Shown before download() is called, so the user sees it for the whole request. The ticket
    // identifies this loading dialog when it is time to hide it.
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ImportDashboardPage> guard(this);
    return download()
        .then(this,
              [guard, ticket](ZavoResponseDTO<FileResponse> envelope) -> QFuture<void> {
                  // Hidden before the envelope is examined, so an answer carrying an error takes
                  // the loading dialog away just as a good one does.
                  DialogHelper::hideLoadingDialog(ticket);
                  if (!guard)
                      return QtFuture::makeReadyFuture();
                  return ApiHelpers::readResponse(envelope, guard.data(), false, true)
                      .then(guard.data(),
                            [guard](std::optional<FileResponse> file) -> QFuture<void> {
                                // No file in the answer ends the chain here with nothing saved.
                                // The page is tested again because time has passed since the
                                // previous step.
                                if (!file || !guard)
                                    return QtFuture::makeReadyFuture();
                                return FileHelper::saveReceivedDocument(guard.data(),
                                                                        file->content,
                                                                        file->filename);
                            })
                      .unwrap();
              })
        .unwrap();
}

} // namespace zavo

#include "moc_import_dashboard_page.cpp"
