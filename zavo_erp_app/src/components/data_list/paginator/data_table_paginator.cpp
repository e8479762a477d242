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

QString css(const QColor &c) { return c.name(QColor::HexArgb); }
} // namespace

DataTablePaginator::DataTablePaginator(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    first_ = makeButton(&DataTablePaginator::firstPageRequested);
    previous_ = makeButton(&DataTablePaginator::previousPageRequested);
    firstBox_ = new QLabel(this);
    currentBox_ = new QLabel(this);
    lastBox_ = new QLabel(this);
    next_ = makeButton(&DataTablePaginator::nextPageRequested);
    last_ = makeButton(&DataTablePaginator::lastPageRequested);
    for (QWidget *w : {static_cast<QWidget *>(first_), static_cast<QWidget *>(previous_),
                       static_cast<QWidget *>(firstBox_), static_cast<QWidget *>(currentBox_),
                       static_cast<QWidget *>(lastBox_), static_cast<QWidget *>(next_),
                       static_cast<QWidget *>(last_)})
        row->addWidget(w);
    for (QLabel *box : {firstBox_, currentBox_, lastBox_}) {
        box->setAlignment(Qt::AlignCenter);
        box->setFixedHeight(kBoxHeight);
    }
    firstBox_->setText(QStringLiteral("1"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    Scale::follow(this);
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &DataTablePaginator::restyle);
    setPages(currentPage_, pageCount_);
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
    currentPage_ = currentPage;
    pageCount_ = pageCount;
    currentBox_->setText(QString::number(currentPage));
    lastBox_->setText(QString::number(pageCount));
}

void DataTablePaginator::retranslate()
{
    first_->setText(tx("First", "Début"));
    previous_->setText(tx("Previous", "Précédent"));
    next_->setText(tx("Next", "Suivant"));
    last_->setText(tx("Last", "Fin"));
}

void DataTablePaginator::restyle()
{
    const Scale k = Scale::of(this);
    const ThemeSpec &theme = ZavoTheme::current();
    const QFont font = ZavoTheme::font(TextStyle::bodySmall, k);
    const QString fontSize = QString::number(ZavoTheme::fontPixelSize(TextStyle::bodySmall, k), 'f', 2) + "px";
    // The application sheet gives buttons a large padding and minimum: the footer's
    // buttons are smaller, so their own sheet overrides both.
    const QString buttonSheet = QStringLiteral("QPushButton { padding: 0px %1px; min-width: 0px; min-height: 0px;"
                                               " font-size: %2; font-weight: normal; }")
                                    .arg(kButtonPadding)
                                    .arg(fontSize);
    const QSize minimum(int(std::ceil(k.sw(88))), int(std::ceil(k.sh(32))));
    for (QPushButton *b : {first_, previous_, next_, last_}) {
        b->setStyleSheet(buttonSheet);
        b->setFont(font);
        b->setMinimumSize(minimum);
    }
    const QString boxSheet = QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid %3;"
                                            " border-radius: 4px; padding: 0px 10px; font-size: %4; }");
    const QString outer = boxSheet.arg(css(theme.primaryContainer), css(theme.onPrimaryContainer),
                                       css(theme.outline), fontSize);
    firstBox_->setStyleSheet(outer);
    lastBox_->setStyleSheet(outer);
    currentBox_->setStyleSheet(
        boxSheet.arg(css(theme.primary), QStringLiteral("#FFFFFFFF"), css(theme.primary), fontSize));
    for (QLabel *box : {firstBox_, currentBox_, lastBox_})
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
