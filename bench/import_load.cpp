// Time of a spreadsheet import on the local server: a workbook of N product
// rows (10000 unless given) uploaded over HTTP as the client sends it, first
// simulated, then imported. A figure, not a gate.
//
//   import_load [rows]
#include "credential.h"
#include "local_server.h"
#include "spreadsheet/xlsx_writer.h"

#include <httplib.h>
#include <zavo_shared/access_key.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace zavo::server;
using spreadsheet::Cell;

std::uint64_t sumOf(const std::string &text)
{
    std::uint64_t sum = 0;
    for (unsigned char c : text)
        sum += c;
    return sum;
}

httplib::Headers headers(const std::string &token)
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const std::uint64_t ticks = static_cast<std::uint64_t>(micros) * 10 + 621355968000000000ULL;
    httplib::Headers out{{"ZAVO-Application-Code", "ZAVO_ERP"},
                         {"ZAVO-Application-Version", "1.0.0"},
                         {"ZAVO-Customer-Access-Id", "DEMO"},
                         {"ZAVO-Zavo-Access-Key",
                          zavo::shared::accessKey(sumOf("ZAVO_ERP"), sumOf("DEMO"), ticks)},
                         {"ZAVO-Device-Identifier", "BENCH"},
                         {"ZAVO-Request-Time-Ticks", std::to_string(ticks)}};
    if (!token.empty())
        out.emplace("ZAVO-Token-Value", token);
    return out;
}

std::string workbookOf(int rows)
{
    const char *units[] = {"KG", "U", "COL", "P"};
    spreadsheet::SheetTable sheet{"Articles", {}};
    sheet.rows.push_back({{Cell::Kind::Text, "Libellé"},
                          {Cell::Kind::Text, "Unité de vente"},
                          {Cell::Kind::Text, "Famille"},
                          {Cell::Kind::Text, "Pièces par colis"},
                          {Cell::Kind::Text, "Poids par colis"}});
    for (int i = 0; i < rows; ++i) {
        Cell perBox;
        perBox.kind = Cell::Kind::Number;
        perBox.number = 1 + i % 12;
        Cell weight;
        weight.kind = Cell::Kind::Number;
        weight.number = 0.5 + i % 7;
        sheet.rows.push_back({{Cell::Kind::Text, "Bulk product " + std::to_string(i)},
                              {Cell::Kind::Text, units[i % 4]},
                              {Cell::Kind::Text, i % 2 ? "FISH" : "DAIRY"},
                              perBox,
                              weight});
    }
    return spreadsheet::writeXlsx({sheet});
}

} // namespace

int main(int argc, char **argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    ServerOptions options;
    options.port = 0;
    options.db = ":memory:";
    options.maxBodyBytes = 64 * 1024 * 1024;
    LocalServer server(options);
    const int port = server.start();
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(600, 0);

    const std::string login = R"({"login":"admin","encryptedPassword":")" + sha256Hex("admin")
                              + R"(","application":"ZAVO_ERP"})";
    auto signedIn = client.Post("/Login", headers(""), login, "application/json");
    if (!signedIn || signedIn->status != 200) {
        std::fprintf(stderr, "sign-in failed\n");
        return 1;
    }
    const std::string token = json::parse(signedIn->body)["response"]["token"].get<std::string>();
    const std::string file = workbookOf(rows);
    std::printf("workbook: %d product rows, %zu bytes\n", rows, file.size());

    for (const char *action : {"Validate", "Import"}) {
        const httplib::MultipartFormDataItems items{
            {"File", file, "articles.xlsx", "application/octet-stream"}};
        const auto start = std::chrono::steady_clock::now();
        auto answer
            = client.Post((std::string("/DataManagement/") + action + "/Products/FromFile").c_str(),
                          headers(token),
                          items);
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!answer || answer->status != 200) {
            std::fprintf(stderr, "%s failed\n", action);
            return 1;
        }
        const json result = json::parse(answer->body)["response"];
        std::printf("%-8s %6.2f s  created %lld, errors %zu, committed %s\n",
                    action,
                    seconds,
                    result["wouldCreate"].get<long long>(),
                    result["errors"].size(),
                    result["committed"].get<bool>() ? "yes" : "no");
    }
    server.stop();
    return 0;
}
