#pragma once
// One manager: its table row, its skills and the saved level (0 = not hired, 1..5).
#include <string>
#include <vector>

class RefCEO;
class RefCEOSkill;

class CEOInfo {
  public:
    explicit CEOInfo(const RefCEO* _refCEO);

    const RefCEO* refCEO;
    // The skills named in the row, in order; ids without a row are left out.
    std::vector<const RefCEOSkill*> skillList;

    int Lv() const { return m_lv; }
    // Stores "CEOLv_{Index}" at once.
    void SetLv(int value);

    // Level-up price in diamonds.
    double GetCost() const;
    bool CanUpgrade() const;
    // Hiring gives level 1, paid level-ups reach this one.
    static constexpr int kMaxLv = 5;
    bool IsMax() const { return m_lv >= kMaxLv; }
    // Pays unless free (refused when unaffordable), raises the level, sends CEOUpgrade.
    void Upgrade(bool free);
    float GetSkillAddition(const RefCEOSkill& refSkill) const;
    // Farm building name and icon when the farm buildings are on.
    std::string GetName() const;
    std::string GetCEOIcon() const;
    // One line per skill, "{0}" filled with the signed bonus ("+20", "-15").
    std::string GetSkillDesc() const;

    void InitData();
    void ResetAll() { InitData(); }

  private:
    int m_lv = 0;
};
