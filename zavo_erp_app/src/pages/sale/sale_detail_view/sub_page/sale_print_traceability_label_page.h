#pragma once

// The traceability label of one sold line, made by the server at the size of
// the printer chosen for traceability labels: previewed, or printed once
// straight to that printer when direct printing is on for them.
#include "pages/document_editor/label_print_page.h"

namespace zavo {

class SalePrintTraceabilityLabelPage : public LabelPrintPage
{
    Q_OBJECT
public:
    static inline const QString kDocumentType = QStringLiteral("SALE_TRACEABILITY_LABEL");

    explicit SalePrintTraceabilityLabelPage(qint64 saleDetailId, QWidget *parent = nullptr);

    // The dialog "Étiquette de traçabilité" holding the page for one line:
    // true after a print the page started, false when no label came, none
    // when the user closed it or printed from the preview.
    static QFuture<std::optional<bool>> showDialog(QWidget *context, qint64 saleDetailId);

    qint64 saleDetailId() const { return m_saleDetailId; }

protected:
    QFuture<std::optional<FileResponse>> fetchLabel(std::optional<double> widthMm,
                                                    std::optional<double> heightMm) override;
    QFuture<bool> printTo(const QString &printer) override;
    void labelMissing() override { closeDialog(false); }
    void printedFromPreview(bool direct) override;

private:
    qint64 m_saleDetailId;
};

} // namespace zavo
