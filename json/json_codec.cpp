#include "json_codec.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base64.h"
#include "json_key_bound.h"

namespace vnk::json {

Json SettingsToJson(const SystemConfiguration& configuration) {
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

    Json json;
    json["systemSettings"] = {{"twoModules", system.twoModules},
                              {"currentLimitStep", system.currentLimitStep},
                              {"outputs", std::move(outputs)}};
    json["buttonPadSettings"] = {{"padReservedA", pad.padReservedA},
                                 {"padReservedB", pad.padReservedB},
                                 {"padReservedC", pad.padReservedC},
                                 {"pageCount", pad.pageCount},
                                 {"buttonPages", std::move(pages)}};
    return json;
}

Json ConfigurationToJson(const SystemConfiguration& configuration) {
    Json json = SettingsToJson(configuration);
    const IconSet& icons = configuration.buttonPadSettings.icons;
    Json customIcons = Json::array();
    for (int k = 0; k < icons.CustomCount(); ++k) {
        customIcons.push_back({{"on", EncodeBase64(icons.customOn->at(k).pixels)},
                               {"off", EncodeBase64(icons.customOff->at(k).pixels)}});
    }
    json["buttonPadSettings"]["customIcons"] = std::move(customIcons);
    return json;
}

namespace {

// A token quoted in a message: an unterminated string may run to the end of the text, and a key
// may be as long as the text.
constexpr std::size_t kQuotedHead = 24, kQuotedTail = 12;
static_assert(kQuotedHead + 3 + kQuotedTail == kMaxQuotedKeyBytes);
std::string Shortened(const std::string& token) {
    if (token.size() <= kMaxQuotedKeyBytes) return token;
    return token.substr(0, kQuotedHead) + "..." + token.substr(token.size() - kQuotedTail);
}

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
            Fail(path + "." + Shortened(key), "unknown field");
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
            Fail(path + "." + Shortened(key), "unknown field");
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
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::int64_t k = Integer(value[i], Item(at, i), 0, kOutputCount - 1);
                if (button.drivesOutput[k])
                    Fail(Item(at, i), "output " + std::to_string(k) + " is given twice");
                button.drivesOutput[k] = 1;
            }
        } else {
            Fail(path + "." + Shortened(key), "unknown field");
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
    // Refused before their pictures take memory: no file can hold them.
    if (json.size() > static_cast<std::size_t>(kMaxCustomIcons))
        Fail(path, std::to_string(json.size()) + " entries, at most " +
                       std::to_string(kMaxCustomIcons) + " custom icons can be saved");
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
                Fail(at + "." + Shortened(key), "unknown field");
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
            Fail(path + "." + Shortened(key), "unknown field");
        }
    }
}

// The fields ApplyJson takes, as far as the parser needs to know them to build nothing else.
struct Shape {
    enum Kind { kValue, kObject, kArray };
    Kind kind = kValue;
    std::vector<std::pair<std::string_view, const Shape*>> fields;  // an object's
    const Shape* entry = nullptr;                                   // an array's
    std::size_t maxEntries = 0;
    bool exactCount = false;

    const Shape* Field(std::string_view key) const {
        for (const auto& [name, shape] : fields)
            if (name == key) return shape;
        return nullptr;
    }
};

const Shape kValueShape;
const Shape kOutputShape{Shape::kObject,
                         {{"powerState", &kValueShape},
                          {"function", &kValueShape},
                          {"reservedByte", &kValueShape},
                          {"priority", &kValueShape},
                          {"openCircuitTestOff", &kValueShape},
                          {"timeout", &kValueShape},
                          {"memorisedState", &kValueShape}}};
const Shape kOutputsShape{Shape::kArray, {}, &kOutputShape, kOutputCount, true};
const Shape kSystemShape{Shape::kObject,
                         {{"twoModules", &kValueShape},
                          {"currentLimitStep", &kValueShape},
                          {"outputs", &kOutputsShape}}};
// Each output at most once.
const Shape kDrivesShape{Shape::kArray, {}, &kValueShape, kOutputCount, false};
const Shape kButtonShape{Shape::kObject, {{"icon", &kValueShape}, {"drivesOutput", &kDrivesShape}}};
const Shape kPageShape{Shape::kArray, {}, &kButtonShape, kButtonsPerPage, true};
const Shape kPagesShape{Shape::kArray, {}, &kPageShape, kPageCount, true};
const Shape kIconShape{Shape::kObject, {{"on", &kValueShape}, {"off", &kValueShape}}};
const Shape kIconsShape{Shape::kArray, {}, &kIconShape, kMaxCustomIcons, false};
const Shape kPadShape{Shape::kObject,
                      {{"padReservedA", &kValueShape},
                       {"padReservedB", &kValueShape},
                       {"padReservedC", &kValueShape},
                       {"pageCount", &kValueShape},
                       {"buttonPages", &kPagesShape},
                       {"customIcons", &kIconsShape}}};
const Shape kDocumentShape{Shape::kObject,
                           {{"systemSettings", &kSystemShape}, {"buttonPadSettings", &kPadShape}}};

// Builds the document from the parser's events, following the shape.
class DocumentBuilder : public nlohmann::json_sax<Json> {
  public:
    // `cut`: where the text given to the parser was cut short before a long key, or npos.
    explicit DocumentBuilder(std::size_t cut) : cut_(cut) {}

    Json root;
    std::string problem;  // why the parse stopped, when the builder stopped it

