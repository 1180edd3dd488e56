// The JSON reader behind every designer file and input script line: any bytes give a document
// or an error, and a document can always be shown in an error message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/JsonParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto document = Engine::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (document) Engine::JsonExcerpt(*document, 40);
    return 0;
}
