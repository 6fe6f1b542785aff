#pragma once
// Tolerant number parsing for stored texts and configuration values (en-US: a point as
// decimal separator, commas as group separators), label texts through the composite
// format, sprites by atlas and name, and the "add if missing" component helper. A failed
// parse stores 0 and logs the text with the parser's complaint.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/StringFormat.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
class Text;
class UIImage;
struct Sprite;
}  // namespace engine

class Util {
  public:
    static bool TryFloatParse(std::string_view str, float& value);
    static bool TryDoubleParse(std::string_view str, double& value);
    // Stored time stamps (decimal text of a long), with the same failure rule.
    static bool TryLongParse(std::string_view str, int64_t& value);

    // label's text = string.Format(str, objs...); a missing label is ignored.
    template <typename... A>
    static void SetText(engine::Text* label, std::string_view str, const A&... objs) {
        if (!label) return;
        if constexpr (sizeof...(A) == 0)
            SetLabel(label, std::string(str));
        else
            SetLabel(label, base::Format(str, objs...));
    }
    // The sprite "Atlas/<atlasName>/<spriteName>"; a missing one logs "Sprite is null " and
    // the key. setNative resizes the image to the sprite.
    static void SetSprite(engine::UIImage* image, std::string_view spriteName,
                          std::string_view atlasName, bool setNative);

    template <typename T>
    static T* AddMissingComponent(engine::Node* go) {
        if (!go) return nullptr;
        return go->GetOrAddComponent<T>();
    }

  private:
    static void SetLabel(engine::Text* label, std::string text);
};
