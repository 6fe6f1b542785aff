#pragma once
// The Bullet world behind Physics, Rigidbody and the colliders (physics sources only; the
// rest of the engine sees Physics.h). One record per node that has an enabled collider or
// body; the Bullet object is rebuilt lazily (before the next step or ray cast) whenever the
// node's colliders or body settings change, and removed at once when they go away.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Node;
class Collider;
class Rigidbody;

struct PhysicsBody {
    uint64_t id = 0;
    Node* node = nullptr;
    Rigidbody* rigidbody = nullptr;    // enabled and live
    std::vector<Collider*> colliders;  // enabled and live, in the order they came

    // Built state. A node with one collider gets that collider's plain shape, with the
    // body's frame moved to the collider's centre (`offset`, in the node's frame); only a
    // node with several colliders gets a compound of them.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;  // what Bullet collides: a part or the compound
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInverse = btTransform::getIdentity();
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::vector<Collider*> partColliders;  // compound child index -> collider
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* body = nullptr;  // object, when the node has a Rigidbody
    bool trigger = false;
    bool kinematic = false;
    // Carried (see Rigidbody::SetCarryVelocity): asleep, moved by the world each step, its
    // broadphase box reaching ahead along the way and refitted only when it is outgrown.
    bool carried = false;
    btVector3 carriedMin{0, 0, 0}, carriedMax{0, 0, 0};
    bool dirty = true;
    glm::vec3 builtScale{1.0f};
    uint64_t syncedVersion = 0;  // node transform version the object last matched
};

class PhysicsWorld {
  public:
    static PhysicsWorld& Get();
    static PhysicsWorld* TryGet();  // null when no world exists
    static void Reset();
    static void Hook();  // the loop's FixedStep hook, once per loop

    PhysicsWorld();
    ~PhysicsWorld();

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(Rigidbody* rb);
    void MarkDirty(const Node* node);

    PhysicsBody* Find(const Node* node);
    // The built Bullet body of a node, building pending changes first; null when none.
    btRigidBody* BodyOf(const Node* node);

    void Step(float dt);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 int layerMask, RaycastHit& hit, bool hitTriggers);

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);
    int objectCount() const { return world_->getNumCollisionObjects(); }
    // Moving bodies the step simulates: dynamic ones that are not asleep.
    int awakeCount() const;

  private:
    PhysicsBody& Entry(Node* node);
    void Drop(PhysicsBody& b);  // removes the Bullet object, keeping the body's velocity
    void Build(PhysicsBody& b);
    // Where the Bullet object of `b` is for a node pose, and the node pose for an object's.
    static btTransform ObjectPose(const PhysicsBody& b, const glm::vec3& p, const glm::quat& q);
    static void NodePose(const PhysicsBody& b, const btTransform& t, glm::vec3& p, glm::quat& q);
    // Builds dirty records and matches objects to moved nodes. stepDt > 0: a step of that
    // length follows, which refits the boxes of active bodies itself.
    void Prepare(float stepDt);
    void Carry(PhysicsBody& b, uint64_t nodeVersion, float dt);
    void StopCarrying(PhysicsBody& b);
    void WriteBack();
    void UpdateTriggers();
    void Forget(uint64_t id);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unordered_map<const Node*, std::unique_ptr<PhysicsBody>> bodies_;
    // Every body by id, in the order they came: the world is built and read in this order,
    // so that a seeded run simulates the same wherever the nodes happen to live in memory.
    std::map<uint64_t, PhysicsBody*> byId_;
    std::set<std::pair<uint64_t, uint64_t>> overlaps_;
    uint64_t nextId_ = 1;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool stepping_ = false;
};

}  // namespace engine
