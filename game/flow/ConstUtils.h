/*
 * Gathers the input thresholds, tags and store keys as compile-time constants, so that code and
 * data share one spelling. Changing a key's text makes values saved under the old text read as
 * absent, and the defaults apply again. Price lists keep their keys as views, which stay valid
 * because these are literals.
 */
#pragma once
#include <string_view>

namespace _Game::Helpers {

/// Names shared between the code, the persistent store and the scene data.
struct ConstUtils {
    // Input thresholds of the runner controller.
    static constexpr float KEYBOARD_ROTATION_THRESHOLD = 0.1f;
    static constexpr float MOBILE_ROTATION_THRESHOLD = 5.0f;

    // Tags.
    static constexpr std::string_view ZOMBIE_TAG = "Zombie";
    static constexpr std::string_view GROUND_TAG = "Ground";
    static constexpr std::string_view DETECTION_CIRCLE_TAG = "DetectionCircle";

    // Keys of the persistent store.
    static constexpr std::string_view TOTAL_SCENE_COUNT = "TotalSceneCount";
    // Initializer rewrites this and the total on every wake, so the stored values follow its
    // fields.
    static constexpr std::string_view FIRST_LEVEL_SCENE_INDEX = "FirstLevelSceneIndex";
    // Zero or absent means a first run. Initializer stores 1 after asking for the splash, so a
    // nonzero value means the game has been launched before.
    static constexpr std::string_view FIRST_TIME_PLAYING = "FirstTimePlaying";
    // Resumed only from the first level index up to, but not including, the total: with
    // Initializer's defaults of 4 and 5, only 4 passes.
    static constexpr std::string_view LAST_PLAYED_SCENE_INDEX = "LastPlayedSceneIndex";
    static constexpr std::string_view IN_GAME_LEVEL_COUNT = "InGameLevelCount";
    static constexpr std::string_view TRAIN_LEVEL = "TrainLevel";
    static constexpr std::string_view TRAIN_PRICE = "TrainPrice";
    static constexpr std::string_view TRAIN_INCOME = "TrainIncome";
    static constexpr std::string_view TRAIN_MAXED_OUT = "TrainMaxedOut";
    static constexpr std::string_view TRAIN_INCOME_LEVEL = "TrainIncomeLevel";
    static constexpr std::string_view TRAIN_INCOME_PRICE = "TrainIncomePrice";
    static constexpr std::string_view TRACK_LEVEL = "TrackLevel";
    static constexpr std::string_view TRACK_PRICE = "TrackPrice";
    static constexpr std::string_view TRACK_AMOUNT = "TrackAmount";
    static constexpr std::string_view TRACK_MAXED_OUT = "TrackMaxedOut";
    static constexpr std::string_view CAMERA_ZOOM_INDEX = "CameraZoomIndex";
    static constexpr std::string_view WEAPON_SPEED_LEVEL = "WeaponSpeedLevel";
    static constexpr std::string_view WEAPON_SPEED_PRICE = "WeaponSpeedPrice";
    static constexpr std::string_view WEAPON_BUILD_UP_LEVEL = "WeaponBuildUpLevel";
    static constexpr std::string_view WEAPON_BUILD_UP_PRICE = "WeaponBuildUpPrice";
    static constexpr std::string_view WEAPON_INDEX = "WeaponIndex";
    static constexpr std::string_view WEAPON_INCOME = "WeaponIncome";
    static constexpr std::string_view WEAPON_BUILD_MAXED_OUT = "WeaponBuildMaxedOut";
    static constexpr std::string_view WEAPON_INCOME_LEVEL = "WeaponIncomeLevel";
    static constexpr std::string_view WEAPON_INCOME_PRICE = "WeaponIncomePrice";
    static constexpr std::string_view TIME_SCALE = "TimeScale";
    static constexpr std::string_view SPEED_MAXED_OUT = "SpeedMaxedOut";
    static constexpr std::string_view FENCE_LEVEL = "FenceLevel";
    static constexpr std::string_view FENCE_PRICE = "FencePrice";
    static constexpr std::string_view FENCE_INDEX = "FenceIndex";
    static constexpr std::string_view FENCE_MAXED_OUT = "FenceMaxedOut";
    // While this reads 0, GameManager clears the store on wake and keeps only the consent answer,
    // so progress under the other keys is lost too.
    static constexpr std::string_view TUTORIAL_STATUS = "TutorialStatus";
    static constexpr std::string_view FENCE_BUTTON_STATUS = "FenceButtonStatus";
    // Names an inventory item; CheckAvailability compares prices with its stored value.
    static constexpr std::string_view CASH = "Cash";
};

}  // namespace _Game::Helpers
