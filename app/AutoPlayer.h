#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "app/AutoPlayPolicy.h"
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
///   3. an upgrade it can afford (an interactable button), ranked by its policy, remaining ties
///      going to the order carriage, build-up, track, train cash, gun cash, fence, game speed.
///      A button on the page that is not shown, or covered by the other page drawn over it, is
///      reached by tapping its tab first; when the best one cannot be reached the next goes, so
///      it never stands still while it can afford something. The first play's staging leaves
///      only the buttons of the tutorial's order to choose from, so it follows that order.
/// Whenever the speed-up control shows it puts a finger on it and keeps it there, lifting it and
/// pressing again after each speed purchase so the new speed applies. Works headless and in the
/// window (it runs beside the player's own input). Joins the runtime's input phase: make it
/// after the input source and before the UiEventSystem.
class AutoPlayer final : public Engine::FrameSystem {
public:
    AutoPlayer(Engine::Runtime& runtime, AutoPlayPolicy policy);
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void RunPhase(Engine::FramePhase phase) override;
    /// Taps made so far.
    int GetTapCount() const { return _taps; }

    static constexpr float kSecondsBetweenTaps = 0.3f;
    /// The upgrades it chooses among.
    static constexpr std::size_t kUpgradeCount = 7;

private:
    /// Gathers every control of the loaded scenes, shown or not, into _buttons, after each load.
    void Collect();
    /// The control of that name among those gathered, or nullptr.
    Engine::Button* Named(std::string_view name) const;
    /// The shown control of that name, gathering afresh; nullptr when it is not shown.
    Engine::Button* Find(std::string_view name);
    /// Taps the centre of the button's rect through the input server; false when another
    /// control covers that point.
    bool TapOn(Engine::Button& button);
    /// An upgrade the player can afford and reach: its button, the tab of its page when that
    /// shows, what the button reads, and its place in the order ties go.
    struct Candidate {
        Engine::Button* button = nullptr;
        Engine::Button* tab = nullptr;
        float price = 0.0f;
        int level = 0;
        int order = 0;
    };
    /// Picks and taps one thing to do; false when there is nothing.
    bool Decide();
    /// The level an upgrade's button reads, or -1 without one.
    int LevelOf(std::size_t order) const;
    /// Learns from the last upgrade tap: one that left its level as it was (a carriage for a
    /// full train) is not tried again until something in the game moves on.
    void NoteWhatTheLastTapDid();
    /// Whether the policy prefers a to b.
    bool Ranks(const Candidate& a, const Candidate& b) const;
    void HoldSpeedUp();

    Engine::Runtime& _runtime;
    const AutoPlayPolicy _policy;
    std::vector<Engine::Ref<Engine::Button>> _buttons;  // every search's, until the next load
    std::vector<Engine::Button*> _found;                // the gathering's
    std::size_t _collectedAtLoad = 0;                   // scenes opened when _buttons was gathered
    std::array<Candidate, kUpgradeCount> _candidates;   // one per upgrade, reused by every choice
    Engine::Button* _lastTab = nullptr;     // the tab the last tap went to, or nullptr
    int _tappedOrder = -1;                  // the upgrade the last tap went to, or -1
    int _tappedLevel = 0;                   // its level then
    int _levelSum = -1;                     // every upgrade's level added up, at the last choice
    std::array<bool, kUpgradeCount> _refused{};  // upgrades whose last tap changed nothing
    float _sinceTap = 0.0f;
    int _taps = 0;
    int _heldFinger = -1;  // the finger on the speed-up control, or -1
    int _heldAtLevel = 0;  // the game-speed level when it went down
};

}  // namespace App
