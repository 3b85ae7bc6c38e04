/*
 * Draws every number from one shared Mersenne Twister, so each call advances the same sequence and
 * a repeatable run needs the same calls in the same order.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {

// The fixed starting seed makes runs repeat even if Seed is never called.
std::mt19937& Generator() {
    static std::mt19937 generator(0x5eed);
    return generator;
}

// 24 random bits onto [0, 1].
float UnitInclusive() { return static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1); }

}  // namespace

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps 32 bits onto the span without the bias of a plain modulo.
    const uint64_t scaled = (static_cast<uint64_t>(Generator()()) * span) >> 32;
    // For Range(1, 7) the span is 6, and a draw of 2^31 scales to 3, giving 4.
    return static_cast<int>(min + static_cast<int64_t>(scaled));
}

float Random::Range(float min, float max) { return min + (max - min) * UnitInclusive(); }

float Random::value() { return UnitInclusive(); }

Vector3 Random::insideUnitSphere() {
    // Points outside the sphere are redrawn, which keeps the spread even but makes the number of
    // draws vary.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
