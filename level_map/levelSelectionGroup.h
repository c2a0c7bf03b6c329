#pragma once
// The parallax level map: builds one node per level in a zig-zag column that
// runs downwards (ten levels to a block), scenery on five depth layers per
// block with a few small decorations, the player's marker, and scrolls seven
// cameras at seven speeds when the player drags vertically.
#include <array>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/render.h"

class levelSelectionGroup : public pf::Component {
  public:
    // ---- Set in the scene: templates by name, sprites, cameras, the marker ----
    std::string levelType1, levelType2;  // node templates of odd and even levels
    std::vector<std::string> spriteTextureList;
    std::vector<std::string> LSEffects;       // the small decorations, 15 of them
    std::array<pf::Ref<pf::Camera>, 7> cams;  // display, cam2, front, middle, back, clouds, front 2
    std::array<std::string, 5> camObjs;       // layer roots: front, middle, back, background, front 2
    std::array<std::string, 5> frontCamObjects, middleCamObjects, backCamObjects, frontCamObjects2;
    std::string backGroundImg, dotsImg, breakingClouds;
    pf::Ref<pf::GameObject> profilePic;  // the player's marker
    int ppPreviousLvlValue = 0;

    // ---- Filled by the build ----
    std::vector<pf::Ref<pf::GameObject>> clone;
    int noOfLevels = 0;
    pf::Ref<pf::GameObject> frontCamObj, midCamObj, backCamObj, bgCamObj, frontCamObj2;
    float offset = 0;
    float inity = 0, ydiff = 0;
    bool onpress = false;
    float camOffsetValue = 0;
    float randX = 0, randY = 0, prevY = 0;
    int randEffect = -1;

    // The cameras, in the order of cams, and their speeds in drag units.
    enum Cam { kDisplay, kCam2, kFront, kMiddle, kBack, kClouds, kFront2 };
    static constexpr std::array<float, 7> kFactor = {3 * 0.78f,   2.2f * 0.7f, 2.7f * 0.7f, 2.45f * 0.7f,
                                                     2.2f * 0.7f, 2.2f * 0.7f, 3.2f * 0.7f};

    // The number of nodes for a level count (300 while the count is unknown).
    static int nodeCount(int totallevels);
    // A node's world height, counted from the group's height.
    static float nodeY(int index);
    // The display camera's lowest height: the last node in view.
    static float displayCamRange(int n);

    void awake() override;
    void start() override;
    void update() override;

  private:
    void buildNodes(const pf::Vec3& o);
    void buildScenery(const pf::Vec3& o);
    void scatterDecorations(int k, float posY);
    pf::Ref<pf::GameObject> place(const std::string& tmpl, const pf::Vec3& at, pf::GameObject* parent);
    void moveCameras(float amount);
    void clampCameras();
};
