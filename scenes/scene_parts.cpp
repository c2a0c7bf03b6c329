/*
 * Creates the game objects that scene builders assemble, and keeps no state, so a second call
 * makes a second object. The picture helpers return the object, the camera and text ones the
 * component, ready for the caller to adjust. Button, title and decoration are built on the sprite
 * helper, which places in world space; parts under a holder therefore get their local position set
 * afterwards.
 */
#include "scenes/scene_parts.h"

#include "platform/audio.h"
#include "screen_services/RPlayer.h"

namespace scenes::parts {

pf::Ref<pf::Camera> camera(float halfHeight) {
    auto cam = pf::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    auto c = cam->addComponent<pf::Camera>();
    c->orthographicSize = halfHeight;
    // At z -10 looking towards positive z, so a smaller z is nearer: objects at -1 stand before
    // backgrounds at 5.
    cam->transform().setPosition({0, 0, -10});
    return c;
}

pf::Ref<pf::GameObject> sprite(const std::string& name, const std::string& spriteName, pf::Vec3 at,
                               float scale, pf::GameObject* parent) {
    auto g = pf::GameObject::create(name, parent);
    g->addComponent<pf::SpriteRenderer>()->sprite = spriteName;
    // This is a world position even when a parent is given, whereas the scale on the next line is
    // relative to that parent.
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
    // The sprite's own size, without the scale argument, which the object's transform already
    // carries.
    const pf::Vec2 s = pf::spriteWorldSize(spriteName);
    box->size = {s.x, s.y, 0};
    return g;
}

}  // namespace scenes::parts

namespace scenes::parts {

pf::Ref<pf::GameObject> title(float y, float scale, float z) {
    auto holder = pf::GameObject::create("TITLE");
    holder->transform().setPosition({0, y, z});
    holder->transform().setLocalScale({scale, scale, 1});
    // TILE and a flower-star, then BLOOM under it.
    const char* names[] = {"titleC", "titleO1", "titleL", "titleO2", "titleR"};
    const char* art[] = {"title_T", "title_I", "title_L", "title_E", "piece_5"};
    for (int i = 0; i < 5; ++i) {
        auto letter = sprite(names[i], art[i], {}, 1, holder.get());
        // Centres the row on the third letter: i - 2 runs from -2 to 2, giving x from -2.9 to 2.9
        // before the holder's scale.
        letter->transform().setLocalPosition({(static_cast<float>(i) - 2.0f) * 1.45f, 0, 0});
        if (i == 4) letter->transform().setLocalScale({0.75f, 0.75f, 1});
    }
    auto word = label("titleZwirl", "BLOOM", {}, 96, 0.075f, holder.get());
    word->transform().setLocalPosition({0, -1.08f, -0.1f});
    word->color = {1.0f, 0.86f, 0.35f, 1};
    // Capitals over 14 px on the 540 x 960 screen; still within the letters' width.
    auto line = label("titleVorta", "match the tiles, let them bloom", {}, 32, 0.1f, holder.get());
    line->transform().setLocalPosition({0, -1.75f, -0.1f});
    return holder;
}

}  // namespace scenes::parts

namespace scenes::parts {

pf::Ref<RPlayer> soundPlayer(const std::string& objectName, const SoundPlayerClips& clips) {
    auto g = pf::GameObject::create(objectName);
    // Puts each audio source on a child object of its own under the player.
    auto source = [&](const char* name) {
        return pf::GameObject::create(name, g.get())->addComponent<pf::AudioSource>();
    };
    auto p = g->addComponent<RPlayer>();
    p->MUSICSOURCE = source("Music");
    p->SOUNDSOURCE = source("Sound1");
    p->SOURCE3 = source("Sound3");
    p->SOURCE4 = source("Sound4");
    p->SOURCE5 = source("Sound5");
    p->bg_music_clip = "music_menu";
    p->soundclips = clips.sound;
    p->source3clips = clips.source3;
    p->source4clips = clips.source4;
    p->source5clips = clips.source5;
    return p;
}

// The inner braces fill the clip lists in their declared order, so the whoosh and sparkle pair
// lands in source4.
void soundPlayer() { soundPlayer("SoundPlayer", {{"click"}, {"unlock"}, {"whoosh", "sparkle"}, {"click"}}); }

pf::Ref<pf::GameObject> decoration(const std::string& name, const std::string& spriteName, pf::Vec3 at,
                                   float restingScale, float size) {
    auto holder = pf::GameObject::create(name);
    holder->transform().setPosition(at);
    holder->transform().setLocalScale({restingScale, restingScale, 1});
    auto art = sprite(name + "Art", spriteName, {}, 1, holder.get());
    art->transform().setLocalPosition({0, 0, 0});
    // Dividing cancels the holder's scale: with restingScale 0.5 and size 1.2 the art gets 2.4 and
    // shows at 1.2. restingScale must not be zero.
    art->transform().setLocalScale({size / restingScale, size / restingScale, 1});
    return holder;
}

}  // namespace scenes::parts
