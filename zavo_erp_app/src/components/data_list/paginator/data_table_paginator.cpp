#include "components/data_list/paginator/data_table_paginator.h"

#include "extensions/scale.h"
#include "l10n/tx.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace zavo {

namespace {
constexpr int kBoxHeight = 32;
constexpr int kButtonPadding = 16;

QString css(const QColor &c)
{
    return c.name(QColor::HexArgb);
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
    m_firstBox = new QLabel(this);
    m_currentBox = new QLabel(this);
    m_lastBox = new QLabel(this);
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
    for (QLabel *box : {m_firstBox, m_currentBox, m_lastBox}) {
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

QPushButton *DataTablePaginator::makeButton(void (DataTablePaginator::*request)())
{
    auto *button = new QPushButton(this);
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
}

void DataTablePaginator::retranslate()
{
    m_first->setText(tx("First", "Début"));
    m_previous->setText(tx("Previous", "Précédent"));
    m_next->setText(tx("Next", "Suivant"));
    m_last->setText(tx("Last", "Fin"));
}

void DataTablePaginator::restyle()
{
    const Scale k = Scale::of(this);
    const ThemeSpec &theme = ZavoTheme::current();
    const QFont font = ZavoTheme::font(TextStyle::bodySmall, k);
    const QString fontSize
        = QString::number(ZavoTheme::fontPixelSize(TextStyle::bodySmall, k), 'f', 2) + "px";
    // The application sheet gives buttons a large padding and minimum: the footer's
    // buttons are smaller, so their own sheet overrides both.
    const QString buttonSheet
        = QStringLiteral("QPushButton { padding: 0px %1px; min-width: 0px; min-height: 0px;"
                         " font-size: %2; font-weight: normal; }")
              .arg(kButtonPadding)
              .arg(fontSize);
    const QSize minimum(int(std::ceil(k.sw(88))), int(std::ceil(k.sh(32))));
    for (QPushButton *b : {m_first, m_previous, m_next, m_last}) {
        b->setStyleSheet(buttonSheet);
        b->setFont(font);
        b->setMinimumSize(minimum);
    }
    const QString boxSheet = QStringLiteral(
        "QLabel { background-color: %1; color: %2; border: 1px solid %3;"
        " border-radius: 4px; padding: 0px 10px; font-size: %4; }");
    const QString outer = boxSheet.arg(css(theme.primaryContainer),
                                       css(theme.onPrimaryContainer),
                                       css(theme.outline),
                                       fontSize);
    m_firstBox->setStyleSheet(outer);
    m_lastBox->setStyleSheet(outer);
    m_currentBox->setStyleSheet(
        boxSheet.arg(css(theme.primary), QStringLiteral("#FFFFFFFF"), css(theme.primary), fontSize));
    for (QLabel *box : {m_firstBox, m_currentBox, m_lastBox})
        box->setFont(font);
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
