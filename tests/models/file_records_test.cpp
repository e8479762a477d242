// Server-made files and files chosen by the user.
#include "models/file/file_handle.h"
#include "models/file/file_response.h"
#include "models/json/json_fwd.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::FileResponse;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

TEST(FileResponseRecord, HoldsTheBytesAndWritesThemBackAsBase64)
{
    // The content is decoded from base64 while reading, so the record holds the four raw bytes of
    // "%PDF" and not the text "JVBERg==".
    const FileResponse file = decode<FileResponse>(nlohmann::json::parse(
        R"({"filename": "FA-12.pdf", "contentType": "application/pdf", "content": "JVBERg=="})"));
    EXPECT_EQ(file.filename, "FA-12.pdf");
    EXPECT_EQ(file.content, QByteArray("%PDF"));
    EXPECT_EQ(encode(file).dump(),
              R"({"filename":"FA-12.pdf","contentType":"application/pdf","content":"JVBERg=="})");
    // The text form prints bytes as decimal numbers: '%' is 37, 'P' is 80, 'D' is 68 and 'F' is
    // 70.
    EXPECT_EQ(toString(file),
              "FileResponse(filename: FA-12.pdf, contentType: application/pdf, content: [37, 80, "
              "68, 70])");

    FileResponse other = file;
    EXPECT_EQ(other, file);
    // Equal records must hash alike or lookups in a QHash or QSet would miss them. Different
    // records may share a hash, so no check asks for the opposite.
    EXPECT_EQ(qHash(other), qHash(file));
    // Writing through the index detaches the shared QByteArray, so only this copy changes and the
    // original keeps its bytes.
    other.content[0] = 'x';
    EXPECT_NE(other, file);
}

TEST(FileResponseRecord, RefusesMissingKeysWrongTypesAndBadBase64)
{
    // In order: no filename, no content, a number as content type, text that is not base64, and
    // null content. Empty content is not refused for being empty; the texts that carry it fail on
    // another key.
    for (const char *text : {
             R"({"contentType": "a", "content": ""})",
             R"({"filename": "a", "contentType": "a"})",
             R"({"filename": "a", "contentType": 3, "content": ""})",
             R"({"filename": "a", "contentType": "a", "content": "@@@"})",
             R"({"filename": "a", "contentType": "a", "content": null})",
         })
        EXPECT_THROW(decode<FileResponse>(nlohmann::json::parse(text)), DecodeError) << text;
}

TEST(FileHandleRecord, ReadsFromDiskOrMemory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    // Closing flushes the buffered write, so the five bytes are on disk before the handle reads
    // them.
    file.close();

    const auto onDisk = zavo::FileHandle::fromPath(path);
    EXPECT_EQ(onDisk.name(), "a.pdf");
    EXPECT_EQ(onDisk.size(), 5);
    EXPECT_EQ(onDisk.readAll(), QByteArray("12345"));

    // Making a handle for a path that does not exist succeeds. The failure shows only on use, as
    // no bytes from readAll and a size of -1.
    const auto gone = zavo::FileHandle::fromPath(dir.filePath("gone.pdf"));
    EXPECT_EQ(gone.readAll(), std::nullopt);
    EXPECT_EQ(gone.size(), -1);

    const auto inMemory = zavo::FileHandle::fromBytes("b.txt", "é", QString("text/plain"));
    EXPECT_TRUE(inMemory.isInMemory());
    EXPECT_EQ(inMemory.readAll(), QByteArray("é"));
    EXPECT_EQ(inMemory.contentType(), QString("text/plain"));
}

} // namespace
