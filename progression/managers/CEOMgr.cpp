/*
 * Builds one CEOInfo per table row, hires managers for diamonds and keeps the skill bonuses summed
 * by kind. Hires end in CEOInfo::Upgrade, whose CEOUpgrade message makes this class sum again, so
 * readers of GetTypeAddition need no recalculation of their own. Init needs the manager table
 * filled, and it tops up missing hires before it starts listening.
 */
#include "progression/managers/CEOMgr.h"

#include "economy/currency/CurrencyMgr.h"
#include "frame/LocalSave.h"
#include "frame/ToolMgr.h"
#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"

namespace {
// Each hire from the manager window takes one manager who was not hired yet.
int LoadHireCount() {
    const double managers = static_cast<double>(RefCEO::cacheMap.size());
    return LocalSave::GetInt(CEOMgr::HIRE_COUNT_KEY, 0, SaveRange::Between(0, managers), true);
}
}  // namespace

void CEOMgr::Init() {
    m_hireCount = LoadHireCount();
    infoList.clear();
    infos_.clear();
    for (const RefCEO& row : RefCEO::cacheMap) {
        // infos_ owns the objects and infoList holds plain pointers to them, which stay valid
        // while infos_ grows because each object has its own allocation. Each CEOInfo also keeps
        // the address of its row.
        infos_.push_back(std::make_unique<CEOInfo>(&row));
        infoList.push_back(infos_.back().get());
    }
    RefreshAddition();
    CheckCEOCount();
    // The repair hires above ran before this manager listens to CEOUpgrade; without a fresh
    // sum their skills would wait for the next level change.
    RefreshAddition();
    Send::Listen<&CEOMgr::OnCEOUpgrade>(SendType::CEOUpgrade, this);
}

void CEOMgr::SetHireCount(int value) {
    m_hireCount = value;
    LocalSave::SetInt(HIRE_COUNT_KEY, value);
}

double CEOMgr::GetHireCost(int buidingID) const {
    // Building 3 costs 60 whatever was hired before. With id 0 the price follows the count: 0, 20,
    // 40 and so on.
    const int n = buidingID != 0 ? buidingID : m_hireCount;
    return 20.0 * n;
}

bool CEOMgr::CanHire(int buidingID) const {
    return CurrencyMgr::Instance().Diamond() >= GetHireCost(buidingID);
}

bool CEOMgr::HasCEOLock() const {
    for (const CEOInfo* info : infoList)
        if (info->Lv() < 1) return true;
    return false;
}

void CEOMgr::RandomHire(bool fix) {
    if (!fix && !CanHire(0)) return;
    std::vector<CEOInfo*> candidates;
    int total = 0;
    for (CEOInfo* info : infoList)
        if (info->Lv() <= 0) {
            candidates.push_back(info);
            total += info->refCEO->Probability;
        }
    // Checked before paying, so no diamonds are taken when everyone is hired.
    if (candidates.empty()) return;
    if (!fix) {
        // The price uses the count before it is raised: at 2 it takes 40, then stores 3. Both
        // steps precede Upgrade, so listeners to CEOUpgrade already see the next price.
        CurrencyMgr::Instance().AddDiamond(-20.0 * m_hireCount);
        SetHireCount(m_hireCount + 1);
    }
    CEOInfo* chosen = candidates.back();
    if (m_hireCount == 1) {
        // The very first hire is always the first manager of the table.
        chosen = candidates.front();
    } else {
        // Picks by weight: with weights 10, 30 and 60, r = 35 passes the first sum of 10 and stops
        // at the second, 40. The last candidate is preset in case no sum reaches r.
        const int r = ToolMgr::Instance().RangeWithMax(1, total);
        int sum = 0;
        for (CEOInfo* info : candidates) {
            sum += info->refCEO->Probability;
            if (sum >= r) {
                chosen = info;
                break;
            }
        }
    }
    chosen->Upgrade(true);
}

// Takes the same price as GetHireCost but does not check it, so the caller asks CanHire first. The
// hire count stays as it is.
void CEOMgr::HireCEO(CEOInfo& ceoInfo) {
    const int building = ceoInfo.refCEO->BuildingID;
    const int n = building != 0 ? building : m_hireCount;
    CurrencyMgr::Instance().AddDiamond(-20.0 * n);
    ceoInfo.Upgrade(true);
}

CEOInfo* CEOMgr::GetInfo(int index) const {
    for (CEOInfo* info : infoList)
        if (info->refCEO->Index == index) return info;
    return nullptr;
}

float CEOMgr::GetTypeAddition(CEOSkillType skillType) const {
    const auto it = additionDic.find(skillType);
    return it == additionDic.end() ? 0.0f : it->second;
}

void CEOMgr::RefreshAddition() {
    // Clearing first keeps repeated calls from adding the bonuses twice.
    for (auto& [type, value] : additionDic) value = 0.0f;
    for (const CEOInfo* info : infoList)
        for (const RefCEOSkill* skill : info->skillList)
            additionDic[skill->CEOSkillType] += info->GetSkillAddition(*skill);
}

bool CEOMgr::CanUnlockOrUpgrade() const {
    for (const CEOInfo* info : infoList) {
        // Hired managers are measured by their level-up price, the others by their hire price.
        if (info->Lv() >= 1 ? info->CanUpgrade() : CanHire(info->refCEO->BuildingID)) return true;
    }
    return false;
}

void CEOMgr::CheckCEOCount() {
    int hired = 0;
    for (const CEOInfo* info : infoList)
        if (info->Lv() > 0) ++hired;
    // A stored count of 3 with 2 managers hired gives one repair hire; a negative difference gives
    // none. Repair hires leave m_hireCount alone, so the difference holds for the whole loop.
    const int d = m_hireCount - hired;
    for (int i = 0; i < d; ++i) RandomHire(true);
}

// Reloads the values into the existing objects, so pointers to a CEOInfo stay valid.
void CEOMgr::ResetAll() {
    m_hireCount = LoadHireCount();
    for (CEOInfo* info : infoList) info->ResetAll();
}
