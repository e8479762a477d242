#pragma once

// Small building blocks of the supplier-invoice control page.
#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QColor>
#include <QDate>
#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLayout;
class QPushButton;

namespace zavo::invoice_control {

// A row that reports a press anywhere outside its own buttons.
class ClickableRow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// What a delivery-note row shows behind its texts in the current theme, over
// its card: the fill of a ticked row, or the card itself.
QColor noteRowFill(bool ticked);
// Fills a ticked row, named by its object name, with the theme's fill for
// ticked rows; its texts are drawn on that one fill.
void styleTickedRow(QWidget *row);
// Fills a due-date group's heading row, named by its object name, with the
// theme's fill for those rows, and draws `accents` (its day and its sum) in
// the page's accent blue as dark or as light as that fill needs; again after
// each change of theme.
void styleGroupRow(QWidget *row, const QList<QLabel *> &accents);

int scaled(const QWidget *context, double designWidth);
// French money whatever the interface language: "1 234,50 €".
QString money(double value);
// "dd/MM/yyyy" in French, "MM/dd/yyyy" in English.
QString listDate(const QDate &day);
QDate calendarDay(const ZavoDateTime &value);

QWidget *card(QWidget *content);
QWidget *labelled(const QString &label, QWidget *field);
QLabel *sectionBadge(const QString &text);
QLabel *boldLabel(const QString &text);
QLabel *chipLabel();
QLabel *centredLabel(const QString &text);
QLabel *fixedCell(const QString &text, int width, Qt::Alignment alignment);
// An exempt VAT line's regime in a cell `width` wide: its code, muted and cut
// to fit, then an information icon whose tooltip tells the regime in full.
QWidget *regimeCell(const QString &code, const QString &information, int width);
// The room the icon of a regime cell takes after the code.
int regimeIconRoom(const QWidget *context);
// The note's type, tinted, readable on the row it sits on.
QLabel *typeChip(const QString &type, int width, bool ticked);
QPushButton *textButton(const QString &text);
QPushButton *segmentButton(const QString &text);
// The widths of the delivery-note columns, shared by the heading row and the
// note rows: each as its design width gives, never narrower than its
// heading; -1 for the column that takes the rest.
QList<int> noteColumnWidths(const QWidget *context);
QWidget *noteHeaderRow(const QWidget *context);
// Gives the heading row's labels the widths of noteColumnWidths(context) again.
void sizeNoteHeaderRow(QWidget *row, const QWidget *context);
// Sets a cell of fixedCell's to `width` and cuts its full text (its tooltip)
// to that room again.
void resizeFixedCell(QLabel *cell, int width);
void clearLayout(QLayout *layout);

// A value-list item chosen in a dialog, or none when it is closed.
QFuture<std::optional<ValueItem>> pickValueItem(QWidget *context,
                                                const QString &listIdentifier,
                                                const QString &title,
                                                bool editable,
                                                std::function<bool(const ValueItem &)> filter);

} // namespace zavo::invoice_control
