#pragma once
// The backpack slot of one boost item: how many are held, and using them.
class RefBoost;

class BoostInfo {
  public:
    explicit BoostInfo(const RefBoost* _ref);

    const RefBoost* refBoost;
    int index = 0;

    int BoostBackpack() const { return m_boostBackpack; }
    // Stores "BoostBackpack_{index}" and sends BoostBackpackChange.
    void SetBoostBackpack(int value);

    // Starts `count` items on the timer of their kind; logs "Not much boost_" + index and
    // changes nothing when fewer are held.
    void Use(int count);
    void Add(bool showTip);

  private:
    int m_boostBackpack = 0;
};
