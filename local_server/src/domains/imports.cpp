// Master data in and out of the folder with spreadsheets: simulations and
// imports of uploaded files, full exports and blank templates.
#include "domains/domains.h"
#include "domains/import_runner.h"
#include "domains/sale_order_import.h"
#include "printing/printed_file.h"
#include "server_state.h"

#include <map>

namespace zavo::server {

namespace {

// Throws std::logic_error, not an ApiError, for an unknown path: the path comes from the routes
// importsDomain builds out of imports::entities(), not from the client's input.
const imports::Entity &entityNamed(const std::string &path)
{
    const imports::Entity *entity = imports::entityByPath(path);
    if (!entity)
        throw std::logic_error("no import of " + path);
    return *entity;
}

// An export lists every record of its kind, a template its columns: either
// needs the read right of that kind.
const std::string &readRightOf(const std::string &path)
{
    // Static, since the function returns a reference into this map and exportRoute uses it after
    // the call. The lookup is case-sensitive, so a key must be spelled exactly as the entity's
    // path.
    static const std::map<std::string, std::string> rights{{"Products", "product"},
                                                           {"Customers", "customer"},
                                                           {"Suppliers", "supplier"},
                                                           {"Tariffs", "tariff"}};
    const auto found = rights.find(path);
    // exportRoute asks for the right while importsDomain builds its routes, so an entity listed in
    // imports::entities() but not above throws then, not at the first export.
    if (found == rights.end())
        throw std::logic_error("no right reads the export of " + path);
    return found->second;
}

// With simulate true, "Products" gives /DataManagement/Validate/Products/FromFile; with false,
// /DataManagement/Import/Products/FromFile. The handler captures both arguments by value because
// it runs long after this function has returned.
Route uploadRoute(const std::string &path, bool simulate)
{
    const std::string action = simulate ? "Validate" : "Import";
    return customRoute(Verb::Post,
                       "/DataManagement/" + action + "/" + path + "/FromFile",
                       [path, simulate](RequestContext &context) {
                           // The upload must be sent under the part name "File"; without it the
                           // request ends in a 400 before the import runner is called.
                           const FormPart *file = context.request.part("File");
                           if (!file)
                               throw ApiError(400,
                                              "INVALID_REQUEST",
                                              "The request carries no file.",
                                              "La requête ne contient aucun fichier.",
                                              "File");
                           return imports::runImport(context,
                                                     entityNamed(path),
                                                     file->filename,
                                                     file->content,
                                                     simulate);
                       });
}

// For "Products" the template is at /DataManagement/Export/Products/Template and the full export
// at the same address without "/Template". Both wrap the handler in the same read right.
Route exportRoute(const std::string &path, bool templateOnly)
{
    return readableWith(customRoute(Verb::Get,
                                    "/DataManagement/Export/" + path
                                        + (templateOnly ? "/Template" : ""),
                                    [path, templateOnly](RequestContext &context) {
                                        const imports::Entity &entity = entityNamed(path);
                                        const std::string stem = entity.fileStem
                                                                 + (templateOnly ? "_modele"
                                                                                 : "_export");
                                        // The same flag that chose the file's suffix goes to
                                        // exportWorkbook, so the name and the content agree on
                                        // whether this is a blank template.
                                        return printing::fileReply(
                                            {printing::safeFileName(stem, "xlsx"),
                                             printing::kXlsxType,
                                             imports::exportWorkbook(context.state,
                                                                     entity,
                                                                     templateOnly)});
                                    }),
                        readRightOf(path));
}

} // namespace

Domain importsDomain()
{
    std::vector<Route> routes;
    for (const auto &entity : imports::entities()) {
        // Imports are the data manager's, as the import tasks are.
        routes.push_back(adminOnly(uploadRoute(entity.path, true)));
        routes.push_back(adminOnly(uploadRoute(entity.path, false)));
        // Not wrapped in adminOnly, unlike the uploads: the kind's own read right, set inside
        // exportRoute, governs both downloads.
        routes.push_back(exportRoute(entity.path, false));
        routes.push_back(exportRoute(entity.path, true));
    }
    // These routes are added just as saleOrderImportRoutes returns them; no right is put on them
    // here.
    for (auto &route : imports::saleOrderImportRoutes())
        routes.push_back(std::move(route));
    return Domain{"imports", {}, routes};
}

} // namespace zavo::server
