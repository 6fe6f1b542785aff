/*
 * Converts enumerators to text and back through names registered with BM_ENUM_NAMES, which sits in
 * the same namespace as the enums it describes. Numbers without a name are legal in both
 * directions, so EnumName falls back to digits and TryParseEnum accepts integers that fit the
 * underlying type. The test enums each bring one difficulty: a gap in the values, a narrow
 * unsigned type, two names for one value, and no registration.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/EnumText.h"

namespace enumtest {
// The gap between 1 and 5 leaves values such as 3 that Fruit can hold but no name covers.
enum class Fruit { Apple = 0, Banana = 1, Cherry = 5 };
BM_ENUM_NAMES(Fruit, Apple, Banana, Cherry)

enum Small : uint8_t { SmallA = 1, SmallB = 2 };
BM_ENUM_NAMES(Small, SmallA, SmallB)

enum class Dup { First = 1, Alias = 1, Second = 2 };
// First and Alias are both 1, so either name parses to the same value, but that value can print as
// only one of them.
BM_ENUM_NAMES(Dup, First, Alias, Second)

enum class Unlisted { X = 0 };
}  // namespace enumtest

namespace {

using enumtest::Fruit;

TEST(EnumText, NamesAndNumbers) {
    EXPECT_EQ(base::EnumName(Fruit::Apple), "Apple");
    EXPECT_EQ(base::EnumName(Fruit::Cherry), "Cherry");
    EXPECT_EQ(base::EnumName(static_cast<Fruit>(3)), "3");
    EXPECT_EQ(base::EnumName(static_cast<Fruit>(-2)), "-2");
    EXPECT_EQ(base::EnumName(enumtest::SmallB), "SmallB");
    EXPECT_EQ(base::EnumName(static_cast<enumtest::Small>(200)), "200");
    EXPECT_EQ(base::EnumName(enumtest::Dup::Alias), "First") << "the first listed name wins";
    EXPECT_EQ(base::EnumName(enumtest::Unlisted::X), "0");
    static_assert(!base::NamedEnum<enumtest::Unlisted>);
    // FindName has to stay usable in constant expressions; otherwise the build fails here.
    static_assert(base::EnumInfo<Fruit>::FindName(Fruit::Banana) == "Banana");

    const auto entries = base::EnumInfo<Fruit>::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].name, "Cherry");
    EXPECT_EQ(entries[2].value, Fruit::Cherry);
}

TEST(EnumText, ParseNamesInAnyCaseAndAnyInteger) {
    struct Case {
        const char* text;
        int value;
    };
    const std::vector<Case> good = {
        {"Banana", 1}, {"banana", 1}, {"CHERRY", 5}, {" Apple ", 0},
        {"3", 3},      {"-2", -2},    {"+5", 5},     {" 7 ", 7},
    };
    for (const Case& c : good) {
        Fruit f = Fruit::Apple;
        EXPECT_TRUE(base::TryParseEnum(c.text, f)) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<int>(f), c.value) << '"' << c.text << '"';
    }
    for (const char* text : {"Grape", "", "  ", "1a", "Ban ana", "99999999999", "Apple,Banana"}) {
        // Cherry is neither zero nor the first entry, so a failed parse that reset the value would
        // show.
        Fruit f = Fruit::Cherry;
        EXPECT_FALSE(base::TryParseEnum(text, f)) << '"' << text << '"';
        EXPECT_EQ(f, Fruit::Cherry) << "the value is left alone on failure";
    }
    Fruit f = Fruit::Apple;
    EXPECT_FALSE(base::TryParseEnum("banana", f, false));
    EXPECT_TRUE(base::TryParseEnum("Banana", f, false));
    EXPECT_EQ(f, Fruit::Banana);

    enumtest::Small s = enumtest::SmallA;
    EXPECT_TRUE(base::TryParseEnum("255", s));
    EXPECT_EQ(static_cast<int>(s), 255);
    EXPECT_FALSE(base::TryParseEnum("256", s)) << "out of the underlying type's range";
    EXPECT_FALSE(base::TryParseEnum("-1", s));
    EXPECT_TRUE(base::TryParseEnum("smallb", s));
    EXPECT_EQ(s, enumtest::SmallB);

    enumtest::Dup d = enumtest::Dup::Second;
    EXPECT_TRUE(base::TryParseEnum("alias", d));
    EXPECT_EQ(d, enumtest::Dup::First);
}

}  // namespace
