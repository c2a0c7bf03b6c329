/*
 * Implements the object tree and the switching of its components. A parent holds its children by
 * shared pointer, the World holds the roots, and the link upward runs through the transforms.
 * create() links in an empty object, attach() adds components and activates them, and setActive()
 * and setEnabled() hand effective changes to ObjectAccess. Edits bump epoch counters in the World.
 */
#include "platform/core.h"
#include "platform/core_world.h"

namespace pf {

// ---- Component ---------------------------------------------------------------------

Ref<GameObject> Component::object() const { return owner_ ? Ref<GameObject>(owner_) : Ref<GameObject>{}; }
Transform& Component::transform() const { return owner_->transform(); }
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}
bool Component::isAlive() const { return !destroyed_ && owner_ && owner_->isAlive(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    ++theWorld().watchEpoch;
    // Without an owner only the flag and epoch change; attach() asks for activation later.
    // Switching off needs an active hierarchy, since otherwise the component wasn't running.
    if (!owner_ || destroyed_) return;
    if (on)
        ObjectAccess::activateComponent(shared_from_this());
    else if (owner_->activeInHierarchy())
        ObjectAccess::deactivateComponent(*this);
}

// ---- GameObject --------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {
    id_ = theWorld().nextId++;
}
GameObject::~GameObject() = default;

Ref<GameObject> GameObject::create(std::string name, GameObject* parent) {
    auto g = std::make_shared<GameObject>(std::move(name));
    ++theWorld().structureEpoch;
    // A null or destroyed parent makes the new object a root. Nothing is activated here because it
    // has no components yet.
    if (parent && !parent->destroyed_) {
        g->transform_.parent_ = &parent->transform_;
        parent->children_.push_back(g);
    } else {
        theWorld().roots.push_back(g);
    }
    return Ref<GameObject>(g);
}

bool GameObject::activeInHierarchy() const {
    if (destroyed_ || detached_) return false;
    for (const GameObject* g = this; g; g = g->parent())
        if (!g->activeSelf_) return false;
    return true;
}

GameObject* GameObject::parent() const { return transform_.parent_ ? &transform_.parent_->owner_ : nullptr; }

void GameObject::setLayer(int l) {
    if (layer_ == l) return;
    layer_ = l;
    ++theWorld().watchEpoch;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    ++theWorld().structureEpoch;
    bool before = activeInHierarchy();
    activeSelf_ = on;
    bool after = activeInHierarchy();
    // Under an inactive ancestor the flag changes but the effective state doesn't, so nothing is
    // propagated.
    if (before == after) return;
    // propagate() skips objects that are inactive themselves; for the object being
    // switched off, run it with the flag still on so its own components hear it.
    if (!after) {
        activeSelf_ = true;
        ObjectAccess::propagate(*this, false);
        activeSelf_ = false;
    } else {
        ObjectAccess::propagate(*this, true);
    }
}

void GameObject::attach(std::shared_ptr<Component> c) {
    // Owner and list entry are set before activation so that code it runs can already reach both.
    // A destroyed object still stores the component but doesn't activate it.
    c->owner_ = shared_from_this();
    components_.push_back(c);
    ++theWorld().structureEpoch;
    if (!destroyed_) ObjectAccess::activateComponent(c);
}

Ref<GameObject> GameObject::findChild(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? t->gameObject().self() : Ref<GameObject>{};
}

Ref<GameObject> GameObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return {};
    return Ref<GameObject>(children_[static_cast<size_t>(index)]);
}

bool GameObject::sendMessage(std::string_view method, const Arg& arg) {
    // The copy keeps receivers alive and lets handlers attach components, which then miss this
    // message. Delivery goes on after one component has handled it.
    auto comps = components_;
    bool handled = false;
    for (auto& c : comps)
        if (!c->destroyed_ && c->callMethod(method, arg)) handled = true;
    if (!handled) log::debug("no receiver for \"" + std::string(method) + "\" on \"" + name_ + "\"");
    return handled;
}

void GameObject::visit(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    visitImpl(includeInactive, fn);
}

// Visits parents before children. A false from fn ends the entire walk, whereas a skipped inactive
// subtree returns true so its siblings are still visited. fn must not add or remove children, as
// the list is iterated in place.
bool GameObject::visitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    if (!includeInactive && !activeSelf_) return true;
    if (!fn(*this)) return false;
    for (auto& k : children_)
        if (!k->visitImpl(includeInactive, fn)) return false;
    return true;
}

// ---- Current-instance slots ---------------------------------------------------

namespace detail {
namespace {
// Never freed: slots are statics, and some are destroyed at exit after this list would be.
std::vector<CurrentSlot*>& currentSlots() {
    static auto* slots = new std::vector<CurrentSlot*>();
    return *slots;
}
}  // namespace

CurrentSlot::CurrentSlot(bool kept) {
    // Kept slots stay off the list, so letGoOf() passes them by and the destructor's erase finds
    // nothing to remove.
    if (!kept) currentSlots().push_back(this);
}
CurrentSlot::~CurrentSlot() { std::erase(currentSlots(), this); }

void letGoOf(const std::shared_ptr<const void>& gone) {
    for (CurrentSlot* s : currentSlots()) s->letGoOf(gone);
}
}  // namespace detail

}  // namespace pf
