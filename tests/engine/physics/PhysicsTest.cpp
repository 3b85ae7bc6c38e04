/*
 * Builds small scenes in a headless runtime, steps them in fixed slices of 0.02 s and compares
 * contacts, motion, queries and loaded content with values worked out by hand. ContactRecorder
 * turns the engine's contact callbacks into strings, so the order of reports can be compared as a
 * list. Many tests query right after a change, without a step, because queries and exits have to
 * reflect the change at once. World and gravity belong to the runtime, so the last test works
 * without the fixture and creates two runtimes in turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/content/ContentTestSupport.h"

using namespace engine;

namespace {

// Every report a recorder's object receives, as "Kind:other".
class ContactRecorder : public Component {
public:
    // Holds triggers and collisions alike, in order of arrival, stays included.
    std::vector<std::string> reports;
    // Grows with collision reports alone, so its indexes don't line up with those of reports once
    // triggers are mixed in.
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter2D(Collision2D& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay2D(Collision2D& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit2D(Collision2D& c) override { NoteCollision("CollisionExit", c); }

    int Count(const std::string& report) const {
        int n = 0;
        for (const std::string& r : reports) n += r == report;
        return n;
    }
    // The reports without the stays, which repeat every step.
    std::vector<std::string> Changes() const {
        // The filter looks for "Stay" in the whole report, name included, so an object whose name
        // contains that word would drop out of the changes.
        std::vector<std::string> changes;
        for (const std::string& r : reports)
            if (r.find("Stay") == std::string::npos) changes.push_back(r);
        return changes;
    }

private:
    void Note(const char* kind, Collider2D& other) {
        reports.push_back(std::string(kind) + ":" + other.gameObject().name());
    }
    void NoteCollision(const char* kind, Collision2D& c) {
        // In the receiver's view otherCollider is its own collider and collider is the one it met.
        // The check compares game objects, so a recorder that gets collisions has to sit on the
        // collider's own object, not on a parent that carries the body.
        EXPECT_EQ(&c.otherCollider->gameObject(), &gameObject());
        Note(kind, *c.collider);
        // The copy lets a test look at contacts and bodies after the callback has returned.
        collisions.push_back(c);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Declared before log, so the runtime is constructed first and destroyed last.
    HeadlessRuntime rt;
    LogCapture log;

    // Fifty of these steps make one second of game time.
    static constexpr double kFixed = 0.02;

    // Places the object before it adds the component, so a collider is created where it belongs
    // and not at the origin first. The z coordinate is 0 unless a test moves the object later.
    template <class C>
    static C& Make(const std::string& name, Vector2 position, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetPosition({position.x, position.y, 0});
        return go.AddComponent<C>();
    }

    static BoxCollider2D& Box(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        BoxCollider2D& box = Make<BoxCollider2D>(name, position, parent);
        box.SetSize(size);
        return box;
    }

    // Returns the body, not the circle; tests that need the collider fetch it with GetComponent.
    // The body keeps its default type and gravity scale, so it falls unless a test changes that.
    static Rigidbody2D& Ball(const std::string& name, Vector2 position, float radius = 0.5f) {
        CircleCollider2D& circle = Make<CircleCollider2D>(name, position);
        circle.SetRadius(radius);
        return circle.gameObject().AddComponent<Rigidbody2D>();
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) rt.Step(kFixed);
    }
};

// ---- contacts and triggers ----

TEST_F(PhysicsTest, TriggerReportsEnterOnceStaysWhileInsideAndExitsOnSeparation) {
    BoxCollider2D& zone = Box("Zone", {0, 0}, {2, 2});
    zone.SetIsTrigger(true);
    auto& zoneLog = zone.gameObject().AddComponent<ContactRecorder>();
    // The ball moves 5 x 0.02 = 0.1 units a step. It touches the zone while its centre is between
    // -1.25 and 1.25, which it reaches after about 17 steps.
    Rigidbody2D& ball = Ball("Ball", {-3, 0}, 0.25f);
    ball.SetGravityScale(0);
    ball.SetVelocity({5, 0});
    auto& ballLog = ball.gameObject().AddComponent<ContactRecorder>();

    Steps(100);  // 2 s at 5 units/s: through the zone and well beyond

    EXPECT_EQ(zoneLog.Changes(), (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
    EXPECT_EQ(ballLog.Changes(), (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    // Inside for about (2 + 0.5) / 5 s = 25 steps, one of them the enter.
    EXPECT_NEAR(zoneLog.Count("TriggerStay:Ball"), 24, 2);
    EXPECT_NEAR(ball.velocity().x, 5, 1e-4) << "a trigger does not stop what passes through";
}

TEST_F(PhysicsTest, SolidContactsReportCollisionsWithContactPointsFacingTheReceiver) {
    // The floor's top is at y = -0.5, so a ball of radius 0.5 rests with its centre at 0. The fall
    // of one unit takes about 23 of the 60 steps, which leaves over 30 for stays.
    BoxCollider2D& floor = Box("Floor", {0, -1}, {10, 1});
    auto& floorLog = floor.gameObject().AddComponent<ContactRecorder>();
    Rigidbody2D& ball = Ball("Ball", {0, 1}, 0.5f);
    auto& ballLog = ball.gameObject().AddComponent<ContactRecorder>();

    Steps(60);

    // Guards the front() calls below, which are undefined on an empty list.
    ASSERT_FALSE(ballLog.Changes().empty());
    EXPECT_EQ(ballLog.Changes().front(), "CollisionEnter:Floor");
    EXPECT_EQ(floorLog.Changes().front(), "CollisionEnter:Ball");
    EXPECT_GT(ballLog.Count("CollisionStay:Floor"), 10) << "a resting ball keeps touching";
    ASSERT_FALSE(ballLog.collisions.front().contacts.empty());
    EXPECT_NEAR(ballLog.collisions.front().contacts[0].normal.y, 1, 1e-3) << "away from the floor, up to the ball";
    // Both sides get the same contact with the normal turned towards the receiver: up for the
    // ball, down for the floor.
    EXPECT_NEAR(floorLog.collisions.front().contacts[0].normal.y, -1, 1e-3);
    EXPECT_EQ(ballLog.collisions.front().rigidbody, nullptr) << "the floor has no body";
    EXPECT_EQ(floorLog.collisions.front().rigidbody, &ball);
    EXPECT_NEAR(ball.transform().position().y, -0.5f + 0.5f, 0.05f) << "resting on the floor's top";
}

// How a collider leaves a pair: each way reports the exit to the other side at once.
TEST_F(PhysicsTest, DisablingDeactivatingOrDestroyingAColliderReportsItsExits) {
    struct Case {
        const char* name;
        void (*leave)(CircleCollider2D&);
    };
    const Case cases[] = {
        {"disable", [](CircleCollider2D& c) { c.SetEnabled(false); }},
        {"deactivate", [](CircleCollider2D& c) { c.gameObject().SetActive(false); }},
        {"destroy", [](CircleCollider2D& c) { GameObject::Destroy(&c.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider2D& zone = Box("Zone", {0, 0}, {2, 2});
        zone.SetIsTrigger(true);
        auto& zoneLog = zone.gameObject().AddComponent<ContactRecorder>();
        // Starts inside the zone and, without gravity, stays there, so the enter needs no movement
        // and the exit can come only from the way of leaving.
        CircleCollider2D& ball = Make<CircleCollider2D>("Ball", {0, 0});
        ball.gameObject().AddComponent<Rigidbody2D>().SetGravityScale(0);
        // In the last case the ball is destroyed by the time of the cleanup, so the cleanup goes
        // through this Ref and not through the plain reference.
        Ref<GameObject> ballObject = &ball.gameObject();
        Steps(2);
        ASSERT_EQ(zoneLog.Changes(), (std::vector<std::string>{"TriggerEnter:Ball"}));

        c.leave(ball);
        rt.Step(0);  // frees what was destroyed
        EXPECT_EQ(zoneLog.Changes(), (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
        // Counts stays as well, so a pair that lingers after its exit would be noticed even if it
        // reported no further enter or exit.
        int reports = static_cast<int>(zoneLog.reports.size());
        Steps(3);
        EXPECT_EQ(static_cast<int>(zoneLog.reports.size()), reports) << "nothing after the exit";
        GameObject::Destroy(&zone.gameObject());
        GameObject::Destroy(ballObject.get());
        // Frees both objects, so the next case doesn't meet the colliders of this one.
        rt.Step(0);
    }
}

TEST_F(PhysicsTest, ReEnabledColliderEntersAgain) {
    BoxCollider2D& zone = Box("Zone", {0, 0}, {2, 2});
    zone.SetIsTrigger(true);
    auto& zoneLog = zone.gameObject().AddComponent<ContactRecorder>();
    CircleCollider2D& ball = Make<CircleCollider2D>("Ball", {0, 0});
    ball.gameObject().AddComponent<Rigidbody2D>().SetGravityScale(0);
    Steps(1);
    // This time the receiver's own collider goes away while the ball stays put. The recorder still
    // hears the exit, and enabling the collider again counts as a new contact, not as a continued
    // one.
    zone.SetEnabled(false);
    Steps(1);
    zone.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog.Changes(),
              (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball", "TriggerEnter:Ball"}));
}

// The maze: a ball that stays put, walls (layer 9) and a goal (layer 10) on a paper the player
// drags by its transform. Neither side is a dynamic body.
TEST_F(PhysicsTest, DraggedWallsReachAStillTriggerWithOrWithoutAKinematicBody) {
    struct Case {
        const char* name;
        bool ballBody;
        bool paperBody;
    };
    const Case cases[] = {
        {"no bodies", false, false}, {"kinematic ball", true, false}, {"kinematic paper", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircleCollider2D& ball = Make<CircleCollider2D>("Ball", {0, 0});
        ball.SetRadius(0.2f);
        ball.SetIsTrigger(true);
        if (c.ballBody) ball.gameObject().AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        auto& ballLog = ball.gameObject().AddComponent<ContactRecorder>();
        GameObject& paper = GameObject::Create("Paper");
        if (c.paperBody) paper.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        BoxCollider2D& wall = Box("Wall", {2, 0}, {0.5f, 3}, &paper.transform());
        wall.gameObject().layer = 9;
        BoxCollider2D& goal = Box("Goal", {4, 0}, {0.5f, 0.5f}, &paper.transform());
        goal.gameObject().layer = 10;
        Steps(2);
        // The wall's near face starts at x = 1.75 and the ball ends at 0.2, so nothing touches
        // before the drag.
        EXPECT_TRUE(ballLog.reports.empty());

        // Drag the paper left frame by frame, the way a drag moves it.
        std::vector<int> layersEntered;
        // The paper moves 0.1 a frame. The wall reaches the ball once it has moved 1.55, at frame
        // 16, and is clear of it after 2.45, at about frame 25. At frame 30 the goal's near face
        // is still at 0.75, so the wall's enter and exit are the only changes.
        for (int frame = 1; frame <= 30; ++frame) {
            paper.transform().SetPosition({-0.1f * frame, 0, 0});
            rt.Step(kFixed);
        }
        EXPECT_EQ(ballLog.Changes(), (std::vector<std::string>{"TriggerEnter:Wall", "TriggerExit:Wall"}));
        // The goal's near face starts at 3.75, so it touches the ball after 3.55, at frame 36. At
        // frame 40 the goal is centred on the ball, so its enter is the last change.
        for (int frame = 31; frame <= 40; ++frame) {
            paper.transform().SetPosition({-0.1f * frame, 0, 0});
            rt.Step(kFixed);
        }
        EXPECT_EQ(ballLog.Changes().back(), "TriggerEnter:Goal");
        EXPECT_EQ(goal.gameObject().layer, 10);
        GameObject::Destroy(&ball.gameObject());
        GameObject::Destroy(&paper);
        rt.Step(0);
    }
}

TEST_F(PhysicsTest, TwoStillSolidCollidersWithoutADynamicBodyReportNothing) {
    // A ends at x = 0.5 and B begins at 0, so they do overlap. Without a trigger or a dynamic body
    // that yields no report, unlike the trigger pairs above.
    auto& aLog = Box("A", {0, 0}, {1, 1}).gameObject().AddComponent<ContactRecorder>();
    Box("B", {0.5f, 0}, {1, 1});
    Steps(3);
    EXPECT_TRUE(aLog.reports.empty());
}

TEST_F(PhysicsTest, ReportsReachTheBodysObjectAndAHandlerThatThrowsIsLogged) {
    GameObject& cart = GameObject::Create("Cart");
    cart.transform().SetPosition({0, 0, 0});
    auto& body = cart.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    auto& cartLog = cart.AddComponent<ContactRecorder>();
    // The collider sits on a child and the body on the cart. The cart's recorder gets the report,
    // while the zone is told of the collider it met, hence "Wheel" and not "Cart" below.
    BoxCollider2D& wheel = Box("Wheel", {0, 0}, {0.5f, 0.5f}, &cart.transform());
    struct Thrower : Component {
        void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
    };
    BoxCollider2D& zone = Box("Zone", {0, 0}, {2, 2});
    zone.SetIsTrigger(true);
    // Added ahead of the zone's recorder, on the same object, so an exception that ended the
    // delivery early could cost the recorder its report.
    zone.gameObject().AddComponent<Thrower>();
    auto& zoneLog = zone.gameObject().AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(cartLog.Changes(), (std::vector<std::string>{"TriggerEnter:Zone"}));
    EXPECT_EQ(zoneLog.Changes(), (std::vector<std::string>{"TriggerEnter:Wheel"})) << "the other handlers still run";
    EXPECT_TRUE(log.Contains("boom"));

    // No step follows, so the exit has to be delivered from within SetEnabled.
    wheel.SetEnabled(false);
    EXPECT_EQ(cartLog.Changes(), (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}))
        << "the body's object hears the exit of its collider";
}

// ---- bodies ----

TEST_F(PhysicsTest, ABouncyBallStaysInsideItsBoxAndTurnsAtTheWalls) {
    // Without friction no speed turns into spin, so only the bounciness decides.
    const PhysicsMaterial2D bouncy{0, 1};
    // The inner faces of the walls are at x = -2.5 and 2.5 and at y = -3 and 3; the loop below
    // holds the ball's centre within them.
    Box("Left", {-3, 0}, {1, 8}).SetSharedMaterial(bouncy);
    Box("Right", {3, 0}, {1, 8}).SetSharedMaterial(bouncy);
    Box("Top", {0, 3.5f}, {8, 1}).SetSharedMaterial(bouncy);
    Box("Bottom", {0, -3.5f}, {8, 1}).SetSharedMaterial(bouncy);
    Rigidbody2D& ball = Ball("Ball", {0, 0}, 0.25f);
    ball.GetComponent<CircleCollider2D>()->SetSharedMaterial(bouncy);
    ball.SetGravityScale(0);
    ball.SetVelocity({0, 0});
    // The force waits for the next step, which turns it into a velocity of (0.76, 1.2).
    ball.AddForce({38, 60});  // one step of this force on a mass of 1
    auto& ballLog = ball.gameObject().AddComponent<ContactRecorder>();

    float speedAfterPush = 0;
    for (int i = 0; i < 500; ++i) {
        rt.Step(kFixed);
        // Read after the first step, since the force has no effect on the velocity before it.
        if (i == 0) speedAfterPush = glm::length(ball.velocity());
        Vector3 p = ball.transform().position();
        ASSERT_LT(std::abs(p.x), 2.5f) << "step " << i;
        ASSERT_LT(std::abs(p.y), 3.0f) << "step " << i;
    }
    EXPECT_NEAR(speedAfterPush, glm::length(Vector2(38, 60)) * kFixed, 1e-3);
    // At 1.2 units/s upwards the ball meets the top after about 2.3 s, and at 0.76 units/s
    // sideways the right wall after about 3 s. In the 10 s of the loop it returns to neither, so
    // one enter from each makes the two.
    EXPECT_GE(ballLog.Count("CollisionEnter:Right") + ballLog.Count("CollisionEnter:Top"), 2);
    EXPECT_NEAR(glm::length(ball.velocity()), speedAfterPush, 0.05f) << "bounciness 1 keeps the speed";
}

TEST_F(PhysicsTest, GravityPullsDynamicBodiesScaledByTheirGravityScale) {
    // The three balls are 5 units apart, so they fall side by side without touching.
    Rigidbody2D& falling = Ball("Falling", {0, 0});
    Rigidbody2D& half = Ball("Half", {5, 0});
    half.SetGravityScale(0.5f);
    Rigidbody2D& kinematic = Ball("Kinematic", {10, 0});
    kinematic.SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));

    rt.Advance(1.0, kFixed);

    // Each of the 50 steps adds 0.1962 to the downward speed before it moves the ball. That gives
    // a drop of about 5.003, where the continuous formula gives 4.905, so the expected position
    // has to be the sum over the steps.
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3);
    // Semi-implicit steps: y = -g dt^2 (1 + 2 + ... + 50).
    EXPECT_NEAR(falling.transform().position().y, -9.81f * kFixed * kFixed * 50 * 51 / 2, 1e-3);
    EXPECT_NEAR(half.velocity().y, -9.81f / 2, 1e-3);
    // Exact comparison is right here: gravity must not touch a kinematic body at all, not even by
    // a rounding error.
    EXPECT_EQ(kinematic.transform().position().y, 0);
    EXPECT_EQ(kinematic.velocity(), Vector2(0, 0));
}

TEST_F(PhysicsTest, ForceAtAPointPushesAndTurnsTheBody) {
    // The setting applies to the whole runtime, so the second box below is free of gravity too.
    Physics2D::SetGravity({0, 0});
    Rigidbody2D& stone = Box("Stone", {0, 0}, {1, 1}).gameObject().AddComponent<Rigidbody2D>();
    stone.SetMass(2);
    stone.SetAngularDrag(0);
    stone.AddForceAtPosition({0, 200}, {0.5f, 0});  // to the right of the centre: turns counter-clockwise
    rt.Step(kFixed);
    // The push is the same as through the centre: 200 / 2 x 0.02 = 4 / 2 = 2 units/s. The distance
    // from the centre affects the turning alone.
    EXPECT_NEAR(stone.velocity().y, 200 / 2.0f * kFixed, 1e-4);
    EXPECT_GT(stone.angularVelocity(), 0);
    // Torque 100 on a 1 x 1 box of mass 2 (I = 2 / 6): 300 rad/s^2 over one step.
    EXPECT_NEAR(stone.angularVelocity(), glm::degrees(300 * kFixed), 0.1);
    // The body turns at 6 rad/s, about 6.9 degrees a step. After six steps in all it stands near
    // 41 degrees, so the angle can be checked without wrapping around.
    Steps(5);
    EXPECT_GT(stone.transform().eulerAngles().z, 0);
    EXPECT_LT(stone.transform().eulerAngles().z, 90);

    Rigidbody2D& centred = Box("Centred", {5, 0}, {1, 1}).gameObject().AddComponent<Rigidbody2D>();
    centred.AddForce({10, 0}, ForceMode2D::Impulse);
    // With the default mass of 1 the impulse of 10 becomes 10 units/s, and no step runs in
    // between. A plain force would show up only after the next step.
    EXPECT_NEAR(centred.velocity().x, 10, 1e-4) << "an impulse changes the velocity at once";
    EXPECT_EQ(centred.angularVelocity(), 0);
}

TEST_F(PhysicsTest, SwitchingToStaticStopsTheBodyAndKeepsItWhereItIs) {
    Rigidbody2D& ball = Ball("Ball", {0, 0});
    ball.SetGravityScale(0);
    ball.SetVelocity({3, 1});
    // Ten steps at 3 units/s move the ball about 0.6 along x, so it has clearly left its start.
    Steps(10);
    Vector3 stoppedAt = ball.transform().position();
    EXPECT_GT(stoppedAt.x, 0.5f);

    ball.SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(ball.velocity(), Vector2(0, 0));
    // A static body has to ignore both calls. If either were kept, the ten steps below would carry
    // the ball away from the place it stopped at.
    ball.AddForce({100, 100});
    ball.SetVelocity({5, 5});
    Steps(10);
    EXPECT_EQ(ball.transform().position(), stoppedAt);
    EXPECT_EQ(ball.velocity(), Vector2(0, 0));
}

TEST_F(PhysicsTest, BodiesWriteTheirPoseBackAndPickUpTransformsTheGameMoves) {
    Rigidbody2D& ball = Ball("Ball", {0, 0});
    ball.SetGravityScale(0);
    ball.SetAngularDrag(0);
    ball.SetAngularVelocity(90);
    // The simulation is flat, so the pose it writes back covers x, y and the turn about z. The
    // depth set here has to survive every step.
    ball.transform().SetPosition({0, 0, 3});
    rt.Advance(0.5, kFixed);
    EXPECT_NEAR(ball.transform().eulerAngles().z, 45, 0.01);
    EXPECT_EQ(ball.transform().position().z, 3) << "z is the game's";

    ball.SetAngularVelocity(0);
    ball.transform().SetPosition({4, 2, 3});  // a teleport by the game
    // The step must take the new transform into the body before it writes poses back; the other
    // way round, the old pose would overwrite the teleport.
    rt.Step(kFixed);
    EXPECT_NEAR(ball.position().x, 4, 1e-4);
    EXPECT_NEAR(ball.position().y, 2, 1e-4);
    EXPECT_EQ(Physics2D::OverlapPoint({4, 2}), ball.GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, MovePositionSweepsAKinematicBodyThroughATriggerWithinOneStep) {
    BoxCollider2D& zone = Box("Zone", {2, 0}, {1, 1});
    zone.SetIsTrigger(true);
    auto& zoneLog = zone.gameObject().AddComponent<ContactRecorder>();
    Rigidbody2D& pusher = Ball("Pusher", {0, 0}, 0.2f);
    pusher.SetBodyType(RigidbodyType2D::Kinematic);
    // The move is carried out by the next step, not by this call. Two units in 0.02 s amount to
    // 100 units/s, and the target is the zone's centre, so an enter is due but no exit.
    pusher.MovePosition({2, 0});
    rt.Step(kFixed);
    EXPECT_EQ(pusher.transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(pusher.velocity(), Vector2(0, 0)) << "the move does not leave a velocity behind";
    EXPECT_EQ(zoneLog.Changes(), (std::vector<std::string>{"TriggerEnter:Pusher"}));
}

TEST_F(PhysicsTest, ABodyKeepsItsSettingsWhileOutOfTheWorldAndCollidersFollowIt) {
    Rigidbody2D& body = Ball("Ball", {0, 0});
    Collider2D& collider = *body.GetComponent<Collider2D>();
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    body.SetVelocity({1, 0});
    // A disabled body leaves its collider in the world on its own. Its velocity has to be kept by
    // the component meanwhile, so that it can be restored when the body returns.
    body.SetEnabled(false);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr) << "its collider is static meanwhile";
    EXPECT_EQ(body.velocity(), Vector2(1, 0));
    body.SetEnabled(true);
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    EXPECT_EQ(body.velocity(), Vector2(1, 0));

    // Goes further than disabling: the collider leaves the queries along with the body. No step
    // runs, so the queries have to follow the switch immediately.
    body.SetSimulated(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "out of the simulation, out of the queries";
    body.SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &collider);
}

TEST_F(PhysicsTest, BadSettingsAreRefusedWithAnError) {
    Rigidbody2D& body = Ball("Ball", {0, 0});
    CircleCollider2D& circle = *body.GetComponent<CircleCollider2D>();
    // Five refused calls follow, each logging one error and leaving the old value in place; the
    // count at the end relies on exactly one message per call.
    body.SetMass(0);
    body.SetMass(-1);
    circle.SetRadius(-1);
    circle.SetSharedMaterial({-1, 0});
    body.AddForce({NAN, 0});
    EXPECT_EQ(body.mass(), 1);
    EXPECT_EQ(circle.radius(), 0.5f);
    // The refused material was the only one set, so this is the friction a collider has by
    // default.
    EXPECT_EQ(circle.friction(), 0.4f);
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
}

// ---- queries ----

TEST_F(PhysicsTest, PointQueriesPutTheTopmostFirstAndHonourLayerMasks) {
    // Three overlapping squares at the origin; the sorting decides, then z, then the newest.
    auto& low = Box("Low", {0, 0}, {2, 2});
    low.gameObject().AddComponent<SpriteRenderer>().SetSortingOrder(1);
    auto& high = Box("High", {0, 0}, {2, 2});
    high.gameObject().AddComponent<SpriteRenderer>().SetSortingOrder(5);
    // Has no renderer, so no sorting order of its own, and ranks below Low with its order of 1.
    // Nearer and Newest are in the same position, which leaves z and age to decide among the
    // three.
    Box("Plain", {0, 0}, {2, 2});
    auto& nearer = Box("Nearer", {0, 0}, {2, 2});
    // A smaller z is closer to the camera, so this one precedes Newest although it is older.
    nearer.transform().SetPosition({0, 0, -1});
    Box("Newest", {0, 0}, {2, 2});
    auto& aside = Box("Aside", {3, 0}, {2, 2});
    // Layer 7 is bit 1 << 7 = 128 in the masks below.
    aside.gameObject().layer = 7;

    // Keeps the order of the query, since that order is what the test is about.
    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0.5f, 0.5f})),
              (std::vector<std::string>{"High", "Low", "Nearer", "Newest", "Plain"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), &high);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}, 128), &aside);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}, 128), nullptr) << "layer 0 is not in mask 128";
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}, ~128), &high);

    high.SetEnabled(false);
    low.gameObject().SetActive(false);
    // No step runs before the next query, so an object marked for destruction has to be left out
    // even before it is freed.
    GameObject::Destroy(&nearer.gameObject());
    EXPECT_EQ(names(Physics2D::OverlapPointAll({0.5f, 0.5f})), (std::vector<std::string>{"Newest", "Plain"}));
    // The circle reaches from x = 0.9 to 2.1. It touches the squares that end at 1 and Aside,
    // which begins at 2 and comes first as the youngest.
    EXPECT_EQ(names(Physics2D::OverlapCircleAll({1.5f, 0}, 0.6f)),
              (std::vector<std::string>{"Aside", "Newest", "Plain"}));
    // Turned by 45 degrees the box reaches 1.41 to each side, to x = 3.59, and so cuts into Aside,
    // which ends at 4. Without the turn it would merely touch that edge.
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({5, 0}, {2, 2}, 45)), (std::vector<std::string>{"Aside"}));
    EXPECT_EQ(Physics2D::OverlapBox({8, 0}, {1, 1}), nullptr);
}

TEST_F(PhysicsTest, RaycastsFindTheNearestHitAndAllHitsInOrder) {
    Box("Far", {6, 0}, {1, 1});
    Box("Near", {3, 0}, {1, 1});
    Box("Start", {0, 0}, {1, 1});
    Make<CircleCollider2D>("Masked", {4.5f, 0}).gameObject().layer = 3;

    // The origin is past Start, which ends at 0.5. The near face of Near is at 2.5, hence the
    // distance of 2.5 - 0.8 = 1.7.
    RaycastHit2D hit = Physics2D::Raycast({0.8f, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit.distance, 1.7f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);

    // The direction is deliberately not of unit length. The ray is still 10 long, so Near at 2.5
    // has the fraction 0.25; a ray stretched to 20 would give 0.125. The mask leaves out layer 3,
    // which is Masked.
    std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0, 0}, {2, 0}, 10, ~(1 << 3));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "Start") << "the ray starts inside it";
    EXPECT_EQ(all[0].distance, 0);
    EXPECT_EQ(all[1].collider->gameObject().name(), "Near");
    EXPECT_NEAR(all[1].fraction, 0.25f, 0.005f);
    EXPECT_EQ(all[2].collider->gameObject().name(), "Far");

    // The ray ends at x = 4, exactly where the circle of default radius 0.5 around 4.5 begins, so
    // touching with the very end counts as a hit.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4).size(), 3u) << "Start, Near and Masked within 4";
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {1, 0})) << "above everything";
    EXPECT_FALSE(Physics2D::Raycast({0.8f, 0}, {1, 0}, 1)) << "too short";
    RaycastHit2D point = Physics2D::Raycast({3, 0}, {0, 0}, 0);
    ASSERT_TRUE(point) << "a ray of no length is a point test";
    EXPECT_EQ(point.collider->gameObject().name(), "Near");
}

// ---- shapes follow their transforms ----

TEST_F(PhysicsTest, AColliderFollowsItsMovedTurnedAndScaledTransform) {
    struct Case {
        const char* name;
        Vector3 position;
        float turnZ;
        Vector3 scale;
        // Both probe points and the bounds are in world coordinates, after the parent's change.
        Vector2 inside;
        Vector2 outside;
        Bounds2D bounds;
    };
    // A 2 x 1 box with offset (1, 0): local x in [0, 2], y in [-0.5, 0.5].
    const Case cases[] = {
        {"moved", {5, 1, 0}, 0, {1, 1, 1}, {6.9f, 1.4f}, {4.9f, 1}, {{5, 0.5f}, {7, 1.5f}}},
        {"turned", {0, 0, 0}, 90, {1, 1, 1}, {0, 1.9f}, {1.5f, 0}, {{-0.5f, 0}, {0.5f, 2}}},
        {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {3.9f, 1.4f}, {4.1f, 0}, {{0, -1.5f}, {4, 1.5f}}},
        {"mirrored", {0, 0, 0}, 0, {-1, 1, 1}, {-1.9f, 0}, {0.5f, 0}, {{-2, -0.5f}, {0, 0.5f}}},
    };
    // In the turned case local (x, y) lands at (-y, x), so the box's x range of 0 to 2 becomes its
    // world y range and its height becomes the width from -0.5 to 0.5. Scaling by (2, 3) stretches
    // the offset along with the size, to x 0 to 4 and y -1.5 to 1.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = GameObject::Create("Parent");
        BoxCollider2D& box = Box("Box", {0, 0}, {2, 1}, &parent.transform());
        box.SetOffset({1, 0});
        // Queries the box in its first pose, so a shape that stayed there would be found out
        // below: the outside points of the turned and mirrored cases lie within that first pose.
        EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), &box);
        // Through the parent, so the collider has to notice a change above it.
        parent.transform().SetPosition(c.position);
        parent.transform().SetLocalEulerAngles({0, 0, c.turnZ});
        parent.transform().SetLocalScale(c.scale);
        EXPECT_EQ(Physics2D::OverlapPoint(c.inside), &box);
        EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr);
        // Asks the collider itself, while the queries above go through the world; both must agree
        // on the new pose.
        EXPECT_TRUE(box.OverlapPoint(c.inside));
        Bounds2D b = box.bounds();
        EXPECT_NEAR(b.min.x, c.bounds.min.x, 1e-4);
        EXPECT_NEAR(b.min.y, c.bounds.min.y, 1e-4);
        EXPECT_NEAR(b.max.x, c.bounds.max.x, 1e-4);
        EXPECT_NEAR(b.max.y, c.bounds.max.y, 1e-4);
        EXPECT_TRUE(Physics2D::Raycast(c.inside + Vector2(0, 5), {0, -1})) << "the Box2D shape moved too";
        GameObject::Destroy(&parent);
        rt.Step(0);
    }
}

TEST_F(PhysicsTest, ATurnAboutXFlattensTheShapeOntoThePlane) {
    BoxCollider2D& box = Box("Card", {0, 0}, {2, 2});
    box.transform().SetLocalEulerAngles({60, 0, 0});  // cos 60 = 0.5: seen 1 unit tall
    // The half height shrinks from 1 to 0.5 while the half width stays 1, so 0.45 is inside and
    // 0.6, which the unturned card would contain, is outside.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.45f}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.6f}), nullptr);
}

TEST_F(PhysicsTest, CirclesScaleByTheLargerAxisAndCollideWhereTheyAre) {
    CircleCollider2D& circle = Make<CircleCollider2D>("Circle", {0, 0});
    circle.SetRadius(1);
    // The larger scale counts by its absolute value and applies in every direction: the radius
    // becomes 1 x 2 = 2, and the point 1.9 up is inside although y is scaled by half. The minus
    // sign must not produce a negative radius.
    circle.transform().SetLocalScale({2, -0.5f, 1});
    EXPECT_TRUE(circle.OverlapPoint({0, 1.9f}));
    EXPECT_FALSE(circle.OverlapPoint({0, 2.1f}));
    EXPECT_NEAR(circle.bounds().max.x, 2, 1e-4);
}

TEST_F(PhysicsTest, ConcavePolygonsContainOnlyTheirOwnArea) {
    // A U: two uprights joined at the bottom; the notch between them is outside.
    PolygonCollider2D& cup = Make<PolygonCollider2D>("Cup", {0, 0});
    std::vector<Vector2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Clockwise on purpose: either winding works.
    cup.SetPoints({u.rbegin(), u.rend()});
    struct Probe {
        Vector2 point;
        bool inside;
    };
    // The fourth probe is in the notch, inside the bounding box but outside the outline, so a test
    // against the bounds or the convex hull would get it wrong.
    const Probe probes[] = {{{0.5f, 2.5f}, true}, {{2.5f, 2.5f}, true},  {{1.5f, 0.5f}, true},
                            {{1.5f, 2}, false},   {{1.5f, 3.5f}, false}, {{-0.5f, 1}, false}};
    for (const Probe& p : probes) {
        EXPECT_EQ(cup.OverlapPoint(p.point), p.inside) << p.point.x << ", " << p.point.y;
        EXPECT_EQ(Physics2D::OverlapPoint(p.point) != nullptr, p.inside) << p.point.x << ", " << p.point.y;
    }
    // A ray down the notch meets the bottom bar, not the uprights.
    RaycastHit2D hit = Physics2D::Raycast({1.5f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    // The upper edge of the bottom bar is at y = 1.
    EXPECT_NEAR(hit.point.y, 1, 0.02f);

    // And the pieces are real Box2D shapes: a ball dropped into the notch rests on the bar.
    Rigidbody2D& ball = Ball("Ball", {1.5f, 4}, 0.3f);
    // The notch is 1 wide and the ball 0.6, so it fits. It falls 2.7 units in about 0.75 s, and
    // the rest of the two seconds lets it settle with its centre at 1 + 0.3.
    rt.Advance(2, kFixed);
    EXPECT_NEAR(ball.transform().position().y, 1.3f, 0.05f);
    EXPECT_NEAR(ball.transform().position().x, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, PolygonOutlinesSplitIntoConvexPiecesOfAtMostEightCorners) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        bool valid;
    };
    std::vector<Vector2> circle;
    // The angle step is a twentieth of a full turn, so the outline is convex but has too many
    // corners for one piece.
    for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * 0.314159f), std::sin(i * 0.314159f)});
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Alternating radii of 1 and 0.4 give five tips with a dent between each two, so the
        // outline has to be cut at the dents.
        float r = i % 2 ? 0.4f : 1.0f;
        star.push_back({r * std::cos(i * 0.6283185f), r * std::sin(i * 0.6283185f)});
    }
    const Case cases[] = {
        {"twenty-gon", circle, true},
        {"star", star, true},
        {"square with repeats and a collinear point", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
        {"two points", {{0, 0}, {1, 1}}, false},
        {"a line", {{0, 0}, {1, 1}, {2, 2}}, false},
        {"a bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Vector2>> pieces;
        ASSERT_EQ(ColliderGeometry::Decompose(c.outline, pieces), c.valid);
        if (!c.valid) {
            // A refused outline must leave no partial pieces behind.
            EXPECT_TRUE(pieces.empty());
            continue;
        }
        float area = 0;
        for (const auto& piece : pieces) {
            // Eight is Box2D's usual limit for the corners of one polygon.
            EXPECT_LE(piece.size(), 8u);
            for (size_t i = 0; i < piece.size(); ++i) {
                const Vector2& a = piece[i];
                const Vector2& b = piece[(i + 1) % piece.size()];
                const Vector2& d = piece[(i + 2) % piece.size()];
                // The cross product of two successive edges is positive for a left turn. The small
                // negative bound admits corners that lie on a straight line and rounding.
                EXPECT_GE((b - a).x * (d - b).y - (b - a).y * (d - b).x, -1e-6f) << "convex, counter-clockwise";
                // Sums twice the signed area by the shoelace formula over all pieces; the halving
                // comes at the end. The 2 x 2 square, for example, sums to 8 and so has an area of
                // 4.
                area += a.x * b.y - a.y * b.x;
            }
        }
        float outlineArea = 0;
        for (size_t i = 0; i < c.outline.size(); ++i) {
            const Vector2& a = c.outline[i];
            const Vector2& b = c.outline[(i + 1) % c.outline.size()];
            outlineArea += a.x * b.y - a.y * b.x;
        }
        // An outline may run clockwise and then has a negative sum, hence the absolute value. The
        // pieces get none, since they have to be counter-clockwise. A gap between pieces or an
        // overlap would change their total.
        EXPECT_NEAR(area / 2, std::abs(outlineArea / 2), 1e-4) << "the pieces cover the outline exactly";
    }
}

TEST_F(PhysicsTest, ABadPolygonPathIsLeftOutWithAnError) {
    PolygonCollider2D& polygon = Make<PolygonCollider2D>("Shard", {0, 0});
    // The first path crosses itself at (1, 1); the second is a plain triangle. One bad path must
    // not take the others with it.
    polygon.SetPaths({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {{5, 0}, {6, 0}, {6, 1}}});
    EXPECT_FALSE(Physics2D::OverlapPoint({1, 0.5f}));
    EXPECT_TRUE(Physics2D::OverlapPoint({5.9f, 0.5f})) << "the good path still counts";
    EXPECT_TRUE(log.Contains("path 0 is not a simple polygon"));
}

TEST_F(PhysicsTest, EdgesHaveNoInsideButARadiusAndStopWhatFallsOnThem) {
    EdgeCollider2D& edge = Make<EdgeCollider2D>("Ground", {0, 0});
    edge.SetPoints({{-3, 0}, {0, -1}, {3, 0}});
    EXPECT_FALSE(edge.OverlapPoint({0, -0.5f}));
    EXPECT_FALSE(edge.OverlapPoint({0, -1})) << "a line without a radius contains nothing";
    // With a radius the line gains thickness: (0, -0.9) is 0.1 from the corner at (0, -1) and now
    // inside, while (0, -0.5) is still about 0.47 from the slopes.
    edge.SetEdgeRadius(0.2f);
    EXPECT_TRUE(edge.OverlapPoint({0, -0.9f}));
    EXPECT_FALSE(edge.OverlapPoint({0, -0.5f}));
    // A single point is refused and the three earlier points stay, which the ball below depends
    // on.
    edge.SetPoints({{0, 0}});
    EXPECT_EQ(edge.pointCount(), 3);
    EXPECT_TRUE(log.Contains("two points or more"));

    edge.SetEdgeRadius(0);
    Rigidbody2D& ball = Ball("Ball", {1.5f, 2}, 0.25f);
    rt.Advance(3, kFixed);
    EXPECT_LT(ball.transform().position().y, 0) << "it rolled down the slope";
    // The edge is nowhere lower than y = -1, so a centre below that would mean the ball had passed
    // through.
    EXPECT_GT(ball.transform().position().y, -1.0f) << "but not through the edge";
    EXPECT_LT(std::abs(ball.transform().position().x), 3.0f);
}

// ---- content ----

TEST_F(PhysicsTest, ScenesCarryCollidersAndBodies) {
    const char* text = R"({
      "name": "Maze", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}],
      "children": [
        {"name": "Wall", "layer": 9, "components": [
          {"type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 1], "isTrigger": true, "bounciness": 0.5}]},
        {"name": "Ring", "components": [{"type": "CircleCollider2D", "radius": 0.25, "enabled": false}]},
        {"name": "Notch", "components": [
          {"type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0], [1, 1], [0.5, 0.2], [0, 1]]]}]},
        {"name": "Rail", "components": [{"type": "EdgeCollider2D", "points": [[0, 0], [1, 0], [2, 1]], "edgeRadius": 0.1}]}
      ]})";
    FakeAssets assets;
    std::vector<LoadProblem> problems;
    GameObject& maze = Prefab::Parse(text, "maze.json", &problems)->Instantiate(nullptr, &assets, &problems);
    // The message is evaluated only when the assertion fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(problems.empty()) << problems.front().ToString();
    auto& body = *maze.GetComponent<Rigidbody2D>();
    EXPECT_EQ(body.bodyType(), RigidbodyType2D::Kinematic);
    auto& wall = *maze.transform().Find("Wall")->gameObject().GetComponent<BoxCollider2D>();
    EXPECT_EQ(wall.size(), Vector2(2, 0.5f));
    EXPECT_TRUE(wall.isTrigger());
    EXPECT_EQ(wall.bounciness(), 0.5f);
    // The body is on the root and the wall is its child, so loading has to connect colliders with
    // a body further up.
    EXPECT_EQ(wall.attachedRigidbody(), &body);
    // The offset puts the wall at x -1 to 1 and y 0.75 to 1.25. The mask admits layer 9 alone, so
    // this also checks that the layer was loaded.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 1.2f}, 1 << 9), &wall);
    EXPECT_FALSE(maze.transform().Find("Ring")->gameObject().GetComponent<CircleCollider2D>()->enabled());
    auto& notch = *maze.transform().Find("Notch")->gameObject().GetComponent<PolygonCollider2D>();
    EXPECT_EQ(notch.points().size(), 5u);
    // The outline dips to (0.5, 0.2), so above that point the middle is open.
    EXPECT_FALSE(notch.OverlapPoint({0.5f, 0.6f}));
    EXPECT_EQ(maze.transform().Find("Rail")->gameObject().GetComponent<EdgeCollider2D>()->pointCount(), 3);

    GameObject& copy = GameObject::Instantiate(maze);
    // The copied wall must belong to the copied body; a link carried over as it stood would still
    // lead to the original.
    EXPECT_EQ(copy.transform().Find("Wall")->gameObject().GetComponent<Collider2D>()->attachedRigidbody(),
              copy.GetComponent<Rigidbody2D>());
}

// ---- per runtime ----

TEST_F(PhysicsTest, TheWorldStepsOncePerFixedDeltaOfGameTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = GameObject::Create("Clock").AddComponent<Counter>();
    Rigidbody2D& ball = Ball("Ball", {0, 0});
    // Frames of 0.02 s are not exact in binary; none of the 500 fixed steps may get lost.
    for (int i = 0; i < 500; ++i) rt.Step(0.02);
    // Counts the callbacks, while the ball's speed below counts the steps of the world: 500 x 0.02
    // s x 9.81 = 98.1. Both have to agree on the number of steps.
    EXPECT_EQ(counter.steps, 500);
    EXPECT_NEAR(ball.velocity().y, -9.81f * 10, 1e-2);
}

TEST(PhysicsWorldTest, ANewRuntimeGetsAFreshWorld) {
    {
        HeadlessRuntime first;
        GameObject::Create("Box").AddComponent<BoxCollider2D>();
        // Changed here so that the default value seen in the second runtime proves that gravity
        // doesn't carry over.
        Physics2D::SetGravity({0, 0});
        EXPECT_EQ(PhysicsWorld2D::Current().colliderCount(), 1u);
    }
    // The inner scope has ended, so the first runtime is already destroyed and the two never exist
    // together.
    HeadlessRuntime second;
    EXPECT_EQ(PhysicsWorld2D::Current().colliderCount(), 0u);
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
