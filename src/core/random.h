// SPDX-License-Identifier: GPL-3.0-or-later
// The single source of chance of the game.
#pragma once

#include <cstdint>

namespace korvane {

struct Game;

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A draw 0..n-1 (see randomBelow).
    virtual int16_t below(int16_t n) = 0;
    // Seeds the generator from the calendar clock; sources that are not
    // clock-driven ignore it.
    virtual void seedFromClock() {}
};

// Scales a 15-bit draw r (0..32767) to n: r / 32768.0 * n, truncated toward
// zero. For n >= 1 that is 0..n-1; n = 0 gives 0; a negative n gives n+1..0.
int16_t scaleDraw(int r, int16_t n);

// A deterministic generator of 15-bit draws, scaled by scaleDraw.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed = 1) : state_(seed) {}
    void seed(uint32_t seed) { state_ = seed; }
    int16_t below(int16_t n) override { return scaleDraw(next15(), n); }
    // The next raw draw 0..32767.
    int next15();

private:
    uint32_t state_;
};

// A number 0..n-1 drawn from the game's random source.
int16_t randomBelow(Game& game, int16_t n);

// A system 1..numSystems, each equally likely.
int16_t drawAnySystem(Game& game);

}  // namespace korvane
