// Writes the page's side of the boundary with the core (web/src/core-boundary.ts) from the core's
// side: the types of every value that crosses (web/core/crossing_types.h) and the module's
// interface (web/core/core_exports.h). With --check it only says whether the file is current.
//
//   write_typescript FILE          writes FILE
//   write_typescript --check FILE  exit 1 when FILE is not what would be written
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core_exports.h"

namespace {

using namespace vnk;
using namespace vnk::web;

class Writer {
  public:
    // The TypeScript type of a C++ member, declaring the interfaces it needs.
    template <typename T>
    std::string Type() {
        if constexpr (std::is_same_v<T, bool>) {
            return "boolean";
        } else if constexpr (std::is_same_v<T, vnk::editor::Tab>) {
            return "Tab";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return "number";
        } else if constexpr (std::is_same_v<T, std::string> ||
                             std::is_same_v<T, std::string_view>) {
            return "string";
        } else if constexpr (std::is_same_v<T, PartList>) {
            return "Part[]";
        } else if constexpr (std::is_same_v<T, std::span<const std::uint8_t>>) {
            return "Uint8Array";
        } else if constexpr (detail::IsVector<T>::value) {
            return Type<typename T::value_type>() + "[]";
        } else if constexpr (Crossing<T>) {
            Declare<T>();
            return std::string(Fields<T>::kName);
        } else {
            static_assert(!sizeof(T*), "a member of a type the page has no word for");
        }
    }

    // The TypeScript type of a value an export takes or gives.
    template <typename T>
    struct Crossed {
        static std::string Of(Writer& writer) {
            if constexpr (std::is_void_v<T>) {
                return "void";
            } else if constexpr (std::is_same_v<T, Bytes>) {
                return "Uint8Array";
            } else if constexpr (std::is_same_v<T, Pixels>) {
                return "Uint8Array | Uint8ClampedArray";
            } else if constexpr (std::is_same_v<T, Session>) {
                return "CoreSession";
            } else {
                return writer.template Type<T>();
            }
        }
    };
    template <typename T>
    struct Crossed<Json<T>> {
        static std::string Of(Writer& writer) {
            return "JsonText<" + writer.template Type<T>() + ">";
        }
    };
    template <typename T>
    struct Crossed<Object<T>> {
        static std::string Of(Writer& writer) { return writer.template Type<T>(); }
    };
    template <typename T>
    struct Crossed<OrNull<T>> {
        static std::string Of(Writer& writer) { return Crossed<T>::Of(writer) + " | null"; }
    };

    template <typename Signature>
    struct Method;
    template <typename R, typename... A>
    struct Method<R(A...)> {
        // "load(bytes: Uint8Array, name: string): JsonText<Outcome>", the parameters' names
        // taken from the entry's text.
        static std::string Of(Writer& writer, std::string_view name, std::string_view entry) {
            const std::vector<std::string> names = ParameterNames(entry);
            const std::vector<std::string> types = {Crossed<A>::Of(writer)...};
            if (names.size() != types.size()) throw std::runtime_error(std::string(entry));
            std::string text = std::string(name) + "(";
            for (std::size_t i = 0; i < names.size(); ++i)
                text += (i ? ", " : "") + names[i] + ": " + types[i];
            return text + "): " + Crossed<R>::Of(writer) + ";";
        }
    };

    std::string interfaces;

  private:
    template <typename T>
    void Declare() {
        const std::string name(Fields<T>::kName);
        if (!declared_.insert(name).second) return;
        std::string body;
        AddMembers<T>(body, T{});
        interfaces += "export interface " + name + " {\n" + body + "}\n\n";
    }

    template <typename T>
    void AddMembers(std::string& body, const T& value) {
        Fields<T>::Each(value, [&](std::string_view name, const auto& member) {
            using Member = std::remove_cvref_t<decltype(member)>;
            if constexpr (detail::IsInline<Member>::value) {
                AddMembers(body, member.value);
            } else if constexpr (detail::IsOptional<Member>::value) {
                body +=
                    "  " + std::string(name) + "?: " + Type<typename Member::value_type>() + ";\n";
            } else {
                body += "  " + std::string(name) + ": " + Type<Member>() + ";\n";
            }
        });
    }

    // The names of the parameters in "Result(Type name, Type name)".
    static std::vector<std::string> ParameterNames(std::string_view entry) {
        const std::size_t open = entry.find('(');
        const std::size_t close = entry.rfind(')');
        std::vector<std::string> names;
        std::string_view list = entry.substr(open + 1, close - open - 1);
        int depth = 0;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= list.size(); ++i) {
            const char c = i < list.size() ? list[i] : ',';
            if (c == '<' || c == '(') ++depth;
            if (c == '>' || c == ')') --depth;
            if (c != ',' || depth) continue;
            std::string_view parameter = list.substr(start, i - start);
            while (!parameter.empty() && parameter.back() == ' ')
                parameter.remove_suffix(1);
            const std::size_t space = parameter.find_last_of(" >:");
            if (!parameter.empty()) names.emplace_back(parameter.substr(space + 1));
            start = i + 1;
        }
        return names;
    }

