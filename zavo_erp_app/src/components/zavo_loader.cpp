/*
 * Shows a pulsing logo with an optional message, progress bar and percentage below it. A looping
 * animation, running while the widget is shown, sets m_t, from which paintEvent derives the logo's
 * scale and opacity. geometry() places the parts for painting and sizeHint() adds up the same
 * heights for the layout, so a change to a gap or font in one has to be made in the other. The
 * update methods store new values and have both the layout and the picture refreshed.
 */
#include "components/zavo_loader.h"

#include "helpers/dialog_helper_metrics.h"
#include "styles/zavo_palette.h"

#include <QEasingCurve>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace zavo {

using namespace dialog_metrics;

namespace {
// Tried in this order: the compiled-in resource first, then a file relative to the working
// directory.
const char *const kLogoPaths[] = {":/assets/images/zavo_logo.png", "assets/images/zavo_logo.png"};

const QPixmap &logoPixmap()
{
    // Loaded once, at the first paint, when the application object that QPixmap needs already
    // exists. A failed search is kept too: the null pixmap makes paintEvent draw the mark from
    // then on.
    static const QPixmap pixmap = [] {
        for (const char *path : kLogoPaths)
            if (QFile::exists(QString::fromLatin1(path)))
                return QPixmap(QString::fromLatin1(path));
        return QPixmap();
    }();
    return pixmap;
}

// Stand-in mark when the logo asset is missing: a rounded square with a Z.
void paintMark(QPainter &painter, const QRectF &r)
{
    // The shorter side sets the size: in an area of 100 by 60 the mark is a square of 60 in the
    // middle. Its other measures are fractions of s and scale along.
    const double s = qMin(r.width(), r.height());
    const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    QPainterPath path;
    path.addRoundedRect(box, s * 0.22, s * 0.22);
    painter.fillPath(path, QColor(Palette::kNavyDeep));
    QPen pen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const double m = s * 0.28;
    QPainterPath z;
    z.moveTo(box.left() + m, box.top() + m);
    z.lineTo(box.right() - m, box.top() + m);
    z.lineTo(box.left() + m, box.bottom() - m);
    z.lineTo(box.right() - m, box.bottom() - m);
    painter.drawPath(z);
}
} // namespace

ZavoLoader::ZavoLoader(QWidget *parent,
                       std::optional<QString> message,
                       std::optional<double> progress,
                       std::optional<double> logoWidth,
                       std::optional<double> logoHeight)
    : QWidget(parent)
    , m_message(std::move(message))
    , m_progress(progress)
    , m_logoWidth(logoWidth)
    , m_logoHeight(logoHeight)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The layout takes the height from sizeHint, so content that comes or goes changes the
    // widget's height through relayout().
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // One value 0 -> 1 over 1 s stands for the 500 ms forward run then the
    // 500 ms backward run, repeated without end.
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(1000);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const double phase = v.toDouble();
        // Folds the phase into a rise and a fall: 0.25 gives 0.5, 0.5 gives 1, and 0.75 gives 0.5
        // again. Both ends give 0, so the loop restarts without a jump.
        m_t = phase < 0.5 ? phase * 2 : 2 - phase * 2;
        update();
    });
}

double ZavoLoader::logoScale(double t)
{
    // Runs from 0.8 to 0.8 + 0.7 = 1.5, with 1.15 halfway. The 1.5 is also the factor by which
    // geometry() and sizeHint() enlarge the logo's room; a larger peak here would reach beyond it.
    return 0.8 + 0.7 * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(qBound(0.0, t, 1.0));
}

double ZavoLoader::logoOpacity(double t)
{
    // The fade is finished at t = 0.3 and the logo stays opaque above that. At t = 0.15 the curve
    // gets 0.5 and yields 0.5 cubed, 0.125.
    return QEasingCurve(QEasingCurve::InCubic).valueForProgress(qMin(qBound(0.0, t, 1.0) / 0.3, 1.0));
}

QString ZavoLoader::progressText(double progress)
{
    // Rounded to whole percent, so 0.426 becomes 43%. The number is not limited: 1.2 reads 120%,
    // while the bar in paintEvent stops at its full width.
    return QString::number(std::lround(progress * 100)) + QLatin1Char('%');
}

QString ZavoLoader::progressText() const
{
    return m_progress ? progressText(*m_progress) : QString();
}

void ZavoLoader::updateLoadingState(std::optional<QString> message, std::optional<double> progress)
{
    // Both parts are replaced together; passing no value removes that part from the display. To
    // keep one of them, use updateProgress or updateMessage.
    m_message = std::move(message);
    m_progress = progress;
    relayout();
}

void ZavoLoader::updateProgress(std::optional<double> progress)
{
    m_progress = progress;
    relayout();
}

void ZavoLoader::updateMessage(std::optional<QString> message)
{
    m_message = std::move(message);
    relayout();
}

void ZavoLoader::relayout()
{
    // Message and progress both enter into sizeHint, so the layout must ask for it again before a
    // repaint can show the parts at their right places.
    updateGeometry();
    update();
}

