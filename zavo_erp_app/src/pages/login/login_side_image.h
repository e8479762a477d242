#pragma once

// The picture of the sign-in page's right part, scaled to fit; a soft panel
// in the theme's colours while the picture is not shipped.
#include <QPixmap>
#include <QWidget>

namespace zavo {

class LoginSideImage : public QWidget
{
    Q_OBJECT
public:
    explicit LoginSideImage(QWidget *parent = nullptr);
    bool showsPicture() const { return !m_picture.isNull(); }
    // The panel's word mark, at the size and weight it is painted in.
    QFont titleFont() const;
    // The tallest letters, in device pixels, that Qt's raster engine draws
    // from its glyph cache.
    static constexpr int kGlyphCacheLimit = 64;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace zavo
