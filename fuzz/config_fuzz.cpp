// The configuration document on any text, as the analytics service's callback reads it on
// a fresh game: it applies what converts and nothing else, and the player's A/B group is
// then "not decided", "not taking part" or a group the document named.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "base/Random.h"
#include "config/JsonMgr.h"
#include "engine/core/EngineReset.h"
#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::ResetEngine();
    engine::Prefs::Get().OpenInMemory();
    base::Random::Seed(7);
    JsonMgr& mgr = JsonMgr::Instance();
    mgr.Init();
    const std::string text(reinterpret_cast<const char*>(data), size);
    mgr.ReadyJson(text);
    const std::string& group = mgr.JoinABTName();
    fuzz::Require(group.empty() || group == "Null" || group.rfind("ABtests", 0) == 0 ||
                      group.rfind("ABTests", 0) == 0,
                  "the joined group is one of the document's");
    base::Log::Clear();
    return 0;
}
