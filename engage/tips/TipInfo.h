#pragma once
// One tip record (a button that may pop up in the main screen's tip column). Each kind
// gives its own meaning to being used (shown) and recycled (its window closed).
#include <string>

#include "base/EnumText.h"

enum class TipType { Guide = 0, News = 1, Gift = 2 };
BM_ENUM_NAMES(TipType, Guide, News, Gift)

class TipInfo {
  public:
    virtual ~TipInfo() = default;

    TipType tipType = TipType::Guide;
    bool canUse = true;

    void Init(TipType type) { tipType = type; }
    // Shown: the base takes the record out of the draw.
    virtual void Use() { canUse = false; }
    // Its window closed: the base puts it back.
    virtual void Recycle() { canUse = true; }
    // Once per frame while the tips run.
    virtual void m_Update() {}
    virtual std::string GetIconStr(bool isBtnIcon, int _factoryID) const;
};
