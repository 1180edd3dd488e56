// The game's own components declare what their number fields accept, and which of their text
// fields name a sound or an animation file: a designer's value outside it (or a name or path that
// names nothing loaded) stops the game before its first frame, exit 3, naming the file, the object
// and the field, whether or not anything instances the prefab early, and the save is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

// One edit to one asset file and the message it must cause. The edit is plain text replacement, so
// the result has to stay valid JSON for the field check to be what stops the game.
struct BadValue {
    // Becomes the last part of the test's name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    const char* file;     // under assets/
    const char* replace;  // the first occurrence of this text
    const char* with;
    // Matched as a substring, so a case may leave out the start or the end of the message, as
    // PoolOfNone does with its component's name.
    const char* says;  // what the message must name after the file
};

// Reads in binary so that the comparison sees the exact bytes. A file that cannot be opened gives
// an empty string.
std::string FileBytes(const std::string& path) {
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

class OutOfRange : public ::testing::TestWithParam<BadValue> {};

// Breaks one value in a private copy of the assets, seeds a save, runs the game on both, then
// checks the refusal and that the save's bytes are unchanged.
TEST_P(OutOfRange, StopsTheGameBeforeTheFirstFrameNamingTheFileAndField) {
    const BadValue& c = GetParam();
    TempDir dir;
    // Every case edits its own copy, so the source tree stays intact and one case's bad value
    // cannot leak into another. The copy has to be recursive because the edited files lie in
    // nested folders.
    std::filesystem::copy(RH_SOURCE_DIR "/assets", dir / "assets", std::filesystem::copy_options::recursive);
    const std::string file = dir / (std::string("assets/") + c.file);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string contents = text.str();
    const std::size_t at = contents.find(c.replace);
    // Stops here when an asset has been retuned and the text is gone. Going on would pass npos to
    // replace, which throws. The case's text then has to be updated to match the asset.
    ASSERT_NE(at, std::string::npos) << c.replace << " is no longer in " << c.file;
    // The length removed is that of the old text, so the new text may be longer or shorter:
    // "_loadingTime": 3 grows by one character to -3.
    contents.replace(at, std::string(c.replace).size(), c.with);
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the game reads it.
    std::ofstream(file) << contents;

    {
        // The inner scope releases the store before its bytes are read below and before the game
        // opens the same file.
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetFloat("Cash", 1234);
        store->SetInt("TutorialStatus", 1);
    }
    // Taken after seeding and before the launch, as the reference for the last check.
    const std::string saved = FileBytes(dir / "save.db");

    E2E::Run r = RunGame("--frames 600 --save " + (dir / "save.db") + " --assets " + (dir / "assets"), dir);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    // The path expected is that of the edited copy in the temporary folder, directly followed by
    // the object, so a message that names another file fails.
    EXPECT_NE(r.output.find(file + ": object "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_TRUE(r.report.is_null());
    // Comparing bytes is stricter than reading Cash and TutorialStatus back: it also notices other
    // keys being added or changed.
    EXPECT_EQ(FileBytes(dir / "save.db"), saved) << "the save was written";
}

// The cases cover numbers below their minimum, a scene index that is not registered, and names or
// paths that match nothing or the wrong kind of thing. Some sit right at the limit, such as a
// merge threshold of 1 where 2 is the least. NegativeSpawnerMove inserts just a minus sign before
// the existing number, so its expected -3 relies on the asset holding 3. MisspeltZombieLayer puts
// its bad name first in the list, which is why the message points at index 0.
INSTANTIATE_TEST_SUITE_P(
    GameData, OutOfRange,
    ::testing::Values(
        BadValue{"NegativeLoadingTime", "scenes/Splash.json", "\"_loadingTime\": 3", "\"_loadingTime\": -3",
                 "SplashBar._loadingTime: -3 is out of range; it takes 0 or more"},
        BadValue{"NegativePathSpacing", "scenes/Game.json", "\"_spacing\": 0.1", "\"_spacing\": -0.1",
                 "Path._spacing: -0.1 is out of range"},
        BadValue{"PoolOfNone", "scenes/Game.json", "\"_initialPoolSize\": 10", "\"_initialPoolSize\": 0",
                 "._initialPoolSize: 0 is out of range; it takes 1 or more"},
        BadValue{"UnregisteredNextScene", "scenes/Consent.json", "\"_nextSceneIndex\": 1",
                 "\"_nextSceneIndex\": 7",
                 "ConsentScreen._nextSceneIndex: no scene has build index 7 in project.json"},
        BadValue{"MergeOfOne", "scenes/Game.json", "\"_mergeThreshold\": 6", "\"_mergeThreshold\": 1",
                 "TrainPartMerger._mergeThreshold: 1 is out of range; it takes 2 or more"},
        BadValue{"SpeedStepBackwards", "prefabs/ui/UpgradePrices.json", "\"_incrementAmount\": 0.25",
                 "\"_incrementAmount\": -0.25", "GameSpeed._incrementAmount: -0.25 is out of range; it takes 0 or more"},
        BadValue{"FenceThatCharges", "prefabs/defences/Defences.json", "\"_rewardOnKill\": 0.1",
                 "\"_rewardOnKill\": -0.1", "Fence._rewardOnKill: -0.1 is out of range; it takes 0 or more"},
        BadValue{"WaveOfMinusOne", "prefabs/zombies/ZombieField.json", "\"spawnAmount\": 2", "\"spawnAmount\": -1",
                 "spawnAmount: -1 is out of range; it takes 0 or more"},
        BadValue{"MisspeltShotSound", "prefabs/weapons/TowerWeapons.json", "\"_sound\": \"shot_cannon\"",
                 "\"_sound\": \"shot_canon\"",
                 "WeaponSound._sound: expected the name of a sound of the sounds folder, got \"shot_canon\""},
        BadValue{"NegativeMusicFadeIn", "prefabs/audio/Audio.json", "\"_fadeInSeconds\": 4",
                 "\"_fadeInSeconds\": -4", "MusicPlayer._fadeInSeconds: -4 is out of range; it takes 0 or more"},
        BadValue{"NegativeSpawnerMove", "prefabs/zombies/ZombieField.json", "\"_moveDuration\": ", "\"_moveDuration\": -",
                 "ZombieSpawnerMovement._moveDuration: -3 is out of range; it takes 0 or more"},
        BadValue{"MisspeltCannonClip", "prefabs/weapons/TowerWeapons.json",
                 "\"animations/weapons/CannonShoot.json\"", "\"animations/weapons/CanonShoot.json\"",
                 "object \"TowerWeapons/Head/Gun4\", WeaponAnimation._shootingClip: expected the path of an "
                 "animation clip file, got \"animations/weapons/CanonShoot.json\""},
        BadValue{"MisspeltFenceController", "prefabs/defences/Defences.json", "\"animations/WaterFence.json\"",
                 "\"animations/WaterFense.json\"",
                 "Animator._controller: expected the path of an animator controller or override file, got "
                 "\"animations/WaterFense.json\""},
        BadValue{"MisspeltZombieLayer", "prefabs/weapons/TowerWeapons.json", "\"_zombieLayer\": [",
                 "\"_zombieLayer\": [\"Zombies\", ",
                 "LaserGun._zombieLayer[0]: expected the name of a physics layer of project.json, got \"Zombies\" "
                 "(layers: Default, Zombie,"},
        BadValue{"PoolOfAScene", "scenes/Game.json", "\"_objectPrefab\": \"prefabs/effects/Poof.json\"",
                 "\"_objectPrefab\": \"scenes/Game.json\"",
                 "object \"Pools/Effects/PoofEffectPool\", PoofEffectPool._objectPrefab: \"scenes/Game.json\" is "
                 "not a prefab file"},
        BadValue{
            "SoundForMusic", "prefabs/audio/Audio.json", "\"_music\": \"music\"", "\"_music\": \"merge\"",
            "MusicPlayer._music: expected the name of a music loop of the sounds folder, got \"merge\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
