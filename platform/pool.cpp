/*
 * Reuses copies of templates: despawn() deactivates a copy and parks it under the pool's holder
 * object, and spawn() takes a parked one before it instantiates another. Pools::items records
 * pool, template and scale by object address, and the free lists hold the parked copies. A destroy
 * hook drops the records of dead objects, and those of a whole pool when its holder goes. A copy
 * without a record is no longer the pool's, so despawn() destroys it.
 */
#include "platform/pool.h"

#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/tween.h"

namespace pf::pool {

namespace {

struct Item {
    std::string pool;
    std::string templateName;
    Ref<GameObject> obj;
    Vec3 scale{1, 1, 1};  // the copy's own scale, restored on every spawn
    bool spawned = true;
};

struct Pool {
    Ref<GameObject> holder;                            // lives in the scene that first used the pool
    std::map<std::string, int, std::less<>> counters;  // running number per template
    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> free;
};

struct Pools {
    std::map<std::string, Pool, std::less<>> pools;
    std::unordered_map<const GameObject*, Item> items;
    bool installed = false;

    static Pools& get() {
        static Pools p;
        if (!p.installed) {
            p.installed = true;
            detail::setPoolReset([] { clear(); });
            detail::onObjectDestroyed([](GameObject& g) { get().objectDestroyed(g); });
        }
        return p;
    }

    Pool& named(std::string_view name) {
        auto it = pools.find(name);
        if (it == pools.end()) it = pools.emplace(std::string(name), Pool{}).first;
        return it->second;
    }

    GameObject& holderOf(std::string_view name, Pool& p) {
        if (!p.holder.alive()) p.holder = GameObject::create(std::string(name) + "Pool");
        return *p.holder;
    }

    void objectDestroyed(GameObject& g) {
        // Records go by address, which a later object may be given again.
        items.erase(&g);
        // The pool's holder goes with its scene: the pool starts afresh (numbers from 001).
        for (auto& [name, p] : pools)
            if (p.holder.get() == &g) {
                p.holder.reset();
                p.free.clear();
                p.counters.clear();
                // Copies still in play lose their record too, so a later despawn() destroys them.
                std::erase_if(items, [&, &nm = name](const auto& kv) { return kv.second.pool == nm; });
            }
    }
};

void endEverything(GameObject& g) {
    tween::stopAll(g);
    handletween::cancelAll(g);
    for (auto& c : g.components()) {
        c->stopAllRoutines();
        c->cancelInvoke();
    }
    for (int i = 0; i < g.childCount(); ++i)
        if (auto k = g.child(i); !k.isNull()) endEverything(*k);
}

struct Registrar {
    Registrar() { (void)Pools::get(); }
} registrar;

}  // namespace

void declare(std::string_view pool) {
    Pools& s = Pools::get();
    s.holderOf(pool, s.named(pool));
}

Ref<GameObject> spawn(std::string_view poolName, std::string_view templateName, const Vec3& position,
                      const Vec3& euler) {
    Pools& s = Pools::get();
    Pool& p = s.named(poolName);
    s.holderOf(poolName, p);
    if (auto fl = p.free.find(templateName); fl != p.free.end()) {
        // Takes the copy returned last. Entries that died or lost their record are dropped on the
        // way.
        while (!fl->second.empty()) {
            Ref<GameObject> g = fl->second.back();
            fl->second.pop_back();
            auto it = s.items.find(g.get());
            if (!g.alive() || it == s.items.end()) continue;
            it->second.spawned = true;
            Transform& tr = g->transform();
            // Leaves the holder first, so that scale and place are not relative to it; activation
            // comes last, so enable hooks find the copy in position.
            tr.setParent(nullptr, false);
            tr.setLocalScale(it->second.scale);
            tr.setPosition(position);
            tr.setEulerAngles(euler);
            g->setActive(true);
            return g;
        }
    }
    // Hooks wait for the batch to close, so they see the numbered name.
    BuildBatch batch;
    Ref<GameObject> g = instantiate(templateName, position, euler);
    if (g.isNull()) return g;
    // Counts per pool and template and only for new copies: the first Gem is "Gem(Clone)001", the
    // 1000th ends in "1000", as %03d sets a minimum width.
    int n = ++p.counters[std::string(templateName)];
    char num[16];
    std::snprintf(num, sizeof num, "%03d", n);
    g->setName(g->name() + num);
    // Recorded before activation, so a hook that changes the scale does not alter the stored one.
    s.items[g.get()] =
        Item{std::string(poolName), std::string(templateName), g, g->transform().localScale(), true};
    g->setActive(true);
    return g;
}

void despawn(GameObject& obj) {
    Pools& s = Pools::get();
    auto it = s.items.find(&obj);
    if (it == s.items.end()) {
        destroy(obj);
        return;
    }
    if (!it->second.spawned) return;  // already back in the pool
    if (!obj.isAlive()) {
        s.items.erase(it);
        return;
    }
    // Marked first, so a disable hook that despawns the same copy returns at once. The strings and
    // the Ref are copied because hooks may erase the record and leave the iterator dangling.
    it->second.spawned = false;
    std::string poolName = it->second.pool;
    std::string templateName = it->second.templateName;
    Ref<GameObject> ref = it->second.obj;
    // Disable hooks first, then end whatever they or anyone else left running.
    obj.setActive(false);
    endEverything(obj);
    Pool& p = s.named(poolName);
    obj.transform().setParent(&s.holderOf(poolName, p).transform(), true);
    // Listed last, once hooks and running work have ended, so a spawn() from a hook cannot take a
    // half-parked copy.
    p.free[templateName].push_back(ref);
}

bool isSpawned(const GameObject& obj) {
    Pools& s = Pools::get();
    auto it = s.items.find(&obj);
    return it != s.items.end() && it->second.spawned && obj.isAlive();
}

int freeCount(std::string_view pool) {
    Pools& s = Pools::get();
    auto it = s.pools.find(pool);
    if (it == s.pools.end()) return 0;
    int n = 0;
    for (auto& [name, list] : it->second.free)
        for (auto& g : list)
            if (g.alive()) ++n;
    return n;
}

// The objects themselves stay; only the records go. The hooks stay installed too.
void clear() {
    Pools& s = Pools::get();
    s.pools.clear();
    s.items.clear();
}

}  // namespace pf::pool
