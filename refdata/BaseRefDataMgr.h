#pragma once
// Loads reference tables into the row caches of their row classes. The table of row class
// V is the resource "refdata/" + V's name without its "Ref" prefix, in lower case
// (RefFloor -> floor, RefCEOSkill -> ceoskill).
#include <cctype>
#include <string>

#include "base/Log.h"
#include "base/StringFormat.h"
#include "engine/core/Routine.h"
#include "frame/Singleton.h"
#include "refdata/D2TableMgr.h"
#include "refdata/LocalAssetMgr.h"
#include "refdata/RefCache.h"
#include "refdata/TableDamage.h"

template <typename T>
class BaseRefDataMgr : public Singleton<T> {
  public:
    // A routine that ends once the table is in `_table` (checked once per frame).
    template <typename V>
    engine::Routine Co_LoadGeneric(RefCache<V>& _table);
    // The same, at once.
    template <typename V>
    void LoadGeneric(RefCache<V>& _table);

    template <typename V>
    static std::string TableName();
    // Table loads started and not yet finished.
    static int LoadingCount() { return loadingCnt; }

  protected:
    static inline int loadingCnt = 0;

  private:
    template <typename V>
    void StartLoad(RefCache<V>& _table);
};

template <typename T>
template <typename V>
std::string BaseRefDataMgr<T>::TableName() {
    const std::string& cls = frame_detail::TypeName<V>();
    std::string name = cls.size() > 3 ? cls.substr(3) : std::string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

template <typename T>
template <typename V>
void BaseRefDataMgr<T>::StartLoad(RefCache<V>& _table) {
    ++loadingCnt;
    const std::string name = TableName<V>();
    base::Log::Info(base::Format("LoadTable:<{0}> start ...", name));
    LocalAssetMgr::Instance().Load_RefData(name, [&](const std::optional<std::string>& asset) {
        const ParsedTable parsed = D2TableMgr::LoadTable(asset, name, 2, 3);
        TableDamage::Check(parsed, asset, V().GetFirstKeyName());
        if (D2TableMgr::LoadByTable(_table, parsed)) --loadingCnt;
    });
}

template <typename T>
template <typename V>
engine::Routine BaseRefDataMgr<T>::Co_LoadGeneric(RefCache<V>& _table) {
    StartLoad(_table);
    while (loadingCnt >= 1) co_await engine::NextFrame{};
}

template <typename T>
template <typename V>
void BaseRefDataMgr<T>::LoadGeneric(RefCache<V>& _table) {
    StartLoad(_table);
}
