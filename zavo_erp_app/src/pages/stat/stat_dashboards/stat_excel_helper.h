#pragma once

#include "models/statistic/stat_widget.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

class QWidget;

namespace zavo {

struct WidgetDataState;

// One sheet of a dashboard workbook: its name and its cells by row, a text
// (QString), a number (double) or a day (QDate) each. A column listed in
// `decimals` holds figures of that many decimals, written with a number
// format; the others' numbers are written as they are.
struct StatSheet
{
    QString name;
    QList<QList<QVariant>> rows;
    QHash<int, int> decimals; // column → decimals
};

// Sheet names of one workbook: at most 31 characters, none of [ ] : * ? / \ (each
// becomes "_"), never Excel's reserved "History" (written "History_"), and
// unique without regard to case: a repeated title is numbered " (2)",
// " (3)" ... with no upper bound.
class StatSheetNames
{
public:
    QString unique(const QString &title);
    static QString cleaned(const QString &title);

private:
    QSet<QString> m_used; // lower case
};

// The spreadsheets of a dashboard, built from the results the page holds:
// one table widget, or every widget whose figures are there.
class StatExcelHelper
{
public:
    StatExcelHelper() = delete;

    static QFuture<void> exportWidget(QWidget *context, const StatWidget &widget, const WidgetDataState &state);
    static QFuture<void> exportAll(QWidget *context,
                                   const QString &dashboardName,
                                   const QList<StatWidget> &widgets,
                                   const QHash<qint64, WidgetDataState> &states);

    // The cells of one widget's sheet (the name is left empty): a series of
    // days, weeks or months in time order, each day a date, each figure
    // rounded to its decimals (none for a count, two for an amount or a rate,
    // those its figures carry up to three for a weight or a quantity).
    static StatSheet sheetData(const StatWidget &widget, const WidgetDataState &state);
    // The sheets of a whole-dashboard export; empty when no widget has figures.
    static QList<StatSheet> dashboardSheets(const QList<StatWidget> &widgets,
                                            const QHash<qint64, WidgetDataState> &states);
    // The workbook of the sheets; empty when it could not be written. A text
    // longer than a cell holds (32,767 characters) is cut to that length,
    // counted in `cutTexts`.
    static QByteArray workbookBytes(const QList<StatSheet> &sheets, int *cutTexts = nullptr);
    // A file name from a typed title: \ / : * ? " < > | become "_", ".xlsx" follows.
    static QString fileNameFor(const QString &title);
};

} // namespace zavo
