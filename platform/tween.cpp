/*
 * Animates game objects over time by writing their position, scale, rotation or alpha once per
 * stage. Two front ends feed one TweenRunner: a Builder gathers arguments and issues its tween
 * when destroyed, while the handle functions issue at once and let a Desc edit the tween by id.
 * Issued tweens wait out their delay, read their starting values, then run through progress(),
 * evaluateEase() and apply() until they finish. Killing only marks a tween; purge() frees it at
 * the end of the stage, so callbacks can start and cancel tweens while the lists are being walked.
 */
#include "platform/tween.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/render.h"

namespace pf {

// ---- Easings ------------------------------------------------------------------

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1, their low points rising through 0, 0.75, 0.9375 and 0.984375. At
// t = 1 / d the first gives n / (d * d) = 1, and the second starts from the same value: 7.5625 *
// (0.5 / 2.75)^2 + 0.75 = 1.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float evaluateEase(Ease e, float t) {
    // Exact end points for every curve: tweens land on their targets.
    if (t <= 0) return 0;
    // Past this test t lies strictly between 0 and 1, which the square roots and the fractional
    // power below rely on.
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::EaseOutExpo:
            // Reaches only about 0.999 as t nears 1; the end test above supplies the last step.
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::EaseInBack:
            // Dips below zero first: t = 0.5 gives about -0.088, so the value backs away before it
            // heads for the target.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::EaseOutBack: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        // Each half covers half the way, and both give 0.5 at u = 1, so there is no jump at the
        // middle.
        case Ease::EaseInOutBack: {
            float s = kBack * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * u * u * ((s + 1) * u - s);
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::EaseOutBounce:
            return bounceOut(t);
        case Ease::EaseOutElastic: {
            constexpr float p = 0.3f;
            // The shift by p / 4 puts the sine at -1 for t = 0, so the curve starts at 0 before it
            // swings around 1.
            return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
        }
        case Ease::EaseOutSine:
            return std::sin(t * kPi / 2);
        case Ease::EaseInOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::Spring: {
            float u = 1 - t;
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
        }
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
    }
    return t;
}

// Strips punctuation, case and a leading "ease" before the lookup: "ease-in-back" becomes
// "easeinback", then "inback". An unknown name gives nullopt, and the caller picks the fallback.
std::optional<Ease> easeFromName(std::string_view name) {
    // Scenes write the names in several ways ("easeInBack", "ease-in-back", "out-quartic").
    std::string key;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key.starts_with("ease") && key.size() > 4) key = key.substr(4);
    static const std::pair<const char*, Ease> table[] = {
        {"linear", Ease::Linear},
        {"outexpo", Ease::EaseOutExpo},
        {"inback", Ease::EaseInBack},
        {"outback", Ease::EaseOutBack},
        {"inoutback", Ease::EaseInOutBack},
        {"outbounce", Ease::EaseOutBounce},
        {"bouncingout", Ease::EaseOutBounce},
        {"outelastic", Ease::EaseOutElastic},
        {"outsine", Ease::EaseOutSine},
        {"inoutquad", Ease::EaseInOutQuad},
        {"spring", Ease::Spring},
        {"incirc", Ease::InCirc},
        {"incircular", Ease::InCirc},
        {"outcirc", Ease::OutCirc},
        {"outcircular", Ease::OutCirc},
        {"outquart", Ease::OutQuart},
        {"outquartic", Ease::OutQuart},
    };
    for (const auto& [n, e] : table)
        if (key == n) return e;
    return std::nullopt;
}

// ---- Runner --------------------------------------------------------------------------

