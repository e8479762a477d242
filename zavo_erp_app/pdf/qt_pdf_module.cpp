// The PDF module: QtPdf behind the application's PdfModule interface. Built
// as its own library, loaded at the first PDF shown or printed.
#include "printing/pdf_module.h"

#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>

namespace zavo {

namespace {

// QtPdf's view renders its pages on a thread of its own. Qt 6.4 stops that
// thread when the view goes but never deletes it, so every preview opened left
// a thread object and its data behind for the rest of the run. Handing the
// rendering back to the window's thread first deletes it.
class PdfView final : public QPdfView
{
public:
    using QPdfView::QPdfView;
    ~PdfView() override
    {
        const auto renderers = findChildren<QPdfPageRenderer *>(Qt::FindDirectChildrenOnly);
        for (QPdfPageRenderer *renderer : renderers)
            renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    }
};

class QtPdfModule final : public PdfModule
{
public:
    QPdfDocument *newDocument(QIODevice *content, QObject *parent) const override
    {
        auto *document = new QPdfDocument(parent);
        document->load(content);
        return document;
    }
    QObject *object(QPdfDocument *document) const override { return document; }
    bool isReady(const QPdfDocument *document) const override
    {
        return document->status() == QPdfDocument::Status::Ready;
    }
    int pageCount(const QPdfDocument *document) const override { return document->pageCount(); }
    QSizeF pagePointSize(const QPdfDocument *document, int page) const override
    {
        return document->pagePointSize(page);
    }
    QImage render(QPdfDocument *document, int page, QSize size) const override
    {
        return document->render(page, size);
    }

    QPdfView *newView(QPdfDocument *document, int spacing, QWidget *parent) const override
    {
        auto *view = new PdfView(parent);
        view->setDocument(document);
        view->setPageMode(QPdfView::PageMode::MultiPage);
        view->setZoomMode(QPdfView::ZoomMode::Custom);
        view->setPageSpacing(spacing);
        return view;
    }
    QAbstractScrollArea *scrollArea(QPdfView *view) const override { return view; }
    void setZoomFactor(QPdfView *view, qreal factor) const override { view->setZoomFactor(factor); }
};

} // namespace

} // namespace zavo

extern "C" Q_DECL_EXPORT const zavo::PdfModule *zavo_pdf_module()
{
    static const zavo::QtPdfModule module;
    return &module;
}
