#include "components/audit/audit_change_rows.h"

#include "components/audit/audit_json.h"
#include "components/audit/audit_value_names.h"
#include "components/audit/audit_value_texts.h"
#include "core/shown_text.h"
#include "l10n/db_translation_service.h"

#include <algorithm>

namespace zavo {

bool AuditRow::operator==(const AuditRow &other) const
{
    return kind == other.kind && label == other.label && depth == other.depth && diff == other.diff
           && before == other.before && after == other.after && children == other.children;
}

namespace {

using audit::Json;

struct Field
{
    QString label;
    std::optional<Json> before;
    std::optional<Json> after;
    QList<Field> children;
};

Field fieldOf(const AuditFieldChange &change)
{
    Field field{change.label, audit::toJson(change.before), audit::toJson(change.after), {}};
    if (change.children)
        for (const AuditFieldChange &child : *change.children)
            field.children.append(fieldOf(child));
    return field;
}

bool isCreation(const QString &action)
{
    return action == QLatin1String("INSERT") || action == QLatin1String("CREATE");
}

bool isDeletion(const QString &action)
{
    return action == QLatin1String("DELETE");
}

bool isWholeNumber(const QString &label)
{
    bool ok = false;
    label.toLongLong(&ok);
    return ok;
}

bool isHiddenKey(const QString &key)
{
    return key == QLatin1String("id") || key.startsWith(QLatin1Char('_'))
           || key.endsWith(QLatin1String("_id"));
}

const QString kNone = QStringLiteral("—");

// A list of sub-records reads as its items by position, each in a box of its
// own, rather than as their JSON text.
std::optional<Json> listAsItems(const std::optional<Json> &value)
{
    if (!value || !value->is_array()
        || std::none_of(value->begin(), value->end(), [](const Json &item) {
               return item.is_object();
           }))
        return value;
    Json items = Json::object();
    for (std::size_t i = 0; i < value->size(); ++i)
        items[std::to_string(i)] = (*value)[i];
    return items;
}

class RowBuilder
{
public:
    RowBuilder(const QString &tableName,
               const DbTranslationService &texts,
               const AuditValueNames *names)
        : m_table(tableName)
        , m_texts(texts)
        , m_names(names)
    {}

    QList<AuditRow> contentRows(const AuditTableChange &change) const
    {
        if (isDeletion(change.action))
            return {deleteSummary(change)};
        QList<AuditRow> rows;
        for (const AuditFieldChange &field : change.fields)
            rows += fieldRows(fieldOf(field), change.action, m_table, 0);
        return rows;
    }

private:
    // A named structure moves the path on (a label that already carries the
    // table prefix replaces it); a list position keeps it.
    QString nestedPath(const QString &path, const QString &label) const
    {
        if (isWholeNumber(label))
            return path;
        if (label.startsWith(m_table + QLatin1Char('.')))
            return label;
        return path + QLatin1Char('.') + label;
    }

    AuditRow header(const QString &path, const QString &label, int depth) const
    {
        AuditRow row;
        row.kind = AuditRow::Kind::header;
        row.label = m_texts.get(path, label);
        row.depth = depth;
        return row;
    }

    static QList<AuditRow> boxes(const QList<QList<AuditRow>> &items)
    {
        QList<AuditRow> rows;
        for (const QList<AuditRow> &item : items) {
            if (item.isEmpty())
                continue;
            AuditRow box;
            box.kind = AuditRow::Kind::itemBox;
            box.children = item;
            rows.append(box);
        }
        return rows;
    }

