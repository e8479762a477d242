/*
 * Draws a figure card and keeps two rolling digits in step with the amounts behind them. Setters
 * store their state and hand over to refresh(), which decides which labels are visible, what
 * replaces a figure that could not be read, and which colours apply. The digits work on whole
 * numbers, an amount times unitsPerFigure(), and their text builders divide by the same factor, so
 * a change of amount or decimals has to reach both digits. The unread flag outranks a given value
 * text and the hidden month line until setValues() clears it.
 */
#include "widgets/charts/overview_card_widget.h"

#include "extensions/zavo_double_extension.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace {

const QString kUnreadFigure = QStringLiteral("—");

// A function rather than a constant, so the wording is asked for again at each refresh, a language
// change included.
QString unreadNote()
{
    return tx("Could not be read", "Lecture impossible");
}

} // namespace

OverviewCardWidget::OverviewCardWidget(QString title,
                                       double value,
                                       double thisMonthValue,
                                       QColor colour,
                                       std::optional<QString> suffix,
                                       bool showSuffix,
                                       bool showThisMonth,
                                       QWidget *parent)
    : QWidget(parent)
    , m_titleText(std::move(title))
    , m_amount(value)
    , m_thisMonthAmount(thisMonthValue)
    , m_colour(colour)
    , m_suffix(std::move(suffix))
    , m_showSuffix(showSuffix)
    , m_showThisMonth(showThisMonth)
{
    setObjectName(QStringLiteral("overviewCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 16, 14);
    column->setSpacing(6);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("overviewCardTitle"));
    QFont valueFont = font();
    valueFont.setPixelSize(22);
    valueFont.setWeight(QFont::Bold);
    // Both figures start at 0 and roll to their values after the first frame;
    // the digits hold the figures in hundredths (or units) and write them as amounts.
    m_value = new ZavoAnimatedDigit(std::llround(m_amount * unitsPerFigure()), valueFont, std::nullopt, this);
    m_value->setObjectName(QStringLiteral("overviewCardValue"));
    // The builder reads m_decimals and the suffix at each call, so later changes need no new
    // builder. At two decimals 12.5 is held as 1250 and divided back by 100 here.
    m_value->setTextBuilder([this](double shown) { return amountText(shown / unitsPerFigure()); });
    m_valueTextLabel = new QLabel(this);
    m_valueTextLabel->setObjectName(QStringLiteral("overviewCardValueText"));
    m_valueTextLabel->setFont(valueFont);
    m_valueTextLabel->hide();
    m_thisMonth = new ZavoAnimatedDigit(std::llround(m_thisMonthAmount * unitsPerFigure()), font(), std::nullopt, this);
    m_thisMonth->setObjectName(QStringLiteral("overviewCardThisMonth"));
    // Builds the line in the same order as thisMonthText(); the two must change together or the
    // rolled text and the reported one differ.
    m_thisMonth->setTextBuilder([this](double shown) {
        return QStringLiteral("↑ ") + amountText(shown / unitsPerFigure()) + QLatin1Char(' ')
               + m_periodText.value_or(tx("this month", "ce mois"));
    });
    // sizePolicy() returns a copy, so the flag counts only once the policy is set back.
    QSizePolicy keepRoom = m_thisMonth->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_thisMonth->setSizePolicy(keepRoom);
    m_thisMonth->setVisible(m_showThisMonth);
    column->addWidget(m_value);
    column->addWidget(m_valueTextLabel);
    column->addWidget(m_title);
    column->addWidget(m_thisMonth);
    column->addStretch(1);
    // The title's colour comes from the theme of the moment.
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &OverviewCardWidget::refresh);
    // Comes last because refresh() touches all four child widgets.
    refresh();
}

void OverviewCardWidget::setTitle(const QString &title)
{
    m_titleText = title;
    refresh();
}

void OverviewCardWidget::setValues(double value, double thisMonthValue)
{
    // Cleared before refresh(), which would otherwise go on writing the unread texts over the new
    // figures.
    m_unread = false;
    m_amount = value;
    m_thisMonthAmount = thisMonthValue;
    // An equal figure leaves its digit untouched; another one rolls to it.
    m_value->setValue(std::llround(m_amount * unitsPerFigure()));
    m_thisMonth->setValue(std::llround(m_thisMonthAmount * unitsPerFigure()));
    refresh();
}

void OverviewCardWidget::setUnread()
{
    // The amounts stay stored; only the flag changes what is written.
    m_unread = true;
    refresh();
}

// The factor between an amount and the whole number a digit holds: 100 at two decimals, 1 at none.
double OverviewCardWidget::unitsPerFigure() const
{
    return std::pow(10.0, m_decimals);
}

void OverviewCardWidget::setValueText(std::optional<QString> text)
{
    // An empty string still counts as a given text and hides the figure; only nullopt brings the
    // figure back.
    m_valueText = std::move(text);
    refresh();
}

QWidget *OverviewCardWidget::thisMonthLabel() const
{
    return m_thisMonth;
}

