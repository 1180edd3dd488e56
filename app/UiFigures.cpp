/*
 * Describes the interface as it stands: the buttons, a fixed set of panels, a layout list of what
 * shows on screen, and the haptic impacts counted so far. AddUiFigures settles the screen size
 * once and passes it down, so the rectangles from ButtonFigures and AddLayout share one pixel
 * space. Buttons are gathered as a flat list whether shown or not, while the layout comes from a
 * recursive walk that stops at inactive objects.
 */
#include "app/UiFigures.h"

#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/UpgradeButton.h"

namespace App {
namespace {

// A missing image or label reads as fully transparent, and a missing label's text as empty, so
// ButtonFigures needs no null checks.
float Alpha(const Engine::Image* image) { return image ? image->GetColor().a : 0.0f; }
float Alpha(const Engine::TextLabel* label) { return label ? label->GetColor().a : 0.0f; }
std::string Text(const Engine::TextLabel* label) { return label ? label->GetText() : std::string(); }

nlohmann::ordered_json ButtonFigures(const Engine::Button& button, glm::vec2 screen) {
    const Engine::SceneObject& object = button.GetSceneObject();
    const Engine::ScreenRect rect = Engine::ScreenRectOf(object, screen);
    nlohmann::ordered_json figures;
    // Minimum corner first, then size: a button from (20, 40) to (120, 90) gives [20, 40, 100,
    // 50].
    figures["rect"] = {rect.min.x, rect.min.y, rect.size.x, rect.size.y};
    figures["visible"] = object.IsActiveInHierarchy();
    figures["interactable"] = button.IsInteractable();
    figures["scale"] = object.GetTransform().GetLocalScale().x;
    // Only objects that also carry an UpgradeButton get the keys below, so a reader must allow for
    // their absence.
    if (const auto* upgrade = object.GetComponent<_Game::UI::Upgrade::UpgradeButton>()) {
        figures["level"] = Text(upgrade->GetLevelText());
        figures["price"] = Text(upgrade->GetCashText());
        figures["maxed_out"] = upgrade->IsMaxedOut();
        figures["alpha"] = {{"face", Alpha(upgrade->GetForegroundImage())},
                            {"level", Alpha(upgrade->GetLevelText())},
                            {"price", Alpha(upgrade->GetCashText())}};
    }
    return figures;
}

// Every button, screen text and covering panel that shows, by its path, with its drawn rectangle:
// what a layout check compares, pair by pair.
void AddLayout(nlohmann::ordered_json& layout, const Engine::SceneObject& object, glm::vec2 screen) {
    // An inactive object hides its whole subtree, so the walk ends here. As it starts at the
    // roots, testing each object's own flag on the way down amounts to testing the whole chain.
    if (!object.IsActiveSelf()) return;
    const auto* label = object.GetComponent<Engine::TextLabel>();
    // A button or cover counts by being on an active object. Text must also be enabled, outside
    // world space, non-empty and not fully transparent, or a layout check would compare rectangles
    // nobody can see.
    const bool shown = object.GetComponent<Engine::Button>() || object.GetComponent<Engine::ScreenCover>() ||
                       (label && label->IsActiveAndEnabled() && !label->IsWorldSpace() && !label->GetText().empty() &&
                        label->GetColor().a > 0.0f);
    if (shown) {
        const Engine::ScreenRect rect = Engine::ScreenRectOf(object, screen);
        layout.push_back({{"path", object.GetPath()}, {"rect", {rect.min.x, rect.min.y, rect.size.x, rect.size.y}}});
    }
    for (const auto& child : object.GetChildren()) AddLayout(layout, *child, screen);
}

}  // namespace

void AddUiFigures(nlohmann::ordered_json& report, const Engine::Runtime& runtime) {
    const Engine::InputServer* input = runtime.GetServer<Engine::InputServer>();
    // Without an input server the size falls back to the default window size of
    // PresentationSettings.
    const glm::vec2 screen =
        input ? glm::vec2(input->GetScreenWidth(), input->GetScreenHeight()) : glm::vec2(540, 960);

    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    std::vector<Engine::Button*> found;
    for (const auto& scene : runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) root->GetComponentsInChildren(found, true);
    // Keyed by object name alone: of two buttons with the same name, the later one found replaces
    // the earlier.
    for (const Engine::Button* button : found)
        buttons[button->GetSceneObject().GetName()] = ButtonFigures(*button, screen);

    // The panels by what they are, found by their objects' names in the interface scene.
    struct Panel {
        const char* key;
        std::string_view path;
    };
    static constexpr Panel kPanels[] = {
        {"start", "Interface/StartPanel"},
        {"score", "Interface/ScorePanel"},
        {"speed_up", "Interface/SpeedUpPanel"},
        {"upgrade", "Interface/UpgradePanel"},
        {"train_page", "Interface/UpgradePanel/Pages/TrainPage"},
        {"weapon_page", "Interface/UpgradePanel/Pages/WeaponPage"},
        {"fence", "Interface/FencePanel"},
        {"merge", "Interface/MergePanel"},
        {"hurt", "Interface/HurtScreen/HurtImage"},
        {"level_complete", "Interface/LevelCompletePanel/Panel"},
        {"level_fail", "Interface/LevelFailPanel/Transition"},
    };
    nlohmann::ordered_json panels = nlohmann::ordered_json::object();
    for (const Panel& panel : kPanels) {
        const Engine::SceneObject* object = nullptr;
        for (const auto& scene : runtime.GetLoadedScenes())
            for (const auto& root : scene->GetRoots()) {
                const std::string_view path = panel.path;
                // The first path segment is matched against root names and the rest is looked up
                // below that root: "Interface/StartPanel" splits at index 9 into "Interface" and
                // "StartPanel". Once an object is found, the remaining roots are skipped.
                const std::size_t slash = path.find('/');
                if (object || root->GetName() != path.substr(0, slash)) continue;
                object =
                    slash == std::string_view::npos ? root.get() : root->FindByPath(path.substr(slash + 1));
            }
        // A panel that was not found reads false, the same as a hidden one.
        panels[panel.key] = object && object->IsActiveInHierarchy();
    }
    nlohmann::ordered_json layout = nlohmann::ordered_json::array();
    for (const auto& scene : runtime.GetLoadedScenes())
        for (const auto& root : scene->GetRoots()) AddLayout(layout, *root, screen);
    report["ui"] = {{"buttons", buttons}, {"panels", panels}, {"layout", layout}};

    const Engine::HapticsServer* haptics = runtime.GetServer<Engine::HapticsServer>();
    // The three counts are 0 when there is no haptics server.
    report["haptics"] = {
        {"light", haptics ? haptics->CountOf(Engine::HapticImpact::Light) : 0},
        {"medium", haptics ? haptics->CountOf(Engine::HapticImpact::Medium) : 0},
        {"heavy", haptics ? haptics->CountOf(Engine::HapticImpact::Heavy) : 0},
    };
}

}  // namespace App
