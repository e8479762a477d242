// zavo_gallery [--theme light|dark] [--page NAME] [--size WxH] [--screenshot FILE.png] [--list]
#include "gallery_registry.h"
#include "gallery_window.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

namespace zavo::gallery {

void applyTheme(bool dark)
{
    ZavoTheme::apply(dark ? ThemeMode::dark : ThemeMode::light);
}

} // namespace zavo::gallery

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zavo UI kit gallery"));
    parser.addHelpOption();
    QCommandLineOption theme(QStringLiteral("theme"),
                             QStringLiteral("light or dark"),
                             QStringLiteral("theme"),
                             QStringLiteral("light"));
    QCommandLineOption page(QStringLiteral("page"),
                            QStringLiteral("Page to show"),
                            QStringLiteral("name"));
    QCommandLineOption size(QStringLiteral("size"),
                            QStringLiteral("Window size WxH"),
                            QStringLiteral("size"),
                            QStringLiteral("1280x720"));
    QCommandLineOption shot(QStringLiteral("screenshot"),
                            QStringLiteral("Render the window to a PNG and exit"),
                            QStringLiteral("file"));
    QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Print the page names and exit"));
    parser.addOptions({theme, page, size, shot, list});
    // Handles --help and unknown options by itself: it prints a message and ends the process, so
    // the code below sees a command line that parsed.
    parser.process(app);

    QTextStream out(stdout), err(stderr);
    // Answered ahead of the other checks, so --list exits with 0 even beside a bad --theme or
    // --size.
    if (parser.isSet(list)) {
        for (const auto &p : zavo::gallery::pages())
            out << p.name << '\n';
        return 0;
    }
    const QString themeName = parser.value(theme);
    if (themeName != QLatin1String("light") && themeName != QLatin1String("dark")) {
        err << "--theme must be light or dark\n";
        return 2;
    }
    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    // Anything but two parts leaves both sizes at 0, and toInt() gives 0 for text that is not a
    // number, so the one test below rejects them all. 1280x720 gives 1280 and 720; 1280, 1280x and
    // 1280xabc are refused.
    const int width = wh.size() == 2 ? wh[0].toInt() : 0,
              height = wh.size() == 2 ? wh[1].toInt() : 0;
    if (width <= 0 || height <= 0) {
        err << "--size must be WxH\n";
        return 2;
    }

    zavo::gallery::GalleryWindow window(themeName == QLatin1String("dark"));
    // showPage() runs only when --page was given; a false result ends with exit code 2, the code
    // used for bad arguments.
    if (parser.isSet(page) && !window.showPage(parser.value(page))) {
        err << "unknown page " << parser.value(page) << "; pages:";
        for (const auto &p : zavo::gallery::pages())
            err << ' ' << p.name;
        err << '\n';
        return 2;
    }
    zavo::Scale::setMainWindow(&window);
    window.resize(width, height);
    zavo::gallery::applyTheme(window.isDark());
    window.show();

    if (parser.isSet(shot)) {
        // Copied into the timer's lambda, as this local is gone when it fires. The window is the
        // timer's context, so no grab is tried once the window is destroyed.
        const QString file = parser.value(shot);
        // Let layouts, deferred builds and the first paint settle before grabbing.
        QTimer::singleShot(300, &window, [&window, file, &err] {
            // err is captured by reference, which holds because main() is still inside exec() when
            // this runs. exec() then returns 0 if the PNG was written and 1 if saving failed.
            const bool saved = window.grab().save(file, "PNG");
            if (!saved)
                err << "cannot write " << file << '\n';
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
