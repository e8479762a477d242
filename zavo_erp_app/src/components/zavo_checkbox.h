#pragma once

#include <QColor>
#include <QMarginsF>
#include <QWidget>

#include <optional>

namespace zavo {

// A labelled checkbox row with a focus frame. Enter and Escape are the page's
// while it listens to their signal; otherwise Enter and Space toggle the value.
class ZavoCheckbox : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { leading, trailing }; // checkbox before or after the title

    explicit ZavoCheckbox(const QString &title,
                          std::optional<bool> value = false,
                          QWidget *parent = nullptr);

    std::optional<bool> value() const { return m_value; }
    void setValue(std::optional<bool> value); // does not emit toggled
    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setContentPadding(std::optional<QMarginsF> padding);
    void setPlacement(Placement placement);
    void setActiveColor(std::optional<QColor> color); // default the theme's primary colour

    bool showsFocusFrame() const { return m_hasFocus; }
    QColor activeColor() const;

    QSize sizeHint() const override;
    // As narrow as the box and the title's longest word; a narrower row than
    // the title wraps it at its words.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The title as drawn, line by line: wrapped at its words into the room
    // beside the box, as many lines as the height holds, the last cut with an
    // ellipsis only when even that is too little.
    QStringList shownLines() const;

signals:
    // The user checked or unchecked the box.
    void toggled(bool checked);
    void enterPressed();
    void escapePressed();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void toggle();
    QMarginsF padding() const;
    double boxSide() const;
    QFont titleFont() const;
    // The room beside the box in a row `width` wide.
    double titleRoom(double width) const;
    double heightFor(int lineCount) const;

    QString m_title;
    std::optional<bool> m_value;
    std::optional<QMarginsF> m_padding;
    Placement m_placement = Placement::leading;
    std::optional<QColor> m_activeColor;
    bool m_hasFocus = false;
};

} // namespace zavo
