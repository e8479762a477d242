/*
 * Turns the raw JSON values of history entries into the text a user reads, and builds the coloured
 * labels that show it. A value goes through toJson(), which reduces JSON null and unreadable text
 * to no value, then formatValue(), which shows a dash for nothing and leaves the rest to
 * plainText(). Labels share one builder, and their colours pass through readableColour() so they
 * stand out on the current theme. The remaining functions map an action or a name to a label, a
 * colour or initials, and keep no state between calls.
 */
#include "components/audit/audit_helper.h"

#include "components/audit/audit_json.h"
#include "l10n/db_translation_service.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QLabel>
#include <QRegularExpression>

#include <cmath>

namespace zavo {

namespace audit {

std::optional<Json> toJson(const std::optional<RawJson> &value)
{
    if (!value || value->text.isEmpty())
        return std::nullopt;
    // With exceptions turned off, bad text gives a discarded value instead of a throw, which the
    // next test turns into no value.
    Json parsed = Json::parse(value->text.begin(), value->text.end(), nullptr, false);
    if (parsed.is_discarded() || parsed.is_null())
        return std::nullopt;
    return parsed;
}

namespace {

QString numberText(const Json &value)
{
    // Integers are written from their own type: going through a double would round those beyond
    // 2^53.
    if (value.is_number_integer())
        return QString::fromStdString(value.dump());
    // For example, 3.0 gives "3.0" and 2.50 gives "2.5"; from 1e21 on, a whole real falls through
    // to dump() and its exponent form.
    const double number = value.get<double>();
    // Whole reals keep one decimal ("3.0"); others take their shortest form.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e21)
        return QString::number(number, 'f', 0) + QStringLiteral(".0");
    return QString::fromStdString(value.dump());
}

} // namespace

QString plainText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number())
        return numberText(value);
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_null())
        return QStringLiteral("null");
    // Items are written by the same rules, so a null inside a list reads "null", while a null
    // standing alone becomes a dash in formatValue().
    if (value.is_array()) {
        QStringList items;
        for (const Json &item : value)
            items.append(plainText(item));
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    // What is left, such as an object, is written as compact JSON. The replace handler substitutes
    // invalid UTF-8, where the default one would throw.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString formatValue(const std::optional<Json> &value)
{
    static const QString none = QStringLiteral("—");
    if (!value || value->is_null())
        return none;
    // Only a string of length zero counts as empty; one made of spaces is shown as it is.
    if (value->is_string() && value->get_ref<const std::string &>().empty())
        return none;
    return plainText(*value);
}

} // namespace audit

QString AuditHelper::formatValue(const std::optional<RawJson> &value)
{
    return audit::formatValue(audit::toJson(value));
}

QString AuditHelper::getTableTranslation(const QWidget *context, const QString &table)
{
    return DbTranslationService::of(context).getTableName(table);
}

QString AuditHelper::getPropertyTranslation(const QWidget *context,
                                            const QString &path,
                                            const QString &name)
{
    return DbTranslationService::of(context).get(path, name);
}

QString AuditHelper::getActionLabel(const QString &action)
{
    const QString upper = action.toUpper();
    if (upper == QLatin1String("INSERT") || upper == QLatin1String("CREATE"))
        return tx("Creation", "Création");
    if (upper == QLatin1String("UPDATE"))
        return tx("Update", "Modification");
    if (upper == QLatin1String("DELETE"))
        return tx("Delete", "Suppression");
    return QStringLiteral("N/A");
}

QColor AuditHelper::getActionColor(const QString &action)
{
    const QString upper = action.toUpper();
    if (upper == QLatin1String("INSERT") || upper == QLatin1String("CREATE"))
        return QColor::fromRgba(Palette::kGreen);
    if (upper == QLatin1String("DELETE"))
        return QColor::fromRgba(Palette::kRedLight);
    // An unknown action shares the blue of an update, though getActionLabel() gives it "N/A".
    return QColor::fromRgba(Palette::kBlue);
}

QColor AuditHelper::avatarColorFromName(const QString &name)
{
    // The hash picks by position, so reordering these colours changes the one each name gets, and
    // their number must match the modulo at the end.
    static const QRgb palette[]
        = {Palette::kBlue, Palette::kGreen, Palette::kPurple, Palette::kOrange, Palette::kRedLight};
    // Jenkins' one-at-a-time hash over the UTF-16 units, kept to 30 bits, so
    // a name keeps its colour across entries and sessions.
    quint32 h = 0;
    for (const QChar unit : name) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFF;
    // An empty name hashes to 0, becomes 1 and so takes the second colour, green.
    if (h == 0)
        h = 1;
    return QColor::fromRgba(palette[h % 5]);
}

QString AuditHelper::getInitials(const QString &name)
{
    const QString trimmed = name.trimmed();
    // This return also guarantees that the split below yields at least one word, which first() and
    // last() need.
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = trimmed.split(spaces, Qt::SkipEmptyParts);
    // The first and last words count, the middle ones do not: "ab cd ef" gives "AE", and "ab"
    // alone gives "A".
    QString initials = words.first().left(1);
    if (words.size() > 1)
        initials += words.last().left(1);
    return initials.toUpper();
}

namespace {

QLabel *smallLabel(const QString &text,
                   QWidget *parent,
                   QFont::Weight weight,
                   std::optional<QRgb> colour,
                   bool struck = false)
{
    auto *label = new QLabel(text, parent);
    // The text comes from stored data; without this, QLabel could take a value that looks like
    // markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setWeight(weight);
    font.setStrikeOut(struck);
    label->setFont(font);
    // Without a colour the label keeps the one the application's style sheet gives it.
    if (colour)
        AuditHelper::colourLabel(label, *colour);
    return label;
}

} // namespace

QColor AuditHelper::readableColour(QRgb colour)
{
    // The theme is read at each call, so a caller that must follow theme changes has to call
    // again, as colourLabel() does.
    const ThemeSpec &theme = ZavoTheme::current();
    QColor shown = QColor::fromRgba(colour);
    // Each step only darkens on a light theme and lightens on a dark one, so
    // the colour read on the last surface still reads on the earlier ones.
    for (const QColor &surface :
         {theme.background,
          theme.dialogBackground,
          colourOver(withAlpha(theme.surface, 0.35), theme.dialogBackground)})
        shown = readableOn(shown, surface);
    return shown;
}

void AuditHelper::colourLabel(QLabel *label, QRgb colour)
{
    // A style sheet rather than the palette: the application's sheet styles labels.
    followTheme(label, [label, colour] {
        // name() yields "#rrggbb", so any transparency of the colour is dropped.
        label->setStyleSheet(QStringLiteral("color: %1;").arg(readableColour(colour).name()));
    });
}

QLabel *AuditHelper::buildHeaderField(const QString &text, QWidget *parent)
{
    return smallLabel(text, parent, QFont::Bold, std::nullopt);
}

QLabel *AuditHelper::buildPropertyField(const QString &text, QWidget *parent)
{
    return smallLabel(text, parent, QFont::Normal, std::nullopt);
}

QLabel *AuditHelper::buildChildField(const QString &text, QWidget *parent)
{
    return smallLabel(text, parent, QFont::Normal, unchangedColor);
}

QLabel *AuditHelper::buildNewField(const QString &text, QWidget *parent)
{
    return smallLabel(text, parent, QFont::Medium, addedColor);
}

QLabel *AuditHelper::buildDeleteField(const QString &text, QWidget *parent)
{
    return smallLabel(text, parent, QFont::Normal, removedColor, true);
}

} // namespace zavo
