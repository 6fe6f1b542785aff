/*
 * Builds small node trees and hands them to the asset registry under prefab paths, so that scene
 * code under test finds the names it expects. Each builder returns a detached tree owned by the
 * caller, and SetUp registers closures that bind a builder to one name. A test may then queue
 * floor unlocks, calls StartScene, and lets time run. StartScene keeps a fixed order: economy
 * first, then queued unlocks, then the ticking node, then the factory controller. Belt, arc and
 * catch positions are shared constants, so tests can work out where products should be.
 */
#pragma once
// A small factory scene for the scene tests: tiny stand-in templates with the child names
// the scene looks up (registered for the test, the previous templates put back after it),
// a world of five factories with their map rows, and the economy ticking on the fixed step
// as it does in play.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/factory/FactoryMgr.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/assets/Assets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "frame/ObjectPool.h"
#include "refdata/RefMap.h"
#include "ui/scene/FactoryCtrl.h"
#include "ui/scene/FactoryView.h"
#include "ui/scene/IFactoryUI.h"
#include "ui/scene/IFloorUI.h"

namespace scene_test {

using engine::Node;

// The parent owns the new node, so the returned pointer is for wiring only. The position is local,
// so offsets of nested children add up.
inline Node* Child(Node* parent, const std::string& name, const glm::vec3& pos = glm::vec3(0.0f)) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition(pos);
    return n;
}

// The arm's packing clip: the six events a quarter of a second apart at the arm's speed 2.
inline std::shared_ptr<engine::AnimatorStateMachine> ArmMachine() {
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 0.5f, true);
    auto pack = std::make_shared<engine::AnimationClip>("Pack", 3.0f);
    // Event times in the clip are 0.25, 0.75 and so on to 2.75, so the last fires before the 3.0
    // end. The loop index 0 to 5 goes along as the event's argument.
    for (int i = 0; i < 6; ++i)
        pack->Event(0.25f + 0.5f * static_cast<float>(i), "AnimatorState", i);
    auto m = std::make_shared<engine::AnimatorStateMachine>();
    // Only the way into Pack waits for the trigger; the way back has no condition, so no second
    // trigger is needed.
    m->AddTrigger("Pack")
        .AddState("Idle", idle)
        .AddState("Pack", pack)
        .AddTransition("Idle", "Pack", {engine::AnimatorCondition::If("Pack")})
        .AddTransition("Pack", "Idle", {}, 1.0f);
    return m;
}

inline std::shared_ptr<engine::AnimatorStateMachine> LoopMachine(const std::string& clip,
                                                                 float length) {
    return engine::AnimatorStateMachine::SingleClip(
        std::make_shared<engine::AnimationClip>(clip, length, true));
}

// Where the test chute runs: under the end of every product's arc, down to the catch volume.
constexpr float kChuteX = 1.6f + 5.5f;
// Height of the belt's upper face: the chute box is 1 high and centred 0.5 below this.
constexpr float kChuteTop = 1.0f;
// The catch volume is 2 deep, so it spans z -9 to -7, just before the belt's end at z -10. Moving
// it past -10 would leave it beyond the belt.
constexpr float kCatchZ = -8.0f;

