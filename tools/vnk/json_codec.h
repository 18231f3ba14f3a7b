#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "system_configuration.h"

namespace vnk::tool {

// Keys keep the order they are written in, so dumps read like the model.
using Json = nlohmann::ordered_json;

// Every field of the configuration, custom icon pictures as base64.
Json ConfigurationToJson(const SystemConfiguration& configuration);

// Copies every field present in `json` into `configuration`; absent fields keep their values.
// Returns "path: problem" for the first field that cannot be taken as it stands (unknown, of the
// wrong type or count, or a value no file could hold), or an empty string. After a problem the
// configuration is partly changed and should be dropped.
std::string ApplyJson(const Json& json, SystemConfiguration& configuration);

}  // namespace vnk::tool
