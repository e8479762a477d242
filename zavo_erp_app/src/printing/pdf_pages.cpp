#include "printing/pdf_pages.h"

#include "printing/pdf_module.h"

#include <QBuffer>
#include <QThread>

namespace zavo {

PdfPagesWorker::PdfPagesWorker(const PdfModule *module, QByteArray content)
    : m_module(module)
    , m_content(std::move(content))
{}

// The document reads the buffer: it goes first, under the turn as QtPdf's
// other work, so that it does not go while the program's end tears QtPdf down.
PdfPagesWorker::~PdfPagesWorker()
{
    if (m_document) {
        const PdfTurn turn;
        delete m_module->object(m_document);
    }
    delete m_buffer;
}

void PdfPagesWorker::open()
{
    const PdfTurn turn([this] { emit waiting(); });
    emit begun();
    m_buffer = new QBuffer;
    m_buffer->setData(m_content);
    m_buffer->open(QIODevice::ReadOnly);
    m_document = m_module->newDocument(m_buffer, nullptr);
    emit opened(m_module->pageSizes(m_document));
}

void PdfPagesWorker::render(int page, QSize size)
{
    const PdfTurn turn([this] { emit waiting(); });
    emit begun();
    const bool readable = m_document && m_module->isReady(m_document)
                          && page < m_module->pageCount(m_document);
    emit rendered(page, readable ? m_module->render(m_document, page, size) : QImage());
}

PdfPages::PdfPages(const PdfModule *module, QByteArray content)
    : m_thread(new QThread)
    , m_worker(new PdfPagesWorker(module, std::move(content)))
{
    m_thread->setObjectName(QStringLiteral("PDF pages"));
    m_worker->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->start();
}

// The thread ends after the page it draws, if any; the requests still waiting go with it.
PdfPages::~PdfPages()
{
    m_thread->quit();
}

void PdfPages::open()
{
    QMetaObject::invokeMethod(m_worker, &PdfPagesWorker::open, Qt::QueuedConnection);
}

void PdfPages::render(int page, QSize size)
{
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, page, size] { worker->render(page, size); },
        Qt::QueuedConnection);
}

} // namespace zavo
