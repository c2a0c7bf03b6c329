/*
 * Keeps each object's place in the scene tree and works out its world matrix on demand. Setters
 * store local values and call markDirty, which passes the flag down to the children; localToWorld
 * later rebuilds the matrix through the parents and clears the flag. World positions go through
 * the parent's matrix, while world angles and scales are added or multiplied along the parent
 * chain. A change of parent or sibling order also bumps the world's structureEpoch, so the cached
 * component lists are built again.
 */
#include "platform/core.h"
#include "platform/core_world.h"

namespace pf {

// ---- Transform -------------------------------------------------------------------

void Transform::markDirty() {
    if (dirty_) return;
    dirty_ = true;
    // A clean transform has clean parents, so a dirty one has dirty children: stopping at
    // a dirty child misses no clean watched one.
    if (watched_) {
        // Nobody may be reading the list: past a bound, say "look at everything" instead.
        constexpr size_t kMaxListed = 4096;
        World& w = theWorld();
        if (w.movedWatched.size() < kMaxListed)
            w.movedWatched.push_back(this);
        else
            ++w.watchEpoch;
    }
    for (auto& k : childrenOf(owner_)) k->transform_.markDirty();
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::trs(localPos_, localEuler_, localScale_);
        // Asking the parent first cleans the whole chain above, which keeps the rule markDirty's
        // early return relies on: a clean transform has clean parents.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
        static unsigned long stamps = 0;
        stamp_ = ++stamps;
    }
    return world_;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPos_ = p;
    markDirty();
}
Vec3 Transform::position() const {
    const Mat4& m = localToWorld();
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}
void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(p) : p);
}
void Transform::setPositionX(float v) {
    // Under a turned parent, a move along one world axis can change all three local axes, so the
    // whole point is read, altered and written back.
    Vec3 p = position();
    p.x = v;
    setPosition(p);
}
void Transform::setPositionY(float v) {
    Vec3 p = position();
    p.y = v;
    setPosition(p);
}
void Transform::setPositionZ(float v) {
    Vec3 p = position();
    p.z = v;
    setPosition(p);
}
void Transform::setLocalPositionX(float v) {
    localPos_.x = v;
    markDirty();
}
void Transform::setLocalPositionY(float v) {
    localPos_.y = v;
    markDirty();
}
void Transform::setLocalPositionZ(float v) {
    localPos_.z = v;
    markDirty();
}

Vec3 Transform::localEulerAngles() const {
    return {wrapDegrees(localEuler_.x), wrapDegrees(localEuler_.y), wrapDegrees(localEuler_.z)};
}
void Transform::setLocalEulerAngles(const Vec3& e) {
    localEuler_ = e;
    markDirty();
}
Vec3 Transform::eulerAngles() const {
    // World angles are the per-axis sum of the stored local angles, not taken from the matrix.
    // setEulerAngles subtracts the same parent sum, so with parents adding up to 30 a world angle
    // of 90 is stored as 60.
    Vec3 sum = localEuler_;
    for (Transform* p = parent_; p; p = p->parent_) sum += p->localEuler_;
    return {wrapDegrees(sum.x), wrapDegrees(sum.y), wrapDegrees(sum.z)};
}
void Transform::setEulerAngles(const Vec3& e) {
    Vec3 parentSum{0, 0, 0};
    for (Transform* p = parent_; p; p = p->parent_) parentSum += p->localEuler_;
    setLocalEulerAngles(e - parentSum);
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

int Transform::childCount() const { return static_cast<int>(childrenOf(owner_).size()); }

Transform* Transform::child(int i) const {
    auto& kids = childrenOf(owner_);
    if (i < 0 || i >= static_cast<int>(kids.size())) return nullptr;
    return &kids[static_cast<size_t>(i)]->transform_;
}

// Takes the first child whose name matches at each level and does not go back to try a later
// namesake. For "a/b" it steps to child "a", then to its child "b"; a missing step gives null, and
// so does an empty path.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& k : childrenOf(cur->owner_))
            if (k->name() == part) {
                next = &k->transform_;
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::siblingIndex() const {
    auto& sib = siblingsOf(owner_);
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int i) {
    auto& sib = siblingsOf(owner_);
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == &owner_; });
    if (it == sib.end()) return;
    // This copy keeps the object alive between the erase and the insert.
    auto keep = *it;
    ++theWorld().structureEpoch;
    sib.erase(it);
    // The range is taken after the erase: with four siblings three remain, so an index of 10
    // becomes 3 and puts the object last.
    size_t at = static_cast<size_t>(std::clamp(i, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<long>(at), keep);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    for (Transform* a = p; a; a = a->parent_)
        if (a == this) {
            log::error("cannot parent \"" + owner_.name() + "\" under its own descendant");
            return;
        }
    if (owner_.destroyed_ || (p && p->owner_.destroyed_)) return;
    ++theWorld().structureEpoch;
    // The world values must be read before parent_ changes, since they are worked out through the
    // old parent.
    Vec3 wpos = position();
    Vec3 weul = eulerAngles();
    Vec3 wscale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    auto self = owner_.shared_from_this();
    eraseShared(siblingsOf(owner_), &owner_);
    parent_ = p;
    if (p)
        childrenOf(p->owner_).push_back(self);
    else
        theWorld().roots.push_back(self);
    // markDirty stops at a transform that is already dirty, so the flag is cleared to make the
    // mark run down the subtree.
    dirty_ = false;
    markDirty();
    if (worldPositionStays) {
        setPosition(wpos);
        setEulerAngles(weul);
        Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent scale cannot
        // be divided out, so the value is kept as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({div(wscale.x, ps.x), div(wscale.y, ps.y), div(wscale.z, ps.z)});
    }
    bool nowActive = owner_.activeInHierarchy();
    if (wasActive != nowActive) ObjectAccess::propagate(owner_, nowActive);
}

}  // namespace pf
