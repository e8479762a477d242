/*
 * Builds a card for one delivery address: an avatar, seven weekday letters, a delete button, and
 * the name and address lines below. The constructor lays everything out once and copies the
 * address; afterwards restyle() renews the shadows and text colours on hover or theme change. The
 * weekday letters carry their day number as a property, which is how restyle() finds the right ink
 * for each. deliveryDayColor() is static and needs no card, so the meaning of a day's rule can be
 * asked from outside.
 */
#include "components/cards/delivery_address_card_widget.h"

#include "components/cards/card_colors.h"
#include "components/key_tap.h"
#include "components/small/avatar_widget.h"
#include "core/shown_text.h"
#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {
using card_colors::kHoverAccent;
using card_colors::onTertiary;
constexpr QRgb kDeliver = Palette::kDeliver;
constexpr QRgb kNotDeliver = Palette::kCautionStrong;
constexpr QRgb kClosed = Palette::kDanger;

} // namespace

QColor DeliveryAddressCardWidget::deliveryDayColor(const QList<CustomerDeliveryDay> &days, int day)
{
    // The first rule for the day decides, and later ones for the same day are not looked at. If
    // day 3 is listed as closed and then as not delivered, it gets the closed colour. A day with
    // no rule, or with a value other than these two, counts as delivered.
    for (const auto &rule : days) {
        if (rule.day != day)
            continue;
        if (rule.value == CustomerDeliveryDay::kNotDeliver)
            return QColor(kNotDeliver);
        if (rule.value == CustomerDeliveryDay::kClosed)
            return QColor(kClosed);
        return QColor(kDeliver);
    }
    return QColor(kDeliver);
}

DeliveryAddressCardWidget::DeliveryAddressCardWidget(const QString &avatarText,
                                                     CustomerAddress address,
                                                     std::function<void()> onTap,
                                                     std::function<void()> onDelete,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_address(std::move(address))
    , m_onTap(std::move(onTap))
    , m_onDelete(std::move(onDelete))
{
    setCursor(Qt::PointingHandCursor);
    tapByKeys(this, [this] {
        if (m_onTap)
            m_onTap();
    });
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *top = new QHBoxLayout;
    // Width and height are scaled by separate factors, so the avatar need not come out exactly
    // square.
    m_avatar = new AvatarWidget(avatarText,
                                QSizeF(scale.sw(48), scale.sh(48)),
                                AvatarShape::circle,
                                content);
    m_avatar->setBackgroundColor(avatarBackground());
    // The avatar shows the text as given ("P" or the position), not initials of words.
    top->addWidget(m_avatar);
    // One stretch before the first letter and one after each spread the seven evenly between
    // avatar and delete button.
    top->addStretch();
    const QFont dayFont = ZavoTheme::fontOfPixels(scale.sf(18), QFont::Bold);
    const QString letters[] = {QStringLiteral("L"),
                               QStringLiteral("M"),
                               QStringLiteral("M"),
                               QStringLiteral("J"),
                               QStringLiteral("V"),
                               QStringLiteral("S"),
                               QStringLiteral("D")};
    // Runs in step with the letters above, Monday first; Sunday comes last but has number 0. At i
    // = 6 the letter is "D" and the day 0. Reordering one array without the other would colour the
    // wrong letters.
    const int dayNumbers[] = {1, 2, 3, 4, 5, 6, 0};
    for (int i = 0; i < 7; ++i) {
        auto *letter = new QLabel(letters[i], content);
        letter->setObjectName(QStringLiteral("day%1").arg(dayNumbers[i]));
        letter->setFont(dayFont);
        // The text cannot identify the day, as "M" stands for both Tuesday and Wednesday, so
        // restyle() reads this number back.
        letter->setProperty("day", dayNumbers[i]);
        top->addWidget(letter);
        top->addStretch();
        m_days.append(letter);
    }
    auto *remove = new QToolButton(content);
    remove->setObjectName(QStringLiteral("deleteAddress"));
    remove->setIcon(kitIcon(KitIcon::bin, QColor(kClosed), 20));
    remove->setAutoRaise(true);
    reachByTab(remove);
    // Unlike the contact card, the button is there even without a delete callback, and a click
    // then does nothing.
    connect(remove, &QToolButton::clicked, this, [this] {
        if (m_onDelete)
            m_onDelete();
    });
    top->addWidget(remove);
    column->addLayout(top);

    auto *divider = new QFrame(content);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::css(Palette::kGrey200)));
    column->addWidget(divider);

    // The cut applies to the label only; m_address keeps the full name.
    m_name = new QLabel(cutToShown(m_address.name), content);
    m_name->setObjectName(QStringLiteral("addressName"));
    m_name->setAlignment(Qt::AlignHCenter);
    m_name->setFont(ZavoTheme::fontOfPixels(scale.sf(18), QFont::Black));
    column->addWidget(m_name);
    for (const QString &line : addressLines()) {
        auto *label = new QLabel(cutToShown(line), content);
        label->setObjectName(QStringLiteral("addressLine"));
        label->setAlignment(Qt::AlignHCenter);
        label->setFont(ZavoTheme::fontOfPixels(scale.sf(18), QFont::Medium));
        column->addWidget(label);
    }

    m_card = new ZavoCard(content, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(m_card);
    // Gives the name and the day letters their first colours, so it must follow the creation of
    // m_card, m_name and all of m_days.
    restyle();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] { restyle(); });
}

