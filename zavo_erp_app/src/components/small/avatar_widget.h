#pragma once

// A circle, rounded square or diamond showing initials or a picture.
#include "components/small/image_type.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace zavo {

enum class AvatarShape { circle, roundedRectangle, diamond };

class AvatarWidget : public QWidget
{
    Q_OBJECT
public:
    AvatarWidget(std::optional<QString> name,
                 QSizeF size,
                 AvatarShape shape = AvatarShape::circle,
                 QWidget *parent = nullptr);

    void setName(std::optional<QString> name);
    void setImagePath(std::optional<QString> path);
    void setShowInitials(bool show);
    void setBackgroundColor(std::optional<QColor> colour);
    void setInitialsColor(std::optional<QColor> colour);

    // At most two upper-case first letters of the words; "N/A" when none.
    static QString initialsOf(const std::optional<QString> &name);
    QString initials() const { return initialsOf(m_name); }
    bool showsInitials() const { return m_showInitials; }
    bool showsImage() const { return !m_showInitials && m_imagePath && !m_imagePath->isEmpty(); }
    // The picture of the path once read (a network one arrives later);
    // a null image while it loads or when it failed.
    const QImage &image() const { return m_image; }
    bool isImageLoading() const { return m_imageLoading; }
    // A network picture given up on its time, or too big, shows the placeholder.
    void setImageFetchLimits(ImageFetchLimits limits) { m_limits = limits; }
    QSize sizeHint() const override { return m_size.toSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_name;
    void loadPicture();

    std::optional<QString> m_imagePath;
    QImage m_image;
    bool m_imageLoading = false;
    int m_loadGeneration = 0;
    ImageFetchLimits m_limits;
    QSizeF m_size;
    AvatarShape m_shape;
    bool m_showInitials = true;
    std::optional<QColor> m_background;
    std::optional<QColor> m_initialsColour;
};

} // namespace zavo
