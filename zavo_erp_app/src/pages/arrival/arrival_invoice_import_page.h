#pragma once

// The drop of supplier invoices as PDF files for automatic reading, and the
// list of what became of each: read into an order, waiting for a person's
// mapping, or failed. Nothing polls: the list shows the server's state as of
// its last load.
#include "components/data_list/columns/ai_purchase_invoice_columns.h"
#include "models/ai/ai_purchase_invoice.h"
#include "models/file/file_handle.h"
#include "pages/common/document_list_view.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace zavo {

class ZavoFileDropZone;

class ArrivalInvoiceImportPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 12;

    explicit ArrivalInvoiceImportPage(QWidget *parent = nullptr);

    // Page 1 of 12, newest drop first.
    static AiPurchaseInvoiceFilter initialFilter();

    ZavoFileDropZone *dropZone() const { return m_dropZone; }
    DocumentListView<AiPurchaseInvoice> *list() const { return m_list; }
    QPushButton *reprocessSelectionButton() const { return m_reprocessSelection; }
    bool isUploading() const { return m_fileCount.has_value(); }
    QString dropZoneLabel() const;

    // One upload per file, in order; the list reloads afterwards.
    QFuture<void> onFilesSelected(const QList<FileHandle> &files);
    void onMapPressed(const AiPurchaseInvoice &invoice);
    void onReprocessPressed(const AiPurchaseInvoice &invoice);
    void onReprocessSelectionPressed();
    void onPreviewPressed(const AiPurchaseInvoice &invoice);
    void onDeletePressed(const AiPurchaseInvoice &invoice);
    void onRowPressed(const AiPurchaseInvoice &invoice, int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct UploadRun;
    void uploadNext(std::shared_ptr<UploadRun> run);
    void finishUploads(const std::shared_ptr<UploadRun> &run);
    void showGenerated(const std::optional<AiPurchaseInvoiceGenerationResult> &result);
    void reload();
    void retranslate();

    ZavoFileDropZone *m_dropZone = nullptr;
    DocumentListView<AiPurchaseInvoice> *m_list = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_reprocessSelection = nullptr;
    AiPurchaseInvoiceActions m_actions;
    std::optional<int> m_position; // 1-based file being sent
    std::optional<int> m_fileCount;
};

} // namespace zavo
