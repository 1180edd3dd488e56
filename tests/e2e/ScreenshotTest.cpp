// The real game scene drawn offscreen by the real binary: the picture shows the field, and the
// tower in its own colour where the scene file puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string_view>

#include "RunGame.h"
#include "engine/core/Math.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Png.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

// A missing or malformed file makes the parser throw, which fails the test at once.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// A key left out of the scene file means the fallback, but a key with fewer than three numbers
// throws.
glm::vec3 Vec3(const nlohmann::json& object, const char* key, glm::vec3 fallback) {
    if (!object.contains(key)) return fallback;
    const auto& v = object.at(key);
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

/// The world matrix of the object at a '/'-separated path in a scene file.
glm::mat4 WorldMatrix(const nlohmann::json& scene, std::string_view path, const nlohmann::json** found) {
    glm::mat4 world(1.0f);
    const nlohmann::json* level = &scene.at("objects");
    *found = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // For "Tower/Body" the first pass takes "Tower" and leaves "Body". The second finds no
        // slash, takes the whole rest and leaves an empty path, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto it = std::find_if(level->begin(), level->end(), [&](const nlohmann::json& o) {
            return o.at("name").get<std::string>() == name;
        });
        if (it == level->end()) return world;
        *found = &*it;
        // The parent's matrix stands on the left, so a child's position is turned and scaled by
        // its ancestors.
        world = world * Engine::Math::TRS(Vec3(*it, "position", glm::vec3(0)),
                                          Engine::Math::FromEuler(Vec3(*it, "rotation", glm::vec3(0))),
                                          Vec3(*it, "scale", glm::vec3(1)));
        if (!it->contains("children")) break;
        level = &it->at("children");
    }
    return world;
}

// The first character is skipped as the '#', and the six digits after it are split into bytes:
// "#ff8000" gives 255, 128 and 0, or about (1, 0.5, 0).
glm::vec3 HexColor(const std::string& hex) {
    const unsigned long rgb = std::stoul(hex.substr(1), nullptr, 16);
    return glm::vec3((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255) / 255.0f;
}

/// Hue in degrees and saturation of a colour.
glm::vec2 HueAndSaturation(glm::vec3 c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    const float range = high - low;
    // Greys, black among them, have no hue, and returning here also avoids dividing by zero.
    if (range <= 0.0f) return {0, 0};
    // The strongest channel picks the sector of the colour circle and the other two the place
    // within it. For (1, 0.5, 0) that is 0.5, or 30 degrees.
    float hue = high == c.r   ? (c.g - c.b) / range
                : high == c.g ? 2 + (c.b - c.r) / range
                              : 4 + (c.r - c.g) / range;
    // Between red and blue the value is negative: (1, 0, 0.5) gives -30 degrees, which adding 360
    // turns into 330.
    hue = std::fmod(hue * 60 + 360, 360);
    return {hue, range / high};
}

TEST(Screenshot, TheGameSceneShowsTheTowerInItsOwnColourWhereItStands) {
    TempDir dir;
    {
        // The block closes the store before the game starts, since a save in use is refused.
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
    }
    const std::string shot = dir / "game.png";
    E2E::Run r =
        RunGame("--frames 120 --window 540x960 --save " + (dir / "save.db") + " --screenshot " + shot, dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto scenes = r.report.at("scenes_opened").get<std::vector<int>>();
    ASSERT_NE(std::find(scenes.begin(), scenes.end(), 4), scenes.end()) << "the game scene opened";
    EXPECT_GT(r.report.at("draw_calls").get<int>(), 0);
    EXPECT_GT(r.report.at("triangles").get<long long>(), 0);

    const Engine::RgbaImage image = Engine::ReadPng(shot);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // Not blank: several colours each cover a fair part of the picture.
    std::map<int, int> areas;
    // Every fourth pixel both ways is enough: 135 by 240, or 32400 samples.
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const glm::u8vec4 p = image.Pixel(x, y);
            // Each channel falls to eight levels, 0 to 7, and the three make one key from 0 to
            // 511, so near shades count as one colour.
            ++areas[(p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32];
        }
    const int samples = (image.width / 4) * (image.height / 4);
    // A colour is large above 32400 / 200 = 162 samples.
    const auto large =
        std::count_if(areas.begin(), areas.end(), [&](const auto& a) { return a.second > samples / 200; });
    EXPECT_GE(large, 4) << "distinct colours covering at least 0.5% of the picture each";

    // The tower's body, seen through the scene's main camera where the game framed it.
    const nlohmann::json scene = ReadJson(RH_SOURCE_DIR "/assets/scenes/Game.json");
    const nlohmann::json* cameraObject = nullptr;
    const glm::mat4 cameraWorld = WorldMatrix(scene, "Main Camera", &cameraObject);
    ASSERT_NE(cameraObject, nullptr);
    const nlohmann::json* body = nullptr;
    const glm::mat4 bodyWorld = WorldMatrix(scene, "Tower/Body", &body);
    ASSERT_NE(body, nullptr);
    Engine::CameraView view;
    const nlohmann::json& framed = r.report.at("camera").at("position");
    // The position comes from the report, as the game may have moved the camera from where the
    // scene file puts it. The rotation and the field of view are read from the file.
    view.position = {framed.at(0).get<float>(), framed.at(1).get<float>(), framed.at(2).get<float>()};
    // Cutting the matrix to 3x3 drops the translation. The result is a true rotation only while
    // the camera and its parents are unscaled.
    view.rotation = glm::quat_cast(glm::mat3(cameraWorld));
    for (const nlohmann::json& component : cameraObject->at("components"))
        if (component.at("type") == "Camera") view.fieldOfView = component.value("_fieldOfView", 60.0f);
    // The fourth column of a world matrix is its translation, so this projects the body's origin
    // to a pixel of the picture.
    const glm::vec3 at =
        Engine::CameraProjection(view, {image.width, image.height}).WorldToScreen(glm::vec3(bodyWorld[3]));
    // Asserted first, because the pixel is read at this very point.
    ASSERT_TRUE(image.Contains(int(at.x), int(at.y))) << "the tower is in view";
    const glm::u8vec4 pixel = image.Pixel(int(at.x), int(at.y));

    const nlohmann::json tower = ReadJson(RH_SOURCE_DIR "/assets/prefabs/materials/Tower.json");
    const glm::vec2 expected =
        HueAndSaturation(HexColor(tower.at("root").at("components").at(0).at("_color")));
    const glm::vec2 seen = HueAndSaturation(glm::vec3(pixel) / 255.0f);
    // Hue is compared instead of the raw colour because light and shade change the brightness far
    // more than the hue. Saturation and brightness get only lower bounds below.
    EXPECT_NEAR(seen.x, expected.x, 12.0f)
        << "hue of the pixel " << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b);
    EXPECT_GT(seen.y, 0.5f) << "a strong colour, not washed out";
    EXPECT_GT(int(std::max({pixel.r, pixel.g, pixel.b})), 180) << "bright";
}

TEST(Screenshot, AHeadlessRunWithoutAScreenshotDrawsNothing) {
    TempDir dir;
    E2E::Run r = RunGame("--frames 30 --save :memory:", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The keys must be absent altogether; a count of 0 would fail here.
    EXPECT_FALSE(r.report.contains("draw_calls"));
    EXPECT_FALSE(r.report.contains("triangles"));
}

}  // namespace
