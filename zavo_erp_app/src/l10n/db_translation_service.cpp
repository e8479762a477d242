/*
 * Finds readable names for tables and columns in per-language texts that the whole process shares.
 * A lookup loads its language on first use: init() reads the asset, load() has it stripped of
 * comments and decoded, and the result goes into the shared map. A name that is not found falls
 * back to a more general key or to the name asked for, so a failed load shows raw names instead of
 * stopping the caller.
 */
#include "l10n/db_translation_service.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPromise>

#include <stdexcept>

namespace zavo {

namespace {

using Texts = QHash<QString, QString>;

// Language code to texts, built on the first call.
QHash<QString, Texts> &translations()
{
    static QHash<QString, Texts> map;
    return map;
}

// All or nothing: a single value that is not a string, as in {"a": "x", "b": 1}, rejects the whole
// asset. An empty object is valid and counts as loaded.
std::optional<Texts> decode(const QByteArray &assetText)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(stripJsonLineComments(assetText), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    Texts texts;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return std::nullopt;
        texts.insert(it.key(), it.value().toString());
    }
    return texts;
}

} // namespace

QByteArray stripJsonLineComments(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out.append(c);
            // The character after a backslash is copied unexamined, so the quote in \" does not
            // end the string.
            if (c == '\\' && i + 1 < text.size())
                out.append(text[++i]);
            else if (c == '"' || c == '\n')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out.append(c);
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            // The loop above stops on the newline and the outer ++i then skips it, so it is
            // written here; the line count stays the same.
            if (i < text.size())
                out.append('\n');
        } else {
            out.append(c);
        }
    }
    return out;
}

// Any interface language other than French is served by "en".
DbTranslationService DbTranslationService::of(const QWidget *)
{
    return DbTranslationService(QLocale().language() == QLocale::French ? QStringLiteral("fr")
                                                                        : QStringLiteral("en"));
}

QString DbTranslationService::assetPath(const QString &languageCode)
{
    return QStringLiteral(":/assets/db_translations/") + languageCode + QStringLiteral(".json");
}

bool DbTranslationService::isLoaded(const QString &languageCode)
{
    return translations().contains(languageCode);
}

bool DbTranslationService::load(const QString &languageCode, const QByteArray &assetText)
{
    // A loaded language returns true without its text being looked at, even if that text would not
    // decode.
    if (isLoaded(languageCode))
        return true;
    auto texts = decode(assetText);
    if (!texts)
        return false;
    translations().insert(languageCode, std::move(*texts));
    return true;
}

// The work is done before the future is returned, so the caller gets it already finished. The
// asset is opened even when the language is loaded.
QFuture<void> DbTranslationService::init(const QString &languageCode)
{
    QPromise<void> promise;
    promise.start();
    QFile asset(assetPath(languageCode));
    if (!asset.open(QIODevice::ReadOnly)) {
        promise.setException(std::make_exception_ptr(std::runtime_error(
            "No translation asset for the language \"" + languageCode.toStdString() + "\"")));
    } else if (!load(languageCode, asset.readAll())) {
        promise.setException(std::make_exception_ptr(
            std::runtime_error("The translation asset of \"" + languageCode.toStdString()
                               + "\" is not a JSON object of texts")));
    }
    promise.finish();
    return promise.future();
}

std::optional<QString> DbTranslationService::lookup(const QString &key) const
{
    // The interface may speak another language than the one loaded at start
    // (none chosen yet, or changed since): its asset is read on first use.
    if (!isLoaded(m_language))
        init(m_language);
    // The result of init() is not examined; a failed load shows here as a missing language.
    const auto language = translations().constFind(m_language);
    if (language == translations().cend())
        return std::nullopt;
    const auto found = language->constFind(key);
    if (found == language->cend())
        return std::nullopt;
    return *found;
}

QString DbTranslationService::getTableName(const QString &table) const
{
    return lookup(QStringLiteral("table_name.") + table).value_or(table);
}

// For ("customer", "city") this tries "customer.city", then "generic.city", then returns "city".
QString DbTranslationService::get(const QString &table, const QString &column) const
{
    if (auto own = lookup(table + QLatin1Char('.') + column))
        return *own;
    return lookup(QStringLiteral("generic.") + column).value_or(column);
}

} // namespace zavo
