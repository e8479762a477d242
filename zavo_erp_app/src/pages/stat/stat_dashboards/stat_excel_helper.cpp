#include "pages/stat/stat_dashboards/stat_excel_helper.h"

#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/stored_moment.h"
#include "helpers/utils.h"
#include "notifier/stat/stat_dashboard_state.h"
#include "pages/stat/stat_dashboards/widget_common.h"
#include "translations/zavo_stat_labels.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <xlsxwriter.h>
#include <zavo_shared/stat_catalogue.h>
#include <zavo_shared/xlsx_number_text.h>
#include <zavo_shared/xlsx_text.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <string>

namespace zavo {

namespace {

constexpr qsizetype kSheetNameLength = 31;
// The characters a spreadsheet cell holds.
constexpr qsizetype kCellTextLength = 32767;

bool isExportable(const WidgetDataState *state)
{
    return state && !state->loading && !state->error;
}

QList<QVariant> headerRow(const StatWidget &widget, const QList<StatField> &measures)
{
    // The grouping column names its dimensions as the dashboard does ("Par
    // jour", not "date_day").
    QStringList dimensions;
    for (const QString &path : widget.groupBy)
        dimensions.append(statColumnLabel(path));
    QList<QVariant> row{dimensions.isEmpty() ? QStringLiteral("Regroupement")
                                             : dimensions.join(QStringLiteral(" | "))};
    for (const StatField &measure : measures)
        row.append(measureHeading(measure, false));
    if (measures.isEmpty())
        row.append(QStringLiteral("Valeur"));
    return row;
}

// A grouping by days, weeks, months… reads in time order.
bool isTimeSeries(const StatWidget &widget)
{
    return !widget.groupBy.isEmpty()
           && std::all_of(widget.groupBy.cbegin(), widget.groupBy.cend(), [](const QString &path) {
                  return path.startsWith(QLatin1String("date_"));
              });
}

// A group's key or a raw row's value: a day ("2026-12-14") as a date cell, a
// moment as stored ("2026-12-23T10:00:04.665115Z") as a local date and time
// cell, its day alone at midnight, other values as texts.
QVariant groupCell(const QString &key)
{
    const std::optional<QDateTime> moment = storedMoment(key);
    if (!moment)
        return key;
    if (moment->time() == QTime(0, 0))
        return moment->date();
    return *moment;
}

// A group's key: a day or moment alone as its cell, a key of several
// dimensions as the dashboard writes it, its day as the clerk reads it
// ("C0012 / 11/12/2026").
QVariant groupKeyCell(const QString &key)
{
    const QVariant cell = groupCell(key);
    return cell.typeId() == QMetaType::QString ? QVariant(groupLabelText(key)) : cell;
}

double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double result = std::round(value * scale) / scale;
    return result == 0 ? 0.0 : result; // no "-0"
}

// The decimals a figure carries, up to the gram (three): 12.345 carries
// three, 68.40000000000001 one.
int carriedDecimals(double value)
{
    QString text = QString::number(rounded(value, 3), 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return int(text.size() - text.indexOf(QLatin1Char('.')) - 1);
}

// A count has no decimals, an amount or a rate its cents; a weight or a
// quantity keeps the decimals its figures carry, so 12.345 kg stays 12.345.
int decimalsOf(const StatField &measure, const QList<double> &values)
{
    if (measure.aggregator == QLatin1String("count"))
        return 0;
    if (isMoneyField(measure.path) || isPercentField(measure.path))
        return 2;
    int decimals = 0;
    for (double value : values)
        decimals = std::max(decimals, carriedDecimals(value));
    return decimals;
}

template<typename Group>
void sortInTimeOrder(const StatWidget &widget, QList<Group> &groups)
{
    if (isTimeSeries(widget))
        std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
            return a.first < b.first;
        });
}

// A raw value as a spreadsheet can sum it: a plain decimal ("68.4", "-3")
// is a number cell; anything else, codes with leading zeros ("01000")
// included, stays text.
QVariant rawCell(const QString &text)
{
    static const QRegularExpression plainNumber(QStringLiteral(R"(^-?(0|[1-9]\d{0,14})(\.\d+)?$)"));
    if (plainNumber.match(text).hasMatch())
        return text.toDouble();
    return text;
}

// A column of a dimension (a code, a postal code, a phone number, a lot…)
// holds names, not figures: "75001" or a product coded "1001" stays the text
// it is rather than a number shown "75 001".
bool isDimensionColumn(const QString &path)
{
    return shared::stat::isDimensionPath(path.toStdString());
}