    QList<AuditRow> fieldRows(const Field &field,
                              const QString &action,
                              const QString &path,
                              int depth) const
    {
        if (field.label == QLatin1String("id") || field.label.startsWith(QLatin1Char('_')))
            return {};
        // A foreign key alone says nothing to a user; one that opens a group does.
        if (field.label.endsWith(QLatin1String("_id")) && field.children.isEmpty())
            return {};
        if (!field.children.isEmpty())
            return childrenGroup(field, action, path, depth);

        const std::optional<Json> before = listAsItems(field.before);
        const std::optional<Json> after = listAsItems(field.after);
        const bool beforeIsMap = before && before->is_object();
        const bool afterIsMap = after && after->is_object();
        if ((!beforeIsMap && !afterIsMap) || depth >= 8) {
            if (isCreation(action) && audit::formatValue(field.after) == kNone)
                return {};
            return {scalarRow(field.label, field.before, field.after, path, action, depth)};
        }

        const Json beforeMap = beforeIsMap ? *before : Json::object();
        const Json afterMap = afterIsMap ? *after : Json::object();
        QStringList keys;
        for (auto it = beforeMap.begin(); it != beforeMap.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        for (auto it = afterMap.begin(); it != afterMap.end(); ++it)
            if (!beforeMap.contains(it.key()))
                keys.append(QString::fromStdString(it.key()));

        auto valueOf = [](const Json &map, const QString &key) -> std::optional<Json> {
            const auto it = map.find(key.toStdString());
            if (it == map.end() || it->is_null())
                return std::nullopt;
            return *it;
        };
        QStringList kept;
        for (const QString &key : keys) {
            if (isHiddenKey(key))
                continue;
            const QString a = audit::formatValue(valueOf(afterMap, key));
            const QString b = audit::formatValue(valueOf(beforeMap, key));
            if (isCreation(action) ? a != kNone : (a != kNone || b != kNone))
                kept.append(key);
        }
        if (kept.isEmpty())
            return {};

        const QString newPath = nestedPath(path, field.label);
        const bool positional = std::all_of(kept.begin(), kept.end(), isWholeNumber);
        QList<QList<AuditRow>> perKey;
        for (const QString &key : kept) {
            const std::string k = key.toStdString();
            QString keyAction;
            if (isCreation(action))
                keyAction = QStringLiteral("INSERT");
            else if (isDeletion(action))
                keyAction = QStringLiteral("DELETE");
            else if (!afterMap.contains(k))
                keyAction = QStringLiteral("DELETE");
            else if (!beforeMap.contains(k))
                keyAction = QStringLiteral("INSERT");
            else
                keyAction = QStringLiteral("UPDATE");
            const Field keyChange{key, valueOf(beforeMap, key), valueOf(afterMap, key), {}};
            perKey.append(fieldRows(keyChange, keyAction, newPath, positional ? 0 : depth + 1));
        }
        QList<AuditRow> rows;
        if (positional) {
            rows = boxes(perKey);
        } else {
            for (const QList<AuditRow> &keyRows : perKey)
                rows += keyRows;
        }
        if (rows.isEmpty())
            return {};
        if (!isWholeNumber(field.label))
            rows.prepend(header(path, field.label, depth));
        return rows;
    }

    QList<AuditRow> childrenGroup(const Field &field,
                                  const QString &action,
                                  const QString &path,
                                  int depth) const
    {
        const QString newPath = nestedPath(path, field.label);
        const bool positional = std::all_of(field.children.begin(),
                                            field.children.end(),
                                            [](const Field &child) {
                                                return isWholeNumber(child.label);
                                            });
        QList<AuditRow> rows;
        if (positional) {
            QList<QList<AuditRow>> items;
            for (const Field &child : field.children)
                items.append(fieldRows(child, action, newPath, 0));
            rows = boxes(items);
        } else {
            for (const Field &child : field.children)
                rows += fieldRows(child, action, newPath, depth + 1);
        }
        if (rows.isEmpty())
            return {};
        if (!isWholeNumber(field.label))
            rows.prepend(header(path, field.label, depth));
        return rows;
    }

    AuditRow scalarRow(const QString &label,
                       const std::optional<Json> &before,
                       const std::optional<Json> &after,
                       const QString &path,
                       const QString &action,
                       int depth) const
    {
        AuditRow row;
        row.kind = AuditRow::Kind::scalar;
        row.label = m_texts.get(path, label);
        row.depth = depth;
        const QString b = valueText(path, label, before);
        const QString a = valueText(path, label, after);
        // Compared whole, shown cut: two long texts differing past the cut still changed.
        if (!isCreation(action) && !isDeletion(action) && b == a) {
            row.diff = AuditRow::Diff::unchanged;
            row.after = cutToShown(shownLabel(path, label, after) ? a : m_texts.get(path, a));
        } else if (isCreation(action) || (!before && after)) {
            row.diff = AuditRow::Diff::added;
            row.after = cutToShown(a);
        } else if (isDeletion(action) || (!after && before)) {
            row.diff = AuditRow::Diff::removed;
            row.before = cutToShown(b);
        } else {
            row.diff = AuditRow::Diff::changed;
            row.before = cutToShown(b);
            row.after = cutToShown(a);
        }
        return row;
    }

    // The name of the record whose id the value is, when the field holds one;
    // a list of ids as the list of their names.
    std::optional<QString> recordName(const QString &path,
                                      const QString &label,
                                      const std::optional<Json> &value) const
    {
        if (!m_names || !value)
            return std::nullopt;
        if (value->is_number_integer())
            return m_names->nameOf(path, label, value->get<qint64>());
        if (!value->is_array() || value->empty())
            return std::nullopt;
        QStringList names;
        for (const Json &item : *value) {
            if (!item.is_number_integer())
                return std::nullopt;
            const auto name = m_names->nameOf(path, label, item.get<qint64>());
            if (!name)
                return std::nullopt;
            names.append(*name);
        }
        return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
    }

    // What a user reads for the value: the record its id names, the label of
    // its code, flag or date; nothing when its text is shown as filed.
    std::optional<QString> shownLabel(const QString &path,
                                      const QString &label,
                                      const std::optional<Json> &value) const
    {
        if (auto name = recordName(path, label, value))
            return name;
        if (!value)
            return std::nullopt;
        return audit::valueLabel(path, label, *value);
    }

    QString valueText(const QString &path,
                      const QString &label,
                      const std::optional<Json> &value) const
    {
        return shownLabel(path, label, value).value_or(audit::formatValue(value));
    }

    static QString formatScalar(const std::optional<Json> &value)
    {
        if (!value)
            return {};
        if (value->is_string())
            return QString::fromStdString(value->get<std::string>()).trimmed();
        return audit::plainText(*value);
    }

    static std::optional<Json> nestedScalar(const std::optional<Json> &value,
                                            std::initializer_list<const char *> keys)
    {
        if (!value || !value->is_object())
            return std::nullopt;
        for (const char *key : keys) {
            const auto it = value->find(key);
            if (it != value->end() && !it->is_null() && !formatScalar(*it).trimmed().isEmpty())
                return *it;
        }
        return std::nullopt;
    }

    AuditRow deleteSummary(const AuditTableChange &change) const
    {
        QMap<QString, std::optional<Json>> before;
        for (const AuditFieldChange &field : change.fields)
            before.insert(field.label, audit::toJson(field.before));
        auto first = [&before](std::initializer_list<const char *> keys) -> std::optional<Json> {
            for (const char *key : keys) {
                const auto value = before.value(QString::fromLatin1(key));
                if (value)
                    return value;
            }
            return std::nullopt;
        };
        const QString code = formatScalar(first({"code", "invoice", "header", "chrono"}));
        std::optional<Json> nameValue = first({"company_name", "commercial_name", "name"});
        if (!nameValue)
            nameValue = nestedScalar(before.value(QStringLiteral("supplier")),
                                     {"supplier_company_name", "supplier_commercial_name"});
        if (!nameValue)
            nameValue = nestedScalar(before.value(QStringLiteral("customer")),
                                     {"customer_company_name", "customer_commercial_name"});
        const QString name = formatScalar(nameValue);

        QStringList parts;
        if (!code.isEmpty())
            parts.append(code);
        if (!name.isEmpty())
            parts.append(name);
        AuditRow row;
        row.kind = AuditRow::Kind::deleteSummary;
        row.diff = AuditRow::Diff::removed;
        row.before = parts.isEmpty() ? m_texts.getTableName(m_table)
                                     : cutToShown(parts.join(QStringLiteral(" — ")));
        return row;
    }

    QString m_table;
    const DbTranslationService &m_texts;
    const AuditValueNames *m_names = nullptr;
};

} // namespace

QList<AuditSection> buildAuditSections(const QList<AuditTableChange> &changes,
                                       const QMap<QString, int> &tableOrder,
                                       const DbTranslationService &texts,
                                       const AuditValueNames *names)
{
    QList<AuditTableChange> sorted = changes;
    std::stable_sort(sorted.begin(),
                     sorted.end(),
                     [&tableOrder](const AuditTableChange &a, const AuditTableChange &b) {
                         return tableOrder.value(a.tableName, 999)
                                < tableOrder.value(b.tableName, 999);
                     });
    QList<AuditSection> sections;
    for (const AuditTableChange &change : sorted) {
        const RowBuilder builder(change.tableName, texts, names);
        sections.append({change.tableName,
                         texts.getTableName(change.tableName).toUpper(),
                         builder.contentRows(change)});
    }
    return sections;
}

} // namespace zavo
