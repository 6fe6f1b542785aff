#pragma once
// A manager skill: its bonus kind and bonus per manager level.
#include <string>
#include <string_view>

#include "refdata/RefBase.h"
#include "refdata/RefCache.h"
#include "refdata/RefEnums.h"

class RefCEOSkill : public RefBase {
  public:
    int Index = 0;
    ::CEOSkillType CEOSkillType = ::CEOSkillType{};
    std::string Desc;
    float Add = 0.0f;

    static RefCache<RefCEOSkill> cacheMap;
    // The row with `key`; logs "error RefCEOSkill key:" and the key when there is none.
    static const RefCEOSkill* GetRef(int key);

    std::string_view GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RowMap& _value, int _line) override;
};
