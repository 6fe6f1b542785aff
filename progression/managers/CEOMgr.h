#pragma once
// Managers: hiring (random by weight, the first hire is free and always the first row),
// and the summed skill bonus per kind that the economy reads.
#include <map>
#include <memory>
#include <vector>

#include "frame/Send.h"
#include "frame/Singleton.h"
#include "progression/managers/CEOInfo.h"
#include "refdata/RefEnums.h"

class CEOMgr : public Singleton<CEOMgr> {
  public:
    static constexpr const char* HIRE_COUNT_KEY = "HireCEOCount";

    // Every manager in table order.
    std::vector<CEOInfo*> infoList;
    // Summed skill values; kinds no skill has are absent.
    std::map<CEOSkillType, float> additionDic;

    void Init();
    void Clear() {}

    int HireCount() const { return m_hireCount; }
    void SetHireCount(int value);

    // 20 x n diamonds: n = buidingID, or the hires so far when it is 0.
    double GetHireCost(int buidingID) const;
    bool CanHire(int buidingID) const;
    bool HasCEOLock() const;
    // A hire from the manager window (fix: a free repair hire that neither pays nor counts).
    void RandomHire(bool fix);
    // The farm building window's direct hire.
    void HireCEO(CEOInfo& ceoInfo);
    CEOInfo* GetInfo(int index) const;
    float GetTypeAddition(CEOSkillType skillType) const;
    void RefreshAddition();
    bool CanUnlockOrUpgrade() const;
    // Brings the hired managers up to the stored hire count with free hires.
    void CheckCEOCount();
    void ResetAll();

  private:
    void OnCEOUpgrade(const MsgArgs&) { RefreshAddition(); }
    int m_hireCount = 0;
    std::vector<std::unique_ptr<CEOInfo>> infos_;
};