// The decimals a raw column's figures are shown with: an amount's cents;
// otherwise those its values carry, up to the gram (three).
int rawDecimals(const QString &column, const QList<StatRawRow> &rows)
{
    if (isMoneyField(column))
        return 2;
    int decimals = 0;
    for (const StatRawRow &row : rows) {
        const QString text = row.value(column);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point >= 0 && rawCell(text).typeId() == QMetaType::Double)
            decimals = std::max<int>(decimals, int(text.size() - point - 1));
    }
    return std::min(decimals, 3);
}

StatSheet rawSheet(const StatWidget &widget, const QList<StatRawRow> &rows)
{
    StatSheet sheet;
    if (rows.isEmpty())
        return sheet;
    const QStringList columns = rawColumns(widget, rows);
    QList<QVariant> heading;
    for (int c = 0; c < columns.size(); ++c) {
        heading.append(statColumnLabel(columns[c]));
        sheet.decimals.insert(c, rawDecimals(columns[c], rows));
    }
    sheet.rows.append(heading);
    QList<bool> figures;
    for (const QString &column : columns)
        figures.append(!isDimensionColumn(column));
    for (const StatRawRow &row : rows) {
        QList<QVariant> cells;
        for (int c = 0; c < columns.size(); ++c) {
            const QString text = row.value(columns[c]);
            QVariant cell = figures[c] ? rawCell(text) : groupCell(text);
            if (cell.typeId() == QMetaType::Double)
                cell = rounded(cell.toDouble(), sheet.decimals.value(c));
            cells.append(cell);
        }
        sheet.rows.append(cells);
    }
    return sheet;
}

// libxlsxwriter brings OpenSSL's libcrypto with it, whose loading alone costs
// the first screen more than a megabyte: it is loaded at the first export.
struct XlsxWriter
{
    decltype(&::workbook_new) newWorkbook = nullptr;
    decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&::worksheet_write_number) writeNumber = nullptr;
    decltype(&::worksheet_write_string) writeString = nullptr;
    decltype(&::worksheet_write_datetime) writeDatetime = nullptr;
    decltype(&::worksheet_set_column) setColumn = nullptr;
    decltype(&::workbook_add_format) addFormat = nullptr;
    decltype(&::format_set_num_format) setNumberFormat = nullptr;
    decltype(&::workbook_close) closeWorkbook = nullptr;

    bool complete() const
    {
        return newWorkbook && addWorksheet && writeNumber && writeString && writeDatetime
               && setColumn && addFormat && setNumberFormat && closeWorkbook;
    }
};

template<typename Function>
void resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

// Null when the library cannot be loaded. Loaded once; it stays loaded.
const XlsxWriter *xlsxWriter()
{
    static const XlsxWriter writer = [] {
        XlsxWriter functions;
        QLibrary library(QStringLiteral("xlsxwriter"), QStringLiteral(LXW_SOVERSION));
        if (!library.load()) {
            qWarning().noquote() << "spreadsheet library:" << library.errorString();
            return functions;
        }
        resolve(library, "workbook_new", functions.newWorkbook);
        resolve(library, "workbook_add_worksheet", functions.addWorksheet);
        resolve(library, "worksheet_write_number", functions.writeNumber);
        resolve(library, "worksheet_write_string", functions.writeString);
        resolve(library, "worksheet_write_datetime", functions.writeDatetime);
        resolve(library, "worksheet_set_column", functions.setColumn);
        resolve(library, "workbook_add_format", functions.addFormat);
        resolve(library, "format_set_num_format", functions.setNumberFormat);
        resolve(library, "workbook_close", functions.closeWorkbook);
        return functions;
    }();
    return writer.complete() ? &writer : nullptr;
}

// libzip, loaded with the writer, rewrites the sheets libxlsxwriter wrote:
// it writes every number with sixteen digits (74.4 as 74.40000000000001).
struct ZipRewriter
{
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_get_num_entries) entries = nullptr;
    decltype(&::zip_get_name) name = nullptr;
    decltype(&::zip_fopen_index) openEntry = nullptr;
    decltype(&::zip_fread) read = nullptr;
    decltype(&::zip_fclose) closeEntry = nullptr;
    decltype(&::zip_source_buffer) buffer = nullptr;
    decltype(&::zip_file_replace) replace = nullptr;
    decltype(&::zip_source_free) freeSource = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_close) close = nullptr;

    bool complete() const
    {
        return open && entries && name && openEntry && read && closeEntry && buffer && replace
               && freeSource && discard && close;
    }
};

