/*
 * Holds the single world and the free functions that search, destroy and build objects, scenes and
 * templates in it. The destroy calls and loadScene only leave a request in the world to be carried
 * out later, while loadSceneNow acts at once. Templates are built inside a BuildBatch, as scenes
 * are, so awake and onEnable wait until the whole tree stands.
 */
#include "platform/core_world.h"

#include "platform/core.h"

namespace pf {

World& theWorld() {
    static World w;
    return w;
}

namespace {
// Components hold their object; at exit the trees are taken apart without any
// callbacks (other statics may already be gone) so nothing is left in a cycle.
void breakCycles(GameObject& g) {
    // The children are moved out before the recursion, so the object no longer holds them while
    // they are taken apart.
    auto kids = std::move(ObjectAccess::children(g));
    for (auto& k : kids) breakCycles(*k);
    ObjectAccess::comps(g).clear();
}
}  // namespace

World::~World() {
    auto all = std::move(roots);
    for (auto& r : all) breakCycles(*r);
}

// ---- World operations ----------------------------------------------------------------

void destroy(GameObject& obj) {
    // The pending flag keeps an object from being queued twice. Nothing is torn down here;
    // ObjectAccess::processDestroys does that, so the caller can go on using the object for now.
    if (obj.destroyed_ || obj.destroyPending_) return;
    obj.destroyPending_ = true;
    theWorld().pendingDestroyObjs.push_back(obj.shared_from_this());
}
void destroy(const Ref<GameObject>& obj) {
    if (!obj.isNull()) destroy(*obj);
}
void destroy(const Ref<Component>& c) {
    // Components carry no pending mark, so one may be queued twice; processDestroys skips it the
    // second time because it is destroyed by then.
    if (c.isNull() || !c.alive()) return;
    theWorld().pendingDestroyComps.push_back(c.shared());
}
void destroy(GameObject& obj, float delay) {
    if (delay <= 0) {
        destroy(obj);
        return;
    }
    // A weak pointer, so the waiting call does not keep the object alive; if it has gone by then,
    // the call does nothing.
    std::weak_ptr<GameObject> weak = obj.shared_from_this();
    invokeFunction(
        nullptr,
        [weak] {
            if (auto g = weak.lock()) destroy(*g);
        },
        delay);
}

void dontDestroyOnLoad(GameObject& obj) {
    // The mark goes on the topmost parent because performLoad looks at keep_ on roots only. It is
    // placed once, for the root at the time of the call; a later move under another root is not
    // followed.
    GameObject* r = &obj;
    while (r->parent()) r = r->parent();
    r->keep_ = true;
}

namespace {
bool pathMatches(const GameObject& g, const std::vector<std::string_view>& parts) {
    const GameObject* cur = &g;
    // Compares from the last part upwards: for "A/B" the object must be named B and its parent A.
    // A path longer than the chain of parents fails.
    for (size_t i = parts.size(); i-- > 0;) {
        if (!cur || cur->name() != parts[i]) return false;
        cur = cur->parent();
    }
    return true;
}
template <class F>
GameObject* firstIn(GameObject& g, bool includeInactive, const F& matches) {
    // Testing the object's own flag is enough, since the walk starts at a root and turns back at
    // the first inactive object, leaving out its whole subtree.
    if (!includeInactive && !g.activeSelf()) return nullptr;
    if (matches(g)) return &g;
    for (auto& k : childrenOf(g))
        if (GameObject* f = firstIn(*k, includeInactive, matches)) return f;
    return nullptr;
}
Ref<GameObject> findImpl(std::string_view name, bool includeInactive) {
    std::vector<std::string_view> parts;
    // A leading slash ties the path to a root: "/A/B" finds B only under a root A, while "A/B" may
    // match at any depth.
    bool rooted = !name.empty() && name[0] == '/';
    std::string_view rest = rooted ? name.substr(1) : name;
    while (true) {
        size_t s = rest.find('/');
        parts.push_back(rest.substr(0, s));
        if (s == std::string_view::npos) break;
        rest = rest.substr(s + 1);
    }
    auto matches = [&](const GameObject& g) {
        return g.name() == parts.back() && pathMatches(g, parts) && (!rooted || [&] {
                   const GameObject* c = &g;
                   // This climb needs no null test because pathMatches has already passed, so
                   // there is a parent for each step. With two parts it climbs once and then
                   // requires that no parent is left.
                   for (size_t i = 1; i < parts.size(); ++i) c = c->parent();
                   return c->parent() == nullptr;
               }());
    };
    // In the order GameObject::visit walks; nothing is changed on the way, so no copies.
    for (auto& r : theWorld().roots)
        if (GameObject* g = firstIn(*r, includeInactive, matches)) return g->self();
    return {};
}
}  // namespace

Ref<GameObject> find(std::string_view name) { return findImpl(name, false); }
unsigned long treeEpoch() { return theWorld().structureEpoch; }
Ref<GameObject> findIncludingInactive(std::string_view name) { return findImpl(name, true); }

std::vector<Ref<GameObject>> findAllWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    auto roots = theWorld().roots;
    for (auto& r : roots)
        r->visit(false, [&](const GameObject& g) {
            if (g.tag() == tag) out.push_back(const_cast<GameObject&>(g).self());
            return true;
        });
    return out;
}
Ref<GameObject> findWithTag(std::string_view tag) {
    // Gathers every match first, then takes the front one, so it costs a full walk of the active
    // tree even when the first root matches.
    auto all = findAllWithTag(tag);
    return all.empty() ? Ref<GameObject>{} : all.front();
}
std::vector<Ref<GameObject>> rootObjects() {
    std::vector<Ref<GameObject>> out;
    for (auto& r : theWorld().roots) out.emplace_back(r);
    return out;
}
bool sendMessage(const Ref<GameObject>& obj, std::string_view method, const Arg& arg) {
    if (obj.isNull()) return false;
    return obj->sendMessage(method, arg);
}

void registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    auto& s = theWorld().scenes;
    // A scene registered again under the same name replaces the old entry and moves to the end of
    // the list, which matters to loadScene by index: it takes the first entry with that index.
    std::erase_if(s, [&](const SceneEntry& e) { return e.name == name; });
    s.push_back({std::move(name), buildIndex, std::move(builder)});
}
void unregisterScene(std::string_view name) {
    std::erase_if(theWorld().scenes, [&](const SceneEntry& e) { return e.name == name; });
}
bool sceneExists(std::string_view name) {
    for (auto& s : theWorld().scenes)
        if (s.name == name) return true;
    return false;
}
std::vector<std::string> sceneNames() {
    std::vector<std::string> out;
    for (auto& s : theWorld().scenes) out.push_back(s.name);
    return out;
}
void loadScene(std::string_view name) {
    if (!sceneExists(name)) {
        log::error("scene \"" + std::string(name) + "\" is not registered; nothing loaded");
        return;
    }
    // There is one slot for the request, so a second call before the load replaces the first. An
    // unknown name leaves an earlier request standing.
    theWorld().pendingScene = std::string(name);
    theWorld().hasPendingScene = true;
}
void loadScene(int buildIndex) {
    for (auto& s : theWorld().scenes)
        if (s.buildIndex == buildIndex) {
            loadScene(s.name);
            return;
        }
    log::error("no scene at build position " + std::to_string(buildIndex) + "; nothing loaded");
}
bool loadSceneNow(std::string_view name) {
    // Cleared before the load, not after it, so a request made by the new scene's own code while
    // it loads is kept.
    theWorld().hasPendingScene = false;
    return ObjectAccess::performLoad(std::string(name));
}
const std::string& currentSceneName() { return theWorld().currentScene; }
int currentSceneBuildIndex() { return theWorld().currentIndex; }
void setSceneLoadObserver(std::function<void(const std::string&)> fn) {
    ObjectAccess::sceneLoadObserver() = std::move(fn);
}
void addSceneLoadedListener(const Ref<Component>& owner, std::function<void(const std::string&)> fn) {
    theWorld().sceneListeners.push_back({owner.shared(), std::move(fn)});
}

void registerTemplate(std::string name, TemplateBuilder builder) {
    theWorld().templates[std::move(name)] = std::move(builder);
}
bool templateExists(std::string_view name) { return theWorld().templates.count(std::string(name)) > 0; }

namespace {

// Builds a registered template in one batch; `seat` places the new root before
// the batch ends, so its components wake where it stands.
template <class Seat>
Ref<GameObject> buildTemplate(std::string_view templateName, Seat seat) {
    auto it = theWorld().templates.find(std::string(templateName));
    if (it == theWorld().templates.end()) {
        log::error("template \"" + std::string(templateName) + "\" is not registered");
        return {};
    }
    // The builder is copied because it may register templates itself, which could replace the
    // entry or invalidate the iterator while it runs.
    TemplateBuilder builder = it->second;
    // Must open before builder() runs. It closes as the function returns, so unless an outer batch
    // is open the components have woken by the time the caller gets the object.
    BuildBatch batch;
    Ref<GameObject> root = builder();
    if (root.isNull()) return root;
    root->setName(std::string(templateName) + "(Clone)");
    seat(*root);
    return root;
}

}  // namespace

Ref<GameObject> instantiate(std::string_view templateName, const Vec3& position, const Vec3& euler,
                            Transform* parent) {
    return buildTemplate(templateName, [&](GameObject& root) {
        // The parent comes first because setPosition and setEulerAngles convert world values
        // through it; set the other way round, the object would be carried off by its new parent.
        if (parent) root.transform().setParent(parent, false);
        root.transform().setPosition(position);
        root.transform().setEulerAngles(euler);
    });
}

Ref<GameObject> instantiateInPlace(std::string_view templateName) {
    return buildTemplate(templateName, [](GameObject&) {});
}

BuildBatch::BuildBatch() { ++theWorld().batchDepth; }
BuildBatch::~BuildBatch() {
    // Batches nest, and only the outermost flushes: closing an inner one takes the depth from 2 to
    // 1 and wakes nothing.
    if (--theWorld().batchDepth == 0) ObjectAccess::flushActivation();
}

}  // namespace pf
