#include "widgets/charts/overview_card_widget.h"

#include "extensions/zavo_double_extension.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace zavo {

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
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("overviewCardValue"));
    QFont valueFont = m_value->font();
    valueFont.setPixelSize(22);
    valueFont.setWeight(QFont::Bold);
    m_value->setFont(valueFont);
    m_thisMonth = new QLabel(this);
    m_thisMonth->setObjectName(QStringLiteral("overviewCardThisMonth"));
    QSizePolicy keepRoom = m_thisMonth->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_thisMonth->setSizePolicy(keepRoom);
    m_thisMonth->setVisible(m_showThisMonth);
    column->addWidget(m_title);
    column->addWidget(m_value);
    column->addWidget(m_thisMonth);
    column->addStretch(1);
    // The title's colour comes from the theme of the moment.
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &OverviewCardWidget::refresh);
    refresh();
}

void OverviewCardWidget::setTitle(const QString &title)
{
    m_titleText = title;
    refresh();
}

void OverviewCardWidget::setValues(double value, double thisMonthValue)
{
    m_amount = value;
    m_thisMonthAmount = thisMonthValue;
    refresh();
}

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

QString OverviewCardWidget::valueText() const
{
    return amountText(m_amount);
}

QString OverviewCardWidget::thisMonthText() const
{
    return QStringLiteral("↑ ") + amountText(m_thisMonthAmount) + QLatin1Char(' ')
           + m_periodText.value_or(tx("this month", "ce mois"));
}

void OverviewCardWidget::setDecimals(int decimals)
{
    m_decimals = decimals;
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
    m_value->setText(valueText());
    m_thisMonth->setText(thisMonthText());
    QPalette titlePalette = m_title->palette();
    QColor muted = ZavoTheme::current().onSurface;
    muted.setAlphaF(0.6f);
    titlePalette.setColor(QPalette::WindowText, muted);
    m_title->setPalette(titlePalette);
    QPalette monthPalette = m_thisMonth->palette();
    const QColor card = ZavoTheme::isDark() ? ZavoTheme::current().surface : QColor(Qt::white);
    monthPalette.setColor(QPalette::WindowText, readableOn(QColor(Palette::kGreen), card));
    m_thisMonth->setPalette(monthPalette);
    update();
}

void OverviewCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeSpec &theme = ZavoTheme::current();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.divider, 1));
    painter.setBrush(ZavoTheme::isDark() ? theme.surface : QColor(Qt::white));
    painter.drawRoundedRect(box, 8, 8);
    // The card's colour as a band on its left edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawRoundedRect(QRectF(box.left(), box.top() + 10, 4, box.height() - 20), 2, 2);
}

void OverviewCardWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange
        || event->type() == QEvent::PaletteChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_overview_card_widget.cpp"
