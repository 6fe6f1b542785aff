#pragma once
// Names of enumeration values, for texts, store keys and table columns: an enum lists its
// names once, right after its declaration, and then parses from and prints to text the way
// the game's original runtime did (Enum.TryParse ignoring case, Enum.ToString).
//
//     enum class CurrencyType { Cash = 0, Diamond = 1 };
//     BM_ENUM_NAMES(CurrencyType, Cash, Diamond)
//
//     base::EnumName(CurrencyType::Diamond)            -> "Diamond"
//     base::EnumName(static_cast<CurrencyType>(7))     -> "7"
//     base::TryParseEnum("diamond", type)              -> true, Diamond
//
// The macro goes in the enum's own namespace, at namespace scope (not inside a class); it
// works for scoped and plain enums. Misspelt names do not compile. Values come from the enum
// itself, so aliases are fine (EnumName gives the first listed name).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace base {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

namespace detail {

template <typename E, size_t N>
struct EnumTable {
    std::array<EnumEntry<E>, N> entries;
};

constexpr bool IsNameSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Splits the stringised list "A, B, C" next to the values {A, B, C}.
template <typename E, size_t N>
constexpr EnumTable<E, N> MakeEnumTable(std::string_view names, const E (&values)[N]) {
    EnumTable<E, N> table{};
    size_t pos = 0;
    for (size_t i = 0; i < N; ++i) {
        size_t end = names.find(',', pos);
        if (end == std::string_view::npos) end = names.size();
        size_t a = pos;
        size_t b = end;
        while (a < b && IsNameSpace(names[a])) ++a;
        while (b > a && IsNameSpace(names[b - 1])) --b;
        table.entries[i] = EnumEntry<E>{values[i], names.substr(a, b - a)};
        pos = end + 1;
    }
    return table;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Enum.TryParse's number branch: optional sign and digits, surrounding white space allowed.
bool ParseEnumNumber(std::string_view text, int64_t& value, bool& isNumber);
std::string_view TrimWhite(std::string_view text);

}  // namespace detail

// True for enums that list their names with BM_ENUM_NAMES (found next to the enum).
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    BmEnumNames(static_cast<E*>(nullptr));
};

template <NamedEnum E>
struct EnumInfo {
    static constexpr auto kTable = BmEnumNames(static_cast<E*>(nullptr));

    // Every listed value with its name, in the listed order.
    static constexpr std::span<const EnumEntry<E>> Entries() { return kTable.entries; }
    // The first name listed for the value; empty when it has none.
    static constexpr std::string_view FindName(E value) {
        for (const EnumEntry<E>& e : kTable.entries)
            if (e.value == value) return e.name;
        return {};
    }
    static bool FindValue(std::string_view name, E& value, bool ignoreCase) {
        for (const EnumEntry<E>& e : kTable.entries) {
            if (ignoreCase ? detail::EqualsIgnoreCase(e.name, name) : e.name == name) {
                value = e.value;
                return true;
            }
        }
        return false;
    }
};

// The value's name, or its decimal number when no name is listed for it (Enum.ToString()).
template <typename E>
requires std::is_enum_v<E> std::string EnumName(E value) {
    if constexpr (NamedEnum<E>) {
        const std::string_view name = EnumInfo<E>::FindName(value);
        if (!name.empty()) return std::string(name);
    }
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        return std::to_string(static_cast<long long>(static_cast<U>(value)));
    } else {
        return std::to_string(static_cast<unsigned long long>(static_cast<U>(value)));
    }
}

// Enum.TryParse(text, ignoreCase): a listed name (any letter case unless ignoreCase is false)
// or any integer that fits the underlying type, even one that names no value; surrounding
// white space is allowed. Writes `value` only on success. Comma lists of flags are not read.
template <NamedEnum E>
bool TryParseEnum(std::string_view text, E& value, bool ignoreCase = true) {
    using U = std::underlying_type_t<E>;
    int64_t number = 0;
    bool isNumber = false;
    if (detail::ParseEnumNumber(text, number, isNumber)) {
        if constexpr (std::is_signed_v<U>) {
            if (number < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
                number > static_cast<int64_t>(std::numeric_limits<U>::max()))
                return false;
        } else {
            if (number < 0 || static_cast<uint64_t>(number) >
                                  static_cast<uint64_t>(std::numeric_limits<U>::max()))
                return false;
        }
        value = static_cast<E>(static_cast<U>(number));
        return true;
    }
    if (isNumber) return false;
    return EnumInfo<E>::FindValue(detail::TrimWhite(text), value, ignoreCase);
}

}  // namespace base

// Lists the names of enum `Type` (declared just before, in the same namespace).
#define BM_ENUM_NAMES(Type, ...)                                                 \
    [[maybe_unused]] constexpr auto BmEnumNames(Type*) {                         \
        using enum Type;                                                         \
        return ::base::detail::MakeEnumTable<Type>(#__VA_ARGS__, {__VA_ARGS__}); \
    }