namespace tween {

// Everything a tween is asked to do, filled by both front ends. Which of the target values counts
// depends on kind: to for the transform kinds, alpha for Fade, from and valueTo for Value.
struct Builder::Args {
    Kind kind = Kind::Move;
    Ref<GameObject> target;
    unsigned axes = 0;  // bit per axis named
    Vec3 to;
    float alpha = 0;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::EaseOutExpo;
    Loop loop = Loop::None;
    bool local = false;
    std::string method;
    // Null means the message goes to the tween's own target.
    Ref<GameObject> methodTarget;
    std::function<void()> completeFn;
    std::function<void(float)> updateFn;
    float from = 0, valueTo = 0;
};

namespace {

// Slack for time comparisons, so that rounding does not hold a start or a finish back by a frame.
constexpr double kEps = 1e-6;

// Which front end issued a tween. Each one counts and stops just its own, and the replacement rule
// covers Table alone.
enum class Front { Table, Handle };

// Brings an angle into (-180, 180]: 350 becomes -10, 190 becomes -170, and -180 becomes 180.
float wrapSigned(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Scrambles the bits so that neighbouring inputs, such as successive frame numbers, give unrelated
// results. It keeps no state, so equal inputs give equal output.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

}  // namespace

// Holds all tweens of both front ends. A tween moves from waiting to running to the graveyard, and
// may be killed before it starts.
struct TweenRunner {
    using Args = Builder::Args;
    struct Tw {
        std::uint64_t id = 0;
        Front front = Front::Table;
        Args a;
        GameObject* key = nullptr;  // a.target, kept alive by the Ref
        bool handlePunch = false;   // handle-tween punch: `to` is an absolute scale
        double issued = 0;
        bool running = false;
        bool dead = false;
        double started = 0;
        Vec3 origin;  // position, scale or angles when the tween started
        Vec3 delta;   // rotation amount per axis
        Vec3 amount;  // punch and shake size
        float originAlpha = 1;
    };

    // The one owner; the other containers hold plain pointers into it, so they must drop a tween
    // before it is erased here.
    std::unordered_map<std::uint64_t, std::unique_ptr<Tw>> owned;
    std::unordered_map<const GameObject*, std::vector<Tw*>> byObj;
    std::vector<Tw*> waiting;  // in order issued
    std::vector<Tw*> running;  // in order started
    std::vector<Tw*> graveyard;
    std::uint64_t nextId = 1;
    bool inStage = false;
    bool installed = false;

    static TweenRunner& get() {
        static TweenRunner e;
        if (!e.installed) e.install();
        return e;
    }

    void install();
    void stage();
    void clear();
    void objectDestroyed(GameObject& g);

    // Queues a tween without reading the object yet. The returned pointer is valid until the purge
    // that follows the tween's death; it is null when the target is gone.
    Tw* issue(Args&& a, Front front) {
        if (!a.target.alive()) {
            log::debug("tween on an object that does not exist; dropped");
            return nullptr;
        }
        auto t = std::make_unique<Tw>();
        t->id = nextId++;
        t->front = front;
        t->a = std::move(a);
        t->key = t->a.target.get();
        t->issued = pf::time();
        // Taken before the move below, which leaves t empty.
        Tw* p = t.get();
        owned.emplace(p->id, std::move(t));
        byObj[p->key].push_back(p);
        waiting.push_back(p);
        return p;
    }

    // Leaves the lists alone because a caller may be walking them. The dead flag keeps a tween
    // from entering the graveyard twice, which would make purge() use it after freeing it.
    void kill(Tw* t) {
        if (t->dead) return;
        t->dead = true;
        graveyard.push_back(t);
    }

    void killOn(const GameObject& g, bool table, bool handle) {
        auto it = byObj.find(&g);
        if (it == byObj.end()) return;
        for (Tw* t : it->second)
            if ((t->front == Front::Table && table) || (t->front == Front::Handle && handle)) kill(t);
    }

    int countOn(const GameObject& g, Front f) const {
        auto it = byObj.find(&g);
        if (it == byObj.end()) return 0;
        int n = 0;
        // Dead tweens stay listed until the next purge, so they have to be skipped.
        for (const Tw* t : it->second)
            if (!t->dead && t->front == f) ++n;
        return n;
    }

    // Ids start at 1, so the 0 carried by a Desc whose tween was dropped finds nothing.
    Tw* find(std::uint64_t id) {
        auto it = owned.find(id);
        return it == owned.end() || it->second->dead ? nullptr : it->second.get();
    }

