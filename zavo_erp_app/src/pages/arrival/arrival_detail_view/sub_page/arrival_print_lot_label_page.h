#pragma once

// The lot label of a received line: fetched from the server at the size of
// the printer chosen for lot labels, shown in a preview, and printed straight
// to that printer (one label per box) when direct printing is on for lot
// labels. A run of more labels than kConfirmAbove asks for the count first.
#include "pages/document_editor/label_print_page.h"

#include <functional>

namespace zavo {

class ArrivalPrintLotLabelPage : public LabelPrintPage
{
    Q_OBJECT
public:
    static inline const QString kDocumentType = QStringLiteral("ARRIVAL_LABEL");
    static constexpr int kConfirmAbove = 50;

    ArrivalPrintLotLabelPage(qint64 lotId, double labelCount, QWidget *parent = nullptr);

    // The dialog "Informations lot" holding the page; completes once it closes.
    static QFuture<void> showDialog(QWidget *context, qint64 lotId, double labelCount);

    // Labels of a direct print: one per box started (2.5 boxes give 3), none
    // for 0 boxes or fewer.
    static int labelsFor(double labelCount);

    // Sends the labels to `printer` one job after the other (after the count
    // question when there are many) and closes the dialog; false when the
    // user refused the count.
    QFuture<bool> printLabels(const QString &printer);

    // Where the label comes from: the print service unless replaced (tests).
    using LabelSource = std::function<QFuture<std::optional<FileResponse>>(
        QWidget *context, qint64 lotId, std::optional<double> widthMm, std::optional<double> heightMm)>;
    static void setLabelSource(LabelSource source);

protected:
    QFuture<std::optional<FileResponse>> fetchLabel(std::optional<double> widthMm,
                                                    std::optional<double> heightMm) override;
    QFuture<bool> printTo(const QString &printer) override { return printLabels(printer); }

private:
    QFuture<void> sendCopies(QString printer, int remaining);

    qint64 m_lotId;
    double m_labelCount;
};

} // namespace zavo
