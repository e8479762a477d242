#pragma once

// Master data in and out of the folder with spreadsheets: a column of export
// tiles and a column of import tiles for products, customers, suppliers and
// tariffs.
#include "services/data_import/import_service.h"

#include <QFuture>
#include <QList>
#include <QWidget>

namespace zavo {

class AppContext;
class OverviewTileWidget;

class ImportDashboardPage : public QWidget
{
    Q_OBJECT
public:
    explicit ImportDashboardPage(AppContext &context, QWidget *parent = nullptr);

    // In the order they are shown.
    const QList<OverviewTileWidget *> &exportTiles() const { return m_exportTiles; }
    const QList<OverviewTileWidget *> &importTiles() const { return m_importTiles; }

    void openImport(const QString &title, ImportUpload validate, ImportUpload import);
    // Completes once the chosen file is saved or nothing is to be done.
    QFuture<void> openExport(const QString &title, ExportDownload all, ExportDownload templateSheet);

private:
    QFuture<void> downloadExport(const ExportDownload &download);

    QList<OverviewTileWidget *> m_exportTiles;
    QList<OverviewTileWidget *> m_importTiles;
};

} // namespace zavo