inline std::unique_ptr<Node> BuildFactory(const std::string& name) {
    auto root = Node::CreateDetached(name);
    Node* r = root.get();
    Child(r, "FactoryUI");
    Child(r, "Floors");
    Node* colliders = Child(r, "Colliders");
    // Centred at z 45 and 110 long, the belt runs from z 100 down to z -10; the belt tests rely on
    // that front edge. The walls stand 1.45 to each side and are 0.5 thick, so their inner faces
    // meet the edges of the 2.4 wide belt at 1.2.
    Node* chute = Child(colliders, "Chute", {kChuteX, kChuteTop - 0.5f, 45.0f});
    chute->AddComponent<engine::BoxCollider>()->SetSize({2.4f, 1.0f, 110.0f});
    // Side walls keep the thrown products on the belt.
    for (float side : {-1.0f, 1.0f})
        Child(colliders, side < 0 ? "ChuteWallIn" : "ChuteWallOut",
              {kChuteX + side * 1.45f, kChuteTop + 0.5f, 45.0f})
            ->AddComponent<engine::BoxCollider>()
            ->SetSize({0.5f, 2.0f, 110.0f});
    // Centred 1 above the belt and 3 high, the volume covers y 0.5 to 3.5, so it reaches below the
    // belt's surface and takes in sliding products.
    Node* recycle = Child(colliders, "Recycle", {kChuteX, kChuteTop + 1.0f, kCatchZ});
    auto* volume = recycle->AddComponent<engine::BoxCollider>();
    volume->SetSize({3.0f, 3.0f, 2.0f});
    // A trigger reports products without blocking them; a solid box here would dam the belt.
    volume->SetIsTrigger(true);
    Child(r, "CurBoxPoint", {kChuteX, -1.3f, -9.7f});
    Node* pack = Child(r, "Pack");
    Node* arm = Child(Child(pack, "robotHand"), "robotHand_1", {3.6f, -1.5f, -9.7f});
    arm->AddComponent<engine::AnimatorController>(ArmMachine());
    Child(Child(arm, "Wrist"), "boxParent", {0.0f, 2.0f, 0.0f});
    Child(pack, "StartPoint", {0.4f, -1.0f, -6.2f});
    Child(pack, "TargetPoint", {3.6f, -1.0f, -6.2f});
    Child(pack, "track_Long")->AddComponent<engine::AnimatorController>(LoopMachine("Belt", 0.2f));
    Node* env = Child(r, "Env");
    Child(env, "track_Long_up")
        ->AddComponent<engine::AnimatorController>(LoopMachine("Belt", 0.2f));
    Child(env, "track_Long_down")
        ->AddComponent<engine::AnimatorController>(LoopMachine("Belt", 0.2f));
    Child(env, "Wall");
    return root;
}

// Floors with five step machines whose knife holds seven blades; blade 0 stands 0.8 above
// the wheel's centre.
inline std::unique_ptr<Node> BuildFloor(const std::string& name) {
    auto root = Node::CreateDetached(name);
    Node* base = Child(root.get(), "FloorBase");
    Child(base, "productLineUI");
    Node* earn = Child(base, "coinCount", {-0.6f, 5.2f, 0.9f});
    Child(earn, "Text")->AddComponent<engine::Text>();
    Child(Child(base, "ItemPoint", {-1.75f, 1.86f, 0.9f}), "model");
    // The x of 1.6 is the first term of kChuteX. Change both together, or the arcs no longer end
    // over the chute.
    Child(base, "ProducePoint", {1.6f, 2.6f, 0.75f});
    Node* road = Child(root.get(), "Road");
    Child(road, "RoadBase");
    for (int step = 1; step <= 5; ++step) {
        Node* level = Child(road, "level_" + std::to_string(step));
        Node* knife =
            Child(Child(Child(level, "Machine"), "KnifeHead"), "knife", {1.2f, 3.05f, 0.75f});
        // All seven blades start at the same spot, so any angle between them that a test measures
        // was set by the floor view. The 0.8 is the radius that must survive the spreading.
        for (int b = 1; b <= 7; ++b) Child(knife, "knife_" + std::to_string(b), {0.0f, 0.8f, 0.1f});
        // A child that is not a blade, there to show that switching blades on and off leaves it
        // alone.
        Child(knife, "hub");
    }
    return root;
}

inline std::unique_ptr<Node> BuildItem(const std::string& name) {
    auto root = Node::CreateDetached(name);
    Node* model = Child(root.get(), "model");
    // Not looped, so it comes to an end. Played at speed 1 / 0.55 it lasts 0.55 s, which is why
    // the stretch test looks at 0.5 s and again at 0.6 s.
    auto clip = std::make_shared<engine::AnimationClip>("CandyBoneScale", 1.0f);
    model->AddComponent<engine::AnimatorController>(engine::AnimatorStateMachine::SingleClip(clip));
    // Each bone becomes the parent of the next, giving one chain five deep below the model rather
    // than five siblings.
    Node* bone = model;
    for (const char* b : {"Bone006", "Bone007", "Bone008", "Bone009", "Bone010"})
        bone = Child(bone, b);
    return root;
}

