#pragma once

#include <QColor>
#include <QMarginsF>
#include <QWidget>

#include <optional>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace zavo {

// Fill, corner radius and optional border of a box.
struct ZavoDecoration
{
    QColor color;
    double radius = 0;
    std::optional<QColor> borderColor;
    double borderWidth = 1;
    bool squareBottom = false; // a header bar sitting at the top of a rounded panel
};

// The header bar of a section panel: leading widget, title, trailing widget
// (at most 48 (sh) high), padded 20 (sw) by 10 (sh). A decoration without a
// border gets a bottom line in the outline colour.
class ZavoDialogHeader : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoDialogHeader(const QString &title,
                              ZavoDecoration decoration,
                              QWidget *leading = nullptr,
                              QWidget *trailing = nullptr,
                              QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setDecoration(ZavoDecoration decoration);
    bool drawsBottomLine() const { return !m_decoration.borderColor.has_value(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rescale();
    void recolor();

    ZavoDecoration m_decoration;
    QHBoxLayout *m_layout = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_trailing = nullptr;
};

// A titled section panel: a header bar (or a replacement header) over padded
// content, in a box clipped to its rounded decoration.
class ZavoShadowContainer : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoShadowContainer(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setHeaderShown(bool shown);                     // default true
    void setReplacementHeader(QWidget *header);          // shown instead of the built bar
    void setDecoration(std::optional<ZavoDecoration> d); // default primary container, radius 12
    void setHeaderColor(std::optional<QColor> color);
    void setHeaderLeading(QWidget *leading);
    void setHeaderTrailing(QWidget *trailing);
    void setContent(QWidget *content);
    void setContentPadding(std::optional<QMarginsF> padding); // default 16 (sf)

    // The header now shown (built bar or replacement), null when hidden.
    QWidget *header() const { return m_header; }
    QWidget *content() const { return m_content; }
    ZavoDecoration effectiveDecoration() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildHeader();
    void relayout();

    QVBoxLayout *m_layout = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_replacement = nullptr;
    QWidget *m_leading = nullptr;
    QWidget *m_trailing = nullptr;
    QString m_title;
    bool m_headerShown = true;
    std::optional<ZavoDecoration> m_decoration;
    std::optional<QColor> m_headerColor;
    std::optional<QMarginsF> m_contentPadding;
};

} // namespace zavo
