/*
 * Steps a particle system by hand and checks how many particles live, where they move and when the
 * effect counts as finished. The tests start from the same short one-shot settings, change the
 * fields they study, then call Play before Update. Time passes only through Update, which takes
 * the step and the emitter origin, so the results do not depend on a clock. Counts follow from
 * burst, rate, duration, lifetime and scale, and are compared exactly.
 */
#include "engine/render/particle_system.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace
{
using engine::ParticleSettings;
using engine::ParticleSystem;

// Steps of 1/8 s are exact in binary, so emission counts do not hinge on rounding.
constexpr float Step = 0.125f;

// Runs whole steps with the emitter at the origin: 0.5 s makes four updates. A time that is not a
// multiple of Step is rounded up to the next whole step.
void Advance(ParticleSystem& system, float seconds)
{
    for (float t = 0.0f; t < seconds - 1e-6f; t += Step)
    {
        system.Update(Step, {0, 0, 0});
    }
}

// At this rate one step emits 16 * 0.125 = 2 particles, a whole number, so no fraction is carried
// between steps. The lifetime is longer than the duration, which leaves a stretch where the system
// is alive but no longer emitting.
ParticleSettings OneShot()
{
    ParticleSettings s;
    s.burst = 10;
    s.rate = 16.0f;
    s.duration = 0.5f;
    s.lifetime = 1.0f;
    s.maxParticles = 1000;
    return s;
}

TEST(ParticleSystemTest, OneShotEmitsForItsDurationThenEndsWhenTheLastParticleDies)
{
    ParticleSystem system(OneShot());
    EXPECT_FALSE(system.IsAlive()) << "nothing runs before Play";
    system.Play();
    Advance(system, 0.5f);
    EXPECT_EQ(system.Particles().size(), 10u + 8u) << "burst plus rate times duration";
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
    // Eight steps have now run since Play, as long as one lifetime, and the burst from the first
    // step must still be counted.
    Advance(system, 0.5f);
    EXPECT_EQ(system.Particles().size(), 18u) << "no emission after the duration";
    // The last particles were born by 0.5 s, so at 1.5 s they too have used up their 1 s of life.
    Advance(system, 0.5f);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_FALSE(system.IsAlive());

    system.Play(); // plays again from the start
    Advance(system, 0.25f);
    EXPECT_EQ(system.Particles().size(), 10u + 4u);
}

TEST(ParticleSystemTest, LoopingEmitterRunsUntilSwitchedOff)
{
    ParticleSettings s = OneShot();
    s.looping = true;
    s.burst = 0;
    s.lifetime = 0.5f;
    ParticleSystem system(s);
    system.Play();
    Advance(system, 5.0f);
    EXPECT_TRUE(system.IsEmitting());
    // 16 per second * 0.5 s of life = 8; births and deaths balance from then on.
    EXPECT_EQ(system.Particles().size(), 8u) << "steady state: rate times lifetime";
    system.Stop();
    // Half a lifetime: some of the eight have died and some are still flying. The plain Stop lets
    // them finish, while Stop(true) below removes them at once.
    Advance(system, 0.25f);
    EXPECT_LT(system.Particles().size(), 8u) << "living particles finish, no new ones start";
    EXPECT_FALSE(system.Particles().empty());
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystemTest, CapAndQualityScaleLimitEmission)
{
    struct Case
    {
        const char* what;
        int burst;
        int cap;
        float scale;
        std::size_t expected;
    };
    const Case cases[] = {
        {"burst above the cap", 50, 5, 1.0f, 5},
        {"scale halves the burst", 40, 100, 0.5f, 20},
        {"scale also lowers the cap", 400, 100, 0.25f, 25},
        {"scale zero emits nothing", 40, 100, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ParticleSettings s = OneShot();
        // Without a rate the count comes from the burst alone. For the third case the scaled burst
        // would be 400 * 0.25 = 100, but the scaled cap of 100 * 0.25 = 25 holds it lower.
        s.rate = 0;
        s.burst = c.burst;
        s.maxParticles = c.cap;
        ParticleSystem system(s);
        system.SetScale(c.scale);
        system.Play();
        system.Update(Step, {0, 0, 0});
        EXPECT_EQ(system.Particles().size(), c.expected);
    }
}

TEST(ParticleSystemTest, ParticlesFallUnderGravityAndChangeSizeAndColourOverLife)
{
    ParticleSettings s = OneShot();
    s.burst = 1;
    s.rate = 0;
    s.speedMin = s.speedMax = 0.0f;
    s.gravity = {0, -2, 0};
    s.lifetime = 2.0f;
    s.sizeStart = 1.0f;
    s.sizeEnd = 0.0f;
    s.colorStart = {1, 0, 0, 1};
    s.colorEnd = {0, 0, 1, 0};
    ParticleSystem system(s);
    system.Play();
    // A step of zero seconds still emits the burst. The later steps pass (0, 0, 0) as origin, so x
    // staying at 5 also shows that a living particle does not follow the emitter.
    system.Update(0.0f, {5, 5, 5}); // born at the origin given
    Advance(system, 1.0f);
    ASSERT_EQ(system.Particles().size(), 1u);
    const engine::Particle& p = system.Particles()[0];
    EXPECT_NEAR(p.velocity.y, -2.0f, 1e-4f);
    // Eight steps of 1/8 s can be off by 0.125 from the exact height of 4, which the tolerance of
    // 0.2 allows for.
    EXPECT_NEAR(p.position.y, 5.0f - 0.5f * 2.0f * 1.0f, 0.2f); // stepped integration lands near the exact value
    EXPECT_FLOAT_EQ(p.position.x, 5.0f);
    std::vector<engine::Billboard> billboards;
    system.AppendBillboards(billboards);
    ASSERT_EQ(billboards.size(), 1u);
    // One second is half of the two-second life, so size, red, blue and alpha all stand midway
    // between start and end.
    EXPECT_NEAR(billboards[0].size.x, 0.5f, 1e-4f);
    EXPECT_NEAR(billboards[0].color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(billboards[0].color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(billboards[0].color.a, 0.5f, 1e-4f);
}

TEST(ParticleSystemTest, DirectionsStayInsideTheSpreadCone)
{
    ParticleSettings s = OneShot();
    s.burst = 200;
    s.direction = {1, 0, 0};
    s.spreadDegrees = 20.0f;
    s.speedMin = 1.0f;
    s.speedMax = 3.0f;
    ParticleSystem system(s);
    system.Play();
    system.Update(0.0f, {0, 0, 0});
    ASSERT_EQ(system.Particles().size(), 200u);
    // The dot product of two unit vectors is the cosine of their angle, and a larger cosine means
    // a smaller angle. Inside the cone therefore means at least cos(20 degrees), about 0.94.
    float cosSpread = std::cos(glm::radians(20.0f));
    for (const engine::Particle& p : system.Particles())
    {
        float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        EXPECT_GE(glm::dot(p.velocity / speed, glm::vec3(1, 0, 0)), cosSpread - 1e-4f);
    }
    ParticleSystem again(s);
    again.Play();
    again.Update(0.0f, {0, 0, 0});
    EXPECT_EQ(again.Particles()[17].velocity, system.Particles()[17].velocity) << "one seed, one effect";
}
} // namespace
