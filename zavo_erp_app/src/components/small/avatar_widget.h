#pragma once

// A circle, rounded square or diamond showing initials or a picture.
#include <QColor>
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
    QSize sizeHint() const override { return m_size.toSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_name;
    std::optional<QString> m_imagePath;
    QSizeF m_size;
    AvatarShape m_shape;
    bool m_showInitials = true;
    std::optional<QColor> m_background;
    std::optional<QColor> m_initialsColour;
};

} // namespace zavo
