/*
 * Picks a world's untranslated name by its id: 101 takes entry 0 and 105 takes entry 4.
 */
#include "economy/factory/WorldName.h"

#include "base/Translations.h"

const char* WorldName(int worldID) {
    static constexpr const char* kNames[] = {
        base::MsgId("Sugar Valley"),  base::MsgId("Star Harbour"),   base::MsgId("Jelly Jungle"),
        base::MsgId("Rainbow Ridge"), base::MsgId("Cocoa Cloudtop"),
    };
    const int i = worldID - 101;
    return kNames[i >= 0 && i < 5 ? i : 0];
}
