/*
 * Builds a contact's card once in the constructor, then changes only its colours, shadows and
 * delete button position. Hover and theme changes both end in restyle(), which reads m_hovered and
 * the current theme, so the flag must be set before it is called. A click or key tap on the card
 * runs the tap callback, while the phone button and the optional delete button have actions of
 * their own. The contact is held as a copy and has no setter, so other data needs a new card.
 */
#include "components/cards/contact_card_widget.h"

#include "components/cards/card_colors.h"
#include "components/key_tap.h"
#include "components/small/avatar_widget.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {
using card_colors::kHoverAccent;
using card_colors::onTertiary;
constexpr QRgb kYes = Palette::kGreen;
constexpr QRgb kNo = Palette::kRedLight;
constexpr QRgb kAvatarFill = Palette::kGrey200;

// Works on a copy of the label's own palette and replaces just the text role, so its other colours
// stay as they were.
void setInk(QWidget *label, const QColor &ink)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
}

// "Afficher numéro": an outlined box that shows the numbers when clicked.
class PhoneButton : public QLabel
{
public:
    // The callback is called untested on a click or key tap, so it must not be empty.
    PhoneButton(std::function<void()> onClick, QWidget *parent)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("showNumber"));
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(16, 10, 16, 10);
        tapByKeys(this, [this] { m_onClick(); });
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Accepting the release keeps it from travelling up to the card, whose own handler would
        // run the tap callback as well.
        event->accept();
        m_onClick();
    }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ZavoTheme::current().outline, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        // This painter must be finished before QLabel's paintEvent opens its own on the same
        // widget. The outline goes first so that the text lands on top of it.
        p.end();
        QLabel::paintEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

ZavoChip *yesNoChip(bool yes, QWidget *parent)
{
    auto *chip = new ZavoChip(yes ? tx("Yes", "Oui") : tx("No", "Non"),
                              QColor(yes ? kYes : kNo),
                              ZavoChipStyle::tinted,
                              parent);
    return chip;
}
} // namespace

QString ContactCardWidget::initialsText(const QString &firstName, const QString &lastName)
{
    // "Anna" and "Berg" give "A B"; the space is added only when both names are there, so an empty
    // first name gives "B" and two empty names give an empty text.
    QString text = firstName.isEmpty() ? QString() : QString(firstName.front());
    if (!lastName.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += lastName.front();
    }
    return text;
}

int ContactCardWidget::gapForWindowWidth(double width)
{
    // Widths are doubles, so a value between the whole-number ranges falls through: 480 gives 4,
    // 480.5 gives 12 and 481 gives 8. A negative width also gives 12.
    if (width >= 0 && width <= 480)
        return 4;
    if (width >= 481 && width <= 576)
        return 8;
    return 12;
}

ContactCardWidget::ContactCardWidget(ContactCardData contact,
                                     std::function<void()> onTap,
                                     std::function<void()> onDelete,
                                     QWidget *parent)
    : QWidget(parent)
    , m_contact(std::move(contact))
    , m_onTap(std::move(onTap))
    , m_onDelete(std::move(onDelete))
{
    setCursor(Qt::PointingHandCursor);
    // The tap callback may be empty, so it is tested here and in mouseReleaseEvent().
    tapByKeys(this, [this] {
        if (m_onTap)
            m_onTap();
    });
    // Scale and gap are read once; restyle() does not recompute them, so fonts and spacing keep
    // the values of the moment the card was built.
    const Scale scale = Scale::of(this);
    const int gap = gapForWindowWidth(scale.screenWidth());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Together with the stretch after the flags, this keeps the content vertically centred when
    // the card is taller than it needs.
    column->addStretch();
    m_avatar = new AvatarWidget(initialsText(m_contact.firstName, m_contact.lastName),
                                QSizeF(64, 64),
                                AvatarShape::circle,
                                content);
    m_avatar->setBackgroundColor(QColor(kAvatarFill));
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    // The name reads last name first, the reverse of the order used for the initials in the
    // avatar.
    m_name = new ElidedLabel(nameText(), content);
    m_name->setObjectName(QStringLiteral("contactName"));
    m_name->setAlignment(Qt::AlignHCenter);
    m_name->setFont(ZavoTheme::font(TextStyle::titleMedium, scale, QFont::DemiBold));
    column->addWidget(m_name);
    m_job = new ElidedLabel(m_contact.job, content);
    m_job->setObjectName(QStringLiteral("contactJob"));
    m_job->setAlignment(Qt::AlignHCenter);
    m_job->setFont(ZavoTheme::font(TextStyle::bodySmall, scale, QFont::Medium));
    column->addWidget(m_job);
    column->addSpacing(gap);
    auto *phone = new PhoneButton([this] { showPhoneNumber(); }, content);
    phone->setText(tx("Show number", "Afficher numéro"));
    m_phone = phone;
    column->addWidget(phone, 0, Qt::AlignHCenter);
    column->addSpacing(gap);
    auto *divider = new QFrame(content);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1;").arg(ZavoTheme::current().outline.name()));
    column->addWidget(divider);
    column->addSpacing(gap);
    auto *flags = new QHBoxLayout;
    const QFont flagFont = ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::DemiBold);
    auto *invoice = new QLabel(tx("Invoice", "Facture"), content);
    invoice->setFont(flagFont);
    m_invoice = yesNoChip(m_contact.emailInvoice, content);
    m_invoice->setObjectName(QStringLiteral("invoiceChip"));
    auto *statement = new QLabel(tx("Invoice Statement", "Relevé Facture"), content);
    statement->setFont(flagFont);
    m_statement = yesNoChip(m_contact.emailInvoiceStatement, content);
    m_statement->setObjectName(QStringLiteral("statementChip"));
    auto *bar = new QFrame(content);
    bar->setFixedSize(1, 20);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::css(Palette::kGrey400)));
    flags->addWidget(invoice);
    flags->addSpacing(8);
    flags->addWidget(m_invoice);
    // The equal stretches on both sides of the bar share the spare width, and the fixed 12 pixels
    // next to each keep the bar clear of the texts when there is none.
    flags->addStretch();
    flags->addSpacing(12);
    flags->addWidget(bar);
    flags->addSpacing(12);
    flags->addStretch();
    flags->addWidget(statement);
    flags->addSpacing(8);
    flags->addWidget(m_statement);
    column->addLayout(flags);
    column->addStretch();

    m_card = new ZavoCard(content, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(m_card);
    // The button exists only when a delete callback was given, which is why its click handler can
    // call m_onDelete untested and why placeDeleteButton() has to check for null.
    if (m_onDelete) {
        // A child of the card outside its layouts, so nothing moves it but placeDeleteButton(),
        // and it must be raised to lie above the content.
        auto *remove = new QToolButton(m_card);
        remove->setObjectName(QStringLiteral("deleteContact"));
        remove->setIcon(kitIcon(KitIcon::bin, QColor(Palette::kDanger), 20));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        reachByTab(remove);
        connect(remove, &QToolButton::clicked, this, [this] { m_onDelete(); });
        remove->move(0, 0);
        remove->raise();
        m_delete = remove;
    }
    // Has to come after the card, avatar and labels are made, since restyle() uses them without
    // null checks. Naming this as the connection's context ends it when the widget is destroyed.
    restyle();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] { restyle(); });
}

