#include "components/data_list/paginator/data_table_paginator.h"

#include "components/zavo_box_label.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "styles/readable_ink.h"
#include "theme/push_button_box.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include <cmath>

namespace zavo {

namespace {
constexpr int kBoxHeight = 32;
constexpr int kButtonPadding = 16;
constexpr int kButtonBorder = 1;

// The small body text of the buttons, a little heavier than the body's own:
// drawn in the outline's colour at a small window's size, the regular weight
// was too thin for its strokes to take their colour.
QFont buttonFont(const Scale &k)
{
    return ZavoTheme::font(TextStyle::bodySmall, k, QFont::Medium);
}

// The labels' ink, with a wide margin over 4.5:1 on every fill the footer
// lies on: the strokes of small type come out lighter than their colour.
QColor buttonInk(const ThemeSpec &theme)
{
    constexpr double kSmallTypeContrast = 7.0;
    QColor ink = theme.outlinedButtonForeground;
    for (const QColor &fill : {theme.background, theme.primaryContainer, theme.dialogBackground})
        ink = readableOn(ink, fill, kSmallTypeContrast);
    return ink;
}
} // namespace

DataTablePaginator::DataTablePaginator(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_first = makeButton(&DataTablePaginator::firstPageRequested);
    m_previous = makeButton(&DataTablePaginator::previousPageRequested);
    m_firstBox = new ZavoBoxLabel(this);
    m_currentBox = new ZavoBoxLabel(this);
    m_lastBox = new ZavoBoxLabel(this);
    m_next = makeButton(&DataTablePaginator::nextPageRequested);
    m_last = makeButton(&DataTablePaginator::lastPageRequested);
    for (QWidget *w : {static_cast<QWidget *>(m_first),
                       static_cast<QWidget *>(m_previous),
                       static_cast<QWidget *>(m_firstBox),
                       static_cast<QWidget *>(m_currentBox),
                       static_cast<QWidget *>(m_lastBox),
                       static_cast<QWidget *>(m_next),
                       static_cast<QWidget *>(m_last)})
        row->addWidget(w);
    for (ZavoBoxLabel *box : {m_firstBox, m_currentBox, m_lastBox}) {
        box->setAlignment(Qt::AlignCenter);
        box->setFixedHeight(kBoxHeight);
    }
    m_firstBox->setText(QStringLiteral("1"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    Scale::follow(this);
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &DataTablePaginator::restyle);
    setPages(m_currentPage, m_pageCount);
    retranslate();
    restyle();
}

DataTablePaginator::DataTablePaginator(int currentPage, int pageCount, QWidget *parent)
    : DataTablePaginator(parent)
{
    setPages(currentPage, pageCount);
}

ZavoBoxButton *DataTablePaginator::makeButton(void (DataTablePaginator::*request)())
{
    auto *button = new ZavoBoxButton(this);
    button->setProperty("zavoVariant", QStringLiteral("outlined"));
    connect(button, &QPushButton::clicked, this, request);
    return button;
}

void DataTablePaginator::setPages(int currentPage, int pageCount)
{
    m_currentPage = currentPage;
    m_pageCount = pageCount;
    m_currentBox->setText(QString::number(currentPage));
    m_lastBox->setText(QString::number(pageCount));
    // A bound that is the current page is read in its highlighted box: shown
    // again beside it, a single page read "1 1 1", as if there were three.
    m_firstBox->setVisible(currentPage != 1);
    m_lastBox->setVisible(pageCount != currentPage);
}

void DataTablePaginator::retranslate()
{
    m_first->setText(tx("First", "Début"));
    m_previous->setText(tx("Previous", "Précédent"));
    m_next->setText(tx("Next", "Suivant"));
    m_last->setText(tx("Last", "Fin"));
    fitButtons();
}

// Each move button is at least its design width and never narrower than its
// label with the sheet's padding and border: "Précédent" takes more than
// "Fin", and a footer short of room must not shrink a label under its text.
void DataTablePaginator::fitButtons()
{
    const Scale k = Scale::of(this);
    const QFontMetricsF metrics(buttonFont(k));
    const int least = int(std::ceil(k.sw(88)));
    for (ZavoBoxButton *b : {m_first, m_previous, m_next, m_last}) {
        const int text = int(std::ceil(metrics.horizontalAdvance(b->text())));
        b->setMinimumSize(std::max(least, text + 2 * (kButtonPadding + kButtonBorder)),
                          int(std::ceil(k.sh(32))));
    }
}

void DataTablePaginator::restyle()
{
    const Scale k = Scale::of(this);
    const ThemeSpec &theme = ZavoTheme::current();
    const QFont font = buttonFont(k);
    const QString fontSize = ZavoTheme::sheetFontSize(ZavoTheme::fontPixelSize(TextStyle::bodySmall, k));
    // The application sheet gives buttons a large padding and minimum: the footer's
    // buttons are smaller, so their own sheet overrides both.
    const QString buttonSheet
        = QStringLiteral("QPushButton { padding: 0px %1px; min-width: 0px; min-height: 0px;"
                         " font-size: %2; font-weight: 500; color: %3; }")
              .arg(kButtonPadding)
              .arg(fontSize, buttonInk(theme).name());
    // Their outlined boxes, as the application sheet draws them, come from
    // the rounded box cache.
    // Restyled again whenever the footer is shown: a sheet set again, even
    // the same, polishes the button again.
    for (ZavoBoxButton *b : {m_first, m_previous, m_next, m_last}) {
        if (b->styleSheet() != buttonSheet)
            b->setStyleSheet(buttonSheet);
        b->setFont(font);
        b->setBox(outlinedPushButtonBox(theme));
    }
    // The page boxes paint their rounded boxes themselves: a sheet's border
    // and radius were most of the footer's paint.
    const QMargins padding(10, 0, 10, 0);
    const RoundedBoxLook outer{theme.primaryContainer, theme.outline, 1, 4};
    m_firstBox->setBox(outer, padding);
    m_lastBox->setBox(outer, padding);
    m_firstBox->setTextColor(theme.onPrimaryContainer);
    m_lastBox->setTextColor(theme.onPrimaryContainer);
    m_currentBox->setBox(RoundedBoxLook{theme.primary, theme.primary, 1, 4}, padding);
    m_currentBox->setTextColor(QColor(Qt::white));
    for (ZavoBoxLabel *box : {m_firstBox, m_currentBox, m_lastBox})
        box->setFont(ZavoTheme::font(TextStyle::bodySmall, k));
    fitButtons();
}

bool DataTablePaginator::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == Scale::rescaleEventType() || event->type() == QEvent::Show)
        restyle();
    return QWidget::event(event);
}

} // namespace zavo

#include "moc_data_table_paginator.cpp"
