/*
 * Makes table columns for any record type that has the members the cell functions read, such as
 * code, city or mainContact(). Each builder passes its field name, header, size, optional sort key
 * and cell function to column(), which puts the caller's prefix before the field name to form the
 * key. Cells are produced later, row by row, from the function stored in the column. As these are
 * templates, a record lacking a member fails to compile once the builder using that member is
 * instantiated.
 */
#pragma once

// The columns customers and suppliers share (code, names, address, main
// contact), built for either record. Only the catalogues' sources include it.
#include "components/data_list/columns/entity_column_cells.h"
#include "components/data_list/columns/zavo_table_column_config.h"

#include <QString>

#include <functional>
#include <optional>

namespace zavo::partner_columns {

// Assembles one column. Callers write column<T> in full, because T cannot be deduced from a lambda
// passed where a std::function is expected.
template<class T>
ZavoTableColumnConfig<T> column(const QString &prefix,
                                const char *field,
                                const char *label,
                                ZavoColumnSize size,
                                std::optional<QString> sortKey,
                                std::function<ZavoDataCell(const T &)> cell)
{
    ZavoTableColumnConfig<T> out;
    // The prefix keeps the keys of the two domains apart: "customer" and "code" give
    // "customer-code", while "supplier" gives "supplier-code". The sort key carries no prefix.
    out.key = prefix + QLatin1Char('-') + QString::fromLatin1(field);
    out.label = QString::fromUtf8(label);
    out.size = size;
    out.sortKey = std::move(sortKey);
    // Takes ownership of the cell function, so the column stays valid after this call returns. The
    // widget is not needed by these cells and is dropped.
    out.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<T> &row) {
        return cell(row.item);
    };
    return out;
}

template<class T>
ZavoTableColumnConfig<T> code(const QString &prefix)
{
    return column<T>(prefix,
                     "code",
                     "Code",
                     ZavoColumnSize::small,
                     QStringLiteral("code"),
                     [](const T &r) { return entity_cells::text(r.code); });
}

template<class T>
ZavoTableColumnConfig<T> companyName(const QString &prefix)
{
    return column<T>(prefix,
                     "company_name",
                     "Société",
                     ZavoColumnSize::large,
                     QStringLiteral("company_name"),
                     [](const T &r) { return entity_cells::text(r.companyName); });
}

template<class T>
ZavoTableColumnConfig<T> commercialName(const QString &prefix)
{
    return column<T>(prefix,
                     "commercial_name",
                     "Nom Commercial",
                     ZavoColumnSize::large,
                     QStringLiteral("commercial_name"),
                     [](const T &r) { return entity_cells::text(r.commercialName); });
}

// The address goes through oneLine, where the other fields of the record go through text.
template<class T>
ZavoTableColumnConfig<T> address1(const QString &prefix)
{
    return column<T>(prefix,
                     "address1",
                     "Adresse",
                     ZavoColumnSize::large,
                     QStringLiteral("address1"),
                     [](const T &r) { return entity_cells::oneLine(r.address1); });
}

template<class T>
ZavoTableColumnConfig<T> city(const QString &prefix)
{
    return column<T>(prefix,
                     "city",
                     "Ville",
                     ZavoColumnSize::medium,
                     QStringLiteral("city"),
                     [](const T &r) { return entity_cells::text(r.city); });
}

template<class T>
ZavoTableColumnConfig<T> zipcode(const QString &prefix)
{
    return column<T>(prefix,
                     "zipcode",
                     "Code Postal",
                     ZavoColumnSize::small,
                     QStringLiteral("zipcode"),
                     [](const T &r) { return entity_cells::text(r.zipcode); });
}

// The main contact's cells are empty without a main contact.
template<class T>
ZavoTableColumnConfig<T> mainContactName(const QString &prefix)
{
    // The three contact columns have no sort key. Their values come from the object mainContact()
    // returns, not from a field of the record itself.
    return column<T>(prefix,
                     "contact_name",
                     "Contact",
                     ZavoColumnSize::medium,
                     std::nullopt,
                     [](const T &r) {
                         // The pointer is null when there is no main contact, so it is tested
                         // before either name is read. It is fetched anew for each cell and not
                         // kept in the column.
                         const auto *contact = r.mainContact();
                         return entity_cells::text(
                             contact
                                 ? entity_cells::personName(contact->firstname, contact->lastname)
                                 : QString());
                     });
}

template<class T>
ZavoTableColumnConfig<T> mainContactPhone(const QString &prefix)
{
    return column<T>(prefix,
                     "contact_phone",
                     "Téléphone",
                     ZavoColumnSize::medium,
                     std::nullopt,
                     [](const T &r) {
                         // Same null test as for the name: without a contact the cell gets an
                         // empty string instead of reading through a null pointer.
                         const auto *contact = r.mainContact();
                         return entity_cells::text(contact ? contact->phone : QString());
                     });
}

template<class T>
ZavoTableColumnConfig<T> mainContactEmail(const QString &prefix)
{
    return column<T>(prefix,
                     "contact_email",
                     "Email",
                     ZavoColumnSize::large,
                     std::nullopt,
                     [](const T &r) {
                         // Looked up separately from the name and phone, so each contact column
                         // works alone, whichever of them the list shows.
                         const auto *contact = r.mainContact();
                         return entity_cells::text(contact ? contact->email : QString());
                     });
}

} // namespace zavo::partner_columns