QString ContactCardWidget::nameText() const
{
    return m_contact.lastName + QLatin1Char(' ') + m_contact.firstName;
}

QStringList ContactCardWidget::phoneLines() const
{
    // Both lines are returned even when a number is empty; the label then stands alone with its
    // trailing space.
    return {tx("Phone:", "Téléphone :") + QLatin1Char(' ') + m_contact.phone,
            tx("Mobile Phone:", "Mobile :") + QLatin1Char(' ') + m_contact.mobilePhone};
}

QColor ContactCardWidget::accentColour() const
{
    return m_hovered ? QColor(kHoverAccent) : onTertiary();
}

QList<BoxShadow> ContactCardWidget::currentShadows() const
{
    // The same choice as in restyle(), so a caller can ask which shadows belong to the present
    // hover state. The drop's alpha of 51 out of 255 is 20 % black.
    if (!m_hovered)
        return ZavoCard::shadowsFromStyle();
    // A primary outline (the kit's shadows have no spread: a 2-pixel halo), and a soft drop.
    return {BoxShadow{ZavoTheme::current().primary, QPointF(0, 0), 2},
            BoxShadow{QColor(0, 0, 0, 51), QPointF(0, 4), 8}};
}

void ContactCardWidget::restyle()
{
    if (m_hovered)
        m_card->setShadows(currentShadows());
    else {
        // The hover list is withdrawn before the named style is set, so that the lifted look does
        // not outlast the pointer.
        m_card->setShadows(std::nullopt);
        m_card->setShadowStyle(BoxShadowStyleEnum::style1);
    }
    const ThemeSpec &theme = ZavoTheme::current();
    // The initials stand on the avatar's fixed grey, so their ink is fitted to that fill, while
    // name and job are fitted to the theme's. Only the job keeps the same base colour under the
    // pointer.
    m_avatar->setInitialsColor(readableOn(accentColour(), QColor(kAvatarFill)));
    setInk(m_name, readableOnThemeFill(theme, accentColour(), Qt::transparent));
    setInk(m_job, readableOnThemeFill(theme, onTertiary(), Qt::transparent));
    placeDeleteButton();
    update();
}

// At the card's top right corner, at the size its icon takes: placed by
// hand, it would keep a widget's default 100 px and reach past the card.
void ContactCardWidget::placeDeleteButton()
{
    if (m_delete) {
        const QSize size = m_delete->sizeHint();
        // Leaves 4 pixels to the right and above: on a card 300 wide, a button 28 wide starts at x
        // 268.
        m_delete->setGeometry(m_card->width() - size.width() - 4, 4, size.width(), size.height());
    }
}

void ContactCardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The x position depends on the card's width, so it is worked out again on each resize; Qt has
    // let the layout resize the card before this handler runs.
    placeDeleteButton();
}

void ContactCardWidget::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    restyle();
    QWidget::enterEvent(event);
}

void ContactCardWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    restyle();
    QWidget::leaveEvent(event);
}

void ContactCardWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_onTap)
        m_onTap();
}

void ContactCardWidget::showPhoneNumber()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("phoneNumbers"));
    content->setFixedWidth(400);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The lines are built from the contact on each call, so the dialog's content is new every time
    // it opens.
    for (const QString &line : phoneLines())
        column->addWidget(new QLabel(line, content));
    auto *header = new ZavoDialogModalHeader(tx("Numbers", "Numéros"));
    CustomDialogOptions options;
    options.contentPadding = QMargins(32, 32, 32, 32);
    options.barrierDismissible = true;
    DialogHelper::customDialog(this, header, content, options);
}

} // namespace zavo

#include "moc_contact_card_widget.cpp"