    std::set<std::string> declared_;
};

template <typename Signature>
struct Arity;
template <typename R, typename... A>
struct Arity<R(A...)> {
    static constexpr std::size_t value = sizeof...(A);
};

std::string Generate() {
    Writer writer;
    std::string session, sessionClass, functions;
    std::string sessionNames, classNames, functionNames;
    // "name": its number of parameters.
    const auto add = [](std::string& names, std::string_view name, std::size_t arity) {
        names += std::string(names.empty() ? "" : ", ") + "\"" + std::string(name) +
                 "\": " + std::to_string(arity);
    };
#define VNK_WRITE_METHOD(name, ...)                                                        \
    session += "  " + Writer::Method<__VA_ARGS__>::Of(writer, #name, #__VA_ARGS__) + "\n"; \
    add(sessionNames, #name, Arity<__VA_ARGS__>::value);
#define VNK_WRITE_CLASS_FUNCTION(name, ...)                                                     \
    sessionClass += "  " + Writer::Method<__VA_ARGS__>::Of(writer, #name, #__VA_ARGS__) + "\n"; \
    add(classNames, #name, Arity<__VA_ARGS__>::value);
#define VNK_WRITE_FUNCTION(name, ...)                                                        \
    functions += "  " + Writer::Method<__VA_ARGS__>::Of(writer, #name, #__VA_ARGS__) + "\n"; \
    add(functionNames, #name, Arity<__VA_ARGS__>::value);
    VNK_SESSION_METHODS(VNK_WRITE_METHOD)
    VNK_SESSION_CLASS_FUNCTIONS(VNK_WRITE_CLASS_FUNCTION)
    VNK_MODULE_FUNCTIONS(VNK_WRITE_FUNCTION)

    std::string tabs, parts;
    for (const auto& [tab, name] : kTabNames)
        tabs += (tabs.empty() ? "" : ", ") + std::string(name) + ": " +
                std::to_string(static_cast<int>(tab));
    for (const auto& [bit, name] : kPartNames)
        parts += "\n  | '" + std::string(name) + "'";

    std::ostringstream out;
    out << "// The page's side of its boundary with the core, written by web/boundary from the "
           "core's\n"
           "// declarations (web/core/crossing_types.h, web/core/core_exports.h); "
           "scripts/build-web writes it\n"
           "// again. Not edited by hand.\n\n"
           "declare const jsonOf: unique symbol;\n"
           "// A JSON text of a T as the core hands it over; fromJson reads it.\n"
           "export type JsonText<T> = string & { readonly [jsonOf]: T };\n\n"
           "export function fromJson<T>(text: JsonText<T>): T {\n"
           "  return JSON.parse(text) as T;\n"
           "}\n\n"
           "// The editor's tabs, in the order shown.\n"
           "export const Tab = { "
        << tabs
        << " } as const;\n"
           "export type Tab = (typeof Tab)[keyof typeof Tab];\n\n"
           "// The parts of a configuration an edit can change.\n"
           "export type Part ="
        << parts << ";\n\n"
        << writer.interfaces
        << "// The editing session as the module exports it.\n"
           "export interface CoreSession {\n"
        << session
        << "  // Frees the session's memory in the module.\n"
           "  delete(): void;\n"
           "}\n\n"
           "export interface CoreSessionClass {\n"
           "  new (): CoreSession;\n"
        << sessionClass
        << "}\n\n"
           "// The module.\n"
           "export interface VnkCore {\n"
           "  EditingSession: CoreSessionClass;\n"
        << functions
        << "}\n\n"
           "// What the module exports, by name, with the number of parameters each takes "
           "(web/tests\n"
           "// compare them with the module).\n"
           "export const coreExports = {\n"
           "  \"functions\": { "
        << functionNames << " },\n  \"session\": { " << sessionNames
        << " },\n  \"sessionClass\": { " << classNames << " }\n} as const;\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::cerr << "usage: write_typescript [--check] FILE\n";
        return 2;
    }
    const std::string path = argv[argc - 1];
    const std::string text = Generate();
    if (check) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream current;
        current << in.rdbuf();
        if (current.str() == text) return 0;
        std::cerr << path << " is not what the core declares: run scripts/build-web\n";
        return 1;
    }
    std::ofstream(path, std::ios::binary) << text;
    return 0;
}
