#include "models/file/file_response.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(FileResponse, (), (filename, contentType, content))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::FileResponse)
