// The records of stored files: what the server describes and the requests
// that name them.
#include "models/file/file_information.h"

#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::FileDownloadRequest;
using zavo::FileInformation;
using zavo::FileListFilter;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Pins how loosely numbers may be typed, how missing or null optional keys read, and the exact
// text that is written back.
TEST(FileInformationRecord, ReadsTheServerDescriptionWithItsDefaults)
{
    // The numbers come in mixed forms on purpose: 12.0 and 20480.0 must read as whole numbers, and
    // 2.9 is cut to 2. The templateType key has no place in the record, so it is ignored here and
    // is missing from the text written below.
    const auto full = decode<FileInformation>(nlohmann::json::parse(
        R"({"id": 12.0, "createDate": "2026-03-05T10:20:30Z", "createUser": 2.9, "entityId": 31,
            "filename": "contrat.pdf", "fileKey": "files/CUSTOMER/31/ab", "contentType": "application/pdf",
            "fileCategory": "Contrats", "fileSize": 20480.0, "templateType": "ignored"})"));
    EXPECT_EQ(full.id, 12);
    EXPECT_EQ(full.createUser, 2) << "any number, truncated";
    EXPECT_EQ(full.fileSize, 20480);
    ASSERT_TRUE(full.createDate);
    EXPECT_EQ(full.createDate->day(), 5);
    // Comparing the whole text pins the key order as well as the values. It also shows that the
    // date gains milliseconds, 10:20:30Z becoming 10:20:30.000Z.
    EXPECT_EQ(encode(full).dump(),
              R"({"id":12,"createDate":"2026-03-05T10:20:30.000Z","createUser":2,"entityId":31,)"
              R"("filename":"contrat.pdf","fileKey":"files/CUSTOMER/31/ab","contentType":"application/pdf",)"
              R"("fileCategory":"Contrats","fileSize":20480})");

    // A missing key and an explicit null must give the same record, so both texts go through the
    // same checks: texts fall back to empty, while the date, user and entity stay unset.
    for (const char *text : {
             R"({"id": 1, "filename": "a", "fileKey": "k", "fileSize": 0})",
             R"({"id": 1, "filename": "a", "fileKey": "k", "fileSize": 0, "contentType": null,
                 "fileCategory": null, "createDate": null, "createUser": null, "entityId": null})",
         }) {
        const auto sparse = decode<FileInformation>(nlohmann::json::parse(text));
        EXPECT_EQ(sparse.contentType, "") << text;
        EXPECT_EQ(sparse.fileCategory, "") << text;
        EXPECT_FALSE(sparse.createDate || sparse.createUser || sparse.entityId) << text;
        EXPECT_EQ(encode(sparse)["createDate"], nullptr);
    }
}

TEST(FileInformationRecord, RefusesADescriptionWithoutItsRequiredKeys)
{
    // The first four texts each leave out one of id, filename, fileKey and fileSize. The last two
    // keep all four but give the size as a string and the name as null, so a required key does not
    // fall back to a default as contentType does.
    for (const char *text : {
             R"({"filename": "a", "fileKey": "k", "fileSize": 0})",
             R"({"id": 1, "fileKey": "k", "fileSize": 0})",
             R"({"id": 1, "filename": "a", "fileSize": 0})",
             R"({"id": 1, "filename": "a", "fileKey": "k"})",
             R"({"id": 1, "filename": "a", "fileKey": "k", "fileSize": "12"})",
             R"({"id": 1, "filename": null, "fileKey": "k", "fileSize": 0})",
         })
        EXPECT_THROW(decode<FileInformation>(nlohmann::json::parse(text)), DecodeError) << text;
}

TEST(FileInformationRecord, ComparesItsValueNotItsIdentityOrCreation)
{
    FileInformation a;
    a.id = 1;
    a.entityId = 31;
    a.filename = "a.pdf";
    a.fileKey = "k";
    a.contentType = "application/pdf";
    a.fileCategory = "C";
    a.fileSize = 10;
    FileInformation b = a;
    b.id = 2;
    b.createUser = 9;
    b.createDate = zavo::ZavoDateTime::utc(2026, 1, 1);
    EXPECT_EQ(a, b);
    // Lambdas without captures convert to plain function pointers, which lets one list hold them
    // all. A new field that counts for equality needs its own entry here.
    for (auto change : std::initializer_list<void (*)(FileInformation &)>{
             [](FileInformation &f) { f.entityId = 32; },
             [](FileInformation &f) { f.filename = "b.pdf"; },
             [](FileInformation &f) { f.fileKey = "other"; },
             [](FileInformation &f) { f.contentType = ""; },
             [](FileInformation &f) { f.fileCategory = ""; },
             [](FileInformation &f) { f.fileSize = 11; },
         }) {
        // Starting from a fresh copy keeps the changes apart, so each comparison differs from the
        // original in exactly one field.
        FileInformation changed = a;
        change(changed);
        EXPECT_NE(changed, a);
    }
}

TEST(FileRequests, WriteEveryKeyInOrderAbsentOnesAsNull)
{
    FileListFilter filter;
    filter.entityType = "CUSTOMER";
    filter.entityId = 31;
    EXPECT_EQ(
        encode(filter).dump(),
        R"({"entityType":"CUSTOMER","entityId":31,"fileCategory":null,"isPhoto":null,"templateType":null})");
    // A false isPhoto is written as false, while the unset one above was written as null, so the
    // two states stay distinct in the body.
    filter.isPhoto = false;
    filter.fileCategory = "C";
    EXPECT_EQ(
        encode(filter).dump(),
        R"({"entityType":"CUSTOMER","entityId":31,"fileCategory":"C","isPhoto":false,"templateType":null})");

    // Two filters can therefore compare equal and still encode to different bodies, so equality
    // alone does not tell whether two requests are the same.
    FileListFilter sameButTemplate = filter;
    sameButTemplate.templateType = "SALE_INVOICE";
    EXPECT_EQ(sameButTemplate, filter) << "the template type takes no part in equality";

    EXPECT_EQ(encode(FileDownloadRequest{"PRODUCT", 4, true}).dump(),
              R"({"entityType":"PRODUCT","fileId":4,"isPhoto":true})");
}

} // namespace
