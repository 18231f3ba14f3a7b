#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "system_configuration.h"

namespace vnk::json {

// Keys keep the order they are written in, so dumps read like the model.
using Json = nlohmann::ordered_json;

// Every field of the configuration but the custom icons' pictures: what an edit changes, a few
// kilobytes however many icons there are.
Json SettingsToJson(const SystemConfiguration& configuration);

// Every field of the configuration, custom icon pictures as base64.
Json ConfigurationToJson(const SystemConfiguration& configuration);

// Parses the text of a JSON document into `json`, building only what ApplyJson can take: it stops
// at a key no configuration has, a key given twice, or an array longer than its field allows,
// and leaves a container where a number or string belongs empty for ApplyJson to refuse. Returns
// "malformed JSON: ..." for text that is not one JSON document (a NUL byte or anything after the
// document included), "path: problem" for a field refused while parsing (a number too large for
// a double among them), or an empty string.
std::string ParseJson(std::string_view text, Json& json);

// Copies every field present in `json` into `configuration`; absent fields keep their values.
// Returns "path: problem" for the first field that cannot be taken as it stands (unknown, of the
// wrong type or count, or a value no file could hold), or an empty string. After a problem the
// configuration is partly changed and should be dropped.
std::string ApplyJson(const Json& json, SystemConfiguration& configuration);

}  // namespace vnk::json