    void purge() {
        if (graveyard.empty()) return;
        // The pointers must leave these lists before the tweens are freed below.
        std::erase_if(waiting, [](Tw* t) { return t->dead; });
        std::erase_if(running, [](Tw* t) { return t->dead; });
        // Moved out first, so a kill triggered while these tweens are freed goes into the emptied
        // list and not into the one being walked.
        auto dead = std::move(graveyard);
        graveyard.clear();
        for (Tw* t : dead) {
            // The key serves just as a map key here and is not dereferenced, so the object may
            // already be gone.
            auto it = byObj.find(t->key);
            if (it != byObj.end()) {
                std::erase(it->second, t);
                if (it->second.empty()) byObj.erase(it);
            }
            owned.erase(t->id);  // frees t
        }
    }

    // Makes rotateTo and rotateBy replace each other, since both write the angles.
    static int group(Kind k) {
        return k == Kind::RotateBy ? static_cast<int>(Kind::Rotate) : static_cast<int>(k);
    }

    // Functions cannot be compared, so a tween with a callback never counts as a repeat. The
    // target is left out because the caller compares tweens of one object.
    static bool sameArgs(const Args& x, const Args& y) {
        if (x.completeFn || y.completeFn || x.updateFn || y.updateFn) return false;
        return x.kind == y.kind && x.axes == y.axes && x.to == y.to && x.alpha == y.alpha &&
               x.time == y.time && x.delay == y.delay && x.ease == y.ease && x.loop == y.loop &&
               x.local == y.local && x.method == y.method && x.methodTarget == y.methodTarget &&
               x.from == y.from && x.valueTo == y.valueTo;
    }

    // Applies the replacement rule; false when the new tween is dropped.
    bool replaceSameKind(Tw* t) {
        // Handle tweens run side by side, and Value tweens write nothing to the object, so neither
        // replaces another.
        if (t->front != Front::Table || t->a.kind == Kind::Value) return true;
        auto it = byObj.find(t->key);
        if (it == byObj.end()) return true;
        // Gathered before anything is killed, so an identical tween found late in the list still
        // leaves the others running.
        std::vector<Tw*> same;
        for (Tw* o : it->second)
            if (o != t && !o->dead && o->running && o->front == Front::Table &&
                group(o->a.kind) == group(t->a.kind)) {
                // The running twin carries on undisturbed; asking for the same move every frame
                // does not restart it.
                if (sameArgs(o->a, t->a)) return false;
                same.push_back(o);
            }
        for (Tw* o : same) kill(o);
        return true;
    }

    static Vec3 readVec(Tw* t) {
        Transform& tr = t->key->transform();
        switch (t->a.kind) {
            case Kind::Move:
            case Kind::PunchPosition:
            case Kind::ShakePosition:
                return t->a.local ? tr.localPosition() : tr.position();
            case Kind::Scale:
            case Kind::PunchScale:
                return tr.localScale();
            case Kind::Rotate:
            case Kind::RotateBy:
                return t->a.local ? tr.localEulerAngles() : tr.eulerAngles();
            default:
                return {};
        }
    }

    static void writeVec(Tw* t, const Vec3& want) {
        // Only the named axes change; others stay as whoever else set them.
        Vec3 v = readVec(t);
        for (int i = 0; i < 3; ++i)
            if (t->a.axes & (1u << i)) v[i] = want[i];
        Transform& tr = t->key->transform();
        switch (t->a.kind) {
            case Kind::Move:
            case Kind::PunchPosition:
            case Kind::ShakePosition:
                if (t->a.local)
                    tr.setLocalPosition(v);
                else
                    tr.setPosition(v);
                break;
            case Kind::Scale:
            case Kind::PunchScale:
                tr.setLocalScale(v);
                break;
            case Kind::Rotate:
            case Kind::RotateBy:
                if (t->a.local)
                    tr.setLocalEulerAngles(v);
                else
                    tr.setEulerAngles(v);
                break;
            default:
                break;
        }
    }

