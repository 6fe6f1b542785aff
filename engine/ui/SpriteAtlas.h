#pragma once
// Procedural sprite atlases by name ("UI"). The game registers each icon with a painter
// callback; the first lookup paints it into a free region of the atlas's pages. Lookups by
// resource path ("Atlas/UI/coin_02") go through FindSprite. An unknown name gives nullptr:
// the caller logs it in its own words. A painted sprite is kept in the cache folder
// (base::MadeCache) and later runs copy its pixels from there instead of painting it,
// except for sprites with text (they depend on the system's fonts) and for looks
// registered again under a name already used.
#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/AtlasPacker.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Painter;

class SpriteAtlas {
  public:
    using PaintFn = std::function<void(Painter&)>;

    // The atlas with that name, made empty on first use.
    static SpriteAtlas& GetOrCreate(std::string_view name);
    static SpriteAtlas* Find(std::string_view name);
    // "Atlas/{atlas}/{sprite}" or "{atlas}/{sprite}"; nullptr when either is unknown.
    static const Sprite* FindSprite(std::string_view path);
    // Forgets every atlas (tests).
    static void ResetAll();

    explicit SpriteAtlas(std::string name);
    const std::string& name() const { return name_; }

    // Registers a width x height sprite. Registering a name again replaces its look (the
    // Sprite object stays the same, so images showing it follow). border: 9-slice insets in
    // pixels (left, bottom, right, top) for panels drawn sliced.
    void Register(std::string name, int width, int height, PaintFn paint,
                  glm::vec4 border = glm::vec4(0));
    // The sprite, painted on first request; nullptr when the name is not registered.
    const Sprite* GetSprite(std::string_view name);
    bool Has(std::string_view name) const { return entries_.count(name) > 0; }
    std::vector<std::string> Names() const;
    // Paints every sprite not painted yet (start-up, so that no frame pays for it later).
    void PaintAll();

    size_t pageCount() const { return packer_.pageCount(); }
    const Image* page(size_t index) const { return packer_.page(index); }

  private:
    struct Entry {
        int width = 0, height = 0;
        PaintFn paint;
        std::unique_ptr<Sprite> sprite;
        bool painted = false;
        // The first look registered under the name: the one the cache may hold.
        bool keepable = true;
    };
    void Paint(Entry& e);
    // The cache's name of the sprite's pixels.
    std::string CacheId(const Entry& e) const;

    std::string name_;
    AtlasPacker packer_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
