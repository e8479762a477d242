// Master data in and out of the folder with spreadsheets: simulations and
// imports of uploaded files, full exports and blank templates.
#include "domains/domains.h"
#include "domains/import_runner.h"
#include "printing/printed_file.h"
#include "server_state.h"

namespace zavo::server {

namespace {

const imports::Entity &entityNamed(const std::string &path)
{
    const imports::Entity *entity = imports::entityByPath(path);
    if (!entity)
        throw std::logic_error("no import of " + path);
    return *entity;
}

Route uploadRoute(const std::string &path, bool simulate)
{
    const std::string action = simulate ? "Validate" : "Import";
    return customRoute(Verb::Post,
                       "/DataManagement/" + action + "/" + path + "/FromFile",
                       [path, simulate](RequestContext &context) {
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

Route exportRoute(const std::string &path, bool templateOnly)
{
    return customRoute(Verb::Get,
                       "/DataManagement/Export/" + path + (templateOnly ? "/Template" : ""),
                       [path, templateOnly](RequestContext &context) {
                           const imports::Entity &entity = entityNamed(path);
                           const std::string stem = entity.fileStem
                                                    + (templateOnly ? "_modele" : "_export");
                           return printing::fileReply(
                               {printing::safeFileName(stem, "xlsx"),
                                printing::kXlsxType,
                                imports::exportWorkbook(context.state, entity, templateOnly)});
                       });
}

// Partner order files come in formats of their own, which this server does
// not read.
json importSales(RequestContext &)
{
    throw ApiError(400,
                   "IMPORT_FORMAT_UNKNOWN",
                   "This server does not read partner sales files.",
                   "Ce serveur ne lit pas les fichiers de ventes des partenaires.");
}

} // namespace

Domain importsDomain()
{
    std::vector<Route> routes;
    for (const auto &entity : imports::entities()) {
        routes.push_back(uploadRoute(entity.path, true));
        routes.push_back(uploadRoute(entity.path, false));
        routes.push_back(exportRoute(entity.path, false));
        routes.push_back(exportRoute(entity.path, true));
    }
    routes.push_back(customRoute(Verb::Post, "/DataManagement/Import/Sales/FromFile", importSales));
    return Domain{"imports", {}, routes};
}

} // namespace zavo::server