    // The first sprite decides, then the first label. writeAlpha() sets all of them, so parts with
    // different alphas take one common value as soon as the fade runs.
    static float readAlpha(GameObject& g) {
        if (auto s = g.getComponent<SpriteRenderer>(); !s.isNull()) return s->color.a;
        if (auto l = g.getComponent<TextLabel>(); !l.isNull()) return l->color.a;
        return 1;
    }
    static void writeAlpha(GameObject& g, float a) {
        for (auto& s : g.getComponents<SpriteRenderer>()) s->color.a = a;
        for (auto& l : g.getComponents<TextLabel>()) l->color.a = a;
    }

    // Start values are read here and not in issue(), so a delayed tween sets off from where the
    // object is once the delay has passed.
    static void begin(Tw* t) {
        t->running = true;
        auto& a = t->a;
        switch (a.kind) {
            case Kind::Fade:
                t->originAlpha = readAlpha(*t->key);
                break;
            case Kind::Value:
                break;
            default:
                t->origin = readVec(t);
                break;
        }
        // Turns the short way round: from 350 to 10 the difference of -340 wraps to +20.
        if (a.kind == Kind::Rotate)
            for (int i = 0; i < 3; ++i) t->delta[i] = wrapSigned(a.to[i] - t->origin[i]);
        // The amounts are in full turns, so 0.25 means 90 degrees.
        if (a.kind == Kind::RotateBy) t->delta = a.to * 360.0f;
        // A handle punch names the scale to reach, so going from 1 to 1.2 gives an amount of 0.2;
        // the builder's punches and shakes give the amount itself.
        if (a.kind == Kind::PunchPosition || a.kind == Kind::PunchScale || a.kind == Kind::ShakePosition)
            t->amount = t->handlePunch ? a.to - t->origin : a.to;
    }

    // Progress through the current cycle in [0, 1] and whether the tween is over.
    static float progress(const Tw* t, double now, bool& done) {
        double dur = t->a.time;
        double e = now - t->started;
        done = false;
        // A duration of zero ends at once even when looping; any other loop runs until it is
        // killed.
        if (dur <= 0 || (t->a.loop == Loop::None && e + kEps >= dur)) {
            done = true;
            return 1;
        }
        if (e <= 0) return 0;
        double c = e / dur;
        if (t->a.loop == Loop::None) return static_cast<float>(c);
        // With the slack, c = 1.9999999 counts as the start of cycle 2. The difference on the next
        // line is then slightly negative, hence the max.
        double k = std::floor(c + kEps);
        double f = std::max(0.0, c - k);
        // Odd cycles run backwards: with a duration of 2, an elapsed time of 2.5 gives c = 1.25, k
        // = 1 and f = 0.25, which becomes 0.75.
        if (t->a.loop == Loop::PingPong && static_cast<long long>(k) % 2 == 1) f = 1 - f;
        return static_cast<float>(f);
    }

