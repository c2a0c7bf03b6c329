/*
 * Builds the text of a pointer script from a seed: a loop draws a gesture, writes its lines and
 * moves a running clock on until the requested length is reached. The draws all come from one
 * generator, so adding, dropping or reordering a draw changes the rest of the script for the same
 * seed. The clock never goes back, which keeps the lines in the order the script parser demands.
 */
#include "tools/random_input.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace randominput {

namespace {

class Gen {
  public:
    Gen(std::uint64_t seed, int w, int h) : rng_(seed), w_(w), h_(h) {}
    // Uniform in [0, 1), the same on every machine.
    double u() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
    double between(double a, double b) { return a + (b - a) * u(); }
    struct Point {
        int x, y;
    };
    // Mostly on the screen; one in ten anywhere up to 40 px off its edges.
    Point point() {
        if (u() < 0.1)
            return {static_cast<int>(between(-40, w_ + 40)), static_cast<int>(between(-40, h_ + 40))};
        return {static_cast<int>(between(0, w_)), static_cast<int>(between(0, h_))};
    }
    // Clamped to the same 40 px margin as point(), so a gesture of many steps cannot wander
    // farther off.
    Point near(Point p, double reach) {
        return {std::clamp(static_cast<int>(p.x + between(-reach, reach)), -40, w_ + 40),
                std::clamp(static_cast<int>(p.y + between(-reach, reach)), -40, h_ + 40)};
    }

  private:
    std::mt19937_64 rng_;
    int w_, h_;
};

void line(std::string& out, double t, const char* what, Gen::Point p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.3f %s %d %d\n", t, what, p.x, p.y);
    out += buf;
}

}  // namespace

std::string makeScript(std::uint64_t seed, double seconds, int width, int height) {
    Gen g(seed, width, height);
    char head[128];
    std::snprintf(head, sizeof head, "# random input, seed %llu, %.0f s on %d x %d\n",
                  static_cast<unsigned long long>(seed), seconds, width, height);
    std::string out = head;
    double t = 0.2;
    // Tested only between gestures, so the last one may end a little past the requested length.
    while (t < seconds) {
        // One draw picks the gesture by cumulative shares: 0.60 is past 0.55 and under 0.70, so a
        // drag, a 15% share. The point is drawn even for a pause, which ignores it.
        const double r = g.u();
        Gen::Point p = g.point();
        if (r < 0.30) {  // a tap, maybe with a little slide
            line(out, t, "press", p);
            t += g.between(0.016, 0.25);
            line(out, t, "release", g.u() < 0.7 ? p : g.near(p, 12));
        } else if (r < 0.55) {  // a held gesture wandering about; now and then never let go
            line(out, t, "press", p);
            // Gives 1 to 6 moves: a draw of 0.99 makes 1 + 5.
            const int moves = 1 + static_cast<int>(g.u() * 6);
            for (int i = 0; i < moves; ++i) {
                t += g.between(0.016, 0.12);
                p = g.near(p, 200);
                line(out, t, "move", p);
            }
            t += g.between(0.016, 0.3);
            if (g.u() < 0.9) line(out, t, "release", p);
        } else if (r < 0.70) {  // the runner's own three-frame drag
            const Gen::Point q = g.u() < 0.5 ? g.near(p, 80) : g.point();
            char buf[128];
            std::snprintf(buf, sizeof buf, "%.3f drag %d %d %d %d\n", t, p.x, p.y, q.x, q.y);
            out += buf;
        } else if (r < 0.80) {
            line(out, t, "move", p);
        } else if (r < 0.88) {
            // A release with no press before it, and below a press with no release of its own, put
            // the game in unpaired pointer states.
            line(out, t, "release", p);
        } else if (r < 0.94) {
            line(out, t, "press", p);
        } else {
            t += g.between(1, 4);  // a pause: animations and timers play out
        }
        t += g.between(0.03, 0.7);
    }
    return out;
}

}  // namespace randominput
