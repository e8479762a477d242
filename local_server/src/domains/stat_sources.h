#pragma once

// Where the statistics tables live in this server's store: for each table of
// the shared field catalogue (zavo_shared/stat_catalogue.h) its collection,
// the stored keys of its fields, its links to further tables and its date.
// Requests name tables and fields only through the catalogue; this file maps
// a catalogued name to stored keys, so no request text reaches SQL.
#include "database.h"
#include "envelope.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

struct ServerState;

namespace stat {

// How a stored value becomes the value of a field.
// A flag stored as a JSON boolean reads "true" or "false".
enum class Shape { Plain, Present, Flag, Day, Week, Month, Semester, Year };

// One field of a row: a chain of links (each a stored key holding the id of
// a row of the next table) and the stored key read at its end.
struct ColumnPlan
{
    struct Step
    {
        std::string table;      // the table the link starts from
        std::string linkKey;    // stored key holding the next row's id; "" for the parent
        std::string nextTable;  // the table it leads to
    };
    std::vector<Step> steps;
    std::string table; // the table read at the end of the chain
    std::string key;   // its stored key (a JSON path below the row)
    std::vector<std::string> minusKeys; // the value is key's number less these keys' numbers
    Shape shape = Shape::Plain;
};

// A request's path, checked against the catalogue and planned. Dimension
// paths must name a dimension, measure paths a measure (the empty field is
// the row count, planned with an empty key); raw paths either.
enum class Use { Dimension, Measure, Raw };
ColumnPlan planField(const std::string &source, const std::string &path, Use use);
// The plan of the date a period bounds; none when the table has no date.
std::optional<ColumnPlan> planDate(const std::string &source);
// The plan of the document type of a source's rows (whose credit notes
// count against the others); none when the table's amounts carry their sign.
std::optional<ColumnPlan> planDocumentType(const std::string &source);
// The plan of the kind of credit of a source's credit notes ("RETURN" when
// it takes the goods back); none where the document type is not read.
std::optional<ColumnPlan> planCreditNoteType(const std::string &source);
// Whether a measure path is an amount a credit note deducts.
bool countsAgainstCredit(const std::string &path);
// Whether a path is an amount of money, kept to the cent.
bool isAmount(const std::string &path);
// Whether a measure path is a quantity of goods: a return takes it back, a
// price credited moves none.
bool countsGoods(const std::string &path);
// Whether a path of `source` names a measure (an amount, a quantity, a
// margin), as opposed to a dimension.
bool isMeasure(const std::string &source, const std::string &path);
// Refuses a table outside the sixteen sources.
void requireSource(const std::string &source);

// The values of the planned columns for every row of `source`, in the
// order of the rows; one SQL read per table, every key bound.
std::vector<std::vector<SqlValue>> readColumns(ServerState &state,
                                               const std::string &source,
                                               const std::vector<ColumnPlan> &columns);

// The text of a dimension value: "" for null, numbers in decimal.
std::string valueText(const SqlValue &value);
// The number of a measure value: 0 for null and texts.
double valueNumber(const SqlValue &value);

} // namespace stat

} // namespace zavo::server