const ZipRewriter *zipRewriter()
{
    static const ZipRewriter rewriter = [] {
        ZipRewriter functions;
        QLibrary library(QStringLiteral("zip"), 4);
        if (!library.load()) {
            qWarning().noquote() << "zip library:" << library.errorString();
            return functions;
        }
        resolve(library, "zip_open", functions.open);
        resolve(library, "zip_get_num_entries", functions.entries);
        resolve(library, "zip_get_name", functions.name);
        resolve(library, "zip_fopen_index", functions.openEntry);
        resolve(library, "zip_fread", functions.read);
        resolve(library, "zip_fclose", functions.closeEntry);
        resolve(library, "zip_source_buffer", functions.buffer);
        resolve(library, "zip_file_replace", functions.replace);
        resolve(library, "zip_source_free", functions.freeSource);
        resolve(library, "zip_discard", functions.discard);
        resolve(library, "zip_close", functions.close);
        return functions;
    }();
    return rewriter.complete() ? &rewriter : nullptr;
}

// The workbook at `path` with every sheet's numbers in their shortest form.
// Without libzip the workbook stays as written: its numbers are the same
// figures, only their text is longer.
bool writeShortestNumbers(const QString &path)
{
    const ZipRewriter *zip = zipRewriter();
    if (!zip)
        return true;
    int error = 0;
    zip_t *archive = zip->open(QFile::encodeName(path).constData(), 0, &error);
    if (!archive)
        return false;
    // The rewritten sheets live until the archive is closed, which reads them.
    std::list<std::string> rewritten;
    bool replaced = true;
    for (zip_int64_t i = 0; i < zip->entries(archive, 0) && replaced; ++i) {
        const auto index = zip_uint64_t(i);
        const char *name = zip->name(archive, index, 0);
        if (!name || !QByteArray(name).startsWith("xl/worksheets/sheet"))
            continue;
        zip_file_t *entry = zip->openEntry(archive, index, 0);
        if (!entry) {
            replaced = false;
            break;
        }
        std::string sheet;
        char chunk[16384];
        for (zip_int64_t read; (read = zip->read(entry, chunk, sizeof chunk)) > 0;)
            sheet.append(chunk, std::size_t(read));
        zip->closeEntry(entry);
        std::string shortest = shared::xlsx::shortestNumberCells(sheet);
        // A sheet of whole numbers is left as it is.
        if (shortest == sheet)
            continue;
        const std::string &shortened = rewritten.emplace_back(std::move(shortest));
        zip_source_t *source = zip->buffer(archive, shortened.data(), shortened.size(), 0);
        if (!source)
            replaced = false;
        else if (zip->replace(archive, index, source, ZIP_FL_ENC_UTF_8) < 0) {
            zip->freeSource(source);
            replaced = false;
        }
    }
    if (!replaced || rewritten.empty()) {
        zip->discard(archive);
        return replaced;
    }
    return zip->close(archive) == 0;
}

// The first `units` UTF-16 units of a text, short of a character that would
// be cut in two (an emoji is two).
QString leftWhole(const QString &text, qsizetype units)
{
    qsizetype kept = std::min(units, text.size());
    if (kept > 0 && kept < text.size() && text[kept - 1].isHighSurrogate())
        --kept;
    return text.left(kept);
}

// A cell's text as its reader reads it back, cut to what a cell holds
// (before a character that does not fit whole): its written, escaped form
// must fit too, since the writer refuses a longer one.
std::string cellText(const QString &text, bool &cut)
{
    for (qsizetype units = kCellTextLength;;) {
        const QString kept = leftWhole(text, units);
        std::string written = shared::xlsx::literalText(kept.toStdString());
        const qsizetype over = QString::fromStdString(written).size() - kCellTextLength;
        if (over <= 0) {
            cut = kept.size() < text.size();
            return written;
        }
        units = kept.size() - over;
    }
}

lxw_datetime spreadsheetMoment(const QDateTime &at)
{
    const QDate date = at.date();
    const QTime time = at.time();
    return {date.year(),
            date.month(),
            date.day(),
            time.hour(),
            time.minute(),
            time.second() + time.msec() / 1000.0};
}

