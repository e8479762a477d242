#pragma once

// A whole number that rolls from the number shown to a new one (300 ms, ease
// in-out), digits grouped by three with a space. A new digit rolls up from 0
// after its first frame.
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QWidget>

#include <cmath>
#include <functional>
#include <optional>

class QTimer;

namespace zavo {

class ZavoAnimatedDigit : public QWidget
{
    Q_OBJECT
public:
    ZavoAnimatedDigit(qint64 value,
                      QFont font,
                      std::optional<QColor> colour = std::nullopt,
                      QWidget *parent = nullptr);

    // A different value rolls from the number shown; an equal one does nothing.
    void setValue(qint64 value);
    qint64 value() const { return m_value; }
    double shownValue() const { return m_shown; }
    QString shownText() const { return m_unreadText ? *m_unreadText : textOf(m_shown); }
    // The figure could not be read: `text` is written instead of any number
    // until the next value; none shows the number again.
    void setUnreadText(std::optional<QString> text);
    // Writes the number shown instead of the grouped whole number (an amount
    // held in cents, a suffix); the roll stays the same.
    using TextBuilder = std::function<QString(double shown)>;
    void setTextBuilder(TextBuilder builder);
    bool isRolling() const;

    void setTextFont(const QFont &font);
    void setColour(std::optional<QColor> colour);

    // 1234567 -> "1 234 567".
    static QString grouped(qint64 value, const QString &separator = QStringLiteral(" "));
    // Tests shorten the roll.
    static void setRollDuration(int milliseconds);
    static int rollDuration();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString textOf(double shown) const;
    void rollTo(qint64 target);
    void step();

    qint64 m_value;
    double m_shown = 0;
    QFont m_font;
    std::optional<QColor> m_colour;
    QTimer *m_roll = nullptr; // drives the roll frame by frame
    QElapsedTimer m_clock;
    double m_from = 0;
    qint64 m_to = 0;
    int m_duration = 300;
    TextBuilder m_textBuilder;
    std::optional<QString> m_unreadText;
};

} // namespace zavo
