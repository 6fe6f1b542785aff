/*
 * Ties configuration names to members of JsonInfo through member pointers, so that code holding
 * only a text name can reach the typed field.
 */
#include "config/JsonInfo.h"

#include <array>

std::span<const JsonInfo::Field> JsonInfo::Fields() {
    // A field without a row here cannot be found by name, and CoverData then rejects its values.
    // The array size has to grow with the rows.
    static const std::array<Field, 11> fields{{
        {"AB_test_users", &JsonInfo::AB_test_users},
        {"farm_build_enable", &JsonInfo::farm_build_enable},
        {"tip_enable", &JsonInfo::tip_enable},
        {"check_internet", &JsonInfo::check_internet},
        {"new_balance", &JsonInfo::new_balance},
        {"extra_upgrade_enable", &JsonInfo::extra_upgrade_enable},
        {"achievement_enable", &JsonInfo::achievement_enable},
        {"floor_prestige_enable", &JsonInfo::floor_prestige_enable},
        {"floor_card_enable", &JsonInfo::floor_card_enable},
        {"new_prestige_enable", &JsonInfo::new_prestige_enable},
        {"prestige_limit", &JsonInfo::prestige_limit},
    }};
    return fields;
}

const JsonInfo::Field* JsonInfo::FindField(std::string_view name) {
    // The comparison is exact, including upper and lower case.
    for (const Field& f : Fields())
        if (f.name == name) return &f;
    return nullptr;
}
