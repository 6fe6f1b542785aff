/*
 * Wraps the base parsers so that a failure is logged and leaves zero in the output, and assigns
 * label texts and atlas sprites. The three parse methods share one pattern: parse into a local,
 * then either copy it out and return true, or zero the output, log and return false.
 */
#include "frame/Util.h"

#include <string>

#include "base/Log.h"
#include "base/NetParse.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace {
// The type is passed along because the failure text depends on it as well as on the failure.
void LogFailure(std::string_view str, base::ParseFailure failure, base::NetType type) {
    std::string line(str);
    line += " Error:";
    line += base::ParseFailureText(failure, type);
    base::Log::Error(line);
}
}  // namespace

bool Util::TryFloatParse(std::string_view str, float& value) {
    base::ParseFailure failure = base::ParseFailure::None;
    float v = 0.0f;
    if (base::TryParseFloat(str, v, failure)) {
        value = v;
        return true;
    }
    // The output is overwritten on failure too, so a default the caller put there beforehand is
    // lost; callers that need one must test the result.
    value = 0.0f;
    LogFailure(str, failure, base::NetType::Single);
    return false;
}

bool Util::TryDoubleParse(std::string_view str, double& value) {
    base::ParseFailure failure = base::ParseFailure::None;
    double v = 0.0;
    if (base::TryParseDouble(str, v, failure)) {
        value = v;
        return true;
    }
    value = 0.0;
    LogFailure(str, failure, base::NetType::Double);
    return false;
}

bool Util::TryLongParse(std::string_view str, int64_t& value) {
    base::ParseFailure failure = base::ParseFailure::None;
    int64_t v = 0;
    if (base::TryParseInt64(str, v, failure)) {
        value = v;
        return true;
    }
    value = 0;
    LogFailure(str, failure, base::NetType::Int64);
    return false;
}

void Util::SetLabel(engine::Text* label, std::string text) {
    // The label is not checked here; SetText has already returned for a null one.
    label->text = std::move(text);
}

void Util::SetSprite(engine::UIImage* image, std::string_view spriteName,
                     std::string_view atlasName, bool setNative) {
    // The atlas keeps every sprite it has painted, so its lookup is the sprite cache.
    std::string key(atlasName);
    // For atlas Common and sprite coin the key is Common/coin, used for both the lookup and the
    // log lines.
    key += '/';
    key += spriteName;
    const engine::Sprite* sprite = engine::SpriteAtlas::FindSprite("Atlas/" + key);
    if (!sprite) {
        base::Log::Error("Load_UISprite: sprite = Atlas/" + key + ", failed!");
        base::Log::Error("Sprite is null " + key);
    }
    // This check comes after the lookup, so a missing sprite is logged even when there is no image
    // to show it.
    if (!image) return;
    // A sprite that was not found is still passed on, as null.
    image->SetSprite(sprite);
    if (setNative) image->SetNativeSize();
}
