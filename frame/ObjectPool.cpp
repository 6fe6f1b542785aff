/*
 * Hands out scene nodes by name, reusing the longest parked one before copying a template. Recycle
 * files a node under its current name, so a node renamed while in use is not found again under its
 * template.
 */
#include "frame/ObjectPool.h"

#include "refdata/LocalAssetMgr.h"

void ObjectPool::Init() {
    poolTrans = engine::Node::Create("Pool");
}

engine::Node* ObjectPool::GetGO(const std::string& path, const std::string& templateName,
                                engine::Node* parentTrans, bool isResetPos) {
    // The pool node is made on first use, so callers need not call Init first.
    if (!poolTrans) Init();
    const std::string key = templateName + "(Clone)";
    engine::Node* go = nullptr;
    auto parked = poolDic.find(key);
    if (parked != poolDic.end() && !parked->second.empty()) {
        go = parked->second.front();
        parked->second.pop_front();
        go->SetParent(parentTrans, true);
    } else {
        const engine::Template* tpl = nullptr;
        // The cache key leaves out path, so template names must be unique across folders.
        if (auto it = GODic.find(templateName); it != GODic.end()) {
            tpl = it->second;
        } else {
            tpl = LocalAssetMgr::Instance().Load_Prefab(path.empty() ? templateName : path + "/" + templateName);
            // A failed load is not cached; the next request that finds nothing parked tries again.
            if (tpl) GODic.emplace(templateName, tpl);
        }
        if (tpl) {
            go = engine::Instantiate(*tpl, parentTrans);
        } else {
            go = engine::Node::Create(key, parentTrans);
        }
        ++createdCount_;
    }
    // Recycle relies on this name to park the node where the lookup above finds it.
    go->SetName(key);
    if (isResetPos) {
        go->SetLocalPosition(glm::vec3(0.0f));
        // The glm constructor takes w first, so this is the identity rotation.
        go->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    go->SetActive(true);
    return go;
}

void ObjectPool::Recycle(engine::Node* o, bool isResetParent) {
    if (!o) return;
    if (!poolTrans) Init();
    poolDic[o->name()].push_back(o);
    if (isResetParent) o->SetParent(poolTrans, true);
    o->SetActive(false);
}

void ObjectPool::Clear() {
    poolDic.clear();
    GODic.clear();
}

size_t ObjectPool::ParkedCount(const std::string& key) const {
    auto it = poolDic.find(key);
    return it == poolDic.end() ? 0 : it->second.size();
}
