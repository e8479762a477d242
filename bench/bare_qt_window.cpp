// The yardstick of bench/first_screen_figures: an empty Qt Widgets window of
// the client's size, nothing else. It prints when its first frame is painted,
// in the words the client uses, and closes ZAVO_CLOSE_AFTER_MS after it.
// Built by the script with the system's Qt alone, so none of the client's
// libraries is loaded into it.
#include <QApplication>
#include <QDateTime>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget
{
public:
    explicit BareWindow(qint64 started)
        : m_started(started)
    {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (m_painted)
            return;
        m_painted = true;
        // Reported as the client reports its own: once the paint pass, and
        // the frame's hand-over to the window system, are done.
        QCoreApplication::postEvent(this, new QEvent(kPainted), Qt::HighEventPriority);
    }

    bool event(QEvent *event) override
    {
        if (event->type() != kPainted)
            return QWidget::event(event);
        reportFirstFrame();
        return true;
    }

private:
    static constexpr auto kPainted = QEvent::Type(QEvent::User + 1);

    void reportFirstFrame()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        std::fprintf(stderr,
                     "[BARE] first frame painted at %lld (%lld ms after host start)\n",
                     static_cast<long long>(now),
                     static_cast<long long>(now - m_started));
        std::fflush(stderr);
        bool ok = false;
        const int closeAfter = qEnvironmentVariableIntValue("ZAVO_CLOSE_AFTER_MS", &ok);
        if (ok)
            QTimer::singleShot(closeAfter, this, &QWidget::close);
    }

    qint64 m_started;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    QApplication app(argc, argv);
    BareWindow window(started);
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(1280, 1024);
    window.show();
    return app.exec();
}