ZavoLoader::Geometry ZavoLoader::geometry() const
{
    const double logoW = m_logoWidth.value_or(sw(this, 100));
    const double logoH = m_logoHeight.value_or(sh(this, 100));
    // The call needs its QWidget:: prefix because the local variable of the same name already
    // hides the method in its own initialiser. A widget without a width yet is measured at its
    // hint.
    const double width = QWidget::width() > 0 ? QWidget::width() : sizeHint().width();
    Geometry g;
    // Room for the pulse up to 1.5 times the logo.
    const double logoBox = logoH * 1.5;
    // A logo 100 high gets a room of 150 and starts at 25. Scaled by 1.5 around its centre it
    // fills 0 to 150, without touching the message.
    g.logo = QRectF((width - logoW) / 2, (logoBox - logoH) / 2, logoW, logoH);
    double y = logoBox;
    if (m_message) {
        y += sh(this, 16);
        const double side = sw(this, 24);
        QFont f = font();
        // The height of 10000 leaves the width as the limit for wrapping; the returned rectangle
        // then tells how tall the wrapped message is. The flags match those paintEvent draws with,
        // or the lines could break differently.
        const QRect bound = QFontMetrics(f).boundingRect(QRect(0, 0, int(width - 2 * side), 10000),
                                                         Qt::AlignHCenter | Qt::TextWordWrap,
                                                         *m_message);
        g.message = QRectF(side, y, width - 2 * side, bound.height());
        y += bound.height();
    }
    if (m_progress) {
        y += sh(this, 12);
        const double side = sw(this, 40);
        // At least 2 pixels high, so the bar stays visible at small scales.
        g.bar = QRectF(side, y, width - 2 * side, qMax(2.0, sh(this, 6)));
        y += g.bar.height() + 4;
        QFont small = font();
        // The factor 0.85 is used again in sizeHint and paintEvent; the three have to agree for
        // the percentage to fit its line.
        small.setPointSizeF(small.pointSizeF() * 0.85);
        g.percent = QRectF(0, y, width, QFontMetrics(small).height());
    }
    return g;
}

QSize ZavoLoader::sizeHint() const
{
    const double logoW = m_logoWidth.value_or(sw(this, 100));
    const double logoH = m_logoHeight.value_or(sh(this, 100));
    const int width = int(std::ceil(qMax(logoW * 1.5, sw(this, 380))));
    double height = logoH * 1.5;
    if (m_message) {
        const double side = sw(this, 24);
        height += sh(this, 16)
                  + QFontMetrics(font())
                        .boundingRect(QRect(0, 0, int(width - 2 * side), 10000),
                                      Qt::AlignHCenter | Qt::TextWordWrap,
                                      *m_message)
                        .height();
    }
    if (m_progress) {
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        // If the scaled values come out unchanged and the small font is 14 high, a loader with
        // progress and no message needs 150 + 12 + 6 + 4 + 14 = 186.
        height += sh(this, 12) + qMax(2.0, sh(this, 6)) + 4 + QFontMetrics(small).height();
    }
    return QSize(width, int(std::ceil(height)));
}

void ZavoLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Geometry g = geometry();

    // Saved so that the fading and scaling stay with the logo; the text and bar below are drawn
    // opaque and at their normal size.
    painter.save();
    painter.setOpacity(logoOpacity(m_t));
    const QPointF c = g.logo.center();
    // Moving the centre to the origin, scaling and moving back keeps the centre in place. With a
    // centre at y = 75 and a scale of 1.5, the logo's top at 25 goes to 75 - 50 * 1.5 = 0.
    painter.translate(c);
    painter.scale(logoScale(m_t), logoScale(m_t));
    painter.translate(-c);
    if (!logoPixmap().isNull())
        painter.drawPixmap(g.logo, logoPixmap(), logoPixmap().rect());
    else
        paintMark(painter, g.logo);
    painter.restore();

    const QColor textColour = palette().color(QPalette::WindowText);
    if (m_message) {
        painter.setPen(textColour);
        painter.drawText(g.message, Qt::AlignHCenter | Qt::TextWordWrap, *m_message);
    }
    if (m_progress) {
        // Progress outside 0 to 1 is limited for the bar, so the fill stays inside its track.
        const double fraction = qBound(0.0, *m_progress, 1.0);
        QPainterPath track;
        track.addRoundedRect(g.bar, 3, 3);
        QColor trackColour = palette().color(QPalette::Highlight);
        // The track is the fill's own colour at an alpha of 50 out of 255, so both follow the
        // palette together.
        trackColour.setAlpha(50);
        painter.fillPath(track, trackColour);
        if (fraction > 0) {
            QPainterPath fill;
            fill.addRoundedRect(QRectF(g.bar.topLeft(),
                                       QSizeF(g.bar.width() * fraction, g.bar.height())),
                                3,
                                3);
            painter.fillPath(fill, palette().color(QPalette::Highlight));
        }
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        painter.setFont(small);
        painter.setPen(textColour);
        painter.drawText(g.percent, Qt::AlignHCenter | Qt::AlignTop, progressText());
    }
}

void ZavoLoader::showEvent(QShowEvent *event)
{
    // After a stop, start() begins at phase 0, so a loader shown again opens with the logo small
    // and transparent.
    m_animation->start();
    QWidget::showEvent(event);
}

void ZavoLoader::hideEvent(QHideEvent *event)
{
    // A hidden loader would otherwise keep its endless timer running and ask for repaints that
    // nobody sees.
    m_animation->stop();
    QWidget::hideEvent(event);
}

} // namespace zavo

#include "moc_zavo_loader.cpp"
