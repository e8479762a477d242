// The PDF module: QtPdf behind the application's PdfModule interface. Built
// as its own library, loaded at the first PDF shown or printed.
#include "printing/pdf_module.h"

#include <QPdfDocument>

namespace zavo {

namespace {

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
};

} // namespace

} // namespace zavo

extern "C" Q_DECL_EXPORT const zavo::PdfModule *zavo_pdf_module()
{
    static const zavo::QtPdfModule module;
    return &module;
}
