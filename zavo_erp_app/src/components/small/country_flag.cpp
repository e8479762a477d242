/*
 * Paints small flags from colours and proportions held in tables. paintCountryFlag normalises the
 * code, then tries the dedicated drawings, the band table and the cross table in that order, and
 * falls back to a plate bearing the code; a thin border goes over whichever was drawn.
 * hasCountryFlag does the same normalisation and lookups without painting, so the two must agree
 * on which codes are known.
 */
#include "components/small/country_flag.h"

#include "styles/zavo_palette.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPainter>

#include <optional>

namespace zavo {

namespace {

// The rows of flagTable fill this by position, so the order of the fields matters. When `shares`
// is given it needs one number per colour, because paintBands reads it with the colour's index.
struct FlagBands
{
    bool vertical = true;
    QList<QRgb> colours; // equal bands, first at the left or top
    QList<int> shares = {}; // relative band sizes, equal when empty
};

const QHash<QString, FlagBands> &flagTable()
{
    // Built on the first call and returned by reference, so iterators taken through separate calls
    // belong to the same table and can be compared.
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
        {QStringLiteral("MC"), {false, {0xFFCE1126, 0xFFFFFFFF}}},
        {QStringLiteral("ID"), {false, {0xFFCE1126, 0xFFFFFFFF}}},
        {QStringLiteral("UA"), {false, {0xFF0057B7, 0xFFFFD700}}},
        {QStringLiteral("RU"), {false, {0xFFFFFFFF, 0xFF0039A6, 0xFFD52B1E}}},
        {QStringLiteral("YE"), {false, {0xFFCE1126, 0xFFFFFFFF, 0xFF000000}}},
        {QStringLiteral("CI"), {true, {0xFFF77F00, 0xFFFFFFFF, 0xFF009E60}}},
        {QStringLiteral("ML"), {true, {0xFF14B53A, 0xFFFCD116, 0xFFCE1126}}},
        {QStringLiteral("GN"), {true, {0xFFCE1126, 0xFFFCD116, 0xFF009460}}},
        {QStringLiteral("TD"), {true, {0xFF002664, 0xFFFECB00, 0xFFC60C30}}},
        {QStringLiteral("NG"), {true, {0xFF008751, 0xFFFFFFFF, 0xFF008751}}},
        {QStringLiteral("PE"), {true, {0xFFD91023, 0xFFFFFFFF, 0xFFD91023}}},
    };
    return table;
}

// Flags of one cross: centred and square-armed (Switzerland), or the
// Scandinavian cross set towards the hoist, with an inner cross or not.
struct CrossFlag
{
    QRgb field;
    QRgb cross;
    // Colour of a narrower cross laid over the first; without a value there is just one cross.
    std::optional<QRgb> inner;
    bool nordic = true;
};

const QHash<QString, CrossFlag> &crossTable()
{
    // A row that leaves out the last value is Nordic; CH passes false and gets the equal-armed
    // cross.
    static const QHash<QString, CrossFlag> table{
        {QStringLiteral("CH"), {0xFFDA291C, 0xFFFFFFFF, std::nullopt, false}},
        {QStringLiteral("DK"), {0xFFC8102E, 0xFFFFFFFF, std::nullopt}},
        {QStringLiteral("SE"), {0xFF006AA7, 0xFFFECC00, std::nullopt}},
        {QStringLiteral("FI"), {0xFFFFFFFF, 0xFF002F6C, std::nullopt}},
        {QStringLiteral("NO"), {0xFFBA0C2F, 0xFFFFFFFF, 0xFF00205B}},
        {QStringLiteral("IS"), {0xFF02529C, 0xFFFFFFFF, 0xFFDC1E35}},
    };
    return table;
}

void paintCross(QPainter &painter, const QRectF &rect, const CrossFlag &flag)
{
    painter.fillRect(rect, QColor(flag.field));
    // Paints one cross with bars `width` thick, around the same centre on each call. In a 30 by 20
    // Nordic flag the outer bars are 5 thick and the inner ones 2.4, which leaves 1.3 of the outer
    // colour on either side.
    const auto arms = [&](double width, QRgb colour) {
        // In a flag 30 wide the Nordic upright is centred at 10.8 instead of 15.
        const double x = flag.nordic ? rect.left() + rect.width() * 0.36 : rect.center().x();
        const double y = rect.center().y();
        const double half = width / 2;
        if (flag.nordic) {
            painter.fillRect(QRectF(x - half, rect.top(), width, rect.height()), QColor(colour));
            painter.fillRect(QRectF(rect.left(), y - half, rect.width(), width), QColor(colour));
            return;
        }
        // A square flag's cross: arms of equal length, inside a margin.
        const double reach = rect.height() * 0.3;
        // At a height of 20 the reach is 6, so the bars are 12 long and 4 thick, with 4 of the
        // field left free above and below.
        painter.fillRect(QRectF(x - half, y - reach, width, 2 * reach), QColor(colour));
        painter.fillRect(QRectF(x - reach, y - half, 2 * reach, width), QColor(colour));
    };
    // The outer cross goes first, as it would otherwise cover the inner one.
    arms(rect.height() * (flag.nordic ? 0.25 : 0.2), flag.cross);
    if (flag.inner)
        arms(rect.height() * 0.12, *flag.inner);
}

// A disc on a field: Japan, Bangladesh.
void paintDisc(QPainter &painter, const QRectF &rect, QRgb field, QRgb disc, double centreX)
{
    painter.fillRect(rect, QColor(field));
    // Smoothing is wanted for the round edge only. It is switched off afterwards, not set back to
    // its earlier state; the save and restore in paintCountryFlag do that for the caller.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(disc));
    // `centreX` is a fraction of the width: in a 30 by 20 rectangle 0.45 puts the centre at 13.5,
    // with a radius of 6.
    const double radius = rect.height() * 0.3;
    painter.drawEllipse(QPointF(rect.left() + rect.width() * centreX, rect.center().y()), radius, radius);
    painter.setRenderHint(QPainter::Antialiasing, false);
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
    // A code that is not in the map comes back trimmed and upper-cased: " fra " gives "FR", "de"
    // gives "DE".
    return alpha3.value(code, code);
}

void paintBands(QPainter &painter, const QRectF &rect, const FlagBands &flag)
{
    QList<int> shares = flag.shares;
    if (shares.isEmpty())
        shares = QList<int>(flag.colours.size(), 1);
    // Each row of flagTable has at least two colours and positive shares, so the total is never
    // zero when it divides below.
    int total = 0;
    for (int share : shares)
        total += share;
    const double length = flag.vertical ? rect.width() : rect.height();
    double at = 0;
    for (int i = 0; i < flag.colours.size(); ++i) {
        // The product is a double before the division, so nothing is truncated. Spain's shares 1,
        // 2, 1 in a height of 20 give bands of 5, 10 and 5.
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
    // Painted last, over the left 45% of the top four stripes. At a height of 14 each stripe is 2
    // high and this block 8; the even stripes are red, so the first and the last are.
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width() * 0.45, h * 4), QColor(Palette::kAmericanBlue));
}

} // namespace

