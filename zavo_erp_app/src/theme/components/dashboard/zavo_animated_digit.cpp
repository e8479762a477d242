/*
 * Draws a number that moves to its new value over time. setValue() stores the target and rollTo()
 * notes the starting point and starts a timer, whose step() works out m_shown from the elapsed
 * time and asks for a repaint. The text is built from m_shown, unless an unread text stands in its
 * place. The roll duration is one static value shared by all instances.
 */
#include "theme/components/dashboard/zavo_animated_digit.h"

#include "theme/zavo_theme.h"

#include <QEasingCurve>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace zavo {

namespace {
int &durationSlot()
{
    static int duration = 300;
    return duration;
}
} // namespace

void ZavoAnimatedDigit::setRollDuration(int milliseconds)
{
    durationSlot() = milliseconds;
}
int ZavoAnimatedDigit::rollDuration()
{
    return durationSlot();
}

QString ZavoAnimatedDigit::grouped(qint64 value, const QString &separator)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits left are a multiple of three: for 1234567, before
        // index 1 (six left) and index 4 (three left). The sign is added last so it does not count
        // as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

ZavoAnimatedDigit::ZavoAnimatedDigit(qint64 value,
                                     QFont font,
                                     std::optional<QColor> colour,
                                     QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_font(std::move(font))
    , m_colour(colour)
{
    m_roll = new QTimer(this);
    m_roll->setInterval(16);
    connect(m_roll, &QTimer::timeout, this, [this] { step(); });
    // The controller starts at 0; the value is added after the first frame.
    QTimer::singleShot(0, this, [this] { rollTo(m_value); });
}

bool ZavoAnimatedDigit::isRolling() const
{
    return m_roll->isActive();
}

void ZavoAnimatedDigit::step()
{
    // Progress follows the clock and not the number of ticks, so late frames skip ahead instead of
    // stretching the roll. From 0 to 100 in 300 ms, 75 ms gives t = 0.25, the curve gives 0.0625
    // and 6 is shown.
    const double t = std::min(1.0, double(m_clock.elapsed()) / double(std::max(1, m_duration)));
    m_shown = m_from
              + (double(m_to) - m_from)
                    * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
    if (t >= 1.0) {
        // Lands exactly on the target, which the equality test in rollTo() depends on.
        m_shown = double(m_to);
        m_roll->stop();
    }
    update();
}

void ZavoAnimatedDigit::setValue(qint64 value)
{
    // Cleared before the equality test, so that reading the same value again still replaces the
    // unread text with the number.
    if (m_unreadText) {
        m_unreadText.reset();
        updateGeometry();
        update();
    }
    if (value == m_value)
        return;
    m_value = value;
    rollTo(value);
}

void ZavoAnimatedDigit::rollTo(qint64 target)
{
    m_roll->stop();
    if (rollDuration() <= 0 || m_shown == double(target)) {
        m_shown = double(target);
        update();
        return;
    }
    // Starting from the number on screen lets a new value arrive in mid-roll without a jump. The
    // duration is copied, so a later setRollDuration() affects the next roll only.
    m_from = m_shown;
    m_to = target;
    m_duration = rollDuration();
    m_clock.start();
    m_roll->start();
    updateGeometry();
}

void ZavoAnimatedDigit::setTextFont(const QFont &font)
{
    m_font = font;
    updateGeometry();
    update();
}

void ZavoAnimatedDigit::setColour(std::optional<QColor> colour)
{
    m_colour = colour;
    update();
}

QString ZavoAnimatedDigit::textOf(double shown) const
{
    return m_textBuilder ? m_textBuilder(shown) : grouped(qint64(std::llround(shown)));
}

void ZavoAnimatedDigit::setUnreadText(std::optional<QString> text)
{
    m_unreadText = std::move(text);
    updateGeometry();
    update();
}

void ZavoAnimatedDigit::setTextBuilder(TextBuilder builder)
{
    m_textBuilder = std::move(builder);
    updateGeometry();
    update();
}

QSize ZavoAnimatedDigit::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    // Measures the larger of the target and the shown number, so the width already fits the target
    // when a roll upwards begins. The sign follows the target: rolling from 0 to -50 reserves room
    // for the minus.
    const qint64 widest = std::max<qint64>(std::llabs(m_value),
                                           qint64(std::llround(std::abs(m_shown))));
    const double sign = m_value < 0 ? -1 : 1;
    return QSize(std::max({metrics.horizontalAdvance(textOf(sign * double(widest))),
                           metrics.horizontalAdvance(textOf(m_shown)),
                           metrics.horizontalAdvance(m_unreadText.value_or(QString()))})
                     + 2,
                 metrics.height());
}

void ZavoAnimatedDigit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_colour.value_or(ZavoTheme::current().onSurface)); // no colour: the theme's text
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

} // namespace zavo

#include "moc_zavo_animated_digit.cpp"