    bool null() override { return Place(Json(nullptr)); }
    bool boolean(bool value) override { return Place(Json(value)); }
    bool number_integer(number_integer_t value) override { return Place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Place(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Place(Json(value)); }
    bool string(string_t& value) override { return Place(Json(std::move(value))); }
    bool binary(binary_t&) override { return Place(Json(nullptr)); }  // not in JSON text

    bool start_object(std::size_t) override { return Open(Shape::kObject); }
    bool start_array(std::size_t) override { return Open(Shape::kArray); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        if (skipping_ > 0) return true;
        Frame& frame = frames_.back();
        const std::string at = KeyPath(key);
        nextShape_ = frame.shape->Field(key);
        if (!nextShape_) return Stop(at, "unknown field");
        if (frame.value->contains(key)) return Stop(at, "duplicate key");
        nextKey_ = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        // The text ended inside a key too long to be a field; only its start was read.
        if (cut_ != std::string_view::npos && position > cut_)
            return Stop(KeyPath(token.substr(1, kQuotedHead) + "..."), "unknown field");
        // 406: a number beyond the range of a double, such as 1e400.
        if (error.id == 406)
            return Stop(NextPath(), "the number " + Shortened(token) + " is out of range");
        std::string message = error.what();
        const std::size_t at = message.find(token);
        if (at != std::string::npos) message.replace(at, token.size(), Shortened(token));
        problem = "malformed JSON: " + message;
        return false;
    }

  private:
    struct Frame {
        Json* value;
        const Shape* shape;
        std::string path;
        std::size_t entries = 0;
    };

    bool Stop(const std::string& path, const std::string& why) {
        problem = (path.empty() ? "(top level)" : path) + ": " + why;
        return false;
    }

    // The path of `key` in the object being read.
    std::string KeyPath(const std::string& key) const {
        const std::string& object =
            skipping_ > 0 ? skippedPath_ : (frames_.empty() ? std::string() : frames_.back().path);
        return object.empty() ? key : object + "." + key;
    }

    // Where the next value goes: the path ApplyJson would name for it.
    std::string NextPath() const {
        if (skipping_ > 0) return skippedPath_;
        if (frames_.empty()) return {};
        const Frame& frame = frames_.back();
        if (frame.value->is_array()) return Item(frame.path, frame.entries);
        return frame.path.empty() ? nextKey_ : frame.path + "." + nextKey_;
    }

    const Shape* NextShape() const {
        if (frames_.empty()) return &kDocumentShape;
        const Frame& frame = frames_.back();
        return frame.value->is_array() ? frame.shape->entry : nextShape_;
    }

    // Puts a value in its place; returns it there, or nullptr when the parse must stop.
    Json* Put(Json&& value) {
        if (frames_.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = frames_.back();
        if (frame.value->is_object()) return &((*frame.value)[nextKey_] = std::move(value));
        if (frame.entries == frame.shape->maxEntries) {
            const std::string most = std::to_string(frame.shape->maxEntries);
            Stop(frame.path, "more than " + most + " entries, " +
                                 (frame.shape->exactCount ? "expected " : "at most ") + most);
            return nullptr;
        }
        ++frame.entries;
        frame.value->push_back(std::move(value));
        return &frame.value->back();
    }

    bool Place(Json&& value) {
        if (skipping_ > 0) return true;
        return Put(std::move(value)) != nullptr;
    }

    bool Open(Shape::Kind kind) {
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        const Shape* shape = NextShape();
        const std::string path = NextPath();
        Json* value = Put(kind == Shape::kObject ? Json::object() : Json::array());
        if (!value) return false;
        // A container where another kind of value belongs stays empty; ApplyJson names the field.
        if (shape->kind != kind) {
            skipping_ = 1;
            skippedPath_ = path;
            return true;
        }
        frames_.push_back({value, shape, path});
        return true;
    }

    bool Close() {
        if (skipping_ > 0) {
            --skipping_;
            return true;
        }
        frames_.pop_back();
        return true;
    }

    std::size_t cut_;
    std::vector<Frame> frames_;
    std::string nextKey_;
    const Shape* nextShape_ = nullptr;
    std::size_t skipping_ = 0;  // the depth inside a container that is not built
    std::string skippedPath_;
};

}  // namespace

std::string ParseJson(std::string_view text, Json& json) {
    // The parser takes a NUL byte for the end of the text and would ignore what follows it.
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        return "malformed JSON: a NUL byte at offset " + std::to_string(nul);
    const std::size_t cut = TextBeforeLongKey(text);
    DocumentBuilder builder(cut);
    const auto end = cut == std::string_view::npos ? text.end() : text.begin() + cut;
    const bool parsed = Json::sax_parse(text.begin(), end, &builder);
    if (!builder.problem.empty()) return builder.problem;
    if (!parsed) return "malformed JSON";
    json = std::move(builder.root);
    return {};
}

std::string ApplyJson(const Json& json, SystemConfiguration& configuration) {
    try {
        if (!json.is_object()) Fail("(top level)", "expected an object, found " + Kind(json));
        for (const auto& [key, value] : json.items()) {
            if (key == "systemSettings") {
                TakeSystemSettings(configuration.systemSettings, value, key);
            } else if (key == "buttonPadSettings") {
                TakeButtonPadSettings(configuration.buttonPadSettings, value, key);
            } else {
                Fail(Shortened(key), "unknown field");
            }
        }
    } catch (const FieldError& error) {
        return error.path + ": " + error.problem;
    }
    return {};
}

}  // namespace vnk::json
