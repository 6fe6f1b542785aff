#pragma once
// The switches and numbers that shape the game (mostly feature flags), with their
// built-in values. The configuration code finds a field by its name, as the configuration
// document and the store name them.
#include <span>
#include <string>
#include <string_view>
#include <variant>

class JsonInfo {
  public:
    float AB_test_users = 100.0f;  // percentage of players allowed into an A/B group
    bool farm_build_enable = true;
    bool tip_enable = true;
    bool check_internet = false;
    bool new_balance = true;
    bool extra_upgrade_enable = true;
    bool achievement_enable = true;
    bool floor_prestige_enable = true;
    bool floor_card_enable = true;
    bool new_prestige_enable = false;
    bool prestige_limit = true;

    using FieldPtr =
        std::variant<float JsonInfo::*, bool JsonInfo::*, int JsonInfo::*, std::string JsonInfo::*>;
    struct Field {
        std::string_view name;
        FieldPtr ptr;
    };
    // Every public field, in declaration order.
    static std::span<const Field> Fields();
    // The field called `name`; nullptr when there is none.
    static const Field* FindField(std::string_view name);
};
