/*
 * Moves parts up one train size: a check reads both trains, then groups leave this train's holder
 * and the linked generator spawns their replacements. The holder and linker are taken from the
 * same scene object in Awake, so both must sit beside the merger. The merge counters are static
 * and shared by all mergers.
 */
#include "game/trains/TrainPartMerger.h"

#include "engine/core/ComponentRegistry.h"
#include "game/trains/TrainPartGenerator.h"

RH_REGISTER_COMPONENT(_Game::Train::TrainPartMerger);

namespace _Game::Train {

void TrainPartMerger::Awake() {
    _trainPartHolder = GetComponent<TrainPartHolder>();
    _trainLinker = GetComponent<TrainLinker>();
}

bool TrainPartMerger::CheckMergeAvailability() const {
    const TrainLinker* linker = _trainLinker.Get();
    const TrainPartHolder* holder = _trainPartHolder.Get();
    // A group is threshold − 1 parts; below 2 there is no group to move.
    if (!linker || !holder) return false;
    const TrainPartGenerator* nextGenerator = linker->LinkedTrainPartGenerator();
    const TrainPartHolder* nextHolder = linker->LinkedTrainPartHolder();
    if (!nextGenerator || !nextGenerator->IsTrackAvailable()) return false;
    if (!nextHolder || nextHolder->IsMaxedOut()) return false;
    // Compared with the threshold, not the group size: at 3, a train of 2 stays although it would
    // fill one group.
    return holder->GetTrainLength() >= _mergeThreshold;
}

void TrainPartMerger::MergeTrainParts() {
    if (!CheckMergeAvailability()) return;
    const int groupSize = _mergeThreshold - 1;
    // The check above has proved both references non-null. With a threshold of 3 and 5 parts, two
    // groups of 2 leave and the lone engine follows uncounted: 4 is returned, giving 2 spawns.
    const int removed = _trainPartHolder->RemoveTrainParts(groupSize);
    TrainPartGenerator* nextGenerator = _trainLinker->LinkedTrainPartGenerator();
    const TrainPartHolder* nextHolder = _trainLinker->LinkedTrainPartHolder();
    if (!nextGenerator || !nextHolder) return;
    // One spawn per group; spawns into a train that fills up on the way add nothing.
    const int spawns = removed / groupSize;
    for (int i = 0; i < spawns; ++i) nextGenerator->SpawnPart(true);
    ++_mergesPerformed;
    // The category value is the array index, so the enumerators must stay within 0 to 3.
    ++_mergesInto[static_cast<std::size_t>(nextHolder->GetTrainCategory())];
}

}  // namespace _Game::Train
