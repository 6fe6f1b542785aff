#pragma once
// Reusable scene objects named by template. Objects handed out are named after their
// template plus "(Clone)"; recycled objects are parked under the "Pool" node by that name
// and handed out again first.
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "frame/Singleton.h"

class ObjectPool : public Singleton<ObjectPool> {
public:
    void Init();

    // An active object: a parked one re-parented under parentTrans (world pose kept), or a
    // new copy of the template "Prefab/" + path + "/" + templateName (just templateName
    // when path is empty). A template that cannot be loaded gives an empty node (the
    // loader has logged it).
    engine::Node* GetGO(const std::string& path, const std::string& templateName, engine::Node* parentTrans,
                        bool isResetPos);
    engine::Node* Get(const std::string& path, const std::string& templateName, engine::Node* parentTrans,
                      bool isResetPos) {
        return GetGO(path, templateName, parentTrans, isResetPos);
    }
    engine::Node* Get(const std::string& path, const std::string& templateName, bool isResetPos) {
        return GetGO(path, templateName, poolTrans, isResetPos);
    }
    engine::Node* Get(const std::string& templateName, engine::Node* parentTrans, bool isResetPos) {
        return GetGO({}, templateName, parentTrans, isResetPos);
    }
    engine::Node* Get(const std::string& templateName, bool isResetPos) {
        return GetGO({}, templateName, poolTrans, isResetPos);
    }

    // Parks an object under its current name.
    void Recycle(engine::Node* o, bool isResetParent);
    // Forgets both maps (parked objects are not destroyed).
    void Clear();

    engine::Node* PoolTrans() const { return poolTrans; }
    size_t ParkedCount(const std::string& key) const;
    size_t createdCount() const { return createdCount_; }  // copies ever made (tests, benchmarks)

private:
    std::unordered_map<std::string, std::deque<engine::Node*>> poolDic;
    std::unordered_map<std::string, const engine::Template*> GODic;
    engine::Node* poolTrans = nullptr;
    size_t createdCount_ = 0;
};
