#pragma once

// The print preview of a one-page delivery note over the window, as a page's
// print button opens it, for the walks that look at what it shows.
#include "../ui/pdf_fixture.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/utils.h"
#include "theme/components/pdf/pdf_page_column.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "wait_for.h"

#include <QFuture>

namespace zavo::test {

struct ShownPrintPreview
{
    QFuture<void> closed;
    ZavoPdfPreview *preview = nullptr; // null when it never came up or drew no page
};

// Whether the preview shows its pages laid out, each one in view drawn at
// the size it is shown.
inline bool drawsItsPages(ZavoPdfPreview *preview)
{
    const auto *column = preview->findChild<PdfPageColumn *>(QStringLiteral("pdfView"));
    return column && column->isVisible() && !column->viewport()->size().isEmpty()
           && preview->pageCount() > 0 && !column->wantedPage();
}

// Opens the preview and waits until it is up and its pages are drawn.
inline ShownPrintPreview showDeliveryNotePreview(QWidget *window)
{
    ShownPrintPreview shown;
    shown.closed = Utils::displayPdfView(window,
                                         QStringLiteral("Bon de livraison"),
                                         fromServer(makePdf(1)),
                                         QStringLiteral("bon.pdf"),
                                         2);
    EXPECT_TRUE(waitUntil([&] {
        ModalLayer *layer = ModalLayer::topLayer(window);
        return layer && (shown.preview = layer->findChild<ZavoPdfPreview *>());
    })) << "not so within 5 s";
    if (shown.preview
        && !waitUntil([&] { return drawsItsPages(shown.preview); }, std::chrono::seconds(10)))
        shown.preview = nullptr;
    return shown;
}

// Closes it as its close button does; false when a layer stays over the window.
inline bool closePrintPreview(QWidget *window, ZavoPdfPreview *preview)
{
    DialogHelper::close(preview);
    return waitUntil([window] { return ModalLayer::topLayer(window) == nullptr; });
}

} // namespace zavo::test
