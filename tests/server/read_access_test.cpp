// Reads follow the profile as writes do: the demo operator, whose profile
// reads sales, arrivals, stock, products and customers, reads those and what
// their pages pick from, and is refused the rest of the folder.

#include "route_access_support.h"
#include "server_state.h"

#include <map>

namespace zavo::server::testing {
namespace {

// A request the operator may make of the routes whose handler checks the
// right of what is asked (a history's area, a file's record, a login).
struct OperatorRequest
{
    QueryMap query;
    json body;
};

// One request of a table of cases.
struct RouteCall
{
    const char *method;
    const char *path;
    QueryMap query;
    json body;
};

const std::map<std::string, OperatorRequest> &operatorRequests()
{
    static const std::map<std::string, OperatorRequest> requests{
        {"/Audit/Search", {{}, {{"region", "customer"}}}},
        {"/File/List", {{}, {{"entityType", "CUSTOMER"}, {"entityId", 3}}}},
        {"/File/Download", {{}, {{"entityType", "CUSTOMER"}, {"fileId", 1}, {"isPhoto", false}}}},
        {"/File/GetPresignedUrl",
         {{}, {{"entityType", "CUSTOMER"}, {"fileId", 1}, {"isPhoto", false}}}},
        {"/User/GetByLogin", {{{"login", "operator"}}, nullptr}},
    };
    return requests;
}

// Every read his profile lets the operator make gets past the access check
// (the handler's own answer: a record, or a 400 or 404 for the plain
// identifier sent), and none changes the folder.
TEST_F(RouteAccessTest, TheOperatorReadsWhatHisProfileReads)
{
    signInOperator();
    const json before = storeContents(engine.state());
    int tried = 0;
    for (const auto &[key, route] : engine.routes()) {
        if (route.access != Access::Session || writes(route) || !operatorMayCall(route))
            continue;
        const auto own = operatorRequests().find(route.path);
        const QueryMap query = own != operatorRequests().end() ? own->second.query
                                                               : demoIds(route.path);
        const json body = own != operatorRequests().end()
                              ? own->second.body
                              : json{{"id", std::stoll(query.begin()->second)}};
        const Answer answer = send(verbName(route.verb), route.path, body, query);
        EXPECT_NE(answer.status, 401) << rowOf(route) << ": " << answer.body.dump();
        EXPECT_LT(answer.status, 500) << rowOf(route) << ": " << answer.body.dump();
        ++tried;
    }
    EXPECT_GT(tried, 100) << "the operator reads far less than his pages need";
    EXPECT_EQ(changedCollections(before, storeContents(engine.state())), "");
}

// What a read is sent beside the demo identifiers: the names the read
// handlers take, each with a value that reaches the handler's own work (a
// document type without a stored mail configuration among them).
QueryMap readQuery(const std::string &path)
{
    QueryMap query = demoIds(path);
    const std::pair<const char *, const char *> values[] = {
        {"document", "SALE_ORDER"}, {"type_doc", "SALE_ORDER"}, {"data_id", "2"},
        {"with_document", "true"},  {"mail_id", "1"},           {"code", "SAUM01"},
        {"key", "SALE_DEFAULT"},    {"year", "2026"},           {"month", "12"},
        {"lot_id", "1"},            {"invoice_id", "1"},        {"inventory_id", "1"},
        {"detail_id", "1"},         {"profile_id", "2"},        {"customer_id", "3"},
        {"product_id", "5"},        {"login", "operator"},      {"third_party_type", "CUSTOMER"},
    };
    for (const auto &[name, value] : values)
        query.emplace(name, value);
    return query;
}

// The collections written while `tally` counted.
std::string writtenCollections(ServerState &state, const DocumentStore::ReadTally &tally)
{
    std::string written;
    for (const auto &[name, schema] : state.schemas)
        if (tally.writesOf(name))
            written += " " + name;
    return written;
}

// What a read may write: a print marks the sales it printed, for the
// lists' printed columns.
std::string printMarks(const Route &route)
{
    return route.path.rfind("/Print/Sale/", 0) == 0 || route.path.rfind("/Print/Stock/", 0) == 0
               ? " Sale SaleDetail"
               : "";
}

// A read changes no record, whatever it is asked for, beyond a print's marks.
TEST_F(RouteAccessTest, NoReadChangesARecord)
{
    signInAdmin();
    int reads = 0;
    for (const auto &[key, route] : engine.routes()) {
        if (server::writes(route) || route.access == Access::Admin)
            continue;
        const QueryMap query = readQuery(route.path);
        const json body{{"id", std::stoll(query.find("id")->second)}, {"_Page", 1}, {"_Take", 5}};
        const DocumentStore::ReadTally tally;
        send(verbName(route.verb), route.path, route.verb == Verb::Get ? json() : body, query);
        const std::string written = writtenCollections(engine.state(), tally);
        EXPECT_TRUE(written.empty() || printMarks(route).find(written) != std::string::npos)
            << rowOf(route) << " wrote" << written;
        ++reads;
    }
    EXPECT_GT(reads, 150);
}

// What only the administration, the suppliers', rates' and statistics' rights
// read: the users and their mail addresses, the whole history, the supplier
// and rate exports. The administrator reads them all.
TEST_F(RouteAccessTest, TheFolderWideReadsAreRefusedToTheOperator)
{
    const json page{{"_Page", 1}, {"_Take", 10}};
    const RouteCall cases[] = {
        {"POST", "/User/Search", {}, page},
        {"POST", "/User/Profile/Search", {}, page},
        {"GET", "/User/GetByLogin", {{"login", "admin"}}, nullptr},
        {"POST", "/Audit/Search", {}, page},
        {"POST", "/Audit/Search", {}, {{"region", "supplier"}}},
        {"POST", "/Audit/Search", {}, {{"region", "user"}}},
        {"GET", "/DataManagement/Export/Suppliers", {}, nullptr},
        {"GET", "/DataManagement/Export/Tariffs", {}, nullptr},
        {"GET", "/Print/Tariff/PDF", {{"tariff_id", "90"}}, nullptr},
        {"GET", "/Dashboard/Supplier", {{"id", "3"}}, nullptr},
        {"GET", "/Stat/Product/Palmares", {}, nullptr},
        {"POST", "/File/List", {}, {{"entityType", "SUPPLIER"}, {"entityId", 3}}},
        {"POST", "/File/List", {}, {{"entityType", "TEMPLATE"}, {"entityId", 0}}},
    };
    signInOperator();
    const std::string operatorToken = token;
    signInAdmin();
    for (const auto &c : cases) {
        const std::string what = std::string(c.method) + " " + c.path + " " + c.body.dump()
                                 + (c.query.empty() ? "" : " " + c.query.begin()->second);
        const Answer refused = send(c.method, c.path, c.body, c.query, operatorToken);
        EXPECT_EQ(refused.status, 401) << what << ": " << refused.body.dump();
        EXPECT_EQ(refused.cause(), "ACCESS_DENIED") << what;
        const Answer read = send(c.method, c.path, c.body, c.query);
        EXPECT_NE(read.cause(), "ACCESS_DENIED") << what << ": " << read.body.dump();
    }
}

// The history of what his profile reads, his own record and the files of
// his customers stay open to the operator.
TEST_F(RouteAccessTest, TheOperatorReadsTheHistoryAndFilesOfWhatHeReads)
{
    const RouteCall cases[] = {
        {"POST", "/Audit/Search", {}, {{"region", "customer"}}},
        {"POST", "/Audit/Search", {}, {{"region", "sale"}}},
        {"POST", "/Audit/Sale/Search", {}, {{"entity_id", 2}}},
        {"POST", "/File/List", {}, {{"entityType", "CUSTOMER"}, {"entityId", 3}}},
        {"POST", "/File/List", {}, {{"entityType", "DELIVERY_ORDER"}, {"entityId", 1}}},
        {"GET", "/User/GetByLogin", {{"login", "operator"}}, nullptr},
        {"GET", "/Dashboard/Home/Operator", {}, nullptr},
        {"POST", "/Supplier/Search", {}, json{{"_Page", 1}, {"_Take", 5}}},
        {"GET", "/Tariff/GetById", {{"id", "90"}}, nullptr},
    };
    signInOperator();
    for (const auto &c : cases) {
        const Answer read = send(c.method, c.path, c.body, c.query);
        EXPECT_EQ(read.status, 200) << c.path << " " << c.body.dump() << ": " << read.body.dump();
    }
}

} // namespace
} // namespace zavo::server::testing
