#pragma once

// How a value of the core crosses to the page: each type that crosses lists its members once
// (VNK_CROSSING), and the member's name is the key the page reads. From that one list come the
// JSON the bindings hand over (ToJson here), the object a binding builds (crossing_wire.h) and
// the page's TypeScript types (web/boundary writes them). A member left out of the list fails
// the build, as does a name that is not a member.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vnk::web {

using CrossingJson = nlohmann::ordered_json;

// The members a type carries: Each(value, visit) calls visit(name, member) in order.
template <typename T>
struct Fields;

template <typename T>
concept Crossing = requires {
    Fields<T>::kName;
};

// A member whose value crosses in another form (a bit mask as a list of names): Carry of its
// member pointer says how. Most cross as they are.
template <auto Member>
struct Carry {
    template <typename V>
    static const V& Of(const V& value) {
        return value;
    }
};

// Values the core computes from a type's members and hands over beside them.
template <typename T>
struct Computed {
    template <typename Visit>
    static void Each(const T&, Visit&&) {}
};

// A member whose own members cross in its place, as if declared in the outer type.
template <typename T>
struct Inline {
    const T& value;
};

// The number of members of an aggregate, counted by how many initialisers it takes.
namespace detail {
struct AnyMember {
    template <typename T>
    operator T() const;
};
template <typename T, typename... Members>
constexpr std::size_t MemberCount() {
    if constexpr (requires { T{Members{}..., AnyMember{}}; })
        return MemberCount<T, Members..., AnyMember>();
    else
        return sizeof...(Members);
}
constexpr std::string_view Unqualified(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}
}  // namespace detail

#define VNK_CROSSING_MEMBER(member) \
    visit(#member, ::vnk::web::Carry<&CrossingType::member>::Of(value.member));
#define VNK_CROSSING_COUNT(member) +1

// VNK_CROSSING(Type, member, ...): every member of the aggregate Type, in the order they cross.
#define VNK_CROSSING(Type, ...)                                                                \
    template <>                                                                                \
    struct Fields<Type> {                                                                      \
        using CrossingType = Type;                                                             \
        static constexpr std::string_view kName = detail::Unqualified(#Type);                  \
        template <typename Visit>                                                              \
        static void Each(const Type& value, Visit&& visit) {                                   \
            NLOHMANN_JSON_PASTE(VNK_CROSSING_MEMBER, __VA_ARGS__)                              \
            Computed<Type>::Each(value, visit);                                                \
        }                                                                                      \
    };                                                                                         \
    static_assert(                                                                             \
        0 NLOHMANN_JSON_PASTE(VNK_CROSSING_COUNT, __VA_ARGS__) == detail::MemberCount<Type>(), \
        #Type ": every member crosses, or the page and the core drift apart")

// ToJson of anything that crosses: objects by their members, lists, numbers, words, and a type
// with a CrossesAs(value) as what that gives.
template <typename T>
CrossingJson ToJson(const T& value);

namespace detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsInline : std::false_type {};
template <typename T>
struct IsInline<Inline<T>> : std::true_type {};

template <typename T>
void AddMembers(CrossingJson& object, const T& value) {
    Fields<T>::Each(value, [&object](std::string_view name, const auto& member) {
        using Member = std::remove_cvref_t<decltype(member)>;
        if constexpr (IsInline<Member>::value) {
            AddMembers(object, member.value);
        } else if constexpr (IsOptional<Member>::value) {
            if (member) object.emplace(std::string(name), ToJson(*member));
        } else {
            object.emplace(std::string(name), ToJson(member));
        }
    });
}
}  // namespace detail

template <typename T>
CrossingJson ToJson(const T& value) {
    if constexpr (Crossing<T>) {
        CrossingJson object = CrossingJson::object();
        detail::AddMembers(object, value);
        return object;
    } else if constexpr (detail::IsVector<T>::value) {
        CrossingJson array = CrossingJson::array();
        for (const auto& element : value)
            array.push_back(ToJson(element));
        return array;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (requires { CrossesAs(value); }) {
        return ToJson(CrossesAs(value));
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        return std::string(value);
    } else {
        return value;
    }
}

}  // namespace vnk::web