QString OverviewCardWidget::shownValueText() const
{
    return m_valueText && !m_unread ? *m_valueText : m_value->shownText();
}

QString OverviewCardWidget::shownThisMonthText() const
{
    return m_thisMonth->shownText();
}

bool OverviewCardWidget::isRolling() const
{
    return m_value->isRolling() || m_thisMonth->isRolling();
}

// A suffix given as an empty string does not fall back to the currency symbol, and amountText()
// then adds no trailing space.
QString OverviewCardWidget::suffix() const
{
    return m_suffix ? *m_suffix : QLocale().currencySymbol(QLocale::CurrencySymbol);
}

QString OverviewCardWidget::amountText(double amount) const
{
    QString text = QLocale().toString(ZavoDoubleExtension::amountRounding(amount), 'f', m_decimals);
    if (m_showSuffix && !suffix().isEmpty())
        text += QLatin1Char(' ') + suffix();
    return text;
}

// Worked out from the stored amount, not from the digit, so it gives the final text even in
// mid-roll. The order of the cases matches the visibility rules in refresh().
QString OverviewCardWidget::valueText() const
{
    if (m_unread)
        return kUnreadFigure;
    return m_valueText ? *m_valueText : amountText(m_amount);
}

QString OverviewCardWidget::thisMonthText() const
{
    if (m_unread)
        return unreadNote();
    return QStringLiteral("↑ ") + amountText(m_thisMonthAmount) + QLatin1Char(' ')
           + m_periodText.value_or(tx("this month", "ce mois"));
}

void OverviewCardWidget::setDecimals(int decimals)
{
    if (decimals == m_decimals)
        return;
    // The digits hold the figures in the new unit; what they show stays.
    m_decimals = decimals;
    // m_decimals has to be set before this, as unitsPerFigure() reads it. Going from two decimals
    // to none, 12.5 changes from 1250 to 13, since llround rounds halves away from zero.
    m_value->setValue(std::llround(m_amount * unitsPerFigure()));
    m_thisMonth->setValue(std::llround(m_thisMonthAmount * unitsPerFigure()));
    refresh();
}

void OverviewCardWidget::setPeriodText(std::optional<QString> period)
{
    m_periodText = std::move(period);
    refresh();
}

void OverviewCardWidget::refresh()
{
    m_title->setText(m_titleText);
    m_value->setUnreadText(m_unread ? std::optional<QString>(kUnreadFigure) : std::nullopt);
    m_thisMonth->setUnreadText(m_unread ? std::optional(unreadNote()) : std::nullopt);
    // The month line also carries the unread note, so it appears then even on a card built without
    // it.
    m_thisMonth->setVisible(m_showThisMonth || m_unread);
    // This condition and the next are exact opposites, so either the digit or the text label has
    // the figure's place, never both.
    m_value->setVisible(!m_valueText || m_unread);
    m_valueTextLabel->setVisible(m_valueText.has_value() && !m_unread);
    m_valueTextLabel->setText(m_valueText.value_or(QString()));
    // Decimals, suffix or period can change a text's width without a new value, so layout and
    // painting are asked for explicitly.
    m_value->updateGeometry();
    m_value->update();
    m_thisMonth->updateGeometry();
    m_thisMonth->update();
    QPalette titlePalette = m_title->palette();
    QColor muted = ZavoTheme::current().onSurface;
    muted.setAlphaF(0.6f);
    titlePalette.setColor(QPalette::WindowText, muted);
    // Set on the label and not on the card: a palette change of the card itself would come back
    // through changeEvent() into refresh().
    m_title->setPalette(titlePalette);
    // Must stay the same fill as in paintEvent(), because the green is adjusted to be readable on
    // this colour.
    const QColor card = ZavoTheme::isDark() ? ZavoTheme::current().surface : QColor(Qt::white);
    m_thisMonth->setColour(m_unread ? muted : readableOn(QColor(Palette::kGreen), card));
    update();
}

void OverviewCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeSpec &theme = ZavoTheme::current();
    // Half a pixel inwards puts the one-pixel border on pixel centres, so it is not smeared over
    // two rows.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.divider, 1));
    painter.setBrush(ZavoTheme::isDark() ? theme.surface : QColor(Qt::white));
    painter.drawRoundedRect(box, 8, 8);
    // The card's colour as a band on its left edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    // The band starts 10 below the top and ends 10 above the bottom, clear of the corners of
    // radius 8.
    painter.drawRoundedRect(QRectF(box.left(), box.top() + 10, 4, box.height() - 20), 2, 2);
}

void OverviewCardWidget::changeEvent(QEvent *event)
{
    // The period line is written in the card's font of the moment (the
    // application's font may come after the card was built).
    if (event->type() == QEvent::FontChange)
        m_thisMonth->setTextFont(font());
    // Period wording, number format, currency symbol and the title's muted colour depend on these,
    // and refresh() derives them again.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange
        || event->type() == QEvent::PaletteChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_overview_card_widget.cpp"