// The spreadsheets' calendar starts on 1 January 1900: a day before it is no
// date to them (Excel fills its cell with "####").
bool beforeSpreadsheetCalendar(const QVariant &cell)
{
    return cell.toDateTime().date() < QDate(1900, 1, 1);
}

bool isMoment(const QVariant &cell)
{
    return cell.typeId() == QMetaType::QDate || cell.typeId() == QMetaType::QDateTime;
}

bool isSpreadsheetDate(const QVariant &cell)
{
    return isMoment(cell) && !beforeSpreadsheetCalendar(cell);
}

// A day or moment before that calendar as the text its date cell would show.
std::optional<QString> earlyMomentText(const QVariant &cell)
{
    if (!isMoment(cell) || !beforeSpreadsheetCalendar(cell))
        return std::nullopt;
    const QDateTime at = cell.toDateTime();
    return cell.typeId() == QMetaType::QDate ? at.date().toString(QStringLiteral("dd/MM/yyyy"))
                                             : at.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The characters a cell shows, which its column's width must hold: a day as
// "14/12/2026", a moment with its time, a figure with its thousands
// separators and `decimals` (General when none: at most eleven), a text by
// its longest line.
double shownCharacters(const QVariant &cell, std::optional<int> decimals)
{
    if (isSpreadsheetDate(cell))
        return cell.typeId() == QMetaType::QDate ? 10 : 16;
    if (const std::optional<QString> early = earlyMomentText(cell))
        return double(early->size());
    if (cell.typeId() == QMetaType::Double) {
        const double value = cell.toDouble();
        if (!decimals)
            return double(std::min<qsizetype>(QString::number(value, 'g', 15).size(), 11));
        const qsizetype units = QString::number(std::trunc(std::abs(value)), 'f', 0).size();
        return double((value < 0 ? 1 : 0) + units + (units - 1) / 3
                      + (*decimals > 0 ? *decimals + 1 : 0));
    }
    qsizetype longest = 0;
    for (const QString &line : cell.toString().split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    return double(std::min(longest, kCellTextLength));
}

// The formats of a workbook's cells: days in the reader's format, the two
// languages' alike, and figures of none to three decimals.
struct CellFormats
{
    lxw_format *day = nullptr;
    lxw_format *moment = nullptr;
    QList<lxw_format *> figures;
};

// The decimals of a column's figures, none for a column left in General.
std::optional<int> columnDecimals(const StatSheet &sheet, int column)
{
    const auto decimals = sheet.decimals.constFind(column);
    return decimals == sheet.decimals.cend() ? std::nullopt
                                             : std::optional<int>(std::clamp(*decimals, 0, 3));
}

lxw_error writeCell(const XlsxWriter &xlsx,
                    lxw_worksheet *worksheet,
                    lxw_row_t row,
                    lxw_col_t column,
                    const QVariant &cell,
                    const CellFormats &formats,
                    std::optional<int> decimals,
                    int &cutTexts)
{
    if (isSpreadsheetDate(cell)) {
        lxw_datetime when = spreadsheetMoment(cell.toDateTime());
        lxw_format *shown = cell.typeId() == QMetaType::QDate ? formats.day : formats.moment;
        return xlsx.writeDatetime(worksheet, row, column, &when, shown);
    }
    if (const std::optional<QString> early = earlyMomentText(cell))
        return xlsx.writeString(worksheet, row, column, early->toUtf8().constData(), nullptr);
    if (cell.typeId() == QMetaType::Double)
        return xlsx.writeNumber(worksheet,
                                row,
                                column,
                                cell.toDouble(),
                                decimals ? formats.figures.value(*decimals) : nullptr);
    if (cell.toString().isEmpty())
        return LXW_NO_ERROR;
    bool cut = false;
    const std::string text = cellText(cell.toString(), cut);
    cutTexts += cut ? 1 : 0;
    return xlsx.writeString(worksheet, row, column, text.c_str(), nullptr);
}

// One sheet's cells, each column as wide as what it shows; false when the
// writer refused a cell, which would be missing from the file.
bool writeSheet(const XlsxWriter &xlsx,
                lxw_worksheet *worksheet,
                const StatSheet &sheet,
                const CellFormats &formats,
                int &cutTexts)
{
    bool written = true;
    QMap<int, double> widest; // characters shown, by column
    for (int r = 0; r < sheet.rows.size(); ++r)
        for (int c = 0; c < sheet.rows[r].size(); ++c) {
            const QVariant &cell = sheet.rows[r][c];
            const std::optional<int> decimals = columnDecimals(sheet, c);
            widest[c] = std::max(widest.value(c), shownCharacters(cell, decimals));
            written = written
                      && writeCell(xlsx,
                                   worksheet,
                                   lxw_row_t(r),
                                   lxw_col_t(c),
                                   cell,
                                   formats,
                                   decimals,
                                   cutTexts)
                             == LXW_NO_ERROR;
        }
    for (auto width = widest.cbegin(); width != widest.cend(); ++width) {
        const auto column = lxw_col_t(width.key());
        written = written
                  && xlsx.setColumn(worksheet,
                                    column,
                                    column,
                                    shared::xlsx::columnWidth(width.value()),
                                    nullptr)
                         == LXW_NO_ERROR;
    }
    return written;
}

// libxlsxwriter writes to a path only: a private temporary folder, removed with it.
QByteArray writeWorkbook(const QList<StatSheet> &sheets, const QString &path, int &cutTexts)
{
    const XlsxWriter *xlsx = xlsxWriter();
    if (!xlsx)
        return {};
    lxw_workbook *workbook = xlsx->newWorkbook(QFile::encodeName(path).constData());
    if (!workbook)
        return {};
    const auto format = [&](const char *code) {
        lxw_format *made = xlsx->addFormat(workbook);
        xlsx->setNumberFormat(made, code);
        return made;
    };
    const CellFormats formats{format("dd/mm/yyyy"),
                              format("dd/mm/yyyy hh:mm"),
                              {format("#,##0"),
                               format("#,##0.0"),
                               format("#,##0.00"),
                               format("#,##0.000")}};
    bool written = true;
    for (const StatSheet &sheet : sheets) {
        lxw_worksheet *worksheet = xlsx->addWorksheet(workbook, sheet.name.toUtf8().constData());
        written = worksheet && writeSheet(*xlsx, worksheet, sheet, formats, cutTexts);
        if (!written)
            break;
    }
    if (xlsx->closeWorkbook(workbook) != LXW_NO_ERROR || !written || !writeShortestNumbers(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString cutTextsWarning(int cutTexts)
{
    return cutTexts == 1
               ? QStringLiteral("Un texte de plus de 32 767 caractères, ce que tient une cellule, "
                                "y a été coupé à cette longueur.")
               : QStringLiteral("%1 textes de plus de 32 767 caractères, ce que tient une cellule, "
                                "y ont été coupés à cette longueur.")
                     .arg(cutTexts);
}

QString notWrittenText()
{
    return QStringLiteral("Le tableau Excel n'a pas pu être écrit.");
}

QFuture<void> offer(QWidget *context, const QByteArray &bytes, const QString &title, int cutTexts)
{
    if (!context)
        return QtFuture::makeReadyFuture();
    if (bytes.isEmpty()) {
        DialogHelper::showNotification(context, notWrittenText(), ToastKind::error);
        return QtFuture::makeReadyFuture();
    }
    QPointer<QWidget> guard(context);
    return Utils::saveFileOnDesktopReporting(context,
                                             bytes,
                                             StatExcelHelper::fileNameFor(title),
                                             {QStringLiteral("xlsx")},
                                             QStringLiteral("Enregistrer le tableau Excel"))
        .then([guard, cutTexts](const SavedFile &saved) {
            if (!FileHelper::tellSaved(guard, saved, notWrittenText()))
                return;
            if (guard && cutTexts > 0)
                DialogHelper::showNotification(guard, cutTextsWarning(cutTexts), ToastKind::warning);
        });
}

} // namespace

QString StatSheetNames::cleaned(const QString &title)
{
    QString name = title;
    for (QChar &c : name)
        if (shared::xlsx::isForbiddenInSheetName(c.unicode()))
            c = QLatin1Char('_');
    // The writer also refuses an apostrophe at either end and an empty name.
    if (name.startsWith(QLatin1Char('\'')))
        name[0] = QLatin1Char('_');
    name = leftWhole(name, kSheetNameLength);
    if (name.endsWith(QLatin1Char('\'')))
        name[name.size() - 1] = QLatin1Char('_');
    // Excel keeps "History" for its change tracking, whatever its case, and
    // repairs a workbook holding a sheet of that name.
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        name += QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("Widget") : name;
}

QString StatSheetNames::unique(const QString &title)
{
    const QString name = cleaned(title);
    if (!m_used.contains(name.toLower())) {
        m_used.insert(name.toLower());
        return name;
    }
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const QString base = name.size() + suffix.size() <= kSheetNameLength
                                 ? name
                                 : leftWhole(name, kSheetNameLength - suffix.size());
        const QString candidate = base + suffix;
        if (!m_used.contains(candidate.toLower())) {
            m_used.insert(candidate.toLower());
            return candidate;
        }
    }
}

QString StatExcelHelper::fileNameFor(const QString &title)
{
    QString name = title;
    // The characters Windows refuses in a file name, control characters (a
    // line break) among them.
    for (QChar &c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return name + QStringLiteral(".xlsx");
}

StatSheet StatExcelHelper::sheetData(const StatWidget &widget, const WidgetDataState &state)
{
    if (state.rawRows)
        return rawSheet(widget, *state.rawRows);
    const QList<StatField> measures = widgetMeasures(widget);
    StatSheet sheet;
    sheet.rows.append(headerRow(widget, measures));
    const auto measureDecimals = [&measures](int m, const QList<double> &values) {
        return m < measures.size() ? decimalsOf(measures[m], values) : 0;
    };
    if (state.multiData && !state.multiData->isEmpty()) {
        QList<StatGroupValues> groups = *state.multiData;
        sortInTimeOrder(widget, groups);
        for (int m = 0; m < std::max<int>(1, int(measures.size())); ++m) {
            QList<double> values;
            for (const StatGroupValues &group : groups)
                values.append(group.second.value(m));
            sheet.decimals.insert(m + 1, measureDecimals(m, values));
        }
        for (const StatGroupValues &group : groups) {
            QList<QVariant> row{groupKeyCell(group.first)};
            for (int m = 0; m < group.second.size(); ++m)
                row.append(rounded(group.second[m], sheet.decimals.value(m + 1, 2)));
            sheet.rows.append(row);
        }
        return sheet;
    }
    QList<StatGroupValue> groups = state.data.value_or(QList<StatGroupValue>());
    sortInTimeOrder(widget, groups);
    QList<double> values;
    for (const StatGroupValue &group : groups)
        values.append(group.second);
    for (int m = 0; m < std::max<int>(1, int(measures.size())); ++m)
        sheet.decimals.insert(m + 1, measureDecimals(m, m == 0 ? values : QList<double>()));
    for (const StatGroupValue &group : groups)
        sheet.rows.append(
            {groupKeyCell(group.first), rounded(group.second, sheet.decimals.value(1))});
    return sheet;
}

QList<StatSheet> StatExcelHelper::dashboardSheets(const QList<StatWidget> &widgets,
                                                  const QHash<qint64, WidgetDataState> &states)
{
    QList<StatSheet> sheets;
    StatSheetNames names;
    for (const StatWidget &widget : widgets) {
        const auto state = states.constFind(widget.id);
        if (state == states.constEnd() || !isExportable(&*state))
            continue;
        StatSheet sheet = sheetData(widget, *state);
        sheet.name = names.unique(widget.title);
        sheets.append(std::move(sheet));
    }
    return sheets;
}

QByteArray StatExcelHelper::workbookBytes(const QList<StatSheet> &sheets, int *cutTexts)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    int cut = 0;
    QByteArray bytes = writeWorkbook(sheets, folder.filePath(QStringLiteral("export.xlsx")), cut);
    if (cutTexts)
        *cutTexts = cut;
    return bytes;
}

QFuture<void> StatExcelHelper::exportWidget(QWidget *context,
                                            const StatWidget &widget,
                                            const WidgetDataState &state)
{
    StatSheet sheet = sheetData(widget, state);
    sheet.name = StatSheetNames::cleaned(widget.title);
    int cutTexts = 0;
    const QByteArray bytes = workbookBytes({sheet}, &cutTexts);
    return offer(context, bytes, widget.title, cutTexts);
}

QFuture<void> StatExcelHelper::exportAll(QWidget *context,
                                         const QString &dashboardName,
                                         const QList<StatWidget> &widgets,
                                         const QHash<qint64, WidgetDataState> &states)
{
    const QList<StatSheet> sheets = dashboardSheets(widgets, states);
    if (sheets.isEmpty())
        return QtFuture::makeReadyFuture();
    int cutTexts = 0;
    const QByteArray bytes = workbookBytes(sheets, &cutTexts);
    return offer(context, bytes, dashboardName, cutTexts);
}

} // namespace zavo
