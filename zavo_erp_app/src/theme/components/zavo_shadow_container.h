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
struct ZavoDecoration {
    QColor color;
    double radius = 0;
    std::optional<QColor> borderColor;
    double borderWidth = 1;
    bool squareBottom = false; // a header bar sitting at the top of a rounded panel
};

// The header bar of a section panel: leading widget, title, trailing widget
// (at most 48 (sh) high), padded 20 (sw) by 10 (sh). A decoration without a
// border gets a bottom line in the outline colour.
class ZavoDialogHeader : public QWidget {
    Q_OBJECT
public:
    explicit ZavoDialogHeader(const QString &title, ZavoDecoration decoration, QWidget *leading = nullptr,
                              QWidget *trailing = nullptr, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setDecoration(ZavoDecoration decoration);
    bool drawsBottomLine() const { return !decoration_.borderColor.has_value(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rescale();
    void recolor();

    ZavoDecoration decoration_;
    QHBoxLayout *layout_ = nullptr;
    QLabel *title_ = nullptr;
    QWidget *trailing_ = nullptr;
};

// A titled section panel: a header bar (or a replacement header) over padded
// content, in a box clipped to its rounded decoration.
class ZavoShadowContainer : public QWidget {
    Q_OBJECT
public:
    explicit ZavoShadowContainer(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setHeaderShown(bool shown);                      // default true
    void setReplacementHeader(QWidget *header);          // shown instead of the built bar
    void setDecoration(std::optional<ZavoDecoration> d); // default primary container, radius 12
    void setHeaderColor(std::optional<QColor> color);
    void setHeaderLeading(QWidget *leading);
    void setHeaderTrailing(QWidget *trailing);
    void setContent(QWidget *content);
    void setContentPadding(std::optional<QMarginsF> padding); // default 16 (sf)

    // The header now shown (built bar or replacement), null when hidden.
    QWidget *header() const { return header_; }
    QWidget *content() const { return content_; }
    ZavoDecoration effectiveDecoration() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildHeader();
    void relayout();

    QVBoxLayout *layout_ = nullptr;
    QWidget *header_ = nullptr;
    QWidget *content_ = nullptr;
    QWidget *body_ = nullptr;
    QVBoxLayout *bodyLayout_ = nullptr;
    QWidget *replacement_ = nullptr;
    QWidget *leading_ = nullptr;
    QWidget *trailing_ = nullptr;
    QString title_;
    bool headerShown_ = true;
    std::optional<ZavoDecoration> decoration_;
    std::optional<QColor> headerColor_;
    std::optional<QMarginsF> contentPadding_;
};

} // namespace zavo
