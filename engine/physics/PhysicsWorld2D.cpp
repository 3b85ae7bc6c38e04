/*
 * Keeps a Box2D world in step with the engine's transforms, rigid bodies and colliders, and
 * answers overlap and ray queries on it. Registering gives a component a record that ties it to
 * its Box2D objects and remembers the matrix last exchanged. Simulate brings changed transforms
 * in, steps, writes the poses back, looks for the trigger overlaps Box2D leaves out and then
 * reports the pairs that began, stayed or ended. Queries bring the transforms in first as well.
 * Fixtures point back to their collider's record, so they must be destroyed before the record is
 * freed.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputServices.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2DRaycaster.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace detail {

struct BodyRecord {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    // The rigid body's world matrix when the pose was last read from or written to the transform.
    Matrix4 synced{0.0f};
    // The transform's world version when it was last compared with `synced`: while it stays, the
    // matrix has not changed and need not be compared again.
    uint64_t comparedVersion = UINT64_MAX;
    // The Box2D angle at that time.
    float syncedAngle = 0;
    // The colliders whose fixtures sit on this body. The list mirrors ColliderRecord::owner;
    // Attach and Detach change both sides together.
    std::vector<ColliderRecord*> colliders;
    // Set by MoveBody and used up by the next Simulate; a second call before that step replaces
    // the target.
    bool hasMoveTarget = false;
    Vector2 moveTarget{0, 0};
};

struct ColliderRecord {
    Collider2D* collider = nullptr;
    // Null when the collider has no rigid body; its fixtures then sit on `ground`.
    BodyRecord* owner = nullptr;
    // The world's body for the colliders without a rigid body (at the origin, shapes in world units).
    b2Body* ground = nullptr;
    std::vector<b2Fixture*> fixtures;
    Matrix4 synced{0.0f};
    // Rebuild leaves this as it is, so the next sync compares the matrix once more, finds it equal
    // and only then takes the short way out.
    uint64_t comparedVersion = UINT64_MAX;
    uint32_t shapeVersion = 0;
    // A registration number that starts at 1 and is not reused. It identifies the collider in pair
    // keys, where 0 can therefore mean "none", and breaks ties when results are sorted.
    uint64_t order = 0;
    // Moved since the last search for overlaps that Box2D does not find.
    bool moved = true;
    // The number of the last query that collected this record, which lets a query list a collider
    // of many fixtures once without keeping a set.
    uint64_t queryStamp = 0;

    b2Body* body() const { return owner ? owner->body : ground; }
};

}  // namespace detail

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

// The one physics world. For() replaces it when a runtime with another serial asks.
std::unique_ptr<PhysicsWorld2D> current;

b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// The turn about z of a world matrix: the direction of its projected x axis (the y axis when the x
// axis has no length in the plane).
float AngleOf(const Matrix4& m) {
    Vector2 x(m[0].x, m[0].y);
    if (glm::dot(x, x) > 1e-12f) return std::atan2(x.y, x.x);
    Vector2 y(m[1].x, m[1].y);
    // The y axis runs a quarter turn ahead of the x axis, so that much is taken off: a y axis of
    // (0, 1) gives an angle of 0.
    if (glm::dot(y, y) > 1e-12f) return std::atan2(y.y, y.x) - b2_pi / 2;
    return 0;
}

// AddFixture stores the record's address in each fixture it makes, so callbacks and contacts lead
// straight back to the collider.
ColliderRecord* RecordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

using PairKey = std::pair<uint64_t, uint64_t>;

// The smaller number goes first, so a pair has one key whichever side comes first: orders 7 and 3
// give (3, 7) both ways.
PairKey KeyOf(const ColliderRecord* a, const ColliderRecord* b) {
    return a->order < b->order ? PairKey{a->order, b->order} : PairKey{b->order, a->order};
}

bool IsDynamic(const ColliderRecord& record) { return record.owner && record.owner->body->GetType() == b2_dynamicBody; }

enum class ReportKind { Enter, Stay, Exit };

// One message to both colliders of a pair, filled in before any handler runs. It holds references
// instead of record pointers, because an earlier handler may remove a collider; Deliver drops the
// report when either one is gone.
struct Report {
    ReportKind kind;
    bool trigger;
    PairKey key;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    // The objects of their bodies, when those are other objects; kept because an exit may be
    // reported after the collider left its body.
    Ref<GameObject> bodyObjectA;
    Ref<GameObject> bodyObjectB;
    // For collisions: the contact points as seen from a (b sees the normals turned round).
    std::vector<ContactPoint2D> contacts;
    Vector2 velocityA{0, 0};
    Vector2 velocityB{0, 0};
};

// Whether a component is enabled is checked right before its own call, so a handler that disables
// a later component silences it. A standard exception is logged and the remaining components still
// get their call.
template <class Hook>
void SendTo(GameObject& object, Hook&& hook) {
    for (Component* component : object.GetComponents<Component>()) {
        if (!component->isActiveAndEnabled()) continue;
        try {
            hook(*component);
        } catch (const std::exception& e) {
            Log::Error("physics report to '" + object.name() + "' threw: " + e.what());
        }
    }
}

// The receiving collider's object, then its body's object when that is another one.
template <class Hook>
void SendToCollider(Collider2D& collider, GameObject* bodyObject, Hook&& hook) {
    SendTo(collider.gameObject(), hook);
    // The body's object may have been marked for destruction by a handler that has just run on the
    // collider's object.
    if (bodyObject && !bodyObject->isDestroying()) SendTo(*bodyObject, hook);
}

void Deliver(const Report& report) {
    Collider2D* a = report.a.get();
    Collider2D* b = report.b.get();
    if (!a || !b) return;
    if (report.trigger) {
        auto send = [&](Collider2D& self, Collider2D& other, GameObject* bodyObject) {
            SendToCollider(self, bodyObject, [&](Component& c) {
                if (report.kind == ReportKind::Enter) c.OnTriggerEnter2D(other);
                if (report.kind == ReportKind::Stay) c.OnTriggerStay2D(other);
                if (report.kind == ReportKind::Exit) c.OnTriggerExit2D(other);
            });
        };
        send(*a, *b, report.bodyObjectA.get());
        send(*b, *a, report.bodyObjectB.get());
        return;
    }
    auto send = [&](Collider2D& self, Collider2D& other, bool flip, GameObject* bodyObject) {
        Collision2D collision;
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = other.attachedRigidbody();
        // The other side's velocity minus the receiver's: with a at (1, 0) and b at (4, 0), a is
        // told (3, 0) and b is told (-3, 0).
        collision.relativeVelocity = flip ? report.velocityA - report.velocityB : report.velocityB - report.velocityA;
        collision.contacts = report.contacts;
        if (flip)
            for (ContactPoint2D& point : collision.contacts) point.normal = -point.normal;
        SendToCollider(self, bodyObject, [&](Component& c) {
            if (report.kind == ReportKind::Enter) c.OnCollisionEnter2D(collision);
            if (report.kind == ReportKind::Stay) c.OnCollisionStay2D(collision);
            if (report.kind == ReportKind::Exit) c.OnCollisionExit2D(collision);
        });
    };
    send(*a, *b, false, report.bodyObjectA.get());
    send(*b, *a, true, report.bodyObjectB.get());
}

// Here `a` is the collider with the smaller order, as in the pair's key. There can be several
// contacts, since each touching pair of fixtures has its own; a shape-tested trigger pair has
// none.
struct TouchingPair {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool trigger = false;
    std::vector<b2Contact*> contacts;
};

// Gathers what a box query finds: each fixture as reported, and each collider once. The stamp must
// be a fresh number for each query, or colliders seen by an earlier one would be left out of
// `records`.
class AabbCollector : public b2QueryCallback {
public:
    explicit AabbCollector(uint64_t stamp) : stamp_(stamp) {}
    bool ReportFixture(b2Fixture* fixture) override {
        fixtures.push_back(fixture);
        ColliderRecord* record = RecordOf(fixture);
        if (record->queryStamp != stamp_) {
            record->queryStamp = stamp_;
            records.push_back(record);
        }
        // True tells Box2D to go on with the search.
        return true;
    }
    std::vector<b2Fixture*> fixtures;
    std::vector<ColliderRecord*> records;

private:
    uint64_t stamp_;
};

class RayCollector : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        hits.push_back({RecordOf(fixture), FromB2(point), FromB2(normal), fraction});
        // Returning 1 leaves the ray at its full length, so Box2D goes on to report the fixtures
        // behind this one too. The hits arrive in no useful order and RaycastAll sorts them.
        return 1;
    }
    struct Hit {
        ColliderRecord* record;
        Vector2 point;
        Vector2 normal;
        float fraction;
    };
    std::vector<Hit> hits;
};

}  // namespace

struct PhysicsWorld2D::Impl {
    // Declared before `ground`, whose initialiser reads it; members are built in the order they
    // are declared. The default definition is a static body at the origin.
    b2BodyDef groundDef;
    b2World world{b2Vec2(0, -9.81f)};
    // One static body carries every collider without a rigid body, so idle scenery costs Box2D's
    // step nothing per collider.
    b2Body* ground = world.CreateBody(&groundDef);
    // Held by pointer so that a record keeps its address while the vector grows: fixtures,
    // components and other records all keep plain pointers to it.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    uint64_t nextOrder = 1;
    uint64_t queryStamp = 0;
    // The pairs touching after the last step, and whether either side is a trigger.
    std::map<PairKey, bool> touching;
    // Trigger overlaps Box2D does not find (no dynamic body in the pair).
    std::set<PairKey> manual;

    // A linear search; null once the collider has been removed.
    ColliderRecord* FindRecord(uint64_t order) const {
        for (const auto& r : colliders)
            if (r->order == order) return r.get();
        return nullptr;
    }

    // Walks from the collider's own object up to the root and takes the first rigid body
    // registered with this world. One without a record is passed over, so the collider falls to
    // the next one above or, with null, to the ground body.
    BodyRecord* NearestBody(const Collider2D& collider, const PhysicsWorld2D* owner) const {
        for (const Transform* t = &collider.transform(); t; t = t->parent())
            for (Rigidbody2D* rb : t->gameObject().GetComponents<Rigidbody2D>())
                if (rb->world_ == owner && rb->record_) return rb->record_;
        return nullptr;
    }

    // Must run while `owner` is still the old one, because body() tells which body the fixtures
    // are to be taken from.
    void DestroyFixtures(ColliderRecord& record) {
        b2Body* body = record.body();
        for (b2Fixture* fixture : record.fixtures) body->DestroyFixture(fixture);
        record.fixtures.clear();
    }

    void Detach(ColliderRecord& record) {
        DestroyFixtures(record);
        if (BodyRecord* owner = record.owner) {
            std::erase(owner->colliders, &record);
            record.owner = nullptr;
            // Called after the fixtures are gone, so that it sees the body without this collider.
            owner->rigidbody->ApplyMass();
        }
    }

    void Attach(ColliderRecord& record, BodyRecord* owner) {
        // The owner and the ground must be set before Rebuild, which makes the fixtures on
        // whatever body() returns.
        record.owner = owner;
        record.ground = ground;
        if (owner) owner->colliders.push_back(&record);
        Rebuild(record);
    }

    void AddFixture(ColliderRecord& record, b2Shape& shape) {
        const Collider2D& collider = *record.collider;
        b2FixtureDef def;
        // CreateFixture copies the shape, so callers may pass one that lives on their stack.
        def.shape = &shape;
        def.density = 1;
        def.friction = collider.friction();
        def.restitution = collider.bounciness();
        def.restitutionThreshold = kBounceThreshold;
        def.isSensor = collider.isTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
        record.fixtures.push_back(record.body()->CreateFixture(&def));
    }

    void AddPolygon(ColliderRecord& record, const std::vector<b2Vec2>& corners, float rounding) {
        // Box2D welds corners closer than half the linear slop; a piece with no area left is skipped.
        std::vector<b2Vec2> points;
        for (const b2Vec2& p : corners) {
            bool unique = std::none_of(points.begin(), points.end(), [&](const b2Vec2& q) {
                // Compares squares to spare the root: a quarter of the squared slop is the square
                // of half the slop.
                return b2DistanceSquared(p, q) < 0.25f * b2_linearSlop * b2_linearSlop;
            });
            if (unique) points.push_back(p);
        }
        if (points.size() < 3) return;
        float area = 0;
        for (size_t i = 0; i < points.size(); ++i) area += b2Cross(points[i], points[(i + 1) % points.size()]);
        // The sum is twice the signed area, hence the half; abs makes the test independent of the
        // winding.
        if (std::abs(area) * 0.5f <= b2_linearSlop * b2_linearSlop) return;
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int32>(points.size()));
        // The shape's radius carries the rounding but does not fall below the skin Box2D gives its
        // polygons.
        shape.m_radius = std::max(b2_polygonRadius, rounding);
        AddFixture(record, shape);
    }

    // Makes the fixtures anew from the collider's shape through its current world matrix.
    void Rebuild(ColliderRecord& record) {
        DestroyFixtures(record);
        // The shapes below are turned into the body's own frame, so its pose has to be current
        // first; with an old pose the new fixtures would sit in the wrong place.
        if (record.owner) SyncBody(*record.owner);
        Collider2D& collider = *record.collider;
        record.synced = collider.transform().localToWorldMatrix();
        record.shapeVersion = collider.shapeVersion();
        record.moved = true;
        ColliderGeometry geometry = collider.localGeometry().Transformed(record.synced);
        // The geometry is in world units and b2MulT takes it into the body's frame: with an
        // unturned body at (10, 0), a circle centred on (12, 0) gets the local centre (2, 0). For
        // the ground body nothing changes.
        const b2Transform& xf = record.body()->GetTransform();
        for (const ShapePiece& piece : geometry.pieces()) {
            switch (piece.kind) {
                case ShapePiece::Kind::Circle: {
                    b2CircleShape shape;
                    shape.m_p = b2MulT(xf, ToB2(piece.center));
                    shape.m_radius = piece.radius;
                    AddFixture(record, shape);
                    break;
                }
                case ShapePiece::Kind::Segment: {
                    b2Vec2 v1 = b2MulT(xf, ToB2(piece.points[0]));
                    b2Vec2 v2 = b2MulT(xf, ToB2(piece.points[1]));
                    // A segment this short gets no fixture, like a polygon without area.
                    if (b2Distance(v1, v2) <= b2_linearSlop) break;
                    b2EdgeShape shape;
                    shape.SetTwoSided(v1, v2);
                    shape.m_radius = std::max(b2_polygonRadius, piece.radius);
                    AddFixture(record, shape);
                    break;
                }
                case ShapePiece::Kind::Polygon: {
                    std::vector<b2Vec2> corners;
                    for (const Vector2& p : piece.points) corners.push_back(b2MulT(xf, ToB2(p)));
                    AddPolygon(record, corners, piece.radius);
                    break;
                }
            }
        }
        if (record.owner) {
            record.owner->rigidbody->ApplyMass();
        } else {
            WakeBodiesAround(record);
        }
    }

    // A static collider that moved or changed wakes the sleeping bodies near it, so they notice.
    void WakeBodiesAround(const ColliderRecord& record) {
        AabbCollector found(++queryStamp);
        // The fixtures have just been made anew, so this searches around the collider's new place.
        for (b2Fixture* fixture : record.fixtures) world.QueryAABB(&found, fixture->GetAABB(0));
        for (b2Fixture* fixture : found.fixtures)
            if (fixture->GetBody()->GetType() == b2_dynamicBody) fixture->GetBody()->SetAwake(true);
    }

    void SyncBody(BodyRecord& record) {
        const Transform& transform = record.rigidbody->transform();
        // The cheap way out for transforms that did not change; a matrix is fetched and compared
        // only when the version differs.
        if (transform.worldVersion() == record.comparedVersion) return;
        const Matrix4& m = transform.localToWorldMatrix();
        record.comparedVersion = transform.worldVersion();
        // A new version with the same matrix, as after WriteBack, is no move from outside: the
        // body keeps its pose and may go on sleeping.
        if (m == record.synced) return;
        record.synced = m;
        record.syncedAngle = AngleOf(m);
        record.body->SetTransform(b2Vec2(m[3].x, m[3].y), record.syncedAngle);
        record.body->SetAwake(true);
    }

    void SyncCollider(ColliderRecord& record) {
        const Collider2D& collider = *record.collider;
        const Transform& transform = collider.transform();
        const bool reshaped = record.shapeVersion != collider.shapeVersion();
        if (!reshaped && transform.worldVersion() == record.comparedVersion) return;
        // The whole world matrix is compared, because scale and tilt alter the fixtures as well as
        // position does. A collider whose parent was moved by code is therefore rebuilt too.
        const bool moved = transform.localToWorldMatrix() != record.synced;
        record.comparedVersion = transform.worldVersion();
        if (reshaped || moved) Rebuild(record);
    }

    void Sync() {
        // Bodies go first, so that the colliders convert their shapes against current poses.
        for (const auto& body : bodies) SyncBody(*body);
        for (const auto& collider : colliders) SyncCollider(*collider);
    }

    // Writes the poses Box2D moved the bodies to back into their transforms.
    void WriteBack() {
        for (const auto& record : bodies) {
            b2Body* body = record->body;
            // The step does not move static or disabled bodies, so their transforms stay in
            // charge.
            if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
            b2Vec2 p = body->GetPosition();
            float angle = body->GetAngle();
            const Matrix4& before = record->synced;
            // The comparison can be exact: a body the step left alone still returns the very
            // numbers it was given, and its transform is then not touched.
            if (p.x == before[3].x && p.y == before[3].y && angle == record->syncedAngle) continue;
            Transform& t = record->rigidbody->transform();
            // Box2D knows only x and y, so the object keeps its own z.
            t.SetPosition({p.x, p.y, t.position().z});
            // Only the change of angle is applied, about the world's z axis, so a tilt about x or
            // y survives. With 0.5 synced and 0.7 read, the object turns by 0.2 radians.
            if (angle != record->syncedAngle)
                t.SetRotation(glm::angleAxis(angle - record->syncedAngle, Vector3(0, 0, 1)) * t.rotation());
            // Read back from the transform instead of being worked out, so that the next SyncBody
            // finds exactly this matrix and does not mistake the step's own motion for a move by
            // code.
            record->synced = t.localToWorldMatrix();
            record->syncedAngle = angle;
            bool dynamic = body->GetType() == b2_dynamicBody;
            for (ColliderRecord* collider : record->colliders) {
                // The fixtures travelled with the body, so the new matrix is only noted; otherwise
                // the next sync would rebuild each collider of a moving body.
                collider->synced = collider->collider->transform().localToWorldMatrix();
                // Box2D finds the overlaps of dynamic bodies itself; colliders on a kinematic body
                // have to be searched for again.
                if (!dynamic) collider->moved = true;
            }
        }
    }

    // Box2D makes contacts only when at least one of the bodies is dynamic. Triggers between
    // static and kinematic bodies are therefore tested here, while solid pairs of that kind are
    // not reported at all.
    static bool NeedsShapeTest(const ColliderRecord& a, const ColliderRecord& b) {
        return (a.collider->isTrigger() || b.collider->isTrigger()) && !IsDynamic(a) && !IsDynamic(b);
    }

    // Trigger overlaps between colliders of which neither is on a dynamic body, for the moved ones.
    void FindShapeOverlaps() {
        for (const auto& owned : colliders) {
            ColliderRecord& record = *owned;
            if (!record.moved) continue;
            // Colliders that stayed put keep their pairs in `manual` from earlier searches. When
            // only the partner moved, the pair is examined from the partner's side.
            record.moved = false;
            std::set<uint64_t> overlapping;
            // On a disabled body the set stays empty, so the erase below ends all of this
            // collider's pairs.
            if (record.body()->IsEnabled()) {
                AabbCollector found(++queryStamp);
                for (b2Fixture* fixture : record.fixtures) world.QueryAABB(&found, fixture->GetAABB(0));
                for (b2Fixture* other : found.fixtures) {
                    ColliderRecord* otherRecord = RecordOf(other);
                    if (otherRecord == &record || !NeedsShapeTest(record, *otherRecord)) continue;
                    // Another fixture of the same collider has already shown the overlap.
                    if (overlapping.contains(otherRecord->order)) continue;
                    for (b2Fixture* mine : record.fixtures) {
                        if (b2TestOverlap(mine->GetShape(), 0, other->GetShape(), 0, mine->GetBody()->GetTransform(),
                                          other->GetBody()->GetTransform())) {
                            overlapping.insert(otherRecord->order);
                            break;
                        }
                    }
                }
            }
            // Forgets the pairs of this collider that no longer overlap. For order 5, the key (3,
            // 5) gives 3 and stays only if 3 was found; the key (2, 4) gives 0, belongs to others
            // and is kept.
            std::erase_if(manual, [&](const PairKey& key) {
                uint64_t other = key.first == record.order ? key.second : key.second == record.order ? key.first : 0;
                return other != 0 && !overlapping.contains(other);
            });
            for (uint64_t other : overlapping)
                manual.insert(record.order < other ? PairKey{record.order, other} : PairKey{other, record.order});
        }
    }

    // The pairs touching now: Box2D's touching contacts and the shape-tested trigger overlaps.
    std::map<PairKey, TouchingPair> CollectTouching() {
        std::map<PairKey, TouchingPair> now;
        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
            if (!contact->IsTouching() || !contact->IsEnabled()) continue;
            ColliderRecord* a = RecordOf(contact->GetFixtureA());
            ColliderRecord* b = RecordOf(contact->GetFixtureB());
            if (a == b) continue;
            // Makes an empty entry the first time the pair is met, which the null `a` shows.
            // Further contacts of the same two colliders join that entry.
            TouchingPair& pair = now[KeyOf(a, b)];
            if (!pair.a) {
                pair.a = a->order < b->order ? a : b;
                pair.b = a->order < b->order ? b : a;
                pair.trigger = a->collider->isTrigger() || b->collider->isTrigger();
            }
            pair.contacts.push_back(contact);
        }
        for (const PairKey& key : manual) {
            TouchingPair& pair = now[key];
            if (pair.a) continue;
            // DropPairs takes a removed collider's keys out of `manual`, so both searches find a
            // record.
            pair.a = FindRecord(key.first);
            pair.b = FindRecord(key.second);
            pair.trigger = true;
        }
        return now;
    }

    // Null when the body sits on the collider's own object, which would otherwise receive each
    // report twice.
    static GameObject* BodyObjectOf(const ColliderRecord& record) {
        if (!record.owner) return nullptr;
        GameObject& object = record.owner->rigidbody->gameObject();
        return &object == &record.collider->gameObject() ? nullptr : &object;
    }

    static Report MakeReport(ReportKind kind, const PairKey& key, const TouchingPair& pair) {
        Report report{
            kind, pair.trigger, key, pair.a->collider, pair.b->collider, BodyObjectOf(*pair.a), BodyObjectOf(*pair.b),
            {},   {},           {}};
        // Trigger reports carry neither velocities nor contact points.
        if (pair.trigger) return report;
        report.velocityA = FromB2(pair.a->body()->GetLinearVelocity());
        report.velocityB = FromB2(pair.b->body()->GetLinearVelocity());
        for (b2Contact* contact : pair.contacts) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            // Box2D's normal points from fixture A to fixture B; the report's from b towards a.
            bool aFirst = RecordOf(contact->GetFixtureA()) == pair.a;
            Vector2 normal = FromB2(manifold.normal) * (aFirst ? -1.0f : 1.0f);
            // Only the first pointCount entries of the world manifold are filled in.
            for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i)
                report.contacts.push_back({FromB2(manifold.points[i]), normal, manifold.separations[i]});
        }
        return report;
    }

    void ReportChanges() {
        std::map<PairKey, TouchingPair> now = CollectTouching();
        std::vector<Report> reports;
        for (const auto& [key, wasTrigger] : touching) {
            auto it = now.find(key);
            // A pair also ends when a side was switched to or from being a trigger. A collision
            // that became a trigger overlap sends a collision exit here and a trigger enter from
            // the loop below.
            if (it != now.end() && it->second.trigger == wasTrigger) continue;
            ColliderRecord* a = FindRecord(key.first);
            ColliderRecord* b = FindRecord(key.second);
            if (!a || !b) continue;
            reports.push_back(MakeReport(ReportKind::Exit, key, TouchingPair{a, b, wasTrigger, {}}));
        }
        for (const auto& [key, pair] : now) {
            auto it = touching.find(key);
            bool stays = it != touching.end() && it->second == pair.trigger;
            reports.push_back(MakeReport(stays ? ReportKind::Stay : ReportKind::Enter, key, pair));
        }
        // Brought up to date before any handler runs, because a handler that disables a collider
        // reaches DropPairs, which must find the pairs of this step. The reports are complete by
        // now too, since handlers may destroy the records and contacts `now` points to.
        touching.clear();
        for (const auto& [key, pair] : now) touching[key] = pair.trigger;
        for (const Report& report : reports) {
            // A handler may have disabled a collider of a later pair (its exit was then reported).
            if (report.kind != ReportKind::Exit) {
                auto it = touching.find(report.key);
                if (it == touching.end() || it->second != report.trigger) continue;
            }
            Deliver(report);
        }
    }

    // Removes every pair the collider is in; returns their exits.
    std::vector<Report> DropPairs(ColliderRecord& record) {
        // Runs while the record is still attached, so the reports can still read its body's
        // velocity and object. Remove delivers them once the collider is out.
        std::vector<Report> exits;
        for (auto it = touching.begin(); it != touching.end();) {
            if (it->first.first != record.order && it->first.second != record.order) {
                ++it;
                continue;
            }
            ColliderRecord* a = FindRecord(it->first.first);
            ColliderRecord* b = FindRecord(it->first.second);
            if (a && b) exits.push_back(MakeReport(ReportKind::Exit, it->first, TouchingPair{a, b, it->second, {}}));
            it = touching.erase(it);
        }
        std::erase_if(manual, [&](const PairKey& k) { return k.first == record.order || k.second == record.order; });
        return exits;
    }

    bool Usable(const ColliderRecord& record, int layerMask) const {
        const Collider2D& collider = *record.collider;
        const GameObject& object = collider.gameObject();
        // Objects waiting for their destruction are still registered, so queries have to pass over
        // them here.
        if (collider.isDestroying() || object.isDestroying()) return false;
        // A layer outside 0 to 31 has no bit in the mask, and a shift by it would be undefined.
        if (object.layer < 0 || object.layer > 31) return false;
        // Layer 3 with the mask 8 gives 8 >> 3 = 1, so it is seen. The cast makes the shift well
        // defined for negative masks, in which the top bit is set.
        return (static_cast<uint32_t>(layerMask) >> object.layer) & 1u;
    }

    // A coarse choice by bounding box, with each collider at most once and in no useful order.
    // Callers still have to test the real shapes and sort.
    std::vector<ColliderRecord*> Candidates(const b2AABB& box, int layerMask) {
        AabbCollector found(++queryStamp);
        world.QueryAABB(&found, box);
        std::erase_if(found.records, [&](const ColliderRecord* r) { return !Usable(*r, layerMask); });
        return found.records;
    }

    std::vector<Collider2D*> OverlapShape(const b2Shape& shape, int layerMask) {
        b2AABB box;
        // The query shape is already in world units, so it is tested with a transform that does
        // nothing.
        b2Transform identity;
        identity.SetIdentity();
        shape.ComputeAABB(&box, identity, 0);
        std::vector<Collider2D*> result;
        for (ColliderRecord* record : Candidates(box, layerMask)) {
            for (b2Fixture* fixture : record->fixtures) {
                if (b2TestOverlap(&shape, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform())) {
                    result.push_back(record->collider);
                    // One touching fixture is enough, and stopping here lists the collider once.
                    break;
                }
            }
        }
        return result;
    }
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components that outlive the world (they should not) must not call back into it.
    for (const auto& record : impl_->colliders) {
        record->collider->world_ = nullptr;
        record->collider->record_ = nullptr;
    }
    for (const auto& record : impl_->bodies) {
        record->rigidbody->world_ = nullptr;
        record->rigidbody->record_ = nullptr;
        // The Box2D bodies die with impl_, so the direct pointer to one has to go as well.
        record->rigidbody->body_ = nullptr;
    }
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return For(Runtime::Current()); }

PhysicsWorld2D& PhysicsWorld2D::For(Runtime& runtime) {
    // Compares serial numbers, not addresses, because a later runtime may be given the address of
    // an earlier one.
    if (current && current->runtimeSerial_ == runtime.serial()) return *current;
    // Only one runtime lives at a time, so the world of an earlier one has nobody left to serve.
    current.reset(new PhysicsWorld2D());
    current->runtimeSerial_ = runtime.serial();
    PhysicsWorld2D* world = current.get();
    Runtime* owner = &runtime;
    // The hook keeps plain pointers to the world and the runtime. The world is replaced only when
    // a runtime with another serial asks for one.
    runtime.AddPhaseHook(FramePhase::FixedStep,
                         [world, owner] { world->Simulate(static_cast<float>(owner->fixedDeltaTime())); });
    InputServices::For(runtime).events.AddRaycaster(std::make_unique<Physics2DRaycaster>());
    return *current;
}

Vector2 PhysicsWorld2D::gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld2D::SetGravity(const Vector2& gravity) {
    // An infinite or NaN gravity would spread into the velocity and position of each falling body.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        Log::Error("Physics2D: the gravity must be finite");
        return;
    }
    impl_->world.SetGravity(ToB2(gravity));
    // Sleeping bodies are left out of the step and would go on resting under the old gravity.
    for (const auto& record : impl_->bodies) record->body->SetAwake(true);
}

void PhysicsWorld2D::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld2D::Simulate(float seconds) {
    // Refuses zero, negative and NaN steps; the velocity below divides by this value.
    if (!(seconds > 0)) return;
    impl_->Sync();
    std::vector<std::pair<BodyRecord*, b2Vec2>> moving;
    for (const auto& record : impl_->bodies) {
        if (!record->hasMoveTarget) continue;
        b2Body* body = record->body;
        // The body's own velocity is set aside, since the one used to reach the target is to last
        // for this step only.
        moving.emplace_back(record.get(), body->GetLinearVelocity());
        // The velocity that covers the way in exactly one step: from x = 2 to x = 5 in 0.02 s it
        // is 150. The body thus sweeps along and pushes what it meets, instead of jumping.
        body->SetLinearVelocity((1.0f / seconds) * (ToB2(record->moveTarget) - body->GetPosition()));
        body->SetAwake(true);
    }
    // Eight velocity and three position iterations of Box2D's solver.
    impl_->world.Step(seconds, 8, 3);
    for (auto& [record, velocity] : moving) {
        // Contacts, damping or Box2D's own speed limit may have kept the body from arriving, so it
        // is put exactly on its target. The angle stays as the step left it.
        record->body->SetTransform(ToB2(record->moveTarget), record->body->GetAngle());
        record->body->SetLinearVelocity(velocity);
        record->hasMoveTarget = false;
    }
    // The order matters: WriteBack marks moved kinematic colliders, FindShapeOverlaps searches for
    // those, and ReportChanges reads the outcome. Handlers run last and so see finished
    // transforms.
    impl_->WriteBack();
    impl_->FindShapeOverlaps();
    impl_->ReportChanges();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(const Vector2& point, int layerMask) {
    impl_->Sync();
    b2AABB box;
    // The tiny box only picks candidates; the collider's own OverlapPoint decides.
    box.lowerBound = ToB2(point) - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = ToB2(point) + b2Vec2(b2_epsilon, b2_epsilon);
    std::vector<Collider2D*> result;
    for (ColliderRecord* record : impl_->Candidates(box, layerMask))
        if (record->collider->OverlapPoint(point)) result.push_back(record->collider);
    SortFrontToBack(result);
    return result;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(const Vector2& center, float radius, int layerMask) {
    // The negated comparison refuses NaN as well. A radius of zero is allowed and tests a single
    // point.
    if (!(radius >= 0)) {
        Log::Error("Physics2D: the circle's radius must be zero or more, not " + std::to_string(radius));
        return {};
    }
    impl_->Sync();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    std::vector<Collider2D*> result = impl_->OverlapShape(circle, layerMask);
    SortFrontToBack(result);
    return result;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(const Vector2& center, const Vector2& size, float angle,
                                                       int layerMask) {
    if (!(size.x >= 0) || !(size.y >= 0)) {
        Log::Error("Physics2D: the box's size must not be negative");
        return {};
    }
    impl_->Sync();
    b2PolygonShape box;
    // Keeps each half side at the slop or above, so that a box of no width or height still has the
    // area a Box2D polygon needs. A size of (0, 2) gives half sides of one slop and 1.
    Vector2 half = glm::max(size * 0.5f, Vector2(b2_linearSlop));
    box.SetAsBox(half.x, half.y, ToB2(center), glm::radians(angle));
    // Removes the skin Box2D adds around polygons, so the box does not reach beyond its size.
    box.m_radius = 0;
    std::vector<Collider2D*> result = impl_->OverlapShape(box, layerMask);
    SortFrontToBack(result);
    return result;
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                     int layerMask) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || std::isnan(distance)) {
        Log::Error("Physics2D: a ray needs a finite origin and a distance");
        return {};
    }
    // A negative distance becomes zero and an infinite one the maximum, so the ray's end point
    // stays finite.
    float length = std::clamp(distance, 0.0f, kMaxRayDistance);
    float dirLength = glm::length(direction);
    // Unit length makes distances along the ray world units. A zero direction casts no ray and
    // finds only the colliders around the origin.
    Vector2 dir = dirLength > 0 ? direction / dirLength : Vector2(0, 0);
    std::vector<RaycastHit2D> hits;
    // Colliders the ray starts in are hit at once (this also syncs the transforms).
    std::map<const Collider2D*, size_t> found;
    for (Collider2D* inside : OverlapPointAll(origin, layerMask)) {
        // Noted with a distance of zero, which no later hit on another piece of the same collider
        // can undercut.
        found.emplace(inside, hits.size());
        hits.push_back({inside, origin, -dir, 0, 0});
    }
    if (dirLength > 0 && length > 0) {
        RayCollector collector;
        impl_->world.RayCast(&collector, ToB2(origin), ToB2(origin + dir * length));
        for (const auto& hit : collector.hits) {
            if (!impl_->Usable(*hit.record, layerMask)) continue;
            // Box2D gives the hit as a share of the whole ray: 0.25 of a ray 20 long is a distance
            // of 5.
            RaycastHit2D entry{hit.record->collider, hit.point, hit.normal, hit.fraction * length, hit.fraction};
            // A collider of several pieces is hit where the ray first meets it.
            auto [it, added] = found.emplace(entry.collider, hits.size());
            if (added)
                hits.push_back(entry);
            else if (entry.distance < hits[it->second].distance)
                hits[it->second] = entry;
        }
    }
    std::vector<Collider2D*> order;
    for (const RaycastHit2D& hit : hits) order.push_back(hit.collider);
    SortFrontToBack(order);
    // The place in the front-to-back order, which settles equal distances, such as several
    // colliders around the origin.
    auto rank = [&](const Collider2D* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    // Each collider is hit once, so the ranks make the order total.
    std::sort(hits.begin(), hits.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return rank(a.collider) < rank(b.collider);
    });
    return hits;
}

void PhysicsWorld2D::SortFrontToBack(std::vector<Collider2D*>& colliders) const {
    if (colliders.size() < 2) return;
    // The keys are worked out once for each collider, so that the comparisons need not look up
    // components again.
    struct Keyed {
        std::tuple<int, int, float, uint64_t> key;
        Collider2D* collider;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(colliders.size());
    for (Collider2D* c : colliders) {
        // A collider whose object has no renderer sorts as layer 0, order 0.
        int layer = 0;
        int order = 0;
        if (const Renderer* renderer = c->gameObject().GetComponent<Renderer>()) {
            layer = renderer->sortingLayerID();
            order = renderer->sortingOrder();
        }
        // Used as the last key, inverted so that the collider registered later comes first: ~9 is
        // smaller than ~5. Before it, higher layers, higher orders and smaller z come first.
        uint64_t registered = c->record_ ? c->record_->order : 0;
        // Negated so that ascending order puts the front first.
        keyed.push_back({{-layer, -order, c->transform().position().z, ~registered}, c});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].collider;
}

size_t PhysicsWorld2D::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld2D::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld2D::Register(Collider2D& collider) {
    // Registering twice with the same world changes nothing.
    if (collider.world_ == this) return;
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.collider = &collider;
    record.order = impl_->nextOrder++;
    impl_->colliders.push_back(std::move(owned));
    collider.world_ = this;
    collider.record_ = &record;
    impl_->Attach(record, impl_->NearestBody(collider, this));
}

void PhysicsWorld2D::Unregister(Collider2D& collider) { Remove(collider, true); }

void PhysicsWorld2D::Forget(Collider2D& collider) { Remove(collider, false); }

void PhysicsWorld2D::Remove(Collider2D& collider, bool reportExits) {
    ColliderRecord* record = collider.record_;
    if (collider.world_ != this || !record) return;
    // The exits are gathered while the record and its body are still linked. They are delivered
    // only after the collider is fully out, so a handler that calls back into the world does not
    // meet a half-removed one.
    std::vector<Report> exits = impl_->DropPairs(*record);
    impl_->Detach(*record);
    collider.world_ = nullptr;
    collider.record_ = nullptr;
    // Frees the record; the pointer must not be used after this.
    std::erase_if(impl_->colliders, [&](const auto& r) { return r.get() == record; });
    if (reportExits)
        for (const Report& exit : exits) Deliver(exit);
}

void PhysicsWorld2D::Reattach(Collider2D& collider) {
    ColliderRecord* record = collider.record_;
    if (collider.world_ != this || !record) return;
    BodyRecord* body = impl_->NearestBody(collider, this);
    // With the same body nothing is rebuilt, so its fixtures and contacts survive.
    if (body == record->owner) return;
    // The pairs are kept, because they are keyed by the collider's order and not by its fixtures.
    // A pair still touching after the next step is reported as staying.
    impl_->Detach(*record);
    impl_->Attach(*record, body);
}

Rigidbody2D* PhysicsWorld2D::AttachedBody(const Collider2D& collider) const {
    ColliderRecord* record = collider.record_;
    return record && record->owner ? record->owner->rigidbody : nullptr;
}

void PhysicsWorld2D::Register(Rigidbody2D& rigidbody) {
    if (rigidbody.world_ == this) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& record = *owned;
    record.rigidbody = &rigidbody;
    // Noted as already exchanged, since the body is made in this very pose and the next sync has
    // nothing to bring in.
    record.synced = rigidbody.transform().localToWorldMatrix();
    record.syncedAngle = AngleOf(record.synced);
    b2BodyDef def;
    def.position = b2Vec2(record.synced[3].x, record.synced[3].y);
    def.angle = record.syncedAngle;
    record.body = impl_->world.CreateBody(&def);
    impl_->bodies.push_back(std::move(owned));
    // NearestBody accepts a rigid body only with these links set, so they have to come before the
    // Reattach calls below.
    rigidbody.world_ = this;
    rigidbody.record_ = &record;
    rigidbody.body_ = record.body;
    rigidbody.ApplyTo(*record.body);
    // The stored motion goes into the new body. The component keeps its turning speed in degrees,
    // Box2D in radians.
    record.body->SetLinearVelocity(b2Vec2(rigidbody.velocity_.x, rigidbody.velocity_.y));
    record.body->SetAngularVelocity(glm::radians(rigidbody.angularVelocity_));
    // Takes over the colliders at and below this object. Those with a nearer rigid body stay with
    // it, and those not registered with this world are skipped.
    for (Collider2D* collider : rigidbody.gameObject().GetComponentsInChildren<Collider2D>(true)) Reattach(*collider);
    // Also covers a body that gained no collider, for which Attach did not call it.
    rigidbody.ApplyMass();
}

void PhysicsWorld2D::Unregister(Rigidbody2D& rigidbody) {
    BodyRecord* record = rigidbody.record_;
    if (rigidbody.world_ != this || !record) return;
    // Keep the motion for when the body comes back.
    rigidbody.velocity_ = FromB2(record->body->GetLinearVelocity());
    // Read before Forget destroys the Box2D body, and turned from radians into the component's
    // degrees.
    rigidbody.angularVelocity_ = glm::degrees(record->body->GetAngularVelocity());
    Forget(rigidbody);
}

void PhysicsWorld2D::Forget(Rigidbody2D& rigidbody) {
    BodyRecord* record = rigidbody.record_;
    if (rigidbody.world_ != this || !record) return;
    // Unlinked first, so that NearestBody passes over this rigid body and the colliders go to the
    // next one above or to the ground.
    rigidbody.world_ = nullptr;
    rigidbody.record_ = nullptr;
    rigidbody.body_ = nullptr;
    // A copy, because Detach erases from the record's own list while the loop runs.
    std::vector<ColliderRecord*> colliders = record->colliders;
    for (ColliderRecord* collider : colliders) {
        impl_->Detach(*collider);
        impl_->Attach(*collider, impl_->NearestBody(*collider->collider, this));
    }
    // By now the body has no fixtures left and no collider record refers to it. The body record is
    // freed after it, as it is still needed to name the body.
    impl_->world.DestroyBody(record->body);
    std::erase_if(impl_->bodies, [&](const auto& r) { return r.get() == record; });
}

void PhysicsWorld2D::BodyChanged(Rigidbody2D& rigidbody) {
    BodyRecord* record = rigidbody.record_;
    if (rigidbody.world_ != this || !record) return;
    rigidbody.ApplyTo(*record->body);
    rigidbody.ApplyMass();
    // If the body's type or enabled state changed, its trigger pairs may pass between Box2D's
    // contacts and the shape tests, so the next step searches for them again.
    for (ColliderRecord* collider : record->colliders) collider->moved = true;
}

void PhysicsWorld2D::MoveBody(Rigidbody2D& rigidbody, const Vector2& position) {
    BodyRecord* record = rigidbody.record_;
    if (rigidbody.world_ != this || !record) return;
    // Only notes the target; the next Simulate wakes the body and moves it there.
    record->hasMoveTarget = true;
    record->moveTarget = position;
}

}  // namespace engine
