#include "components/small/country_flag.h"

#include "styles/zavo_palette.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPainter>

namespace zavo {

namespace {

struct FlagBands
{
    bool vertical = true;
    QList<QRgb> colours; // equal bands, first at the left or top
    QList<int> shares = {}; // relative band sizes, equal when empty
};

const QHash<QString, FlagBands> &flagTable()
{
    static const QHash<QString, FlagBands> table{
        {QStringLiteral("FR"), {true, {Palette::kFrenchBlue, 0xFFFFFFFF, Palette::kFrenchRed}}},
        {QStringLiteral("BE"), {true, {0xFF000000, 0xFFFDDA24, 0xFFEF3340}}},
        {QStringLiteral("IT"), {true, {0xFF009246, 0xFFFFFFFF, 0xFFCE2B37}}},
        {QStringLiteral("IE"), {true, {0xFF169B62, 0xFFFFFFFF, 0xFFFF883E}}},
        {QStringLiteral("RO"), {true, {0xFF002B7F, 0xFFFCD116, 0xFFCE1126}}},
        {QStringLiteral("DE"), {false, {0xFF000000, 0xFFDD0000, 0xFFFFCE00}}},
        {QStringLiteral("NL"), {false, {0xFFAE1C28, 0xFFFFFFFF, 0xFF21468B}}},
        {QStringLiteral("LU"), {false, {0xFFEF3340, 0xFFFFFFFF, 0xFF00A3E0}}},
        {QStringLiteral("AT"), {false, {0xFFED2939, 0xFFFFFFFF, 0xFFED2939}}},
        {QStringLiteral("HU"), {false, {0xFFCD2A3E, 0xFFFFFFFF, 0xFF436F4D}}},
        {QStringLiteral("BG"), {false, {0xFFFFFFFF, 0xFF00966E, 0xFFD62612}}},
        {QStringLiteral("LT"), {false, {0xFFFDB913, 0xFF006A44, 0xFFC1272D}}},
        {QStringLiteral("EE"), {false, {0xFF0072CE, 0xFF000000, 0xFFFFFFFF}}},
        {QStringLiteral("PL"), {false, {0xFFFFFFFF, 0xFFDC143C}}},
        {QStringLiteral("ES"), {false, {0xFFAA151B, 0xFFF1BF00, 0xFFAA151B}, {1, 2, 1}}},
    };
    return table;
}

QString normalisedCountry(const QString &country)
{
    const QString code = country.trimmed().toUpper();
    static const QHash<QString, QString> alpha3{{QStringLiteral("FRA"), QStringLiteral("FR")},
                                                {QStringLiteral("BEL"), QStringLiteral("BE")},
                                                {QStringLiteral("DEU"), QStringLiteral("DE")},
                                                {QStringLiteral("ESP"), QStringLiteral("ES")},
                                                {QStringLiteral("ITA"), QStringLiteral("IT")},
                                                {QStringLiteral("NLD"), QStringLiteral("NL")},
                                                {QStringLiteral("USA"), QStringLiteral("US")}};
    return alpha3.value(code, code);
}

void paintBands(QPainter &painter, const QRectF &rect, const FlagBands &flag)
{
    QList<int> shares = flag.shares;
    if (shares.isEmpty())
        shares = QList<int>(flag.colours.size(), 1);
    int total = 0;
    for (int share : shares)
        total += share;
    const double length = flag.vertical ? rect.width() : rect.height();
    double at = 0;
    for (int i = 0; i < flag.colours.size(); ++i) {
        const double size = length * shares[i] / total;
        const QRectF band = flag.vertical ? QRectF(rect.left() + at, rect.top(), size, rect.height())
                                          : QRectF(rect.left(), rect.top() + at, rect.width(), size);
        painter.fillRect(band, QColor(flag.colours[i]));
        at += size;
    }
}

void paintAmerican(QPainter &painter, const QRectF &rect)
{
    const double h = rect.height() / 7;
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRectF(rect.left(), rect.top() + i * h, rect.width(), h),
                         i % 2 ? QColor(Qt::white) : QColor(Palette::kAmericanRed));
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width() * 0.45, h * 4), QColor(Palette::kAmericanBlue));
}

} // namespace

bool hasCountryFlag(const QString &country)
{
    const QString code = normalisedCountry(country);
    return code == QLatin1String("US") || flagTable().contains(code);
}

void paintCountryFlag(QPainter &painter, const QRectF &rect, const QString &country)
{
    painter.save();
    const QString code = normalisedCountry(country);
    if (code == QLatin1String("US")) {
        paintAmerican(painter, rect);
    } else if (const auto found = flagTable().constFind(code); found != flagTable().constEnd()) {
        paintBands(painter, rect, *found);
    } else {
        painter.fillRect(rect, QColor(Palette::kGrey400));
        painter.setPen(QColor(Palette::kBlack));
        QFont font = painter.font();
        font.setPixelSize(qMax(7, int(rect.height() * 0.5)));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect, Qt::AlignCenter, code);
    }
    painter.setPen(QColor(Palette::withAlpha(Palette::kBlack, 0x33)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace zavo
