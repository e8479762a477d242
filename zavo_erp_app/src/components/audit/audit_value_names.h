#pragma once

#include "models/audit/audit_entry.h"
#include "models/value_list/value_item.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zavo {

// Where the record that a history field names by its id is read: the items of
// a value list (by the list's code), one of the folder's tax records or cost
// units, which no value list holds, one of its products, lots, customers,
// suppliers, users or supplier invoices, or one sales or purchase document,
// stock movement or sales invoice, read by its id.
struct AuditReference
{
    enum class Source {
        valueList,
        tax,
        taxUnit,
        thirdPartyRegime,
        productRegime,
        costUnit,
        product,
        lot,
        customer,
        supplier,
        user,
        sale,
        arrival,
        movement,
        saleInvoice,
        arrivalInvoice,
    };
    Source source = Source::valueList;
    QString listCode;    // of a value list
    qint64 recordId = 0; // of a document: each one is read on its own

    // Whether each record of the source is read by its id rather than all at
    // once: the folder's documents, products, lots and partners, of which a
    // history names a few among thousands.
    bool isReadById() const
    {
        switch (source) {
        case Source::sale:
        case Source::arrival:
        case Source::movement:
        case Source::saleInvoice:
        case Source::product:
        case Source::lot:
        case Source::customer:
        case Source::supplier:
            return true;
        default:
            return false;
        }
    }

    QString key() const;
    bool operator==(const AuditReference &) const = default;
};

// The record that `field` holds the id of, in the table that `path` starts
// with (a row's path is its table, or the table, a point and the nested
// structure); nothing for a field that holds no record's id.
std::optional<AuditReference> auditReferenceOf(const QString &path, const QString &field);

// The table a row's path starts with; every table of the cost referential as the cost's own.
QString auditTableOf(const QString &path);

// The names of the records that history rows name by their ids, so a row
// reads "Taux normal" where the server filed 87. Each source is read once, in
// the interface language, for the first page of history that needs it.
class AuditValueNames
{
public:
    // Id → name of every record of one source; nothing when it could not be read.
    using Names = QHash<qint64, QString>;
    using Reader = std::function<QFuture<std::optional<Names>>(const AuditReference &)>;

    explicit AuditValueNames(Reader reader = standardReader());

    // Value lists through the value-list service, the other records through
    // their own services, each source in one request, each document in one.
    static Reader standardReader();
    // The name a value-list item is shown by in the interface language: its
    // translation into it, else its own name, else its code. An account is
    // known by its number: the code comes first.
    static QString itemName(const ValueItem &item, const QString &listCode);

    // Reads the sources that the entries' fields name and that were not read
    // yet; finishes at once when there are none. Reads that fail leave their
    // ids as they were filed. The folder's purchase invoices, read whole,
    // take longer: the future does not wait for them, and `arrived` is called
    // once they are read, so that rows shown with their ids can be shown
    // again with their names.
    QFuture<void> load(const QList<AuditEntry> &entries, std::function<void()> arrived = {});
    // Whether a source is read without the future of load() waiting for it.
    static bool isReadLater(const AuditReference &reference);

    // What a row shows for the id in `field`: the record's name (a document's
    // number), or a "deleted" text when its source no longer holds it; nothing
    // when the field names no record or its source was not read.
    std::optional<QString> nameOf(const QString &path, const QString &field, qint64 id) const;

private:
    struct Read
    {
        QHash<QString, std::optional<Names>> bySource;
    };
    Reader m_reader;
    std::shared_ptr<Read> m_read = std::make_shared<Read>();
};

} // namespace zavo
