/*
 * Wraps one pixmap in a QIconEngine that scales it and has the application style generate the
 * other modes on demand. paint() converts the target to device pixels and goes through pixmap(),
 * which answers from the engine's own small list of copies or makes a new one. Global counters
 * follow the engines and copies alive, so each place that adds or drops either must adjust them.
 */
#include "styles/picture_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <utility>
#include <vector>

namespace zavo {
namespace {

PictureIconCounts g_counts;

class PictureIconEngine final : public QIconEngine
{
public:
    explicit PictureIconEngine(QPixmap picture)
        : m_picture(std::move(picture))
    {
        ++g_counts.iconsAlive;
    }
    // Takes the picture but not the kept copies: the new engine starts with an empty list, which
    // is why only iconsAlive rises. Copying m_copies as well would require raising copiesKept by
    // its size, since the destructor subtracts it.
    PictureIconEngine(const PictureIconEngine &other)
        : QIconEngine(other)
        , m_picture(other.m_picture)
    {
        ++g_counts.iconsAlive;
    }
    ~PictureIconEngine() override
    {
        --g_counts.iconsAlive;
        g_counts.copiesKept -= int(m_copies.size());
    }
    PictureIconEngine &operator=(const PictureIconEngine &) = delete;

    QIconEngine *clone() const override { return new PictureIconEngine(*this); }
    QString key() const override { return QStringLiteral("zavo-picture"); }
    bool isNull() override { return m_picture.isNull(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_picture.size()}; }

    // The picture's size in device pixels, made smaller to fit (as for a
    // QIcon(QPixmap)).
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = m_picture.size();
        // Only ever shrinks, keeping the proportions: a 64x32 picture asked for at 32x32 gives
        // 32x16, while a 16x16 one stays 16x16.
        if (!actual.isNull() && (actual.width() > size.width() || actual.height() > size.height()))
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize actual = actualSize(size, mode, state);
        // Compares the fitted size, not the requested one, so different requests that end at the
        // same size share a copy. The state is left out because the picture is the same for On and
        // Off.
        for (const Copy &copy : m_copies)
            if (copy.size == actual && copy.mode == mode)
                return copy.pixmap;
        QPixmap made = m_picture.size() == actual
                           ? m_picture
                           : m_picture.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The style and palette exist only with a QApplication; under a plain QGuiApplication each
        // mode gets the unaltered picture.
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode,
                                                                                 made,
                                                                                 &option);
            if (!generated.isNull())
                made = generated;
        }
        // A button shows its icon in two or three modes and sizes at most.
        if (m_copies.size() >= kCopiesKept) {
            // Drops the copy made first, not the one used least recently; a hit does not move a
            // copy in the list.
            m_copies.erase(m_copies.begin());
            --g_counts.copiesKept;
        }
        m_copies.push_back({actual, mode, made});
        ++g_counts.copiesKept;
        return made;
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        // The scale argument is ignored: the size is used as given.
        return pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        // At a ratio of 2, a 16x16 rect asks for 32x32 pixels, which are then drawn into the 16x16
        // logical rect and stay sharp.
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    static constexpr std::size_t kCopiesKept = 6;
    struct Copy
    {
        QSize size;
        QIcon::Mode mode;
        QPixmap pixmap;
    };
    QPixmap m_picture;
    std::vector<Copy> m_copies;
};

} // namespace

QIcon pictureIcon(const QPixmap &picture)
{
    // The QIcon takes ownership of the engine and deletes it with the last icon sharing it, which
    // also releases the copies.
    return QIcon(new PictureIconEngine(picture));
}

PictureIconCounts pictureIconCounts()
{
    return g_counts;
}

} // namespace zavo
