// One headless frame of a busy scene: 10,000 objects, 2,000 running tweens,
// 2,000 waiting routines and 1,000 pending delayed calls. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace {

// The scripted load on a cell: update runs with the frames, idle waits in a routine and Ping is
// the target of a delayed call. The wait of 1e6 seconds is 60 million frames at 1/60 s, so the
// routines stay asleep while frames are timed.
class Busy : public pf::Component {
  public:
    int pings = 0;
    int frames = 0;
    void update() override { ++frames; }
    void Ping() { ++pings; }
    pf::Routine idle() {
        while (true) co_await pf::seconds(1e6);
    }
    // Lists Ping by name, since buildScene passes invoke the string "Ping".
    PF_METHODS(Busy, pf::Component, PF_M(Busy, Ping))
};

// Each row makes one root and nine cells, so 1000 rows give 10,000 objects.
bool buildScene() {
    pf::resetWorld();
    int made = 0, scripted = 0, tweened = 0;
    for (int r = 0; r < 1000; ++r) {
        auto root = pf::GameObject::create("row" + std::to_string(r));
        root->addComponent<pf::SpriteRenderer>();
        ++made;
        for (int c = 0; c < 9; ++c, ++made) {
            auto g = pf::GameObject::create("cell" + std::to_string(c), root.get());
            g->transform().setLocalPosition({static_cast<float>(c), 0, 0});
            g->addComponent<pf::SpriteRenderer>()->sprite = "gem";
            // Columns 0, 4 and 8 take a script, three a row, so the cap of 2000 is reached in row
            // 666.
            if (scripted < 2000 && c % 4 == 0) {
                auto b = g->addComponent<Busy>();
                b->startRoutine("idle", b->idle());
                // Every second script gets a delayed call, 1000 in all.
                if (scripted % 2 == 0) b->invoke("Ping", 1e6f);
                ++scripted;
            }
            // Columns 1 and 5 give two tweens a row, so all 1000 rows are needed to reach 2000.
            // The four kinds share them equally, 500 each.
            if (tweened < 2000 && c % 4 == 1) {
                switch (tweened % 4) {
                    case 0:
                        pf::tween::moveTo(g).y(50).time(1e6f).ease(pf::Ease::Spring);
                        break;
                    case 1:
                        pf::tween::rotateBy(g).z(-1).time(20).ease(pf::Ease::Linear).loop(pf::Loop::Loop);
                        break;
                    case 2:
                        pf::tween::scaleTo(g).xy(1.2f, 1.2f).time(0.5f).loop(pf::Loop::PingPong);
                        break;
                    case 3:
                        pf::tween::fadeTo(g).alpha(0).time(1).ease(pf::Ease::Linear).loop(pf::Loop::PingPong);
                        break;
                }
                ++tweened;
            }
        }
    }
    pf::stepFrames(3);  // starts run, tweens begin
    return made == 10000 && scripted == 2000 && tweened == 2000;
}

// The scene is built before the loop, so only pf::step is timed. A wrong size skips the run, which
// keeps the fixed counters below true.
void BM_HeadlessFrame(benchmark::State& state) {
    if (!buildScene()) state.SkipWithError("scene is not the size asked for");
    for (auto _ : state) pf::step();
    state.counters["objects"] = 10000;
    state.counters["tweens"] = 2000;
    pf::resetWorld();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
