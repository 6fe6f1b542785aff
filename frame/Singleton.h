#pragma once
// The two singleton patterns of every manager.
//   Singleton<T>       a plain object made on first use of Instance().
//   SceneSingleton<T>  a behaviour on a scene node: Instance() finds the one in the scene,
//                      or makes a node named after the type and attaches a new T. A second
//                      instance destroys itself with the warning "has instance destory <T>".
// Every instance registers its teardown, so tests can tear the whole game down
// (engine::Lifetime::TearDownAll) and start from nothing; nothing else destroys them.
#include <string>

#include "base/Log.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace frame_detail {
std::string Demangle(const char* mangled);
template <typename T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}
}  // namespace frame_detail

class ISingleton {
public:
    virtual ~ISingleton() = default;
};

template <typename T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        if (!_instance) [[unlikely]]
            Create();
        return *_instance;
    }
    static bool HasInstance() { return _instance != nullptr; }

protected:
    Singleton() = default;

private:
    // Kept out of line: the tick asks for its managers on every step.
    [[gnu::noinline, gnu::cold]] static void Create() {
        _instance = new T();
        engine::Lifetime::AtTeardown([] {
            delete _instance;
            _instance = nullptr;
        });
    }
    static inline T* _instance = nullptr;
};

template <typename T>
class SceneSingleton : public engine::Behaviour {
public:
    static T& Instance() {
        if (!_Instance) {
            _Instance = engine::Scene::Get().FindObjectOfType<T>();
            if (!_Instance) {
                engine::Node* n = engine::Node::Create(frame_detail::TypeName<T>());
                _Instance = n->AddComponent<T>();
            }
        }
        return *_Instance;
    }
    static bool HasInstance() { return _Instance != nullptr; }

protected:
    // Subclasses that override Awake call this first and stop when it returns false.
    bool ClaimInstance() {
        if (_Instance && _Instance != this) {
            base::Log::Warning("has instance destory " + frame_detail::TypeName<T>());
            engine::Node::Destroy(node());
            return false;
        }
        _Instance = static_cast<T*>(this);
        return true;
    }
    void Awake() override { ClaimInstance(); }
    void OnDestroy() override {
        if (_Instance == this) _Instance = nullptr;
    }

private:
    static inline T* _Instance = nullptr;
};
