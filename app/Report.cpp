/*
 * Gathers a run's figures into one JSON object and writes it to a file. The clock, the store's
 * entries and history, the log and fault counters and the optional frame stats fill their own
 * keys, and AddGameFigures is handed the same object. Ordered JSON keeps insertion order, so keys
 * appear in the file in the order they are first set. The file is opened only once the object is
 * complete, so an exception before that leaves an existing report untouched.
 */
#include "app/Report.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/GameFigures.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/FrameStats.h"
#include "engine/store/Store.h"

namespace App {
namespace {
// Tries the library's strict dump, which throws type_error on bytes that are no UTF-8; the text it
// makes is thrown away.
bool IsValidUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}
}  // namespace

void WriteReport(const std::string& path, const Engine::Runtime& runtime, const Engine::Store& store,
                 const Engine::LogCounter& log, const Engine::FaultCounter& faults,
                 const Engine::FrameStats* lastDrawn) {
    auto& rt = const_cast<Engine::Runtime&>(runtime);
    nlohmann::ordered_json report;
    report["frames"] = rt.GetClock().frameCount;
    report["game_seconds"] = rt.GetClock().gameTime;
    report["scenes_opened"] = rt.GetScenesOpened();
    report["time_scale"] = rt.GetClock().timeScale;
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    for (const Engine::Store::Entry& entry : store.Entries()) {
        // An invalid key only earns a line on stderr, escaped to plain ASCII; its value is still
        // stored under the raw bytes, and the final dump replaces the bad ones.
        if (!IsValidUtf8(entry.key))
            std::fprintf(stderr,
                         "railhold: the saved key %s is not valid UTF-8; the report shows it with U+FFFD\n",
                         nlohmann::json(entry.key)
                             .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace)
                             .c_str());
        if (entry.isFloat)
            saved[entry.key] = entry.floatValue;
        else
            saved[entry.key] = entry.intValue;
    }
    report["store"] = saved;
    // The save's pace of play; a maxed-out entry names the upgrade it concerns.
    nlohmann::ordered_json history = nlohmann::ordered_json::array();
    for (const Engine::Store::HistoryEntry& entry : store.History()) {
        nlohmann::ordered_json moment = {{"t", entry.time}, {"kind", entry.kind}};
        if (!entry.subject.empty()) moment["upgrade"] = entry.subject;
        moment["level"] = entry.level;
        // An entry without a price becomes null, which keeps it apart from a price of 0.
        moment["price"] = entry.price ? nlohmann::ordered_json(*entry.price) : nlohmann::ordered_json(nullptr);
        moment["cash"] = entry.cash;
        history.push_back(std::move(moment));
    }
    report["history"] = std::move(history);
    report["log"] = {{"log", log.Count(Engine::LogLevel::Log)},
                     {"warning", log.Count(Engine::LogLevel::Warning)},
                     {"error", log.Count(Engine::LogLevel::Error)}};
    nlohmann::ordered_json faultCounts = nlohmann::ordered_json::object();
    // Walks the kinds by number, so their values must run from 0 to kFaultKindCount - 1 without
    // gaps. A kind whose policy is not counted gets no key; a counted one appears whatever its
    // count.
    for (int k = 0; k < Engine::kFaultKindCount; ++k) {
        const auto kind = static_cast<Engine::FaultKind>(k);
        if (Engine::PolicyOf(kind).counted) faultCounts[std::string(Engine::PolicyOf(kind).name)] = faults.Count(kind);
    }
    report["faults"] = std::move(faultCounts);
    AddGameFigures(report, runtime);
    if (lastDrawn) {
        report["draw_calls"] = lastDrawn->drawCalls;
        report["triangles"] = lastDrawn->triangles;
    }
    std::ofstream out(path);
    if (!out) throw std::runtime_error("cannot write the report to " + path);
    // Keys are the save's, which other programs can write: bytes that are no UTF-8 are replaced.
    out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) throw std::runtime_error("cannot write the report to " + path);
}

}  // namespace App
