/*
 * Keeps named atlases in one process-wide map and fills each sprite's pixels on demand. Register
 * only records a painter callback; the first GetSprite or PaintAll sends the entry to Paint, which
 * takes a page slot, copies in cached pixels or runs the callback, then publishes the texture and
 * coordinates through the Sprite. Callers hold pointers to Sprites owned by their atlas.
 */
#include "engine/ui/SpriteAtlas.h"

#include <cstring>
#include <optional>

#include "base/MadeCache.h"
#include "engine/ui/Painter.h"

namespace engine {

namespace {
// The map holds pointers, so an atlas reference stays valid as others are added; std::less<> lets
// a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>>& Atlases() {
    static std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
    return atlases;
}
}  // namespace

SpriteAtlas::SpriteAtlas(std::string name) : name_(std::move(name)), packer_(1024, 2) {}

SpriteAtlas& SpriteAtlas::GetOrCreate(std::string_view name) {
    auto& all = Atlases();
    if (auto it = all.find(name); it != all.end()) return *it->second;
    auto atlas = std::make_unique<SpriteAtlas>(std::string(name));
    SpriteAtlas& ref = *atlas;
    all.emplace(std::string(name), std::move(atlas));
    return ref;
}

SpriteAtlas* SpriteAtlas::Find(std::string_view name) {
    auto& all = Atlases();
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second.get();
}

const Sprite* SpriteAtlas::FindSprite(std::string_view path) {
    // "Atlas/UI/coin_02" becomes "UI/coin_02", then splits at the first slash into atlas "UI" and
    // sprite "coin_02".
    if (path.substr(0, 6) == "Atlas/") path.remove_prefix(6);
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    SpriteAtlas* atlas = Find(path.substr(0, slash));
    return atlas ? atlas->GetSprite(path.substr(slash + 1)) : nullptr;
}

// Destroys the atlases, so every reference and Sprite pointer obtained from them dangles
// afterwards.
void SpriteAtlas::ResetAll() {
    Atlases().clear();
}

void SpriteAtlas::Register(std::string name, int width, int height, PaintFn paint,
                           glm::vec4 border) {
    // Must be asked before entries_[name], which inserts the missing entry.
    const bool known = entries_.count(name) > 0;
    Entry& e = entries_[name];
    e.keepable = !known;
    e.width = width;
    e.height = height;
    e.paint = std::move(paint);
    if (!e.sprite) e.sprite = std::make_unique<Sprite>();
    e.sprite->name = std::move(name);
    e.sprite->border = border;
    e.sprite->size = glm::vec2(width, height);
    // Holders of the Sprite pointer may not call GetSprite again, so a look already painted is
    // replaced at once.
    if (e.painted) {
        e.painted = false;
        Paint(e);
    }
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    if (!it->second.painted) Paint(it->second);
    return it->second.sprite.get();
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [n, e] : entries_) names.push_back(n);
    return names;
}

void SpriteAtlas::PaintAll() {
    for (auto& [n, e] : entries_)
        if (!e.painted) Paint(e);
}

std::string SpriteAtlas::CacheId(const Entry& e) const {
    return "sprite/" + name_ + "/" + e.sprite->name + "/" + std::to_string(e.width) + "x" +
           std::to_string(e.height);
}

void SpriteAtlas::Paint(Entry& e) {
    // Set before allocating, so a sprite that found no room is not tried again at each lookup; it
    // keeps a null texture.
    e.painted = true;
    AtlasPacker::Slot slot;
    Sprite& s = *e.sprite;
    if (!packer_.Allocate(std::max(1, e.width), std::max(1, e.height), slot)) {
        s.texture = nullptr;
        return;
    }
    Image& page = *slot.page;
    const size_t row = static_cast<size_t>(slot.width) * 4;
    const std::string id = e.keepable ? CacheId(e) : std::string();
    std::optional<std::string> kept = e.keepable ? base::MadeCache::Load(id) : std::nullopt;
    // A 64 x 32 slot needs 64 * 4 * 32 = 8192 bytes; a kept entry of any other length is ignored
    // and the sprite painted.
    if (kept && kept->size() == row * static_cast<size_t>(slot.height)) {
        for (int y = 0; y < slot.height; ++y)
            std::memcpy(page.At(slot.x, slot.y + y), kept->data() + row * y, row);
    } else {
        Painter painter(page, slot.x, slot.y, slot.width, slot.height);
        if (e.paint) e.paint(painter);
        painter.BleedEdges();
        // Whether text was drawn is known only after the callback has run.
        if (e.keepable && !painter.drewText() && base::MadeCache::IsOpen()) {
            std::string pixels(row * static_cast<size_t>(slot.height), '\0');
            for (int y = 0; y < slot.height; ++y)
                std::memcpy(pixels.data() + row * y, page.At(slot.x, slot.y + y), row);
            base::MadeCache::Store(id, pixels);
        }
    }
    ++page.version;
    // With 1024-pixel pages, a slot at x = 256, 64 wide, spans u 0.25 to 0.3125.
    const float inv = 1.0f / static_cast<float>(packer_.pageSize());
    s.texture = slot.page;
    s.uvMin = {slot.x * inv, slot.y * inv};
    s.uvMax = {(slot.x + slot.width) * inv, (slot.y + slot.height) * inv};
    ++s.version;
}

}  // namespace engine
