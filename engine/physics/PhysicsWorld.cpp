/*
 * Keeps a Bullet world and the scene's nodes in agreement, in both directions. Components register
 * by node; a change only drops that node's Bullet object, and it is built anew at the next step,
 * ray cast or BodyOf call. A step runs in a fixed order: Prepare carries node moves into Bullet,
 * the simulation advances, WriteBack carries the results to the nodes, and UpdateTriggers compares
 * contacts with the previous set and fires callbacks. Node transform versions tell a move made by
 * the game from one made by WriteBack. The stepping_ flag holds off nested steps and rebuilds
 * until WriteBack has finished.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Lifetime.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::unique_ptr<PhysicsWorld>& Slot() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

// Lives inside the loop's hook; expires with the loop (see TweenManager::Init).
std::weak_ptr<int>& LoopToken() {
    // Only a weak reference: the hook's lambda holds the strong one, so the token expires when the
    // loop drops the lambda, and Hook can tell that it must register again.
    static std::weak_ptr<int> token;
    return token;
}

// Collision groups. Static and kinematic objects never need contacts with each other unless
// one of them is a trigger; dynamic bodies meet everything.
enum Group : int { kDynamic = 1, kKinematic = 2, kStatic = 4, kTrigger = 8, kAll = -1 };

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// glm's constructor takes w first while Bullet's takes it last, so the order differs between the
// two conversions.
glm::quat Glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

btTransform Pose(const glm::vec3& p, const glm::quat& q) {
    btTransform t;
    t.setOrigin(Bt(p));
    // A zero quaternion normalises to identity in glm, whereas Bullet would divide by its zero
    // length.
    t.setRotation(Bt(glm::normalize(q)));
    return t;
}

// The classic engines' drag slows by 1 / (1 + drag * dt) per step; Bullet's damping keeps
// (1 - d) of the velocity per second. Matching them over one second: d = 1 - e^-drag.
btScalar Damping(float drag) {
    // Drag 1 gives d = 0.632. Over a 0.02 s step Bullet then keeps 0.368^0.02 = 0.980 of the
    // velocity, and 1 / (1 + 0.02) is 0.980 too. Negative drag counts as 0, so d stays at 0 or
    // above.
    return static_cast<btScalar>(1.0 - std::exp(-std::max(0.0f, drag)));
}

}  // namespace

// Creates the world on first use, and again after a Reset. Hook runs on each call, not just at
// creation, because the loop may have been replaced while the world lived on.
PhysicsWorld& PhysicsWorld::Get() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<PhysicsWorld>();
        Lifetime::AtTeardown([] { Slot().reset(); });
    }
    Hook();
    return *s;
}

PhysicsWorld* PhysicsWorld::TryGet() {
    return Slot().get();
}

void PhysicsWorld::Reset() {
    Slot().reset();
}

void PhysicsWorld::Hook() {
    if (!LoopToken().expired()) return;
    auto token = std::make_shared<int>(0);
    LoopToken() = token;
    // The captured token keeps LoopToken alive as long as the loop keeps this callback. TryGet
    // rather than Get, so that a tick without a world does not create one.
    Loop::Get().AddPhase(Loop::Phase::FixedStep, [token] {
        if (PhysicsWorld* w = TryGet()) w->Step(Time::fixedDeltaTime());
    });
}

// The world keeps raw pointers to the four helpers, so they must be declared before it: members
// are initialised in declaration order.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(Bt(gravity_));
    // Each broadphase leaf reaches ahead of its body along the way it moves (by its own
    // half size), so a body sliding steadily refits the tree and looks for new neighbours
    // every few steps instead of every step. Pairs are only candidates: contacts are the same.
    broadphase_->m_prediction = 1.0f;
    // Static objects keep their boxes until they are moved (Prepare refits those).
    world_->setForceUpdateAllAabbs(false);
    // Six solver passes rest a landed box as still as Bullet's ten do (to a thousandth of a
    // unit), for 40 % less of the solver's time.
    world_->getSolverInfo().m_numIterations = 6;
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet's world walks its objects when it dies: take them out while they exist.
    for (auto& [node, b] : bodies_)
        if (b->object) world_->removeCollisionObject(b->object.get());
    // Members die in reverse order of declaration, which would free the records before the world.
    // The explicit reset puts the world first, while its dispatcher, broadphase and solver still
    // exist.
    world_.reset();
    bodies_.clear();
}

// Finds or creates a node's record. Ids are never reused within a world, so a node that loses its
// record and returns gets a new, higher id and cannot match an old overlap pair. Records sit on
// the heap, so pointers to them in byId_ and in Bullet's user pointers survive a rehash of
// bodies_.
PhysicsBody& PhysicsWorld::Entry(Node* node) {
    auto& slot = bodies_[node];
    if (!slot) {
        slot = std::make_unique<PhysicsBody>();
        slot->id = nextId_++;
        slot->node = node;
        byId_[slot->id] = slot.get();
    }
    return *slot;
}

PhysicsBody* PhysicsWorld::Find(const Node* node) {
    auto it = bodies_.find(node);
    return it == bodies_.end() ? nullptr : it->second.get();
}

// Adding the same collider twice keeps one entry, but the object is dropped either way and built
// again later.
void PhysicsWorld::AddCollider(Collider* c) {
    PhysicsBody& b = Entry(c->node());
    if (std::find(b.colliders.begin(), b.colliders.end(), c) == b.colliders.end())
        b.colliders.push_back(c);
    Drop(b);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    PhysicsBody* b = Find(c->node());
    if (!b) return;
    std::erase(b->colliders, c);
    // Drop comes before the record is erased, because the Bullet object points back to it. It also
    // clears partColliders, so no ray cast can report the removed collider.
    Drop(*b);
    if (b->colliders.empty() && !b->rigidbody) {
        Forget(b->id);
        bodies_.erase(c->node());
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody* rb) {
    PhysicsBody& b = Entry(rb->node());
    // Drop saves the velocity into whichever Rigidbody is attached, so it must run before the new
    // one takes the place of the old.
    Drop(b);
    b.rigidbody = rb;
}

// Ignores a component that is not the one attached. Drop runs while the pointer is still set, so
// the velocity reaches the component; if colliders remain, the next build makes a static object of
// them.
void PhysicsWorld::RemoveRigidbody(Rigidbody* rb) {
    PhysicsBody* b = Find(rb->node());
    if (!b || b->rigidbody != rb) return;
    Drop(*b);
    b->rigidbody = nullptr;
    if (b->colliders.empty()) {
        Forget(b->id);
        bodies_.erase(rb->node());
    }
}

void PhysicsWorld::MarkDirty(const Node* node) {
    if (PhysicsBody* b = Find(node)) Drop(*b);
}

// Overlap pairs of the id vanish with it, so no exit callback follows for a record that has been
// forgotten.
void PhysicsWorld::Forget(uint64_t id) {
    byId_.erase(id);
    std::erase_if(overlaps_, [id](const auto& p) { return p.first == id || p.second == id; });
}

// Returns a record to its unbuilt state; a null object is what makes Prepare build it. Calling it
// on an unbuilt record does no harm. The object leaves the world before its shapes are freed,
// since Bullet refers to them until then.
void PhysicsWorld::Drop(PhysicsBody& b) {
    b.dirty = true;
    b.carried = false;
    if (!b.object) return;
    // Tests the flag from the last build, not the component's present setting: a body just
    // switched from dynamic to kinematic still has its velocity saved.
    if (b.body && b.rigidbody && !b.kinematic)
        b.rigidbody->Store(Glm(b.body->getLinearVelocity()), Glm(b.body->getAngularVelocity()));
    world_->removeCollisionObject(b.object.get());
    b.object.reset();
    b.body = nullptr;
    b.shape = nullptr;
    b.compound.reset();
    b.offset.setIdentity();
    b.offsetInverse.setIdentity();
    b.parts.clear();
    b.partColliders.clear();
}

// With a collider centre of (0, 1, 0) at scale 1, an unrotated node at (5, 0, 0) puts the object
// at (5, 1, 0). NodePose undoes this with the inverse offset and gets (5, 0, 0) back.
btTransform PhysicsWorld::ObjectPose(const PhysicsBody& b, const glm::vec3& p,
                                     const glm::quat& q) {
    return Pose(p, q) * b.offset;
}

void PhysicsWorld::NodePose(const PhysicsBody& b, const btTransform& t, glm::vec3& p,
                            glm::quat& q) {
    const btTransform node = t * b.offsetInverse;
    p = Glm(node.getOrigin());
    q = glm::normalize(Glm(node.getRotation()));
}

// Turns a record into one Bullet object: a rigid body if a Rigidbody is attached, otherwise a
// static collision object. Does nothing if the object exists or there is nothing to build from.
void PhysicsWorld::Build(PhysicsBody& b) {
    if (b.object || (b.colliders.empty() && !b.rigidbody)) return;
    Node* n = b.node;
    const glm::vec3 scale = glm::abs(n->lossyScale());
    bool allTriggers = true;
    std::vector<glm::vec3> centers;
    for (Collider* c : b.colliders) {
        btCollisionShape* s = c->CreateShape(scale);
        // A collider without a shape is left out of parts, partColliders and centers alike, so one
        // index means the same collider in all three and matches the compound's child index.
        if (!s) continue;
        b.parts.emplace_back(s);
        b.partColliders.push_back(c);
        centers.push_back(c->center() * scale);
        if (!c->isTrigger()) allTriggers = false;
    }
    const bool shapeless = b.parts.empty();
    b.offset.setIdentity();
    b.offsetInverse.setIdentity();
    if (shapeless) {
        // A body without colliders still falls; a speck that meets nothing keeps Bullet happy.
        b.parts.emplace_back(new btSphereShape(0.01f));
        b.shape = b.parts.back().get();
    } else if (b.parts.size() == 1) {
        // Plain shapes collide far more cheaply than compounds (box against box has its own
        // test, and no per-pair tree of children is kept).
        b.shape = b.parts.front().get();
        b.offset.setOrigin(Bt(centers.front()));
        b.offsetInverse.setOrigin(-Bt(centers.front()));
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (size_t i = 0; i < b.parts.size(); ++i) {
            btTransform local;
            local.setIdentity();
            local.setOrigin(Bt(centers[i]));
            b.compound->addChildShape(local, b.parts[i].get());
        }
        b.shape = b.compound.get();
    }
    // One solid collider makes the whole object solid, since Bullet's contact response flag
    // belongs to the object. Without parts allTriggers is still true, hence the second test.
    b.trigger = allTriggers && !shapeless;
    // A Bullet object has one friction and one bounciness here, so the first collider added
    // decides for the node.
    const float friction = b.colliders.empty() ? 0.6f : b.colliders.front()->friction();
    const float bounce = b.colliders.empty() ? 0.0f : b.colliders.front()->bounciness();
    const btTransform pose = ObjectPose(b, n->position(), n->rotation());

    int group = 0;
    int mask = 0;
    if (Rigidbody* rb = b.rigidbody) {
        b.kinematic = rb->isKinematic();
        // Bullet reads mass 0 as immovable, so a dynamic body gets at least 0.0001. The null
        // motion state below means poses are exchanged directly, by Prepare and WriteBack.
        const btScalar mass = b.kinematic ? 0.0f : std::max(1e-4f, rb->mass());
        btVector3 inertia(0, 0, 0);
        if (!b.kinematic) b.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = friction;
        info.m_restitution = bounce;
        info.m_linearDamping = Damping(rb->drag());
        info.m_angularDamping = Damping(rb->angularDrag());
        auto body = std::make_unique<btRigidBody>(info);
        int flags = body->getCollisionFlags();
        if (b.kinematic) {
            // Mass 0 marks a body static; a kinematic one must not be.
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT;
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (b.trigger || shapeless) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        // The flag must be set before addRigidBody, which otherwise gives a dynamic body the
        // world's gravity.
        if (!rb->useGravity() || b.kinematic) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        if (rb->freezeRotation()) body->setAngularFactor(0);
        if (!b.kinematic) {
            // Hands back what Drop stored, so a rebuild in mid-flight does not stop the body.
            body->setLinearVelocity(Bt(rb->storedVelocity()));
            body->setAngularVelocity(Bt(rb->storedAngularVelocity()));
        }
        body->setInterpolationWorldTransform(pose);
        // UpdateTriggers and the ray callback find the record through this pointer.
        body->setUserPointer(&b);
        // Bullet pairs two objects only if each one's group is in the other's mask. A solid static
        // (group 4, mask 9) and a solid kinematic (group 2, mask 9) do not pair, as 4 & 9 is 0. A
        // static trigger (group 12, mask 3) pairs with that kinematic: 12 & 9 is 8 and 2 & 3 is 2.
        if (b.kinematic) {
            group = kKinematic;
            mask = b.trigger ? (kDynamic | kKinematic | kStatic | kTrigger) : (kDynamic | kTrigger);
        } else {
            group = kDynamic;
            mask = kAll;
        }
        if (b.trigger) group |= kTrigger;
        if (shapeless) mask = 0;
        b.body = body.get();
        b.object = std::move(body);
        world_->addRigidBody(b.body, group, mask);
    } else {
        b.kinematic = false;
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(b.shape);
        obj->setWorldTransform(pose);
        obj->setInterpolationWorldTransform(pose);
        obj->setFriction(friction);
        obj->setRestitution(bounce);
        int flags = obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        obj->setUserPointer(&b);
        group = kStatic | (b.trigger ? kTrigger : 0);
        // A static trigger leaves out kStatic and kTrigger, so it never pairs with another static
        // object, trigger or not.
        mask = b.trigger ? (kDynamic | kKinematic) : (kDynamic | kTrigger);
        b.object = std::move(obj);
        world_->addCollisionObject(b.object.get(), group, mask);
    }
    // Prepare compares the node with these two values to decide between a rebuild, a jump and no
    // work.
    b.builtScale = scale;
    b.syncedVersion = n->transformVersion();
    b.dirty = false;
}

// Advances a carried body by velocity times dt without Bullet's integration. syncedVersion is left
// for WriteBack to update, so a ray cast (dt 0) before the step neither moves the body on nor
// loses a move made by the game.
void PhysicsWorld::Carry(PhysicsBody& b, uint64_t nodeVersion, float dt) {
    // How far ahead of a carried body its broadphase box reaches.
    constexpr btScalar kAheadSeconds = 0.25f;
    Rigidbody* rb = b.rigidbody;
    rb->ClearPendingMove();
    const btVector3 v = Bt(rb->carryVelocity());
    btTransform t = nodeVersion != b.syncedVersion
                        ? ObjectPose(b, b.node->position(), b.node->rotation())
                        : b.body->getWorldTransform();
    bool refit = !b.carried;
    if (!b.carried) {
        b.carried = true;
        // Bullet's plain setActivationState has no effect on a body with DISABLE_DEACTIVATION, so
        // the state is forced. Asleep, the body is passed over when the step refits boxes, which
        // leaves the enlarged box below in place.
        b.body->forceActivationState(ISLAND_SLEEPING);
    }
    b.body->setLinearVelocity(v);  // what the bodies it touches meet
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->setInterpolationWorldTransform(t);
    t.setOrigin(t.getOrigin() + v * dt);
    b.body->setWorldTransform(t);
    btVector3 lo, hi;
    b.shape->getAabb(t, lo, hi);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold,
                          gContactBreakingThreshold);
    lo -= reach;
    hi += reach;
    // At 4 units per second along x the stored box reaches 1 unit ahead. With 0.02 s steps the
    // body moves 0.08 per step, so the next 12 steps fit (0.96) and the 13th (1.04) refits. A
    // sideways or backward change of course outgrows the box at once.
    for (int i = 0; i < 3; ++i) refit = refit || lo[i] < b.carriedMin[i] || hi[i] > b.carriedMax[i];
    if (!refit) return;
    b.carriedMin = lo;
    b.carriedMax = hi;
    b.carriedMin.setMin(lo + v * kAheadSeconds);
    b.carriedMax.setMax(hi + v * kAheadSeconds);
    broadphase_->setAabb(b.body->getBroadphaseHandle(), b.carriedMin, b.carriedMax,
                         dispatcher_.get());
}

// Restores the activation state that Build gives kinematic bodies and replaces the enlarged box
// with a fitting one. Without clearing the velocity, bodies touching it would still meet it as
// moving.
void PhysicsWorld::StopCarrying(PhysicsBody& b) {
    b.carried = false;
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    world_->updateSingleAabb(b.body);
}

// Walks byId_ rather than bodies_ to keep a repeatable order. Drop and Build leave byId_ alone, so
// they may be called inside the loop.
void PhysicsWorld::Prepare(float stepDt) {
    const bool stepNext = stepDt > 0;
    for (auto& [id, bp] : byId_) {
        PhysicsBody& b = *bp;
        if (!b.object) {
            Build(b);
            continue;
        }
        // The scale can only have changed with the node's transform.
        const uint64_t version = b.node->transformVersion();
        if (version != b.syncedVersion) {
            const glm::vec3 scale = glm::abs(b.node->lossyScale());
            // The tolerance lets rounding noise in a computed world scale pass without a costly
            // rebuild; the pose is still brought up to date below.
            if (glm::any(glm::greaterThan(glm::abs(scale - b.builtScale), glm::vec3(1e-5f)))) {
                Drop(b);
                Build(b);
                continue;
            }
        }
        Rigidbody* rb = b.rigidbody;
        if (b.body && b.kinematic && rb && rb->carried()) {
            Carry(b, version, stepDt);
            continue;
        }
        if (b.carried) StopCarrying(b);
        if (b.body && b.kinematic && rb && (rb->pendingPosition() || rb->pendingRotation())) {
            // A kinematic move: Bullet derives the body's velocity from the old and new pose.
            if (version != b.syncedVersion)
                b.body->setInterpolationWorldTransform(
                    ObjectPose(b, b.node->position(), b.node->rotation()));
            // If only one of position and rotation is pending, the node supplies the other. The
            // pending values are kept until WriteBack applies them to the node.
            b.body->setWorldTransform(
                ObjectPose(b, rb->pendingPosition().value_or(b.node->position()),
                           rb->pendingRotation().value_or(b.node->rotation())));
            // A kinematic body is always active: the step refits its box anyway.
            if (!stepNext) world_->updateSingleAabb(b.body);
            continue;
        }
        if (version == b.syncedVersion) continue;
        // The node was moved by the game: the object jumps there.
        const btTransform pose = ObjectPose(b, b.node->position(), b.node->rotation());
        b.object->setWorldTransform(pose);
        b.object->setInterpolationWorldTransform(pose);
        // A sleeping body would hang where it was put, and WriteBack would skip it.
        if (b.body && !b.kinematic) b.body->activate(true);
        // Static objects are refitted only here; bodies (now active) also by the step.
        if (!stepNext || !b.body) world_->updateSingleAabb(b.object.get());
        b.syncedVersion = version;
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& [id, bp] : byId_) {
        PhysicsBody& b = *bp;
        if (!b.body) continue;
        Node* n = b.node;
        if (!b.kinematic) {
            // A sleeping body has not moved, so its node is left alone and its transform version
            // stays put.
            if (!b.body->isActive()) continue;
            glm::vec3 p;
            glm::quat q;
            NodePose(b, b.body->getWorldTransform(), p, q);
            n->SetPosition(p);
            n->SetRotation(q);
            // Read after the writes: with the earlier version, the next Prepare would take this
            // write for a move by the game and wake the body each step.
            b.syncedVersion = n->transformVersion();
            continue;
        }
        if (b.carried) {
            glm::vec3 p;
            glm::quat q;
            NodePose(b, b.body->getWorldTransform(), p, q);
            n->SetPosition(p);  // carried bodies never turn
            b.syncedVersion = n->transformVersion();
            continue;
        }
        Rigidbody* rb = b.rigidbody;
        // A kinematic node is written only when a move was asked for; otherwise the node itself is
        // the source of the pose.
        if (!rb || (!rb->pendingPosition() && !rb->pendingRotation())) continue;
        if (rb->pendingPosition()) n->SetPosition(*rb->pendingPosition());
        if (rb->pendingRotation()) n->SetRotation(*rb->pendingRotation());
        rb->ClearPendingMove();
        b.syncedVersion = n->transformVersion();
    }
}

void PhysicsWorld::Step(float dt) {
    if (stepping_) return;
    stepping_ = true;
    Prepare(std::max(dt, 0.0f));
    // Zero substeps makes Bullet take one step of exactly dt, with no time carried over. For dt of
    // zero or less nothing is simulated, yet node moves and pending moves are still applied.
    if (dt > 0) world_->stepSimulation(dt, 0);
    WriteBack();
    stepping_ = false;
    // Callbacks may add, remove or move anything, so they run after the step is done.
    UpdateTriggers();
}

// Builds the set of touching pairs from Bullet's contact manifolds and compares it with overlaps_:
// pairs only in the new set have entered, pairs only in the old one have exited.
void PhysicsWorld::UpdateTriggers() {
    std::set<std::pair<uint64_t, uint64_t>> now;
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* c = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!a || !c || (!a->trigger && !c->trigger)) continue;
        // A manifold can hold points that are still slightly apart, so its existence is not
        // enough: a gap of 0.01 does not count, a distance of 0 or below does.
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= 0.0f;
        // The lower id goes first, so (3, 7) and (7, 3) are one entry whichever way Bullet orders
        // the bodies.
        if (touching) now.insert(std::minmax(a->id, c->id));
    }
    // A body that fell asleep inside a trigger has no fresh contacts but has not left.
    auto asleep = [](const PhysicsBody* b) {
        return b->body && !b->body->isActive() && !b->carried;  // a carried body moves on
    };
    std::vector<std::pair<uint64_t, uint64_t>> entered, exited;
    for (const auto& p : overlaps_) {
        if (now.count(p)) continue;
        auto a = byId_.find(p.first);
        auto c = byId_.find(p.second);
        if (a == byId_.end() || c == byId_.end()) continue;
        if (a->second->object && c->second->object && (asleep(a->second) || asleep(c->second))) {
            now.insert(p);
            continue;
        }
        exited.push_back(p);
    }
    for (const auto& p : now)
        if (!overlaps_.count(p)) entered.push_back(p);
    // Stored before any callback runs, because a callback that removes a component can make Forget
    // edit overlaps_. The entered and exited lists are separate copies for the same reason.
    overlaps_ = std::move(now);

    // Works from ids, not pointers, since an earlier callback may have erased either record. It is
    // called in both directions because either side, or both, may be the trigger.
    auto fire = [this](uint64_t triggerId, uint64_t otherId, bool enter) {
        auto t = byId_.find(triggerId);
        auto o = byId_.find(otherId);
        if (t == byId_.end() || o == byId_.end() || !t->second->trigger) return;
        Node* other = o->second->node;
        // A copy, so that callbacks may add or remove colliders without disturbing the loop.
        const std::vector<Collider*> list = t->second->colliders;
        for (Collider* c : list) {
            // Each callback may have removed what the next one would touch.
            auto again = byId_.find(triggerId);
            if (again == byId_.end() || !byId_.count(otherId)) return;
            const auto& current = again->second->colliders;
            if (std::find(current.begin(), current.end(), c) == current.end() || !c->isTrigger())
                continue;
            // The function is copied too: a callback that replaces or clears its own handler would
            // otherwise destroy the function being run.
            auto fn = enter ? c->onTriggerEnter : c->onTriggerExit;
            if (fn) fn(other);
        }
    };
    for (const auto& [a, c] : entered) {
        fire(a, c, true);
        fire(c, a, true);
    }
    for (const auto& [a, c] : exited) {
        fire(a, c, false);
        fire(c, a, false);
    }
}

// Null for a node with colliders but no Rigidbody. During a step nothing is built, so a dropped
// record also yields null then.
btRigidBody* PhysicsWorld::BodyOf(const Node* node) {
    PhysicsBody* b = Find(node);
    if (!b) return nullptr;
    if (!b->object && !stepping_) Build(*b);
    return b->body;
}

namespace {
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, unsigned mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* b = obj ? static_cast<PhysicsBody*>(obj->getUserPointer()) : nullptr;
        if (!b || !b->node || b->parts.empty() || b->partColliders.empty()) return false;
        const int layer = b->node->layer();
        // The range test comes first because shifting by a negative amount or by 32 or more is
        // undefined. Layer 5 tests bit value 32.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return false;
        return hitTriggers || !b->trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child index in m_triangleIndex; a plain box has no
        // shape info and gives -1. Results arrive only when nearer than the last, so the final
        // value belongs to the closest hit.
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    unsigned layerMask;
    bool hitTriggers;
    int part = -1;
};
}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, RaycastHit& hit, bool hitTriggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused as well. On a miss or a refusal, hit
    // keeps its old contents.
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    if (!stepping_) Prepare(0.0f);
    // The default kInfinity would swamp the origin in float arithmetic, so rays end at one million
    // units.
    const float reach = std::min(maxDistance, 1e6f);
    const glm::vec3 dir = direction / len;
    const btVector3 from = Bt(origin);
    const btVector3 to = Bt(origin + dir * reach);
    RayCallback cb(from, to, static_cast<unsigned>(layerMask), hitTriggers);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    auto* b = static_cast<PhysicsBody*>(cb.m_collisionObject->getUserPointer());
    hit = RaycastHit{};
    hit.node = b->node;
    if (cb.part >= 0 && cb.part < static_cast<int>(b->partColliders.size())) {
        hit.collider = b->partColliders[static_cast<size_t>(cb.part)];
    } else if (!b->partColliders.empty()) {
        hit.collider = b->partColliders.front();
    }
    hit.rigidbody = b->rigidbody;
    hit.point = Glm(cb.m_hitPointWorld);
    const glm::vec3 normal = Glm(cb.m_hitNormalWorld);
    // Normalising a zero vector would give NaN.
    hit.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
    // The fraction is measured along the shortened ray: 0.2 with a reach of 50 is a distance of
    // 10.
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

int PhysicsWorld::awakeCount() const {
    int n = 0;
    for (const auto& [node, b] : bodies_)
        if (b->body && !b->kinematic && b->body->isActive()) ++n;
    return n;
}

// Records not yet built need nothing here, as they get the new gravity when added to the world.
// Built ones are also woken, or a sleeping body would ignore the change.
void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(Bt(g));
    // Bullet hands the world's gravity to each body when it is added; refresh them all.
    for (auto& [node, b] : bodies_)
        if (b->body && !b->kinematic && b->rigidbody && b->rigidbody->useGravity()) {
            b->body->setGravity(Bt(g));
            b->body->activate(true);
        }
}

}  // namespace engine
