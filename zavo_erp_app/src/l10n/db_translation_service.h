#pragma once

#include <QFuture>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

// Readable names of server tables and columns (as the audit history shows
// them), from one JSON asset per language, "assets/db_translations/<lang>.json":
// keys "table_name.<table>", "<table>.<column>" and "generic.<column>".
// Languages are loaded once per process and never replaced.
class DbTranslationService
{
public:
    // Bound to one language; of() takes the interface language.
    explicit DbTranslationService(QString languageCode)
        : m_language(std::move(languageCode))
    {}
    static DbTranslationService of(const QWidget *context = nullptr);

    // Loads the language's asset once; fails (a std::runtime_error in the
    // future) when the asset is missing or is not a JSON object of texts, and
    // then stores nothing. Finishes at once: the assets are compiled in.
    static QFuture<void> init(const QString &languageCode);
    // The same from a given text (the asset's content); false when it does not decode.
    static bool load(const QString &languageCode, const QByteArray &assetText);
    static bool isLoaded(const QString &languageCode);
    // The resource path of a language's asset.
    static QString assetPath(const QString &languageCode);

    // The table's readable name, or the table name itself.
    QString getTableName(const QString &table) const;
    // table.column, else generic.column, else the column name itself.
    QString get(const QString &table, const QString &column) const;

private:
    std::optional<QString> lookup(const QString &key) const;
    QString m_language;
};

// Removes "//" comments to the end of their line, except inside JSON strings,
// so that a value such as "http://host" keeps its "//".
QByteArray stripJsonLineComments(const QByteArray &text);

} // namespace zavo
