/*
 * Gives the audit history's types their JSON mapping and the entries their deep comparison.
 * Comparing two entries goes down from AuditEntry through its tables to their fields, and from
 * each field into its nested children. The filter is described here too, with several wire keys
 * spelled out.
 */
#include "models/audit/audit_entry.h"
#include "models/audit/audit_filter.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(AuditFieldChange, (), (label, before, after, children))
BOOST_DESCRIBE_STRUCT(AuditTableChange, (), (tableName, entityId, action, fields))
BOOST_DESCRIBE_STRUCT(AuditEntry, (), (correlationId, date, userId, userName, region, tables))
BOOST_DESCRIBE_STRUCT(
    AuditFilter,
    (),
    (page, take, sortBy, search, status, userId, region, tables, dateFrom, dateTo, action, entityId))

// Spelled out: the field change holds a list of itself, which a defaulted
// comparison cannot see through.
bool AuditFieldChange::operator==(const AuditFieldChange &other) const
{
    // An absent child list and an empty one count as different.
    if (label != other.label || before != other.before || after != other.after
        || children.has_value() != other.children.has_value())
        return false;
    // Presence already matched, so both lists are missing here.
    if (!children)
        return true;
    // Equal sizes keep the index valid in both lists below.
    if (children->size() != other.children->size())
        return false;
    // Compares by position and recurses into each child, so the same children in another order are
    // unequal.
    for (qsizetype i = 0; i < children->size(); ++i)
        if (!(children->at(i) == other.children->at(i)))
            return false;
    return true;
}

bool AuditTableChange::operator==(const AuditTableChange &other) const
{
    // The action is compared with its letter case, so "UPDATE" and "update" differ.
    return tableName == other.tableName && entityId == other.entityId && action == other.action
           && fields == other.fields;
}

bool AuditEntry::operator==(const AuditEntry &other) const
{
    return correlationId == other.correlationId && date == other.date && userId == other.userId
           && userName == other.userName && region == other.region && tables == other.tables;
}
} // namespace zavo

// Renaming a filter member leaves its spelled-out key, such as "user_id", unchanged.
ZAVO_JSON_CODEC(zavo::AuditFieldChange)
ZAVO_JSON_CODEC(zavo::AuditTableChange,
                on(Truncate, &AuditTableChange::entityId),
                on(Default, &AuditTableChange::fields))
ZAVO_JSON_CODEC(zavo::AuditEntry,
                on(Truncate, &AuditEntry::userId),
                on(Default, &AuditEntry::tables))
ZAVO_JSON_CODEC(zavo::AuditFilter,
                on(key("_Page"), &AuditFilter::page),
                on(key("_Take"), &AuditFilter::take),
                on(key("_SortBy"), &AuditFilter::sortBy),
                on(key("user_id"), &AuditFilter::userId),
                on(key("date_from"), &AuditFilter::dateFrom),
                on(key("date_to"), &AuditFilter::dateTo),
                on(key("entity_id"), &AuditFilter::entityId))
