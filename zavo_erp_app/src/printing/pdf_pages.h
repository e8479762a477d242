#pragma once

// A PDF's pages read and drawn away from the interface thread. QtPdf draws one
// page at a time for the whole program and cannot stop a page it has begun: a
// document whose page takes minutes would hold the interface, and any other
// window asking QtPdf anything, for as long. Each document here lives on a
// thread of its own that the interface only sends requests to and hears
// answers from; letting it go never waits: its thread ends, and deletes the
// document, once the page it may be drawing is done.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QSizeF>

class QBuffer;
class QPdfDocument;
class QThread;

namespace zavo {

class PdfModule;

// The document on its own thread; only PdfPages talks to it.
class PdfPagesWorker : public QObject
{
    Q_OBJECT
public:
    PdfPagesWorker(const PdfModule *module, QByteArray content);
    ~PdfPagesWorker() override;

    void open();
    void render(int page, QSize size);

signals:
    // A request waits for another document's page that QtPdf is drawing.
    void waiting();
    // A request's own work begins: the turn at QtPdf is this document's, no
    // longer another's page it waited for.
    void begun();
    // The size in points of each page; none when the content is no readable PDF.
    void opened(const QList<QSizeF> &pageSizes);
    void rendered(int page, const QImage &image);

private:
    const PdfModule *m_module;
    QByteArray m_content;
    QBuffer *m_buffer = nullptr;
    QPdfDocument *m_document = nullptr;
};

// The interface's handle on the document: the worker's signals answer its
// requests, on the thread of whoever they are connected to.
class PdfPages
{
public:
    PdfPages(const PdfModule *module, QByteArray content);
    ~PdfPages();
    PdfPages(const PdfPages &) = delete;
    PdfPages &operator=(const PdfPages &) = delete;

    // Reads the document; answered by opened.
    void open();
    // Draws `page` at `size` pixels; answered by rendered, a null image when it
    // cannot be drawn.
    void render(int page, QSize size);
    const PdfPagesWorker *answers() const { return m_worker; }

private:
    QThread *m_thread = nullptr;
    PdfPagesWorker *m_worker = nullptr;
};

} // namespace zavo