    void apply(Tw* t, float p, bool done) {
        auto& a = t->a;
        float e = evaluateEase(a.ease, p);
        switch (a.kind) {
            case Kind::Move:
            case Kind::Scale:
                // The last step writes the target itself, so no rounding from the interpolation
                // remains.
                writeVec(t, done ? a.to : t->origin + (a.to - t->origin) * e);
                break;
            case Kind::Rotate:
                // Finishing on the named angle matters here: 350 to 10 runs up to 370 on the way
                // but ends at 10.
                writeVec(t, done ? a.to : t->origin + t->delta * e);
                break;
            case Kind::RotateBy:
                writeVec(t, t->origin + t->delta * e);
                break;
            case Kind::Fade:
                writeAlpha(*t->key, done ? a.alpha : t->originAlpha + (a.alpha - t->originAlpha) * e);
                break;
            // Two and a half swings under a quadratic fade: at p = 0.1 the sine is 1 and the fade
            // 0.81, so the object is 81% of the amount away. The easing does not shape this
            // motion, nor the shake's.
            case Kind::PunchPosition:
            case Kind::PunchScale: {
                // A damped swing towards the amount and back, ending exactly where it began.
                float d = done ? 0 : std::sin(2 * kPi * 2.5f * p) * (1 - p) * (1 - p);
                writeVec(t, t->origin + t->amount * d);
                break;
            }
            case Kind::ShakePosition: {
                Vec3 v = t->origin;
                if (!done) {
                    // The offset depends on the tween's id and the frame alone, so tweens shaking
                    // in the same frame move differently.
                    std::uint64_t h =
                        mix(t->id * 0x100000001b3ull ^ static_cast<std::uint64_t>(frameCount()));
                    for (int i = 0; i < 3; ++i) {
                        h = mix(h);
                        // The top 24 bits fit a float exactly and map to [-1, 1). The range
                        // shrinks with progress: an amount of 4 at p = 0.75 stays within 1 of the
                        // origin.
                        float r = static_cast<float>(h >> 40) / static_cast<float>(1ull << 24) * 2 - 1;
                        v[i] += r * t->amount[i] * (1 - p);
                    }
                }
                writeVec(t, v);
                break;
            }
            case Kind::Value:
                break;
        }
        if (a.updateFn) {
            // Value tweens report the interpolated number, 12.5 for 10 to 20 at e = 0.25; other
            // kinds report the eased fraction.
            float v = a.kind == Kind::Value ? (done ? a.valueTo : a.from + (a.valueTo - a.from) * e) : e;
            auto fn = a.updateFn;  // the callback may cancel this tween
            fn(v);
        }
    }

