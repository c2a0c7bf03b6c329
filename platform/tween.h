#pragma once
// One tween runner with two front ends:
//  - pf::tween: argument-table tweens (move, scale, rotate, fade, punch, shake,
//    value) with the same-kind replacement rule and named completions;
//  - pf::handletween: handle-based tweens with no replacement rule.
// Tweens run at stage 8 of the frame, in the order they started, and keep
// running on inactive objects; destroy and pool despawn end them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core.h"

namespace pf {

enum class Ease {
    Linear,
    EaseOutExpo,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutBounce,
    EaseOutElastic,
    EaseOutSine,
    EaseInOutQuad,
    Spring,
    InCirc,
    OutCirc,
    OutQuart,
};
float evaluateEase(Ease e, float t);                      // 0 at 0, 1 at 1
std::optional<Ease> easeFromName(std::string_view name);  // "easeOutBack", "spring", "linear", ...

enum class Loop { None, Loop, PingPong };

namespace tween {

enum class Kind { Move, Scale, Rotate, RotateBy, Fade, PunchPosition, PunchScale, ShakePosition, Value };

// Collects the arguments and issues the tween when it goes out of scope (at the
// end of the statement):  tween::moveTo(obj).y(15).time(0.4f).ease(Ease::Spring);
class Builder {
  public:
    Builder(Kind kind, Ref<GameObject> target);
    Builder(Builder&&) noexcept;
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder();

    Builder& x(float v);
    Builder& y(float v);
    Builder& z(float v);
    Builder& xy(float x, float y);
    Builder& xyz(const Vec3& v);
    Builder& alpha(float a);               // fade target
    Builder& time(float t);                // default 1 s
    Builder& delay(float d);               // default 0
    Builder& ease(Ease e);                 // default easeOutExpo
    Builder& ease(std::string_view name);  // unknown names keep the default (log line)
    Builder& loop(Loop l);
    Builder& local(bool on = true);  // default world space (scale is always local)
    // Completion: the named method on every component of target (default: the tweened object).
    Builder& onComplete(std::string method, Ref<GameObject> target = {});
    Builder& onCompleteFn(std::function<void()> fn);
    Builder& onUpdate(std::function<void(float)> fn);  // value tweens
    Builder& from(float v);                            // value tweens
    Builder& to(float v);                              // value tweens
    void cancel() { issued_ = true; }                  // drop without issuing

  private:
    friend struct TweenRunner;
    struct Args;
    std::unique_ptr<Args> a_;
    bool issued_ = false;
};

Builder moveTo(const Ref<GameObject>& obj);
Builder scaleTo(const Ref<GameObject>& obj);
Builder rotateTo(const Ref<GameObject>& obj);
Builder rotateBy(const Ref<GameObject>& obj);  // amounts in whole turns (1 = 360 degrees)
Builder fadeTo(const Ref<GameObject>& obj);    // alpha of the sprite or text colour
Builder punchPosition(const Ref<GameObject>& obj);
Builder punchScale(const Ref<GameObject>& obj);
Builder shakePosition(const Ref<GameObject>& obj);
// A value from -> to, calling onUpdate each update; owned by obj (dies with it).
Builder value(const Ref<GameObject>& obj, float from, float to);

// Stops running and still-delayed tweens of this front end on obj, leaving it where it is.
void stopAll(GameObject& obj);
int count(const GameObject& obj);  // running + delayed, this front end
bool isTweening(const GameObject& obj);

}  // namespace tween

namespace handletween {

using Id = std::uint64_t;

// A handle-based tween; setters may be chained right after creation.
class Desc {
  public:
    explicit Desc(Id id) : id_(id) {}
    Id id() const { return id_; }
    Desc& ease(Ease e);
    Desc& delay(float d);
    Desc& onComplete(std::function<void()> fn);
    Desc& onUpdate(std::function<void(float)> fn);
    Desc& loop(Loop l);

  private:
    Id id_;
};

Desc move(GameObject& obj, const Vec3& worldTo, float time);  // default ease linear
Desc moveLocal(GameObject& obj, const Vec3& localTo, float time);
Desc scale(GameObject& obj, const Vec3& to, float time);
// The scale swings towards `to` and back to the object's own scale.
Desc punchScale(GameObject& obj, const Vec3& to, float time);
Desc value(GameObject& obj, float from, float to, float time);
void cancel(Id id);
void cancelAll(GameObject& obj);
bool isTweening(Id id);
int count(const GameObject& obj);

}  // namespace handletween

}  // namespace pf
