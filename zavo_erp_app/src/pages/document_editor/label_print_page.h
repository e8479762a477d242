#pragma once

// The frame of a label the server makes for one record (a received lot, a
// sold line): after its first frame the page reads the page size of the
// printer chosen for its document type, asks for the label at that size (or
// without a size when the printer gives none), shows it in a label preview
// (203 dpi, no fixed page, 390 wide) and, when direct printing is on for the
// type, prints it at once. A subclass says where the label comes from and
// how it goes to a named printer.
#include "models/file/file_response.h"

#include <QFuture>
#include <QVariant>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace zavo {

class ZavoPdfPreview;

class LabelPrintPage : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kLabelJobName = QStringLiteral("Document");

    bool isLoaded() const { return m_label.has_value(); }
    const std::optional<FileResponse> &label() const { return m_label; }
    const QString &documentType() const { return m_documentType; }
    ZavoPdfPreview *preview() const { return m_preview; }

    // The direct print: to the printer chosen for the document type, else
    // through the preview's own printer choice.
    QFuture<bool> printDirect();

protected:
    LabelPrintPage(QString documentType, const QString &objectName, QWidget *parent);

    // The label at this size in millimetres (both or neither); none when it
    // could not be had (the error is the source's to show).
    virtual QFuture<std::optional<FileResponse>> fetchLabel(std::optional<double> widthMm,
                                                            std::optional<double> heightMm)
        = 0;
    // Sends the label to `printer` and closes the dialog; false when nothing was sent.
    virtual QFuture<bool> printTo(const QString &printer) = 0;
    // No label came back.
    virtual void labelMissing() { closeDialog(); }
    // The preview printed it (`direct`: the direct print found no printer
    // and let the user choose one in the preview).
    virtual void printedFromPreview(bool direct)
    {
        Q_UNUSED(direct);
        closeDialog();
    }

    // One job of the label to `printer`, on the A4 layout of documents (the
    // printer's own paper stays in force); a refused job is the printing
    // facility's to report.
    QFuture<void> sendLabel(const QString &printer) const;
    void closeDialog(std::optional<QVariant> value = std::nullopt);
    bool isClosed() const { return m_closed; }

private:
    void open();
    void request(std::optional<double> widthMm, std::optional<double> heightMm);
    void showLabel();

    QString m_documentType;
    std::optional<FileResponse> m_label;
    QStackedLayout *m_stack = nullptr;
    ZavoPdfPreview *m_preview = nullptr;
    bool m_directPick = false;
    bool m_closed = false;
};

} // namespace zavo
