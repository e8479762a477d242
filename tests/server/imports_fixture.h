#pragma once

// Spreadsheet imports and exports through the local server's data management
// routes, signed in as the administrator: a file uploaded as the client sends
// it, a workbook downloaded and read back, and what the store then holds.
#include "server_fixture.h"
#include "spreadsheet/xlsx_reader.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace zavo::server::testing {

class ImportsTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    Answer upload(const std::string &path, const std::string &fileName, const std::string &bytes)
    {
        HttpRequest request;
        request.method = "POST";
        request.path = "/DataManagement/" + path;
        request.headers = applicationHeaders();
        request.headers.emplace("ZAVO-Token-Value", token);
        request.parts.emplace("File", FormPart{bytes, fileName, "application/octet-stream"});
        return sendRaw(request);
    }

    std::vector<spreadsheet::SheetTable> download(const std::string &path)
    {
        const Answer answer = send("GET", "/DataManagement/" + path);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        const std::string content = answer.response()["content"].get<std::string>();
        return spreadsheet::readXlsx(
            QByteArray::fromBase64(QByteArray::fromStdString(content)).toStdString());
    }

    long long count(const std::string &collection)
    {
        return engine.state().store.count(collection);
    }

    json unitId(const std::string &code)
    {
        for (auto &unit : engine.state().store.all("Unit"))
            if (unit["code"] == code)
                return unit["id"];
        return nullptr;
    }

    std::vector<json> productsLabelled(const std::string &label)
    {
        std::vector<json> found;
        for (auto &product : engine.state().store.all("Product"))
            if (product["label1"] == label)
                found.push_back(product);
        return found;
    }
};

} // namespace zavo::server::testing
