/*
 * Holds the manager skill table, filled by LoadByLine and searched by key through GetRef.
 */
#include "refdata/RefCEOSkill.h"

RefCache<RefCEOSkill> RefCEOSkill::cacheMap;

const RefCEOSkill* RefCEOSkill::GetRef(int key) {
    return cacheMap.Lookup(key, "error RefCEOSkill key:");
}

void RefCEOSkill::LoadByLine(const RowMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    // An empty or unknown cell gives AwayTime, a real skill.
    CEOSkillType = GetEnum<::CEOSkillType>("CEOSkillType");
    Desc = GetString("Desc");
    Add = GetFloat("Add");
}
