#include "printing/pdf_module.h"

#include "platform/native_services.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

#include <cstdlib>
#include <mutex>

// Programs that link the module's objects (tests, benchmarks, the gallery)
// define the entry function; the application library does not.
#if defined(__GNUC__) && !defined(_WIN32)
extern "C" const zavo::PdfModule *zavo_pdf_module() __attribute__((weak));
#else
extern "C" const zavo::PdfModule *zavo_pdf_module();
#endif

namespace zavo {

namespace {

const PdfModule *loadModule()
{
    if (zavo_pdf_module)
        return zavo_pdf_module();
    // Beside the application library.
    const QString libraryPath = NativeServices::project().libraryPath;
    return PdfModule::loadFrom(libraryPath.isEmpty() ? QString()
                                                     : QFileInfo(libraryPath).absolutePath());
}

// The end of the program takes the turn for good. Registered once QtPdf has
// been used under the turn, it runs before QtPdf's own globals (its lock) go.
// Windows ends the other threads before a library's exit handlers run: a turn
// still held there belongs to a thread gone, and waiting for it never ends.
void keepTurnAtExit()
{
#ifdef Q_OS_WIN
    PdfModule::turn().tryLock();
#else
    PdfModule::turn().lock();
#endif
}

} // namespace

const PdfModule *PdfModule::loadFrom(const QString &folder)
{
    QLibrary library(folder.isEmpty() ? QStringLiteral("zavo_pdf")
                                      : folder + QStringLiteral("/zavo_pdf"));
    auto entry = reinterpret_cast<ZavoPdfModuleEntry>(library.resolve("zavo_pdf_module"));
    if (!entry) {
        qWarning().noquote() << "PDF module:" << library.errorString();
        return nullptr;
    }
    return entry(); // the library stays loaded: QLibrary does not unload on destruction
}

QList<QSizeF> PdfModule::pageSizes(const QPdfDocument *document) const
{
    QList<QSizeF> sizes;
    if (document && isReady(document))
        for (int page = 0; page < pageCount(document); ++page)
            sizes << pagePointSize(document, page);
    return sizes;
}

QMutex &PdfModule::turn()
{
    static QMutex *const turn = new QMutex;
    return *turn;
}

PdfTurn::PdfTurn(const std::function<void()> &whileWaiting)
{
    if (PdfModule::turn().tryLock())
        return;
    if (whileWaiting)
        whileWaiting();
    PdfModule::turn().lock();
}

PdfTurn::~PdfTurn()
{
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(keepTurnAtExit); });
    PdfModule::turn().unlock();
}

const PdfModule *PdfModule::instance()
{
    static const PdfModule *module = loadModule();
    return module;
}

} // namespace zavo
