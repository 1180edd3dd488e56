#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace App {

/// The built-in player (--autoplay): plays as a person would, through the same taps. It finds
/// the interface's controls by their object names, reads what they show, and taps the centres of
/// their rects through the input server, at most once every 0.3 seconds of game time (of real
/// time while the game waits for its start). Its rule, in order:
///   1. the consent screen's continue and the start control when they show;
///   2. the merge button whenever it shows;
///   3. the cheapest upgrade it can afford (an interactable button), ties going to the one at
///      the lower level, then to the order carriage, build-up, track, train cash, gun cash,
///      fence, game speed; a button on the page
///      that is not shown is reached by tapping its tab first. The first play's staging leaves
///      only the buttons of the tutorial's order to choose from, so it follows that order.
/// Whenever the speed-up control shows it puts a finger on it and keeps it there, lifting it and
/// pressing again after each speed purchase so the new speed applies. Works headless and in the window (it runs beside the player's own input). Joins the
/// runtime's input phase: make it after the input source and before the UiEventSystem.
class AutoPlayer final : public Engine::FrameSystem {
public:
    explicit AutoPlayer(Engine::Runtime& runtime);
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void RunPhase(Engine::FramePhase phase) override;
    /// Taps made so far.
    int GetTapCount() const { return _taps; }

    static constexpr float kSecondsBetweenTaps = 0.3f;

private:
    /// Gathers every control of the loaded scenes, shown or not, into _buttons.
    void Collect();
    /// The control of that name among those gathered, or nullptr.
    Engine::Button* Named(std::string_view name) const;
    /// The shown control of that name, gathering afresh; nullptr when it is not shown.
    Engine::Button* Find(std::string_view name);
    /// Taps the centre of the button's rect through the input server; false when another
    /// control covers that point.
    bool TapOn(Engine::Button& button);
    /// Picks and taps one thing to do; false when there is nothing.
    bool Decide();
    void HoldSpeedUp();

    Engine::Runtime& _runtime;
    std::vector<Engine::Button*> _buttons;  // reused by every search
    float _sinceTap = 0.0f;
    int _taps = 0;
    int _heldFinger = -1;  // the finger on the speed-up control, or -1
    int _heldAtLevel = 0;  // the game-speed level when it went down
};

}  // namespace App
