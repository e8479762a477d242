#include "components/small/zavo_dropdown_button_form_field.h"

#include "components/dropdown/outlined_dropdown_button.h"
#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace zavo {

namespace {

// The label on the outline hides the line behind it with the field's fill,
// read when it is painted so that it follows a change of theme.
class OutlineCaption : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).fillRect(rect(), ZavoTheme::current().textFieldFill);
        QLabel::paintEvent(event);
    }
};

} // namespace

ZavoDropdownButtonFormField::ZavoDropdownButtonFormField(
    const QString &label,
    QList<DropdownEntry> items,
    QVariant selected,
    std::function<void(const QVariant &)> onChanged,
    QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ZavoDropdownButton(this);
    m_button->setEntries(std::move(items));
    m_button->setValue(selected);
    layout->addWidget(m_button);
    if (!label.isEmpty()) {
        // The label sits on the outline, at its top-left.
        m_caption = new OutlineCaption(label, this);
        m_caption->setObjectName(QStringLiteral("fieldLabel"));
        // Sized as the window's texts are, so that it fits the field a small
        // window lays out; by a sheet of its own, as a font set on it gives
        // way to the one it was first polished with once the application's
        // sheet is set again (a change of theme or of the window's size).
        Scale::keep(m_caption, [this] { fitCaption(); });
        // The light grey of the light theme would fade on the dark surface.
        followTheme(m_caption, [caption = m_caption] {
            QPalette palette = caption->palette();
            palette.setColor(QPalette::WindowText,
                             ZavoTheme::isDark() ? ZavoTheme::current().textFieldHint
                                                 : QColor::fromRgba(Palette::kFloatingLabel));
            caption->setPalette(palette);
        });
        m_caption->setContentsMargins(3, 0, 3, 0);
        layout->setContentsMargins(0, 7, 0, 0);
        setFixedHeight(47);
    }
    if (onChanged)
        connect(m_button, &ZavoDropdownButton::chosen, this, std::move(onChanged));
}

QSize ZavoDropdownButtonFormField::sizeHint() const
{
    return QSize(std::max(200, minimumSizeHint().width()), 40);
}

QSize ZavoDropdownButtonFormField::minimumSizeHint() const
{
    QSize least = QWidget::minimumSizeHint();
    if (m_caption)
        least.setWidth(std::max(least.width(), m_caption->sizeHint().width() + 2 * kCaptionInset));
    return least;
}

void ZavoDropdownButtonFormField::fitCaption()
{
    const double pixels = ZavoTheme::fontPixelSize(TextStyle::labelSmall, Scale::of(this));
    const QString sheet = QStringLiteral("font-size: %1;").arg(ZavoTheme::sheetFontSize(pixels));
    if (m_caption->styleSheet() != sheet)
        m_caption->setStyleSheet(sheet);
    m_caption->adjustSize();
    updateGeometry();
}

void ZavoDropdownButtonFormField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_caption) {
        m_caption->adjustSize();
        m_caption->move(kCaptionInset, 0);
        m_caption->raise();
    }
}

} // namespace zavo

#include "moc_zavo_dropdown_button_form_field.cpp"