QColor DeliveryAddressCardWidget::avatarBackground() const
{
    return QColor(m_address.mainAddress ? Palette::kBluePale : Palette::kGrey200);
}

QStringList DeliveryAddressCardWidget::addressLines() const
{
    // The first line and the zipcode with city are kept even when empty; the two between are
    // dropped if blank. With address2 of spaces only and address3 "B", the result has three lines:
    // address1, "B", then zipcode and city. Trimming serves the test alone, and the line is added
    // as it was entered.
    QStringList lines{m_address.address1};
    for (const QString &optional : {m_address.address2, m_address.address3})
        if (!optional.trimmed().isEmpty())
            lines << optional;
    lines << m_address.zipcode + QLatin1Char(' ') + m_address.city;
    return lines;
}

QColor DeliveryAddressCardWidget::dayInk(int day) const
{
    // The rule's colour itself is too pale to read as a letter on the card
    // (orange on white hardly reaches 2.4:1): its shade that reads there.
    return readableOnThemeFill(ZavoTheme::current(), dayColour(day), Qt::transparent);
}

QList<BoxShadow> DeliveryAddressCardWidget::currentShadows() const
{
    // Resting, the card uses the shadows of its style; hovered, a 2-pixel ring in the primary
    // colour and a soft drop 4 pixels down.
    if (!m_hovered)
        return ZavoCard::shadowsFromStyle();
    return {BoxShadow{ZavoTheme::current().primary, QPointF(0, 0), 2},
            BoxShadow{QColor(0, 0, 0, 51), QPointF(0, 4), 8}};
}

void DeliveryAddressCardWidget::restyle()
{
    if (m_hovered)
        m_card->setShadows(currentShadows());
    else {
        m_card->setShadows(std::nullopt);
        m_card->setShadowStyle(BoxShadowStyleEnum::style1);
    }
    QPalette palette = m_name->palette();
    const QColor accent = m_hovered ? QColor(kHoverAccent) : onTertiary();
    palette.setColor(QPalette::WindowText,
                     readableOnThemeFill(ZavoTheme::current(), accent, Qt::transparent));
    m_name->setPalette(palette);
    // Day colours do not depend on hover, but their readable shade depends on the theme, so they
    // are worked out again along with the rest.
    for (QLabel *letter : std::as_const(m_days)) {
        QPalette letterPalette = letter->palette();
        letterPalette.setColor(QPalette::WindowText, dayInk(letter->property("day").toInt()));
        letter->setPalette(letterPalette);
    }
}

void DeliveryAddressCardWidget::enterEvent(QEnterEvent *event)
{
    // The flag goes first, because restyle() picks shadows and name colour from it; leaveEvent()
    // keeps the same order.
    m_hovered = true;
    restyle();
    QWidget::enterEvent(event);
}

void DeliveryAddressCardWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    restyle();
    QWidget::leaveEvent(event);
}

void DeliveryAddressCardWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepted even with no tap callback, so the release does not reach the parent widget.
    event->accept();
    if (m_onTap)
        m_onTap();
}

} // namespace zavo

#include "moc_delivery_address_card_widget.cpp"
