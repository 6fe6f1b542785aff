/*
 * Keeps one manager's level in the save and derives the price, the skill bonuses and the display
 * texts from it and the table row. Level 0 means not hired, so hiring and levelling up both go
 * through Upgrade. The row is only pointed to and must outlive the object.
 */
#include "progression/managers/CEOInfo.h"

#include <sstream>

#include "base/NetFormat.h"
#include "base/NetParse.h"
#include "base/StringFormat.h"
#include "base/Translations.h"
#include "config/JsonMgr.h"
#include "economy/currency/CurrencyMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"

namespace {
std::string LvKey(const RefCEO& row) {
    return "CEOLv_" + std::to_string(row.Index);
}
bool FarmBuildings() {
    return JsonMgr::Instance().GetJsonInfo().farm_build_enable;
}
}  // namespace

CEOInfo::CEOInfo(const RefCEO* _refCEO) : refCEO(_refCEO) {
    InitData();
    std::stringstream ids(refCEO->Skills);
    std::string id;
    while (std::getline(ids, id, ',')) {
        int key = 0;
        // Ids that are not numbers are skipped like ids without a row; an empty list leaves the
        // manager without skills.
        if (!base::TryParseInt(id, key)) continue;
        if (const RefCEOSkill* skill = RefCEOSkill::GetRef(key)) skillList.push_back(skill);
    }
}

void CEOInfo::SetLv(int value) {
    m_lv = value;
    LocalSave::SetInt(LvKey(*refCEO), value);
}

void CEOInfo::InitData() {
    m_lv = LocalSave::GetInt(LvKey(*refCEO), 0, SaveRange::Between(0, kMaxLv), true);
}

double CEOInfo::GetCost() const {
    // Level 1 pays exactly Cost and each further level adds 2: with Cost 20, level 3 gives 20 + 6
    // - 2 = 24.
    return static_cast<double>(refCEO->Cost + 2 * m_lv - 2);
}

bool CEOInfo::CanUpgrade() const {
    return CurrencyMgr::Instance().Diamond() >= GetCost();
}

void CEOInfo::Upgrade(bool free) {
    if (!free) {
        if (!CanUpgrade()) return;
        CurrencyMgr::Instance().AddDiamond(-GetCost());
    }
    // The level is stored before the message goes out, because CEOMgr sums the skills from it on
    // CEOUpgrade.
    SetLv(m_lv + 1);
    Send::SendMsg(SendType::CEOUpgrade);
}

float CEOInfo::GetSkillAddition(const RefCEOSkill& refSkill) const {
    // Level 0 gives 0, so CEOMgr can sum over managers who are not hired without checking.
    return refSkill.Add * static_cast<float>(m_lv);
}

std::string CEOInfo::GetName() const {
    return base::Tr("ceo", FarmBuildings() ? refCEO->BuildingName : refCEO->Name);
}

std::string CEOInfo::GetCEOIcon() const {
    if (!FarmBuildings()) return refCEO->Icon;
    // The icon number is one above BuildingID, padded to two digits: 4 gives "iconBuilding_05@2x".
    return "iconBuilding_" + base::FormatNumber(refCEO->BuildingID + 1, "00") + "@2x";
}

std::string CEOInfo::GetSkillDesc() const {
    std::string text;
    for (size_t i = 0; i < skillList.size(); ++i) {
        const RefCEOSkill& skill = *skillList[i];
        float v = GetSkillAddition(skill);
        // Away time is shown as it is, other kinds as percentages: 0.25 per level at level 2 is
        // 0.5 and reads "+50". Negative values bring their own minus sign.
        if (skill.CEOSkillType != CEOSkillType::AwayTime) v *= 100.0f;
        const std::string value = (v < 0.0f ? "" : "+") + base::ToText(v);
        if (i > 0) text += "\n";
        text += base::Format(base::Tr("ceoskill", skill.Desc), value);

    }
    return text;
}
