#include "scenes/scene_parts.h"

namespace scenes::parts {

pf::Ref<pf::Camera> camera(float halfHeight) {
    auto cam = pf::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    auto c = cam->addComponent<pf::Camera>();
    c->orthographicSize = halfHeight;
    cam->transform().setPosition({0, 0, -10});
    return c;
}

pf::Ref<pf::GameObject> sprite(const std::string& name, const std::string& spriteName, pf::Vec3 at,
                               float scale, pf::GameObject* parent) {
    auto g = pf::GameObject::create(name, parent);
    g->addComponent<pf::SpriteRenderer>()->sprite = spriteName;
    g->transform().setPosition(at);
    g->transform().setLocalScale({scale, scale, 1});
    return g;
}

pf::Ref<pf::TextLabel> label(const std::string& name, const std::string& text, pf::Vec3 at, int fontSize,
                             float characterSize, pf::GameObject* parent) {
    auto g = pf::GameObject::create(name, parent);
    auto t = g->addComponent<pf::TextLabel>();
    t->text = text;
    t->fontSize = fontSize;
    t->characterSize = characterSize;
    g->transform().setPosition(at);
    return t;
}

pf::Ref<pf::GameObject> button(const std::string& name, const std::string& spriteName, pf::Vec3 at,
                               float scale, pf::GameObject* parent) {
    auto g = sprite(name, spriteName, at, scale, parent);
    auto box = g->addComponent<pf::BoxCollider>();
    const pf::Vec2 s = pf::spriteWorldSize(spriteName);
    box->size = {s.x, s.y, 0};
    return g;
}

}  // namespace scenes::parts

namespace scenes::parts {

void title(float y, float scale, float z) {
    // TILE and a flower-star, then BLOOM under it.
    const char* names[] = {"titleC", "titleO1", "titleL", "titleO2", "titleR"};
    const char* art[] = {"title_T", "title_I", "title_L", "title_E", "piece_5"};
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * 1.45f * scale;
        sprite(names[i], art[i], {x, y, z}, (i == 4 ? 1.3f : 1.8f) * scale);
    }
    auto word = label("titleZwirl", "BLOOM", {0, y - 1.55f * scale, z}, 96, 0.13f * scale);
    word->color = {1.0f, 0.86f, 0.35f, 1};
    auto line =
        label("titleVorta", "match the tiles, let them bloom", {0, y - 2.5f * scale, z}, 28, 0.15f * scale);
    line->color = {1, 1, 1, 1};
}

}  // namespace scenes::parts
