#pragma once

// PDF pages are read by QtPdf (PDFium and its image codecs), in a module of
// their own loaded with the first PDF shown or printed: the program starts
// without mapping it. The module's types stay opaque here; only the module
// knows them. QtPdf draws one page at a time for the whole program: the
// interface shows pages through PdfPages, which calls it on a thread of its own.
#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

class QIODevice;
class QMutex;
class QObject;
class QPdfDocument;

namespace zavo {

class PdfModule
{
public:
    virtual ~PdfModule() = default;

    // A document read from `content`, which must outlive it; owned by `parent`.
    virtual QPdfDocument *newDocument(QIODevice *content, QObject *parent) const = 0;
    virtual QObject *object(QPdfDocument *document) const = 0;
    virtual bool isReady(const QPdfDocument *document) const = 0;
    virtual int pageCount(const QPdfDocument *document) const = 0;
    virtual QSizeF pagePointSize(const QPdfDocument *document, int page) const = 0;
    virtual QImage render(QPdfDocument *document, int page, QSize size) const = 0;

    // The size in points of each page; none when `document` is no readable
    // PDF. Asked under the turn, as every other question to QtPdf.
    QList<QSizeF> pageSizes(const QPdfDocument *document) const;

    // The module, loaded at the first call from beside the application
    // library (or linked into the program); null, with a warning logged, when
    // it cannot be loaded.
    static const PdfModule *instance();
    // The module's library in `folder`, or found by the system's library
    // search when `folder` is empty; null, with a warning logged, when missing.
    static const PdfModule *loadFrom(const QString &folder);

    // The program's one turn at QtPdf: held around reading a document and
    // drawing a page (by a PdfTurn), so that whoever holds it knows its own
    // work has begun (QtPdf's own lock, which it waits on otherwise, cannot
    // be seen). Never destroyed.
    static QMutex &turn();
};

// Holds the turn at QtPdf while it lives. The program's end waits for the
// work that holds it, then keeps it: QtPdf is never torn down under a page
// it still draws, and no other begins meanwhile.
class PdfTurn
{
public:
    // `whileWaiting` is called first when another document's work holds it.
    explicit PdfTurn(const std::function<void()> &whileWaiting = {});
    ~PdfTurn();
    PdfTurn(const PdfTurn &) = delete;
    PdfTurn &operator=(const PdfTurn &) = delete;
};

} // namespace zavo

// The module's one entry function.
extern "C" {
using ZavoPdfModuleEntry = const zavo::PdfModule *(*)();
}
