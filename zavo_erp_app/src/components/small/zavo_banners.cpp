#include "components/small/zavo_banners.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper_icons.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace zavo {

ZavoBanner::ZavoBanner(Kind kind, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    auto *row = new QHBoxLayout(this);
    if (kind == Kind::instruction)
        m_icon = new StatusIconWidget(StatusIcon::information, accent(), 20, this);
    else
        m_icon = new KitIconWidget(kind == Kind::warning ? KitIcon::warning : KitIcon::checkCircle,
                                   accent(),
                                   20,
                                   this);
    m_message = new QLabel(message, this);
    m_message->setWordWrap(true);
    m_message->setObjectName(QStringLiteral("bannerMessage"));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_message, 1);
    Scale::follow(this);
    // The message's colour and the instruction's icon are the theme's.
    followTheme(this, [this] {
        relayout();
        update();
    });
}

QColor ZavoBanner::accent() const
{
    switch (m_kind) {
    case Kind::warning:
        return QColor(Palette::kCaution);
    case Kind::instruction:
        return QColor(ZavoTheme::isDark() ? Palette::kInformationIconDark : Palette::kInformationIcon);
    case Kind::information:
        break;
    }
    return QColor(Palette::kPositive);
}

QColor ZavoBanner::fill() const
{
    QColor c = accent();
    c.setAlpha(25);
    return c;
}

void ZavoBanner::setMessage(const QString &message)
{
    m_message->setText(message);
}
QString ZavoBanner::message() const
{
    return m_message->text();
}

void ZavoBanner::relayout()
{
    const Scale scale = Scale::of(this);
    const int pad = int(scale.sf(8));
    layout()->setContentsMargins(pad, pad, pad, pad);
    static_cast<QHBoxLayout *>(layout())->setSpacing(
        int(scale.sw(m_kind == Kind::warning ? 12 : 8)));
    if (auto *status = dynamic_cast<StatusIconWidget *>(m_icon))
        status->setColour(accent());
    // The orange or green itself hardly reads on its own tint (1.8:1 and 2.5:1
    // on white): the sign, and a warning's message, take the shade of it that
    // reads there.
    QColor text = readableOnThemeFill(ZavoTheme::current(), accent(), fill());
    if (auto *sign = qobject_cast<KitIconWidget *>(m_icon))
        sign->setColour(text);
    if (m_kind == Kind::warning) {
        m_message->setFont(ZavoTheme::font(TextStyle::bodySmall, scale, QFont::Bold));
    } else {
        text = ZavoTheme::current().onSurface;
        QFont font = m_message->font();
        font.setWeight(QFont::Medium);
        m_message->setFont(font);
    }
    // A colour of its own, whatever a dialog's style gives its labels.
    m_message->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                                 .arg(text.red())
                                 .arg(text.green())
                                 .arg(text.blue())
                                 .arg(text.alpha()));
}

bool ZavoBanner::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType() || event->type() == QEvent::PaletteChange)
        relayout();
    return QWidget::event(event);
}

void ZavoBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = Scale::of(this).sf(8);
    painter.setPen(QPen(accent(), 1));
    painter.setBrush(fill());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace zavo

#include "moc_zavo_banners.cpp"
