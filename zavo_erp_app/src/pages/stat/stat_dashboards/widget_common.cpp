/*
 * Supplies the text and drawing rules that make a measure or group look alike wherever it is
 * shown. Field lists converted once from the shared catalogue decide whether a value is written as
 * money, percent or a whole number, and whether a heading may drop its aggregator. Other functions
 * derive measures and columns from a widget's stored fields and fall back to older or looser data
 * when these are empty. Icons scale with the given rectangle and leave the painter's state as they
 * found it.
 */
#include "pages/stat/stat_dashboards/widget_common.h"

#include "helpers/stored_moment.h"
#include "notifier/stat/stat_dashboard_state.h"
#include "translations/zavo_stat_labels.h"
#include "widgets/charts/chart_value_formatter.h"

#include <zavo_shared/stat_catalogue.h>

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace zavo {

namespace {

QStringList listOf(const std::vector<std::string_view> &names)
{
    QStringList list;
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    for (const std::string_view name : names)
        list.append(QString::fromLatin1(name.data(), qsizetype(name.size())));
    return list;
}

} // namespace

const QStringList &moneyFields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later lookups skip the conversion.
    static const QStringList fields = listOf(shared::stat::moneyFields());
    return fields;
}

const QStringList &percentFields()
{
    static const QStringList fields = listOf(shared::stat::percentFields());
    return fields;
}

const QList<QColor> &seriesPalette()
{
    static const QList<QColor> colours{QColor(0x3B82F6), QColor(0x10B981), QColor(0xF59E0B),
                                       QColor(0xEF4444), QColor(0x8B5CF6), QColor(0xEC4899),
                                       QColor(0x06B6D4), QColor(0x84CC16)};
    return colours;
}

QColor seriesColour(int series)
{
    // The remainder wraps round the palette: series 9 gives 9 % 8 = 1, the second colour. A
    // negative series would give a negative index, so callers must pass zero or more.
    return seriesPalette()[series % seriesPalette().size()];
}

bool isMoneyField(const std::optional<QString> &path)
{
    return path && moneyFields().contains(*path);
}

bool isPercentField(const std::optional<QString> &path)
{
    return path && percentFields().contains(*path);
}

QList<StatField> widgetMeasures(const StatWidget &widget)
{
    // A list that is present but empty counts as absent and leads to the older paths below.
    if (widget.valueFields && !widget.valueFields->isEmpty())
        return *widget.valueFields;
    QList<StatField> out;
    for (const QString &path : widget.valueFieldList()) {
        StatField field;
        if (!path.isEmpty())
            field.path = path;
        out.append(field);
    }
    return out;
}

QString groupLabelText(const QString &key)
{
    // The whole key is tried before it is split, so a key that is itself a moment is converted in
    // one piece. A plain key without the separator passes through the loop as a single value.
    if (const std::optional<QString> moment = storedMomentText(key))
        return *moment;
    const QString join = QString::fromUtf8(shared::stat::kGroupKeyJoin);
    QStringList values = key.split(join);
    for (QString &value : values)
        value = storedMomentText(value).value_or(value);
    return values.join(join);
}

QString measureHeading(const StatField &field, bool bareForPercent)
{
    // A name that is set wins even when it is empty; only an absent name leads to the label.
    if (field.name)
        return *field.name;
    const bool rowCount = !field.path || field.path->isEmpty();
    QString label = rowCount ? QStringLiteral("Count") : statMeasureLabel(*field.path);
    if (field.aggregator != QLatin1String("sum") && !(bareForPercent && isPercentField(field.path)))
        label += QStringLiteral(" (") + field.aggregator.toUpper() + QLatin1Char(')');
    return label;
}

QStringList rawColumns(const StatWidget &widget, const QList<StatRawRow> &rows)
{
    QStringList columns;
    if (widget.valueFields)
        for (const StatField &field : *widget.valueFields)
            if (field.path && !field.path->isEmpty())
                columns.append(*field.path);
    // Also reached when chosen fields exist but none has a path. Only the first row is read, so a
    // column that first appears in a later row is not listed, and no rows means no columns.
    if (columns.isEmpty() && !rows.isEmpty())
        for (const StatRawCell &cell : rows.first().cells)
            columns.append(cell.column);
    return columns;
}

QString formatRawValue(const std::optional<QString> &field, double value)
{
    static const QLocale french(QLocale::French, QLocale::France);
    // The value is already in percent and is not multiplied: 12.3 becomes "12,30 %". Rounding
    // comes first, which leaves the locale only the digits to print.
    if (isPercentField(field))
        return french.toString(roundHalfAwayFromZero(value, 2), 'f', 2) + QStringLiteral(" %");
    if (isMoneyField(field))
        return french.toString(roundHalfAwayFromZero(value, 2), 'f', 2) + QStringLiteral(" €");
    // Halves move away from zero, so 2.5 prints as 3 and -2.5 as -3.
    return french.toString(roundHalfAwayFromZero(value, 0), 'f', 0);
}

void paintWidgetTypeIcon(QPainter &painter, const QRectF &rect, WidgetType type, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect.adjusted(rect.width() * 0.12, rect.height() * 0.12, -rect.width() * 0.12,
                                     -rect.height() * 0.12);
    // The lower bound keeps small icons legible: a width of 24 gives a pen of 2, a width of 12
    // gives 1.2 instead of 1.
    QPen pen(colour, std::max(1.2, rect.width() / 12));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    switch (type) {
    case WidgetType::kpi: {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(int(box.height() * 0.9));
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("#"));
        break;
    }
    case WidgetType::line: {
        QPainterPath path(QPointF(box.left(), box.bottom()));
        path.lineTo(box.left() + box.width() * 0.35, box.top() + box.height() * 0.45);
        path.lineTo(box.left() + box.width() * 0.6, box.top() + box.height() * 0.7);
        path.lineTo(box.right(), box.top());
        painter.drawPath(path);
        break;
    }
    case WidgetType::bar:
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            // (i + 1) % 3 runs 1, 2, 0, so the bars take 0.725, 1 and 0.45 of the height, with the
            // tallest in the middle.
            const double height = box.height() * (0.45 + 0.275 * ((i + 1) % 3));
            painter.drawRect(QRectF(box.left() + i * box.width() / 3 + box.width() * 0.05,
                                    box.bottom() - height, box.width() / 3 - box.width() * 0.1, height));
        }
        break;
    case WidgetType::pie:
        painter.drawEllipse(box);
        painter.setBrush(colour);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
        // filled slice therefore starts at the top and covers a third of the circle clockwise.
        painter.drawPie(box, 90 * 16, -120 * 16);
        break;
    case WidgetType::table:
        // Takes the full rect, not box, because the table drawing applies its own inset.
        paintRawTableIcon(painter, rect, colour);
        break;
    }
    painter.restore();
}

void paintRawTableIcon(QPainter &painter, const QRectF &rect, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect.adjusted(rect.width() * 0.12, rect.height() * 0.18, -rect.width() * 0.12,
                                     -rect.height() * 0.18);
    painter.setPen(QPen(colour, std::max(1.2, rect.width() / 14)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 2, 2);
    for (int i = 1; i < 3; ++i) {
        const double y = box.top() + box.height() * i / 3;
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
    const double x = box.left() + box.width() * 0.4;
    painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    painter.restore();
}

} // namespace zavo
