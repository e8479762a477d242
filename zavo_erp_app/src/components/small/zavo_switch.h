#pragma once

// An on/off switch with its label. Without a change callback it is disabled
// and drawn in greys.
#include "styles/zavo_palette.h"

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class ZavoSwitch : public QWidget
{
    Q_OBJECT
public:
    ZavoSwitch(const QString &label,
               bool value,
               std::function<void(bool)> onChanged = {},
               QWidget *parent = nullptr);

    struct Colours
    {
        QColor activeThumb = Qt::white;
        QColor activeTrack = QColor(Palette::kPositive);
        QColor inactiveThumb = Qt::white;
        QColor inactiveTrack = QColor(Palette::kDanger);
    };
    void setColours(Colours colours);
    void setValue(bool value);
    void setSwitchHeight(std::optional<double> height); // default 32 (sh)
    void setLabel(const QString &label);
    QString label() const { return m_label; }

    bool value() const { return m_value; }
    bool isInteractive() const { return bool(m_onChanged); }
    QColor thumbColour() const;
    QColor trackColour() const;
    QRectF trackRect() const;
    QSize sizeHint() const override;
    // A crowded column keeps the switch and each word of its label whole
    // rather than squeezing them out of sight; a narrower row than the label
    // wraps it at its words.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_label.isEmpty(); }
    int heightForWidth(int width) const override;

    // The label as drawn, line by line, beside the switch.
    QStringList shownLines() const;
    // Where the label's lines are drawn.
    QRectF labelRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void toggle();
    double switchHeight() const;
    // The room the label has beside the switch in a row `width` wide.
    double labelRoom(double width) const;
    double heightFor(qsizetype lineCount) const;

    QString m_label;
    bool m_value;
    std::function<void(bool)> m_onChanged;
    Colours m_colours;
    std::optional<double> m_height;
};

} // namespace zavo
