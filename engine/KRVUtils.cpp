/*
 * Measures a visual through its renderer and scales it evenly to fit one board cell. Without a
 * level loop the sizing falls back to a cell of 1, no spacing and no padding.
 */
#include "engine/KRVUtils.h"

#include <algorithm>

#include "engine/GameManager.h"
#include "platform/log.h"

bool KRVUtils::isPooling() { return !gm.isNull() && gm->usingPoolManager; }

pf::Bounds KRVUtils::findObjectBounds(pf::GameObject& obj) {
    pf::Ref<pf::Renderer> r = obj.getComponent<pf::Renderer>();
    // The object's own renderer wins; otherwise the first direct child that has one. Deeper
    // descendants are not searched.
    if (r.isNull()) {
        for (int i = 0; i < obj.childCount() && r.isNull(); ++i)
            if (auto k = obj.child(i); !k.isNull()) r = k->getComponent<pf::Renderer>();
    }
    if (r.isNull()) {
        pf::log::error("no renderer to measure on \"" + obj.name() + "\"");
        return pf::Bounds{};
    }
    return r->bounds();
}

void KRVUtils::autoScalePadded(pf::GameObject& obj) {
    autoScaleRatio(obj, gm.isNull() ? 1.0f : gm->boxPadding);
}

void KRVUtils::autoScaleRatio(pf::GameObject& obj, float ratio) {
    // Measuring starts from scale 1, so repeated calls do not build on the previous scale.
    obj.transform().setLocalScale({1, 1, 1});
    pf::Bounds b = findObjectBounds(obj);
    pf::Vec3 s = b.size();
    // The floor keeps the division below from dividing by zero when the visual has no width or
    // height.
    float e = std::max({s.x, s.y, 1e-7f});
    float size = gm.isNull() ? 1.0f : gm->size;
    float spacing = gm.isNull() ? 0.0f : gm->spacingPercentage;
    // With size 1, spacing 10, ratio 1 and a longer side of 2, k is 0.45.
    float k = size * (1.0f - spacing / 100.0f) * ratio / e;
    obj.transform().setLocalScale({k, k, k});
    if (auto col = obj.getComponent<pf::BoxCollider>(); !col.isNull()) {
        float m = std::max({s.x, s.y, s.z});
        col->size = {m, m, s.z + 0.01f};
        col->center = {0, 0, 0};
    }
}

void KRVUtils::resetStatics() {
    gm = {};
    wc = {};
    vm = {};
}
