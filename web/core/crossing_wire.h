#pragma once

// The boundary's forms (core_exports.h) as embind passes them, and the registration of each
// binding under its entry there: a binding whose parameters or result are not its entry's fails
// to compile, and so does a name with no entry.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>

#include "core_exports.h"
#include "script_values.h"

namespace vnk::web {

template <typename T>
struct Json {
    std::string text;
};
template <typename T>
struct Object {
    emscripten::val value;
};
template <typename T>
struct OrNull {
    emscripten::val value;
};
struct Bytes {
    emscripten::val value;
};
struct Pixels {
    emscripten::val value;
};

template <typename T>
struct IsScriptValue : std::false_type {};
template <typename T>
struct IsScriptValue<Object<T>> : std::true_type {};
template <typename T>
struct IsScriptValue<OrNull<T>> : std::true_type {};
template <>
struct IsScriptValue<Bytes> : std::true_type {};
template <>
struct IsScriptValue<Pixels> : std::true_type {};

template <typename T>
struct IsJsonText : std::false_type {};
template <typename T>
struct IsJsonText<Json<T>> : std::true_type {};

// A crossing value as a script value: objects by their members (an empty optional member left
// out), lists as arrays, bytes as a Uint8Array copy.
template <typename T>
emscripten::val ToScript(const T& value) {
    using emscripten::val;
    if constexpr (Crossing<T>) {
        val object = val::object();
        Fields<T>::Each(value, [&object](std::string_view name, const auto& member) {
            using Member = std::remove_cvref_t<decltype(member)>;
            static_assert(!detail::IsInline<Member>::value, "an object's members are its own");
            if constexpr (detail::IsOptional<Member>::value) {
                if (member) object.set(std::string(name), ToScript(*member));
            } else {
                object.set(std::string(name), ToScript(member));
            }
        });
        return object;
    } else if constexpr (std::is_same_v<T, std::span<const std::uint8_t>>) {
        return BytesTo(value);
    } else if constexpr (detail::IsVector<T>::value) {
        val array = val::array();
        for (const auto& element : value)
            array.call<void>("push", ToScript(element));
        return array;
    } else {
        return val(value);
    }
}

template <typename T>
Json<T> JsonOf(const T& value) {
    return {ToJson(value).dump()};
}
template <typename T>
Object<T> ObjectOf(const T& value) {
    return {ToScript(value)};
}
inline Bytes BytesOf(std::span<const std::uint8_t> bytes) {
    return {BytesTo(bytes)};
}
template <typename T>
OrNull<T> Null() {
    return {emscripten::val::null()};
}
inline OrNull<Bytes> OrNullOf(const Bytes& bytes) {
    return {bytes.value};
}
inline OrNull<double> OrNullOf(double value) {
    return {emscripten::val(value)};
}

// The check: an entry's types as its binding takes and gives them.
namespace detail {
template <typename Declared>
struct Wire {
    using type = Declared;
};
template <>
struct Wire<editor::Tab> {
    using type = int;
};
template <>
struct Wire<Session> {
    using type = editor::EditingSession;
};

template <typename Binding>
struct BindingSignature;
template <typename R, typename... A>
struct BindingSignature<R (*)(A...)> {
    using Result = std::remove_cvref_t<R>;
    using Parameters = std::tuple<std::remove_cvref_t<A>...>;
};
template <typename R, typename C, typename... A>
struct BindingSignature<R (C::*)(A...)> {
    using Result = std::remove_cvref_t<R>;
    using Parameters = std::tuple<C, std::remove_cvref_t<A>...>;
};
template <typename R, typename C, typename... A>
struct BindingSignature<R (C::*)(A...) const> : BindingSignature<R (C::*)(A...)> {};

template <typename Self, typename Declared>
struct EntrySignature;
template <typename Self, typename R, typename... A>
struct EntrySignature<Self, R(A...)> {
    using Result = typename Wire<R>::type;
    using Parameters =
        std::conditional_t<std::is_void_v<Self>, std::tuple<typename Wire<A>::type...>,
                           std::tuple<Self, typename Wire<A>::type...>>;
};
}  // namespace detail

// `binding` as registered under an entry of core_exports.h, `Self` the class of a method (void
// for a function).
template <typename Entry, typename Self, typename Binding>
constexpr Binding Checked(Binding binding) {
    using Got = detail::BindingSignature<Binding>;
    using Want = detail::EntrySignature<Self, Entry>;
    static_assert(std::is_same_v<typename Got::Result, typename Want::Result>,
                  "the binding gives another type than its entry in core_exports.h");
    static_assert(std::is_same_v<typename Got::Parameters, typename Want::Parameters>,
                  "the binding takes other parameters than its entry in core_exports.h");
    return binding;
}

}  // namespace vnk::web

// Registration under the entry of the same name: `.VNK_METHOD(load, &Load)` in a class_ chain.
#define VNK_METHOD(name, ...)                                                                   \
    function(                                                                                   \
        #name,                                                                                  \
        ::vnk::web::Checked<::vnk::web::exports::session::name, ::vnk::editor::EditingSession>( \
            __VA_ARGS__))
#define VNK_CLASS_FUNCTION(name, ...) \
    class_function(                   \
        #name, ::vnk::web::Checked<::vnk::web::exports::session_class::name, void>(__VA_ARGS__))
#define VNK_FUNCTION(name, ...) \
    ::emscripten::function(     \
        #name, ::vnk::web::Checked<::vnk::web::exports::functions::name, void>(__VA_ARGS__))

// embind passes a JSON text as a string and the other forms as the script values they hold.
namespace emscripten::internal {

template <typename T>
struct TypeID<T, std::enable_if_t<vnk::web::IsJsonText<std::remove_cvref_t<T>>::value>> {
    static constexpr TYPEID get() { return TypeID<std::string>::get(); }
};
template <typename T>
struct BindingType<vnk::web::Json<T>> {
    using WireType = BindingType<std::string>::WireType;
    static WireType toWireType(const vnk::web::Json<T>& json) {
        return BindingType<std::string>::toWireType(json.text);
    }
};

template <typename T>
struct TypeID<T, std::enable_if_t<vnk::web::IsScriptValue<std::remove_cvref_t<T>>::value>> {
    static constexpr TYPEID get() { return TypeID<val>::get(); }
};
template <typename T>
struct BindingType<T, std::enable_if_t<vnk::web::IsScriptValue<T>::value>> {
    using WireType = BindingType<val>::WireType;
    static WireType toWireType(const T& value) { return BindingType<val>::toWireType(value.value); }
    static T fromWireType(WireType wire) { return T{BindingType<val>::fromWireType(wire)}; }
};

}  // namespace emscripten::internal
