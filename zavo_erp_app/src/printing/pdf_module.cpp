#include "printing/pdf_module.h"

#include "platform/native_services.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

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

QMutex &PdfModule::turn()
{
    static QMutex turn;
    return turn;
}

const PdfModule *PdfModule::instance()
{
    static const PdfModule *module = loadModule();
    return module;
}

} // namespace zavo