bool hasCountryFlag(const QString &country)
{
    // These three codes are in neither table and must be named here. A new dedicated branch in
    // paintCountryFlag needs its code added here as well, while a new table row is found by both
    // functions.
    const QString code = normalisedCountry(country);
    return code == QLatin1String("US") || code == QLatin1String("JP") || code == QLatin1String("BD")
           || flagTable().contains(code) || crossTable().contains(code);
}

void paintCountryFlag(QPainter &painter, const QRectF &rect, const QString &country)
{
    painter.save();
    const QString code = normalisedCountry(country);
    if (code == QLatin1String("US")) {
        paintAmerican(painter, rect);
    } else if (code == QLatin1String("JP")) {
        paintDisc(painter, rect, 0xFFFFFFFF, 0xFFBC002D, 0.5);
    } else if (code == QLatin1String("BD")) {
        paintDisc(painter, rect, 0xFF006A4E, 0xFFF42A41, 0.45);
    } else if (const auto found = flagTable().constFind(code); found != flagTable().constEnd()) {
        paintBands(painter, rect, *found);
    } else if (const auto cross = crossTable().constFind(code); cross != crossTable().constEnd()) {
        paintCross(painter, rect, *cross);
    } else {
        painter.fillRect(rect, QColor(Palette::kGrey400));
        painter.setPen(QColor(Palette::kBlack));
        QFont font = painter.font();
        // Half the height, but at least 7 pixels: a plate 20 high gets 10, one 12 high gets 7
        // instead of 6.
        font.setPixelSize(qMax(7, int(rect.height() * 0.5)));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect, Qt::AlignCenter, code);
    }
    painter.setPen(QColor(Palette::withAlpha(Palette::kBlack, 0x33)));
    // paintDisc leaves its brush set; without this line drawRect would fill the whole flag with
    // the disc's colour.
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so both are
    // reduced by one to keep the right and bottom edges inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace zavo
