// The store's load of a save file: the input is the whole file. Any bytes open as a store (the
// file moved aside and a fresh store made when it is not a readable database) or give a
// StoreError; the store then reads every value and commits one.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "engine/store/Store.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Fuzz::ScratchFolder scratch;
    std::filesystem::remove_all(scratch.Path() / "save");
    scratch.Write("save/save.db", std::string_view(reinterpret_cast<const char*>(data), size));
    std::ostringstream diagnostics;
    try {
        auto store = Engine::Store::Open((scratch.Path() / "save" / "save.db").string(), diagnostics);
        for (const Engine::Store::Entry& entry : store->Entries()) {
            store->GetInt(entry.key, 0);
            store->GetFloat(entry.key, 0.0f);
        }
        store->SetInt("FuzzKey", 1);
        store->Commit();
    } catch (const Engine::StoreError&) {
    }
    return 0;
}