    void update(Tw* t, double now) {
        if (!t->a.target.alive()) {
            kill(t);
            return;
        }
        bool done = false;
        float p = progress(t, now, done);
        apply(t, p, done);
        // A tween cancelled by its own update callback in the last step does not report
        // completion.
        if (!done || t->dead) return;
        // Killed before the callbacks run, so they already see the tween as finished and may start
        // a follow-up on the same object.
        kill(t);
        std::string method = t->a.method;
        Ref<GameObject> target = t->a.methodTarget.isNull() ? t->a.target : t->a.methodTarget;
        auto fn = t->a.completeFn;
        // A receiver that no longer exists loses the message, but the function below still runs.
        if (!method.empty() && target.alive()) target->sendMessage(method);
        if (fn) fn();
    }
};

void TweenRunner::install() {
    // Set before the hooks are registered, so a nested get() would not install them again.
    installed = true;
    detail::setTweenStage([] { TweenRunner::get().stage(); });
    detail::onObjectDestroyed([](GameObject& g) { TweenRunner::get().objectDestroyed(g); });
}

void TweenRunner::stage() {
    inStage = true;
    double now = pf::time();
    // The loops use fixed counts and indices because callbacks can append to waiting, which may
    // move its storage and would break iterators.
    size_t nWait = waiting.size();  // tweens issued during this stage wait for the next frame
    size_t nRun = running.size();
    // Running tweens go first; one started below is updated there, so it does not advance twice in
    // a stage.
    for (size_t i = 0; i < nRun; ++i) {
        Tw* t = running[i];
        if (!t->dead) update(t, now);
    }
    bool started = false;
    for (size_t i = 0; i < nWait; ++i) {
        Tw* t = waiting[i];
        if (t->dead || now - t->issued + kEps < t->a.delay) continue;
        started = true;
        // Counted from the due time, not from this frame: issued at 1.0 with a delay of 0.5 and
        // first seen at 1.52, the tween is already 0.02 in.
        t->started = t->issued + t->a.delay;
        if (!t->a.target.alive() || !replaceSameKind(t)) {
            kill(t);
            continue;
        }
        begin(t);
        running.push_back(t);
        update(t, now);
    }
    // purge() removes only dead tweens, so those now running have to leave the waiting list here.
    if (started) std::erase_if(waiting, [](Tw* t) { return t->running; });
    inStage = false;
    // Comes last, when neither loop holds a tween pointer any more.
    purge();
}

void TweenRunner::clear() {
    waiting.clear();
    running.clear();
    graveyard.clear();
    byObj.clear();
    owned.clear();
}

// Applies to both front ends; the killed tweens do not report completion.
void TweenRunner::objectDestroyed(GameObject& g) { killOn(g, true, true); }

// ---- Argument-table front end ---------------------------------------------------------

Builder::Builder(Kind kind, Ref<GameObject> target) : a_(std::make_unique<Args>()) {
    a_->kind = kind;
    a_->target = std::move(target);
}
// The source is marked as issued so that its destructor starts nothing; one chain gives one tween.
Builder::Builder(Builder&& o) noexcept : a_(std::move(o.a_)), issued_(o.issued_) { o.issued_ = true; }
// This is what starts the tween: a chained temporary issues at the end of its statement, a named
// builder when it leaves its scope.
Builder::~Builder() {
    if (!issued_ && a_) TweenRunner::get().issue(std::move(*a_), Front::Table);
}

// Naming an axis also sets its bit; writeVec() leaves axes without a bit alone, so x(5) does not
// pull y and z to 0.
Builder& Builder::x(float v) {
    a_->to.x = v;
    a_->axes |= 1;
    return *this;
}
Builder& Builder::y(float v) {
    a_->to.y = v;
    a_->axes |= 2;
    return *this;
}
Builder& Builder::z(float v) {
    a_->to.z = v;
    a_->axes |= 4;
    return *this;
}
Builder& Builder::xy(float xv, float yv) { return x(xv).y(yv); }
Builder& Builder::xyz(const Vec3& v) { return x(v.x).y(v.y).z(v.z); }
Builder& Builder::alpha(float a) {
    a_->alpha = a;
    return *this;
}
Builder& Builder::time(float t) {
    // Negative times become 0, which finishes the tween on its first update.
    a_->time = std::max(0.0f, t);
    return *this;
}
Builder& Builder::delay(float d) {
    a_->delay = std::max(0.0f, d);
    return *this;
}
Builder& Builder::ease(Ease e) {
    a_->ease = e;
    return *this;
}
Builder& Builder::ease(std::string_view name) {
    if (auto e = easeFromName(name))
        a_->ease = *e;
    else
        log::warning("unknown easing \"" + std::string(name) + "\"; easeOutExpo used");
    return *this;
}
Builder& Builder::loop(Loop l) {
    a_->loop = l;
    return *this;
}
Builder& Builder::local(bool on) {
    a_->local = on;
    return *this;
}
Builder& Builder::onComplete(std::string method, Ref<GameObject> target) {
    a_->method = std::move(method);
    a_->methodTarget = std::move(target);
    return *this;
}
Builder& Builder::onCompleteFn(std::function<void()> fn) {
    a_->completeFn = std::move(fn);
    return *this;
}
Builder& Builder::onUpdate(std::function<void(float)> fn) {
    a_->updateFn = std::move(fn);
    return *this;
}
Builder& Builder::from(float v) {
    a_->from = v;
    return *this;
}
Builder& Builder::to(float v) {
    a_->valueTo = v;
    return *this;
}

Builder moveTo(const Ref<GameObject>& obj) { return Builder(Kind::Move, obj); }
Builder scaleTo(const Ref<GameObject>& obj) { return Builder(Kind::Scale, obj); }
Builder rotateTo(const Ref<GameObject>& obj) { return Builder(Kind::Rotate, obj); }
Builder rotateBy(const Ref<GameObject>& obj) { return Builder(Kind::RotateBy, obj); }
Builder fadeTo(const Ref<GameObject>& obj) { return Builder(Kind::Fade, obj); }
Builder punchPosition(const Ref<GameObject>& obj) { return Builder(Kind::PunchPosition, obj); }
Builder punchScale(const Ref<GameObject>& obj) { return Builder(Kind::PunchScale, obj); }
Builder shakePosition(const Ref<GameObject>& obj) { return Builder(Kind::ShakePosition, obj); }
// The object is not changed, but it ties down the tween's life: when it is destroyed the tween
// ends. The numbers reach the caller through onUpdate().
Builder value(const Ref<GameObject>& obj, float from, float to) {
    Builder b(Kind::Value, obj);
    b.from(from).to(to);
    return b;
}

// Leaves handle tweens on the same object running; cancelAll() is their counterpart.
void stopAll(GameObject& obj) { TweenRunner::get().killOn(obj, true, false); }
int count(const GameObject& obj) { return TweenRunner::get().countOn(obj, Front::Table); }
bool isTweening(const GameObject& obj) { return count(obj) > 0; }

}  // namespace tween

// ---- Handle front end -------------------------------------------------------------------

namespace handletween {

namespace {
using tween::Kind;
using tween::TweenRunner;

// Issues at once, unlike a Builder. The tween cannot begin before a stage reaches it, so the calls
// chained onto the Desc still come in time.
Desc make(GameObject& obj, Kind kind, const Vec3& to, float time, bool local = false) {
    TweenRunner::Args a;
    a.kind = kind;
    a.target = obj.self();
    // All three axis bits, so a handle tween writes the whole vector.
    a.axes = 7;
    a.to = to;
    a.time = std::max(0.0f, time);
    a.ease = Ease::Linear;
    a.local = local;
    auto* t = TweenRunner::get().issue(std::move(a), tween::Front::Handle);
    if (!t) return Desc(0);
    if (kind == Kind::PunchScale) t->handlePunch = true;
    return Desc(t->id);
}

template <class F>
Desc& edit(Desc& d, F&& f) {
    // Looked up by id on each call, so editing a finished or dropped tween does nothing and cannot
    // reach freed memory.
    if (auto* t = TweenRunner::get().find(d.id())) f(*t);
    return d;
}
}  // namespace

Desc& Desc::ease(Ease e) {
    return edit(*this, [&](TweenRunner::Tw& t) { t.a.ease = e; });
}
Desc& Desc::delay(float d) {
    // Read only while the tween waits; a change after it has started has no effect.
    return edit(*this, [&](TweenRunner::Tw& t) { t.a.delay = std::max(0.0f, d); });
}
Desc& Desc::onComplete(std::function<void()> fn) {
    return edit(*this, [&](TweenRunner::Tw& t) { t.a.completeFn = std::move(fn); });
}
Desc& Desc::onUpdate(std::function<void(float)> fn) {
    return edit(*this, [&](TweenRunner::Tw& t) { t.a.updateFn = std::move(fn); });
}
Desc& Desc::loop(Loop l) {
    return edit(*this, [&](TweenRunner::Tw& t) { t.a.loop = l; });
}

Desc move(GameObject& obj, const Vec3& worldTo, float time) { return make(obj, Kind::Move, worldTo, time); }
Desc moveLocal(GameObject& obj, const Vec3& localTo, float time) {
    return make(obj, Kind::Move, localTo, time, true);
}
Desc scale(GameObject& obj, const Vec3& to, float time) { return make(obj, Kind::Scale, to, time); }
Desc punchScale(GameObject& obj, const Vec3& to, float time) { return make(obj, Kind::PunchScale, to, time); }
Desc value(GameObject& obj, float from, float to, float time) {
    TweenRunner::Args a;
    a.kind = Kind::Value;
    a.target = obj.self();
    a.time = std::max(0.0f, time);
    a.ease = Ease::Linear;
    a.from = from;
    a.valueTo = to;
    auto* t = TweenRunner::get().issue(std::move(a), tween::Front::Handle);
    return Desc(t ? t->id : 0);
}
// Unknown and finished ids are ignored. A cancelled tween stays where it is and its completion
// callback does not run.
void cancel(Id id) {
    if (auto* t = TweenRunner::get().find(id)) TweenRunner::get().kill(t);
}
void cancelAll(GameObject& obj) { TweenRunner::get().killOn(obj, false, true); }
bool isTweening(Id id) { return TweenRunner::get().find(id) != nullptr; }
int count(const GameObject& obj) { return TweenRunner::get().countOn(obj, tween::Front::Handle); }

}  // namespace handletween

namespace {
// Creates the runner during static initialisation, so its hooks are installed at start-up and not
// at the first tween.
struct Registrar {
    Registrar() { (void)tween::TweenRunner::get(); }
} registrar;
}  // namespace

}  // namespace pf
