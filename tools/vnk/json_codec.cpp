#include "json_codec.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "base64.h"

namespace vnk::tool {

Json ConfigurationToJson(const SystemConfiguration& configuration) {
    const SystemSettings& system = configuration.systemSettings;
    Json outputs = Json::array();
    for (const OutputSettings& o : system.outputs) {
        outputs.push_back({{"powerState", o.powerState},
                           {"function", o.function},
                           {"reservedByte", o.reservedByte},
                           {"priority", o.priority},
                           {"openCircuitTestOff", o.openCircuitTestOff},
                           {"timeout", o.timeout},
                           {"memorisedState", o.memorisedState}});
    }

    const ButtonPadSettings& pad = configuration.buttonPadSettings;
    Json pages = Json::array();
    for (const auto& page : pad.buttonPages) {
        Json buttons = Json::array();
        for (const PadButton& button : page) {
            Json drives = Json::array();
            for (int k = 0; k < kOutputCount; ++k)
                if (button.drivesOutput[k]) drives.push_back(k);
            buttons.push_back({{"icon", button.icon}, {"drivesOutput", std::move(drives)}});
        }
        pages.push_back(std::move(buttons));
    }
    Json customIcons = Json::array();
    for (int k = 0; k < pad.icons.CustomCount(); ++k) {
        customIcons.push_back({{"on", EncodeBase64(pad.icons.customOn->at(k).pixels)},
                               {"off", EncodeBase64(pad.icons.customOff->at(k).pixels)}});
    }

    Json json;
    json["systemSettings"] = {{"twoModules", system.twoModules},
                              {"currentLimitStep", system.currentLimitStep},
                              {"outputs", std::move(outputs)}};
    json["buttonPadSettings"] = {
        {"padReservedA", pad.padReservedA}, {"padReservedB", pad.padReservedB},
        {"padReservedC", pad.padReservedC}, {"pageCount", pad.pageCount},
        {"buttonPages", std::move(pages)},  {"customIcons", std::move(customIcons)}};
    return json;
}

namespace {

struct FieldError {
    std::string path;
    std::string problem;
};

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw FieldError{path, problem};
}

std::string Kind(const Json& value) {
    if (value.is_number_float()) return "a floating-point number";
    const std::string name = value.type_name();
    return (name == "array" || name == "object" ? "an " : "a ") + name;
}

void Expect(bool ok, const Json& value, const std::string& path, const char* wanted) {
    if (!ok) Fail(path, std::string("expected ") + wanted + ", found " + Kind(value));
}

std::string Item(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void ExpectArray(const Json& value, const std::string& path, std::size_t count) {
    Expect(value.is_array(), value, path, "an array");
    if (value.size() != count)
        Fail(path, std::to_string(value.size()) + " entries, expected " + std::to_string(count));
}

std::int64_t Integer(const Json& value, const std::string& path, std::int64_t low,
                     std::int64_t high) {
    Expect(value.is_number_integer(), value, path, "an integer");
    const std::string range = " is outside " + std::to_string(low) + ".." + std::to_string(high);
    if (value.is_number_unsigned()) {
        const std::uint64_t v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(high)) Fail(path, std::to_string(v) + range);
        return static_cast<std::int64_t>(v);
    }
    const std::int64_t v = value.get<std::int64_t>();
    if (v < low || v > high) Fail(path, std::to_string(v) + range);
    return v;
}

// Every setting but the icon number is stored as one byte, so only 0..255 can be saved.
template <typename Field>
void TakeByte(Field& field, const Json& value, const std::string& path) {
    field = static_cast<Field>(Integer(value, path, 0, 255));
}

void TakeOutput(OutputSettings& output, const Json& json, const std::string& path) {
    Expect(json.is_object(), json, path, "an object");
    for (const auto& [key, value] : json.items()) {
        const std::string at = path + "." + key;
        if (key == "powerState") {
            TakeByte(output.powerState, value, at);
        } else if (key == "function") {
            TakeByte(output.function, value, at);
        } else if (key == "reservedByte") {
            TakeByte(output.reservedByte, value, at);
        } else if (key == "priority") {
            TakeByte(output.priority, value, at);
        } else if (key == "openCircuitTestOff") {
            TakeByte(output.openCircuitTestOff, value, at);
        } else if (key == "timeout") {
            TakeByte(output.timeout, value, at);
        } else if (key == "memorisedState") {
            TakeByte(output.memorisedState, value, at);
        } else {
            Fail(at, "unknown field");
        }
    }
}

void TakeSystemSettings(SystemSettings& settings, const Json& json, const std::string& path) {
    Expect(json.is_object(), json, path, "an object");
    for (const auto& [key, value] : json.items()) {
        const std::string at = path + "." + key;
        if (key == "twoModules") {
            TakeByte(settings.twoModules, value, at);
        } else if (key == "currentLimitStep") {
            TakeByte(settings.currentLimitStep, value, at);
        } else if (key == "outputs") {
            ExpectArray(value, at, kOutputCount);
            for (int k = 0; k < kOutputCount; ++k)
                TakeOutput(settings.outputs[k], value[k], Item(at, k));
        } else {
            Fail(at, "unknown field");
        }
    }
}

void TakeButton(PadButton& button, const Json& json, const std::string& path) {
    Expect(json.is_object(), json, path, "an object");
    for (const auto& [key, value] : json.items()) {
        const std::string at = path + "." + key;
        if (key == "icon") {
            // The writer decides which numbers name an icon; here only what fits the model.
            button.icon = static_cast<std::int32_t>(
                Integer(value, at, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()));
        } else if (key == "drivesOutput") {
            Expect(value.is_array(), value, at, "an array");
            button.drivesOutput.fill(0);
            for (std::size_t i = 0; i < value.size(); ++i)
                button.drivesOutput[Integer(value[i], Item(at, i), 0, kOutputCount - 1)] = 1;
        } else {
            Fail(at, "unknown field");
        }
    }
}

IconBitmap TakePicture(const Json& value, const std::string& path) {
    Expect(value.is_string(), value, path, "a base64 string");
    const auto bytes = DecodeBase64(value.get_ref<const std::string&>());
    if (!bytes) Fail(path, "invalid base64");
    if (bytes->size() != IconBitmap::kBytes)
        Fail(path, "decodes to " + std::to_string(bytes->size()) + " bytes, an icon has " +
                       std::to_string(IconBitmap::kBytes));
    IconBitmap bitmap;
    std::copy(bytes->begin(), bytes->end(), bitmap.pixels.begin());
    return bitmap;
}

void TakeCustomIcons(IconSet& icons, const Json& json, const std::string& path) {
    Expect(json.is_array(), json, path, "an array");
    auto on = std::make_shared<IconList>();
    auto off = std::make_shared<IconList>();
    for (std::size_t k = 0; k < json.size(); ++k) {
        const Json& entry = json[k];
        const std::string at = Item(path, k);
        Expect(entry.is_object(), entry, at, "an object");
        // A picture left out is blank, as a new slot is before anything is drawn on it.
        IconBitmap onPicture;
        IconBitmap offPicture;
        for (const auto& [key, value] : entry.items()) {
            if (key == "on") {
                onPicture = TakePicture(value, at + ".on");
            } else if (key == "off") {
                offPicture = TakePicture(value, at + ".off");
            } else {
                Fail(at + "." + key, "unknown field");
            }
        }
        on->push_back(onPicture);
        off->push_back(offPicture);
    }
    icons.customOn = std::move(on);
    icons.customOff = std::move(off);
}

void TakeButtonPadSettings(ButtonPadSettings& settings, const Json& json, const std::string& path) {
    Expect(json.is_object(), json, path, "an object");
    for (const auto& [key, value] : json.items()) {
        const std::string at = path + "." + key;
        if (key == "padReservedA") {
            TakeByte(settings.padReservedA, value, at);
        } else if (key == "padReservedB") {
            TakeByte(settings.padReservedB, value, at);
        } else if (key == "padReservedC") {
            TakeByte(settings.padReservedC, value, at);
        } else if (key == "pageCount") {
            TakeByte(settings.pageCount, value, at);
        } else if (key == "buttonPages") {
            ExpectArray(value, at, kPageCount);
            for (int p = 0; p < kPageCount; ++p) {
                const std::string pageAt = Item(at, p);
                ExpectArray(value[p], pageAt, kButtonsPerPage);
                for (int b = 0; b < kButtonsPerPage; ++b)
                    TakeButton(settings.buttonPages[p][b], value[p][b], Item(pageAt, b));
            }
        } else if (key == "customIcons") {
            TakeCustomIcons(settings.icons, value, at);
        } else {
            Fail(at, "unknown field");
        }
    }
}

}  // namespace

std::string ApplyJson(const Json& json, SystemConfiguration& configuration) {
    try {
        if (!json.is_object()) Fail("(top level)", "expected an object, found " + Kind(json));
        for (const auto& [key, value] : json.items()) {
            if (key == "systemSettings") {
                TakeSystemSettings(configuration.systemSettings, value, key);
            } else if (key == "buttonPadSettings") {
                TakeButtonPadSettings(configuration.buttonPadSettings, value, key);
            } else {
                Fail(key, "unknown field");
            }
        }
    } catch (const FieldError& error) {
        return error.path + ": " + error.problem;
    }
    return {};
}

}  // namespace vnk::tool
