/*
 * Fills and paints a combo box whose items carry the country's name as text, its ISO code under
 * Qt::UserRole and "+code" under a second role. fill() builds them from
 * PhoneNumberFormat::countries(); the popup's delegate and the closed box's paintEvent then draw
 * flag and code by hand from those roles. The ISO code, not the row index, identifies a choice, so
 * the selection survives a refill when the language changes.
 */
#include "components/phone/phone_country_box.h"

#include "components/phone/phone_number.h"
#include "components/small/country_flag.h"
#include "extensions/scale.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <cmath>

namespace zavo {

namespace {

constexpr int kCodeRole = Qt::UserRole + 1;

// A flag as tall as 60 % of `room`, three halves as wide, at its left.
QRectF flagRect(const QRect &room)
{
    // In a room 24 high the flag is round(14.4) = 14 high and 21 wide. PhoneCountryBox::sizeHint
    // repeats this arithmetic, so change both together.
    const double height = std::round(room.height() * 0.6);
    const double width = std::round(height * 1.5);
    return {room.left() + 6.0, room.top() + (room.height() - height) / 2, width, height};
}

// The popup's rows: the flag, the code in a column of its own, the name.
class CountryRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QString name = row.text;
        // With its text blanked, the style draws the row's background and selection but not the
        // name, which would otherwise land under the flag.
        row.text.clear();
        const QStyle *style = row.widget ? row.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
        const QRectF flag = flagRect(row.rect);
        paintCountryFlag(*painter, flag, index.data(Qt::UserRole).toString());
        const bool selected = row.state & QStyle::State_Selected;
        painter->setPen(row.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const int codeLeft = int(flag.right()) + 8;
        // A fixed width measured on a sample code keeps the names aligned, whether the row's code
        // has one digit or three.
        const int codeWidth = row.fontMetrics.horizontalAdvance(QStringLiteral("+0000"));
        painter->drawText(QRect(codeLeft, row.rect.top(), codeWidth, row.rect.height()),
                          Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(kCodeRole).toString());
        painter->drawText(QRect(codeLeft + codeWidth + 6, row.rect.top(),
                                row.rect.right() - codeLeft - codeWidth - 6, row.rect.height()),
                          Qt::AlignVCenter | Qt::AlignLeft,
                          name);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The base hint knows only the name, so the room for flag, code and gaps is added here.
        // The font's height stands in for most of the flag's width, since that follows the row's
        // height.
        const int extra = option.fontMetrics.height() + option.fontMetrics.horizontalAdvance(
                                                            QStringLiteral("+0000")) + 28;
        return {size.width() + extra, std::max(size.height(), option.fontMetrics.height() + 8)};
    }
};

} // namespace

PhoneCountryBox::PhoneCountryBox(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new CountryRowDelegate(this));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(5);
    setMaxVisibleItems(12);
    fill();
    // Selected after fill(), because there is nothing to find before the items exist.
    setCountryIso(QStringLiteral("FR"));
}

void PhoneCountryBox::fill()
{
    // Read before clear(), which drops the current item. On the constructor's call the list is
    // still empty, so this is empty and nothing is restored below.
    const QString iso = countryIso();
    // Emptying and refilling would otherwise emit index changes for a country the user never left.
    // The earlier blocking state is put back at the end, so a caller's own block holds.
    const bool blocked = blockSignals(true);
    clear();
    for (const PhoneCountry &country : PhoneNumberFormat::countries()) {
        addItem(country.name, country.iso);
        setItemData(count() - 1, QStringLiteral("+") + country.dialCode, kCodeRole);
    }
    view()->setMinimumWidth(int(Scale::of(this).sw(320)));
    if (!iso.isEmpty())
        setCountryIso(iso);
    blockSignals(blocked);
}

QString PhoneCountryBox::countryIso() const
{
    return currentData().toString();
}

bool PhoneCountryBox::setCountryIso(const QString &iso)
{
    // The lookup is case-sensitive on the ISO code, so "fr" is raised to "FR" first. Selecting
    // from code does not emit activated(), which QComboBox keeps for the user's choice.
    const int index = findData(iso.toUpper());
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}

QSize PhoneCountryBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QFontMetrics metrics(font());
    const int line = metrics.height() + 8;
    const int flag = int(std::round(std::round(line * 0.6) * 1.5));
    // Mirrors what paintEvent lays out: margin, flag, gap, code. The style then adds its frame and
    // arrow.
    const QSize content(6 + flag + 6 + metrics.horizontalAdvance(QStringLiteral("+0000")), line);
    const QSize base = QComboBox::sizeHint();
    const QSize wanted = style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
    return {wanted.width(), std::max(base.height(), wanted.height())};
}

QSize PhoneCountryBox::minimumSizeHint() const
{
    // A layout may therefore not squeeze the box until the code is cut off.
    return sizeHint();
}

QString PhoneCountryBox::shownCode() const
{
    return currentData(kCodeRole).toString();
}

void PhoneCountryBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    // The style supplies the frame and arrow only; flag and code go into its edit-field rectangle.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxEditField, this);
    const QRectF flag = flagRect(field);
    paintCountryFlag(painter, flag, countryIso());
    painter.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::PlaceholderText));
    painter.drawText(QRect(int(flag.right()) + 6, field.top(), field.right() - int(flag.right()) - 6,
                           field.height()),
                     Qt::AlignVCenter | Qt::AlignLeft,
                     shownCode());
}

void PhoneCountryBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    // The names were translated when the items were made, so a new language needs new items.
    if (event->type() == QEvent::LanguageChange)
        fill();
}

} // namespace zavo

#include "moc_phone_country_box.cpp"