inline std::unique_ptr<Node> BuildProduct(const std::string& name) {
    auto root = Node::CreateDetached(name);
    // A small block, as the sweets are: it slides down the chute rather than rolling.
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize(glm::vec3(0.6f));
    box->SetFriction(0.3f);
    root->AddComponent<engine::Rigidbody>();
    return root;
}

inline std::unique_ptr<Node> BuildBox(const std::string& name) {
    auto root = Node::CreateDetached(name);
    auto m = std::make_shared<engine::AnimatorStateMachine>();
    // The parameters exist so that they can be set, but no transition uses them: the box stays in
    // Open.
    m->AddTrigger("Pack").AddBool("IsPack").AddState(
        "Open", std::make_shared<engine::AnimationClip>("Open", 1.0f, true));
    root->AddComponent<engine::AnimatorController>(m);
    Child(root.get(), "gift_box_lid");
    Child(root.get(), "flower");
    Node* points = Child(root.get(), "CandyPoints");
    // Counted from 0, unlike the blades and levels, in step with the arm clip's event arguments 0
    // to 5.
    for (int i = 0; i < 6; ++i) Child(points, "point_" + std::to_string(i));
    return root;
}

inline std::unique_ptr<Node> BuildPopup(const std::string& name) {
    auto root = Node::CreateDetached(name);
    // The clip loops, so its end can't serve as the signal to hide the pop-up.
    root->AddComponent<engine::AnimatorController>(LoopMachine("Pop", 1.0f));
    Child(root.get(), "Text")->AddComponent<engine::Text>();
    return root;
}

inline std::unique_ptr<Node> BuildFlyIcon(const std::string& name) {
    auto root = Node::CreateDetached(name);
    Child(root.get(), "imgIcon")->AddComponent<engine::UIImage>();
    return root;
}

inline std::unique_ptr<Node> BuildPlain(const std::string& name) {
    return Node::CreateDetached(name);
}

// Registers templates for one test and puts back what was registered before.
class TemplateScope {
  public:
    using Build = std::function<std::unique_ptr<Node>()>;
    void Add(const std::string& path, Build build) {
        // Only the first Add for a path saves the old builder. A test may replace a fixture
        // template, as one does with coinCount, and the builder from before the test is still the
        // one restored.
        if (!saved_.count(path)) {
            const engine::Template* old = engine::Assets::LoadTemplate(path);
            // An empty Build marks a path that had no template; the destructor passes over such
            // entries.
            saved_[path] = old ? old->build : Build();
        }
        engine::Assets::RegisterTemplate(path, std::move(build));
    }
    ~TemplateScope() {
        for (auto& [path, build] : saved_)
            if (build) engine::Assets::RegisterTemplate(path, build);
    }

  private:
    std::map<std::string, Build> saved_;
};

// A behaviour standing in for the in-game driver: the economy ticks on every fixed step.
class EconomyDriver : public engine::Behaviour {
  protected:
    void FixedUpdate() override { FactoryMgr::Instance().m_Update(); }
};

class SceneTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // Floors and buildings without panels unless a test plugs them in.
        IFloorUI::Attach() = nullptr;
        // These hooks are static and outlive a test, so one plugged in earlier would otherwise
        // still be active here.
        IFactoryUI::Attach() = nullptr;
        engine::TweenManager::Init();
        engine::Physics::Init();
        RegisterTemplates();
        StandardWorld(5);
        // The map names must match the factory template names registered above.
        for (int f = 1; f <= 5; ++f) AddMap(f, "Factory_1_" + std::to_string(f), 1);
    }

    void RegisterTemplates() {
        // Function and name are captured by value, because the closures run long after the loop's
        // local strings are gone.
        auto named = [](auto fn, std::string name) { return [fn, name] { return fn(name); }; };
        for (int f = 1; f <= 5; ++f) {
            const std::string n = "Factory_1_" + std::to_string(f);
            templates_.Add("Prefab/Factory/" + n, named(BuildFactory, n));
        }
        for (int v = 1; v <= 20; ++v) {
            const std::string n = "Floor_Candy1_" + std::to_string(v);
            templates_.Add("Prefab/Floor/" + n, named(BuildFloor, n));
        }
        // These sets get variant 1 only, while set 1 above has all twenty.
        for (int set = 2; set <= 6; ++set) {
            const std::string n = "Floor_Candy" + std::to_string(set) + "_1";
            templates_.Add("Prefab/Floor/" + n, named(BuildFloor, n));
        }
        for (int t = 1; t <= 6; ++t)
            for (int i = 1; i <= 10; ++i) {
                const std::string p = "Candy" + std::to_string(t) + "_" + std::to_string(i);
                const std::string it = "Candy" + std::to_string(t) + "_Item_" + std::to_string(i);
                templates_.Add("Prefab/Product/" + p, named(BuildProduct, p));
                templates_.Add("Prefab/Item/" + it, named(BuildItem, it));
            }
        for (int b = 1; b <= 5; ++b) {
            const std::string id = std::to_string(b);
            templates_.Add("Prefab/Box/box_" + id, named(BuildBox, "box_" + id));
            templates_.Add("Prefab/Box/gift_box_lid_" + id,
                           named(BuildPlain, "gift_box_lid_" + id));
            templates_.Add("Prefab/Box/flower_" + id, named(BuildPlain, "flower_" + id));
        }
        templates_.Add("Prefab/Particle/coinCount", named(BuildPopup, "coinCount"));
        templates_.Add("Prefab/Particle/FX_money", named(BuildPlain, "FX_money"));
        templates_.Add("Prefab/Particle/FxFly", named(BuildFlyIcon, "FxFly"));
        for (int w = 101; w <= 105; ++w) {
            const std::string n = "Portal_" + std::to_string(w);
            templates_.Add("Prefab/Portal/" + n, named(BuildPlain, n));
        }
    }

    static void AddMap(int factory, const std::string& mapName, int floorType) {
        RefMap m;
        m.Index = factory;
        m.MapName = mapName;
        m.FloorTypeID = floorType;
        RefMap::cacheMap.Set(factory, m);
    }

    // The economy started (with the floors asked for so far), ticking on the fixed step,
    // and the factory scene shown.
    FactoryCtrl& StartScene() {
        StartEconomyOnce();
        // A test finds this node by name and deactivates it to make the economy stand still.
        Node::Create("EconomyDriver")->AddComponent<EconomyDriver>();
        FactoryCtrl& ctrl = FactoryCtrl::Instance();
        ctrl.Init();
        return ctrl;
    }
    void StartEconomyOnce() {
        // Lets a test start the economy itself before StartScene without starting it twice.
        if (economyStarted_) return;
        StartEconomy();
        // Must be set before the loop: otherwise UnlockFloors would queue each entry again,
        // growing the vector while it is being iterated.
        economyStarted_ = true;
        for (const auto& [factory, count] : pendingUnlocks_) UnlockFloors(factory, count);
        pendingUnlocks_.clear();
    }

    // The first `count` floors of a factory; before the economy starts, as it starts.
    void UnlockFloors(int factory, int count) {
        if (!economyStarted_) {
            pendingUnlocks_.emplace_back(factory, count);
            return;
        }
        // Floor ids run ten to a factory: factory 2, place 3 is 10 * 1 + 3 = 13. A count above 10
        // would therefore reach into the next factory. Floors already open are skipped, so asking
        // twice is harmless.
        for (int p = 1; p <= count; ++p)
            if (Floor(10 * (factory - 1) + p).Lv() == 0) Unlock(10 * (factory - 1) + p);
    }

    static FactoryView* View(int factory) { return FactoryCtrl::Instance().FindView(factory); }

    // Destroyed with the fixture, after the test body and TearDown, so the templates stay
    // registered for the whole test.
    TemplateScope templates_;
    bool economyStarted_ = false;
    std::vector<std::pair<int, int>> pendingUnlocks_;
};

}  // namespace scene_test
