/*
 * Describes Folder's four members and gives them all the Default JSON rule.
 */
#include "models/core/folder.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(Folder, (), (api, isUp, zavoId, name))
}

ZAVO_JSON_CODEC(zavo::Folder, all(Default))
